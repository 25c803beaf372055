#pragma once

#include "document/document.h"
#include "export/printengine.h"
#include "text/ioresult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace terevin {

namespace PdfExport {

// The engine's PDF of a page filled already (FormExport::fill): the page that the HTML export
// writes, byte for byte, printed by the engine into a folder of the job's own. The title is the
// PDF's and stands at the foot of its pages (see printedTitle()); empty, the page's own.
IoResult renderPage(const QByteArray& page, PrintEngine& engine, QByteArray* pdf, const QString& title = {});

// The PDF of a form. The page is filled on the calling thread, which must be the Document's
// (a memo being edited gives its text from its editor).
IoResult render(const Document& document, const QString& templatePath, PrintEngine& engine, QByteArray* pdf,
                const QString& title = {});

// render() written to outputPath atomically: a failure leaves the previous file as it was.
IoResult write(const Document& document, const QString& templatePath, PrintEngine& engine, const QString& outputPath,
               const QString& title = {});

} // namespace PdfExport

// One form made ready for the print preview and the printer: the engine writes its PDF, and then
// the preview's page pictures, into a temporary folder that lives as long as the object, and
// prints from there. One engine process does all of it.
//
//   PrintableForm form(PrintEngine(program));
//   if (!form.prepare(document, templatePath).ok()) … report
//   form.pageImages(dpi, &images) → the preview shows them
//   form.print(settings)          → after the print dialog
class PrintableForm {
public:
    explicit PrintableForm(PrintEngine engine);

    IoResult prepare(const Document& document, const QString& templatePath, const QString& title = {});
    // The same for a page filled already (see FormExport::fill); it may run on another thread.
    IoResult preparePage(const QByteArray& page, const QString& title = {});
    QString pdfPath() const { return m_pdfPath; }
    int pageCount() const { return m_pageCount; } // known after pageImages()

    IoResult pageImages(int dpi, QStringList* images);
    // Printed to a file (settings.outputFile), the pages go to a file of the job's folder first,
    // which replaces the file chosen only once it is a whole PDF: a full disk leaves the old one.
    IoResult print(const PrintSettings& settings);
    // See PrintEngine::setProgress().
    void setProgress(JobProgress* progress) { m_engine.setProgress(progress); }

private:
    PrintEngine m_engine;
    QTemporaryDir m_dir;
    QString m_pdfPath;
    int m_pageCount = 0;
};

} // namespace terevin
