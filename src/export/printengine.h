#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace terevin {

// What the print dialog chose, as the engine takes it.
struct PrintSettings {
    enum class Duplex { None, LongSide, ShortSide };

    QString printerName; // empty: the system's default printer
    QString outputFile;  // a PDF file instead of a printer (the dialog's "print to file")
    QString title;       // the job's name in the printer queue
    int copies = 1;
    bool collate = true;
    bool grayscale = false;
    Duplex duplex = Duplex::None;
    QString pages; // "1-2,4"; empty: every page
    int dpi = 0;   // 0: the printer's own resolution, at most 600
};

// The print and PDF engine, terevin-render: a program of its own, started as a process for
// each job, so that the editor never loads the browser engine, not even when it prints. Each
// call waits for the engine to finish.
class PrintEngine {
public:
    static constexpr int DefaultTimeoutMs = 90000;

    struct Result {
        bool ok = false;
        QString reason; // why the engine could not do the job, for failureMessage()
    };

    explicit PrintEngine(const QString& program, int timeoutMs = DefaultTimeoutMs); // DataPaths::engineProgram()

    // What the user is told when the engine could not do its job.
    static QString failureMessage(const QString& reason);

    QString program() const { return m_program; }

    // The A4 PDF of an HTML page, laid out as a browser prints it, with title as the PDF's title
    // and at the foot of its pages (empty: the page's own title).
    Result makePdf(const QByteArray& html, QByteArray* pdf, const QString& title = {}) const;
    // The pages of a PDF as PNG pictures in directory, at dpi; their paths in page order.
    Result pageImages(const QString& pdfPath, const QString& directory, int dpi, QStringList* images) const;
    // The pages of a PDF on the printer (or in settings.outputFile).
    Result print(const QString& pdfPath, const PrintSettings& settings) const;

private:
    Result run(const QStringList& arguments) const;

    QString m_program;
    int m_timeoutMs;
};

} // namespace terevin
