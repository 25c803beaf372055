/*
 * Turns a filled form page into a PDF and hands it on as bytes, as a saved file, as page pictures
 * or as a print job. The free functions work in a temporary folder that lasts for one call, so
 * only the bytes they return survive it. PrintableForm keeps its folder and engine: preparePage()
 * sets the PDF path that pageImages() and print() depend on, and both refuse to work while it is
 * empty. A failed step ends the call, before the steps that would build on it.
 */
#include "export/pdfexport.h"

#include "export/formexport.h"
#include "export/pdffile.h"
#include "text/atomicfile.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

const QString PageName = u"strona.htm"_s;
const QString PdfName = u"formularz.pdf"_s;
const QString PrintName = u"wydruk.pdf"_s;

IoResult noFolder()
{
    return IoResult::failure(u"nie można utworzyć katalogu tymczasowego"_s);
}

// The filled page as the engine's input, in the job's folder.
IoResult writeJobPage(const QTemporaryDir& dir, const QByteArray& page)
{
    if (!dir.isValid())
        return noFolder();
    const QString path = dir.filePath(PageName);
    QFile file(path);
    // QFile buffers what it is given, so without the flush a full disk might show only when the
    // file closes, and the engine would get a cut page. The file closes on return, before the
    // engine is started on it.
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size() || !file.flush())
        return IoResult::failure(u"nie można zapisać pliku tymczasowego %1"_s.arg(QDir::toNativeSeparators(path)));
    return IoResult::success();
}

} // namespace

namespace PdfExport {

IoResult renderPage(const QByteArray& page, PrintEngine& engine, QByteArray* pdf, const QString& title)
{
    // The folder goes with this object when the function returns, so whatever the caller is to
    // keep must be in pdf by then.
    const QTemporaryDir dir;
    if (const IoResult written = writeJobPage(dir, page); !written.ok())
        return written;
    return engine.makePdf(dir.filePath(PageName), dir.filePath(PdfName), title, pdf);
}

IoResult render(const Document& document, const QString& templatePath, PrintEngine& engine, QByteArray* pdf,
                const QString& title)
{
    QByteArray page;
    if (const IoResult filled = FormExport::fill(document, templatePath, &page); !filled.ok())
        return filled;
    return renderPage(page, engine, pdf, title);
}

IoResult write(const Document& document, const QString& templatePath, PrintEngine& engine, const QString& outputPath,
               const QString& title)
{
    QByteArray pdf;
    if (const IoResult made = render(document, templatePath, engine, &pdf, title); !made.ok())
        return made;
    if (const IoResult written = writeFileAtomically(outputPath, pdf); !written.ok())
        return IoResult::failure(u"%1: %2"_s.arg(outputPath, written.reason));
    return IoResult::success();
}

} // namespace PdfExport

PrintableForm::PrintableForm(PrintEngine engine)
    : m_engine(std::move(engine))
{}

IoResult PrintableForm::prepare(const Document& document, const QString& templatePath, const QString& title)
{
    QByteArray page;
    if (const IoResult filled = FormExport::fill(document, templatePath, &page); !filled.ok())
        return filled;
    return preparePage(page, title);
}

IoResult PrintableForm::preparePage(const QByteArray& page, const QString& title)
{
    // Forgotten before anything can fail: after a failed second preparation the form counts as
    // unprepared, and pageImages() and print() cannot take the previous form's PDF.
    m_pdfPath.clear();
    m_pageCount = 0;
    if (const IoResult written = writeJobPage(m_dir, page); !written.ok())
        return written;
    const QString pdfPath = m_dir.filePath(PdfName);
    if (const IoResult made = m_engine.makePdf(m_dir.filePath(PageName), pdfPath, title); !made.ok())
        return made;
    m_pdfPath = pdfPath;
    return IoResult::success();
}

IoResult PrintableForm::pageImages(int dpi, QStringList* images)
{
    images->clear();
    if (m_pdfPath.isEmpty())
        return IoResult::engineFailure(u"Formularz nie jest przygotowany do druku."_s);
    // A folder per resolution, so that a preview zoomed in keeps the pictures it had.
    const IoResult result = m_engine.pageImages(m_pdfPath, m_dir.filePath(u"strony-%1dpi"_s.arg(dpi)), dpi, images);
    // A failed call leaves the count of the last successful one.
    if (result.ok())
        m_pageCount = int(images->size());
    return result;
}

IoResult PrintableForm::print(const PrintSettings& settings)
{
    if (m_pdfPath.isEmpty())
        return IoResult::engineFailure(u"Formularz nie jest przygotowany do druku."_s);
    if (settings.outputFile.isEmpty())
        return m_engine.print(m_pdfPath, settings);
    // Into the job's folder first: the file chosen is replaced by a whole PDF or not at all.
    PrintSettings toFolder = settings;
    toFolder.outputFile = m_dir.filePath(PrintName);
    // A file left by an earlier print would pass the check below even if the engine wrote nothing
    // this time.
    QFile::remove(toFolder.outputFile);
    if (const IoResult printed = m_engine.print(m_pdfPath, toFolder); !printed.ok())
        return printed;
    QFile made(toFolder.outputFile);
    QString reason = made.errorString();
    QByteArray bytes;
    // The engine's success alone is not enough: the file is read back and must parse down to its
    // last page before the chosen file is touched.
    if (!made.open(QIODevice::ReadOnly) || !pdf::isComplete(bytes = made.readAll(), &reason))
        return IoResult::engineFailure(u"Moduł drukowania nie utworzył pliku wydruku: %1"_s.arg(reason));
    if (const IoResult written = writeFileAtomically(settings.outputFile, bytes); !written.ok())
        return IoResult::failure(written.reason);
    return IoResult::success();
}

} // namespace terevin
