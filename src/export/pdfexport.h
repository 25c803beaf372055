#pragma once

#include "document/document.h"
#include "export/printengine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace terevin {

namespace PdfExport {

struct Result {
    enum class Failure { None, Page, Engine, Output };
    Failure failure = Failure::None;
    QString reason; // for Engine, shown through PrintEngine::failureMessage()
    QByteArray pdf;
    bool ok() const { return failure == Failure::None; }
};

// The page of a form, byte for byte as the HTML export writes it. It is filled on the thread the
// Document lives on (a memo being edited gives its text from its editor); the engine's work on
// the page, which takes seconds, may then run on another.
Result fillPage(const Document& document, const QString& templatePath, QByteArray* page);
// The engine's PDF of a filled page, and that PDF written to outputPath atomically. The title is
// the PDF's and is printed at the foot of its pages (see printedTitle()).
Result renderPage(const QByteArray& page, const PrintEngine& engine, const QString& title = {});
Result writePage(const QByteArray& page, const PrintEngine& engine, const QString& outputPath,
                 const QString& title = {});

// The PDF of a form: the page that the HTML export writes, byte for byte, printed by the engine.
Result render(const Document& document, const QString& templatePath, const PrintEngine& engine,
              const QString& title = {});

// render() written to outputPath atomically: a failure leaves the previous file as it was.
Result write(const Document& document, const QString& templatePath, const PrintEngine& engine,
             const QString& outputPath, const QString& title = {});

} // namespace PdfExport

// One form made ready for the print preview and the printer: its PDF, and the preview's page
// pictures, in a temporary directory that lives as long as the object.
//
//   PrintableForm form(engine);
//   if (!form.prepare(document, templatePath).ok()) … report
//   form.pageImages(dpi, &images) → the preview shows them
//   form.print(settings)          → after the print dialog
class PrintableForm {
public:
    explicit PrintableForm(const PrintEngine& engine);

    PdfExport::Result prepare(const Document& document, const QString& templatePath, const QString& title = {});
    // The same for a page filled already (see PdfExport::fillPage).
    PdfExport::Result preparePage(const QByteArray& page, const QString& title = {});
    QString pdfPath() const { return m_pdfPath; }
    int pageCount() const { return m_pageCount; } // known after pageImages()

    PrintEngine::Result pageImages(int dpi, QStringList* images);
    PrintEngine::Result print(const PrintSettings& settings) const;

private:
    PrintEngine m_engine;
    QTemporaryDir m_dir;
    QString m_pdfPath;
    int m_pageCount = 0;
};

} // namespace terevin
