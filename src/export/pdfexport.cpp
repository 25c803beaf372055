#include "export/pdfexport.h"

#include "export/formexport.h"
#include "text/atomicfile.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace terevin {

namespace PdfExport {

Result fillPage(const Document& document, const QString& templatePath, QByteArray* page)
{
    Result result;
    if (const IoResult filled = FormExport::fill(document, templatePath, page); !filled.ok()) {
        result.failure = Result::Failure::Page;
        result.reason = filled.reason;
    }
    return result;
}

Result renderPage(const QByteArray& page, const PrintEngine& engine, const QString& title)
{
    Result result;
    const PrintEngine::Result made = engine.makePdf(page, &result.pdf, title);
    if (!made.ok) {
        result.failure = Result::Failure::Engine;
        result.reason = made.reason;
    }
    return result;
}

Result writePage(const QByteArray& page, const PrintEngine& engine, const QString& outputPath, const QString& title)
{
    Result result = renderPage(page, engine, title);
    if (!result.ok())
        return result;
    if (const IoResult written = writeFileAtomically(outputPath, result.pdf); !written.ok()) {
        result.failure = Result::Failure::Output;
        result.reason = u"%1: %2"_s.arg(outputPath, written.reason);
    }
    return result;
}

Result render(const Document& document, const QString& templatePath, const PrintEngine& engine, const QString& title)
{
    QByteArray page;
    const Result filled = fillPage(document, templatePath, &page);
    return filled.ok() ? renderPage(page, engine, title) : filled;
}

Result write(const Document& document, const QString& templatePath, const PrintEngine& engine,
             const QString& outputPath, const QString& title)
{
    QByteArray page;
    const Result filled = fillPage(document, templatePath, &page);
    return filled.ok() ? writePage(page, engine, outputPath, title) : filled;
}

} // namespace PdfExport

PrintableForm::PrintableForm(const PrintEngine& engine)
    : m_engine(engine)
{}

PdfExport::Result PrintableForm::prepare(const Document& document, const QString& templatePath, const QString& title)
{
    QByteArray page;
    const PdfExport::Result filled = PdfExport::fillPage(document, templatePath, &page);
    return filled.ok() ? preparePage(page, title) : filled;
}

PdfExport::Result PrintableForm::preparePage(const QByteArray& page, const QString& title)
{
    m_pdfPath.clear();
    m_pageCount = 0;
    PdfExport::Result result = PdfExport::renderPage(page, m_engine, title);
    if (!result.ok())
        return result;
    if (!m_dir.isValid()) {
        result.failure = PdfExport::Result::Failure::Output;
        result.reason = u"nie można utworzyć katalogu tymczasowego"_s;
        return result;
    }
    const QString path = m_dir.filePath(u"formularz.pdf"_s);
    if (const IoResult written = writeFileAtomically(path, result.pdf); !written.ok()) {
        result.failure = PdfExport::Result::Failure::Output;
        result.reason = u"%1: %2"_s.arg(path, written.reason);
        return result;
    }
    m_pdfPath = path;
    return result;
}

PrintEngine::Result PrintableForm::pageImages(int dpi, QStringList* images)
{
    images->clear();
    if (m_pdfPath.isEmpty())
        return {false, u"formularz nie jest przygotowany do druku"_s};
    // A directory per resolution, so that a preview zoomed in keeps the pictures it had.
    const PrintEngine::Result result =
        m_engine.pageImages(m_pdfPath, m_dir.filePath(u"strony-%1dpi"_s.arg(dpi)), dpi, images);
    if (result.ok)
        m_pageCount = int(images->size());
    return result;
}

PrintEngine::Result PrintableForm::print(const PrintSettings& settings) const
{
    if (m_pdfPath.isEmpty())
        return {false, u"formularz nie jest przygotowany do druku"_s};
    return m_engine.print(m_pdfPath, settings);
}

} // namespace terevin
