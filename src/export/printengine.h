#pragma once

#include "export/jobprogress.h"
#include "export/printsettings.h"
#include "text/ioresult.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace terevin {

// The print and PDF engine, terevin-render: a program of its own, so that the editor never
// loads the browser engine, not even when it prints. The first step of a job starts one engine
// process, which takes every later step of the job (the PDF, the preview's pictures, the print)
// until the object goes. Each step waits for the engine to finish it; the steps may be called
// from any thread, one at a time.
class PrintEngine {
public:
    // The engine reports how a step goes a few times a second while it works: a job that shows
    // no progress for this long is given up, however long it works in all.
    static constexpr int DefaultTimeoutMs = 30000;

    explicit PrintEngine(const QString& program, int timeoutMs = DefaultTimeoutMs); // DataPaths::engineProgram()
    ~PrintEngine();
    PrintEngine(PrintEngine&&) noexcept;
    PrintEngine& operator=(PrintEngine&&) noexcept;

    // What the user is told when the engine, or the print dialog, cannot be started at all. The
    // engine's other failures come with a message of their own (the reason of its IoResult).
    static QString cannotStart(const QString& reason);

    QString program() const { return m_program; }

    // Where the steps report how far they are, and learn that the user stopped the job, which
    // then ends at once (IoResult::cancelled()); null: nowhere.
    void setProgress(JobProgress* progress) { m_progress = progress; }

    // The A4 PDF of the HTML page at htmlPath, laid out as a browser prints it, written by the
    // engine to pdfPath; title is the PDF's and stands at the foot of its pages (empty: the page's
    // own title). A file that is not a whole PDF is a failure; bytes, when given, receive the PDF as
    // it was read for that check.
    IoResult makePdf(const QString& htmlPath, const QString& pdfPath, const QString& title = {},
                     QByteArray* bytes = nullptr);
    // The pages of a PDF as PNG pictures in directory, at dpi; their paths in page order.
    IoResult pageImages(const QString& pdfPath, const QString& directory, int dpi, QStringList* images);
    // The pages of a PDF on the printer (or in settings.outputFile).
    IoResult print(const QString& pdfPath, const PrintSettings& settings);

private:
    class Process;
    IoResult step(const QStringList& arguments);

    QString m_program;
    int m_timeoutMs;
    JobProgress* m_progress = nullptr;
    std::unique_ptr<Process> m_process;
};

} // namespace terevin
