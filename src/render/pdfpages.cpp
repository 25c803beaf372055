/*
 * Turns the pages of a PDF into rasters and either saves them as PNG files or paints them on a
 * printer. Both ways open the document through openPdf and get each page from renderPage, one at a
 * time, so that a single page's raster is needed at once. Failures travel as text for the user,
 * where an empty string means success, and the first one ends the work. Printing settles the
 * pages, the printer and its layout before painting starts, since these cannot be changed safely
 * in the middle of a job.
 */
#include "pdfpages.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

using namespace Qt::StringLiterals;

namespace terevin::render {

namespace {

// Printing a raster of an A4 page above this resolution costs memory without a visible gain.
constexpr int MaximumPrintDpi = 600;

QString loadFailure(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::None:
        return {};
    case QPdfDocument::Error::FileNotFound:
        return u"nie ma takiego pliku"_s;
    case QPdfDocument::Error::InvalidFileFormat:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return u"to nie jest plik PDF"_s;
    case QPdfDocument::Error::IncorrectPassword:
        return u"plik PDF jest zabezpieczony hasłem"_s;
    default:
        return u"nie można odczytać pliku PDF"_s;
    }
}

// The document returned is never null, even after a failure, so callers must test the failure text
// and not the pointer.
std::unique_ptr<QPdfDocument> openPdf(const QString& path, QString* failure)
{
    auto pdf = std::make_unique<QPdfDocument>();
    *failure = loadFailure(pdf->load(path));
    // Looked at only after a good load, so an earlier reason is not overwritten. Callers rely on
    // it: printPages takes its sheet size from page 0.
    if (failure->isEmpty() && pdf->pageCount() <= 0)
        *failure = u"plik PDF nie ma stron"_s;
    if (!failure->isEmpty())
        *failure = u"%1: %2"_s.arg(QDir::toNativeSeparators(path), *failure);
    return pdf;
}

// A page at the given resolution, composed onto white: the renderer leaves the paper transparent.
QImage renderPage(QPdfDocument& pdf, int page, int dpi)
{
    const QSizeF points = pdf.pagePointSize(page);
    // A point is 1/72 inch: a page of 595 x 842 points at 144 dpi becomes 1190 x 1684 pixels.
    const QSize pixels = (points * dpi / 72.0).toSize();
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, pdf.render(page, pixels));
    return image;
}

} // namespace

// Images already written stay in the directory when a later page fails.
QString writePageImages(const QString& pdfPath, const QString& directory, int dpi, const PageDone& pageDone)
{
    QString failure;
    const std::unique_ptr<QPdfDocument> pdf = openPdf(pdfPath, &failure);
    if (!failure.isEmpty())
        return failure;
    if (!QDir().mkpath(directory))
        return u"nie można utworzyć katalogu %1"_s.arg(QDir::toNativeSeparators(directory));
    for (int page = 0; page < pdf->pageCount(); ++page) {
        // The index counts from 0 and the names from 1, padded to three digits so that they sort
        // in page order; page 1000 simply gets four.
        const QString file = QDir(directory).filePath(u"page-%1.png"_s.arg(page + 1, 3, 10, QChar(u'0')));
        if (!renderPage(*pdf, page, dpi).save(file, "PNG"))
            return u"nie można zapisać pliku %1"_s.arg(QDir::toNativeSeparators(file));
        if (pageDone)
            pageDone(page + 1, pdf->pageCount());
    }
    return {};
}

QString printPages(const QString& pdfPath, const PrintSettings& job, const PageDone& pageDone)
{
    QString failure;
    const std::unique_ptr<QPdfDocument> pdf = openPdf(pdfPath, &failure);
    if (!failure.isEmpty())
        return failure;

    QList<int> pages;
    if (!job.pageNumbers(&pages))
        return u"nieprawidłowy zakres stron: %1"_s.arg(job.pages);
    // An empty list stands for the whole document. The numbers count from 1, as the user gives
    // them.
    if (pages.isEmpty()) {
        for (int page = 1; page <= pdf->pageCount(); ++page)
            pages.append(page);
    }
    // Checked for the whole list before the printer is touched, so a wrong number does not leave a
    // half-printed job.
    for (int page : pages) {
        if (page > pdf->pageCount())
            return u"dokument nie ma strony %1 (ma %2)"_s.arg(page).arg(pdf->pageCount());
    }

    QPrinter printer(QPrinter::HighResolution);
    // An output file wins over a printer name, and the default printer is used only when neither
    // is given.
    if (!job.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(job.outputFile);
    } else if (!job.printerName.isEmpty()) {
        if (QPrinterInfo::printerInfo(job.printerName).isNull())
            return u"nie ma drukarki %1"_s.arg(job.printerName);
        printer.setPrinterName(job.printerName);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        return u"nie ma drukarki domyślnej"_s;
    }
    if (!printer.isValid())
        return u"drukarka %1 nie jest gotowa"_s.arg(printer.printerName());
    printer.setDocName(job.title);
    printer.setColorMode(job.grayscale ? QPrinter::GrayScale : QPrinter::Color);
    printer.setDuplex(job.duplex == PrintSettings::Duplex::LongSide    ? QPrinter::DuplexLongSide
                      : job.duplex == PrintSettings::Duplex::ShortSide ? QPrinter::DuplexShortSide
                                                                       : QPrinter::DuplexNone);
    printer.setFullPage(true);
    // The size already has the PDF page's own width and height, so the orientation stays portrait
    // even for a wide page. The margins are zero because the page's raster includes its own.
    printer.setPageLayout(
        QPageLayout(QPageSize(pdf->pagePointSize(0), QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    printer.setCopyCount(std::max(job.copies, 1));
    printer.setCollateCopies(job.collate);
    // A resolution asked for is taken as it is; only the printer's own is capped, so 1200 becomes
    // 600 and 300 stays. It must be set before the painter begins.
    const int dpi = job.dpi > 0 ? job.dpi : std::min(printer.resolution(), MaximumPrintDpi);
    printer.setResolution(dpi);

    // A printer that makes copies itself gets each page once; otherwise the copies are printed here.
    const int copiesHere = printer.supportsMultipleCopies() ? 1 : std::max(job.copies, 1);
    // The order of the sheets when copies are made here: pages 1 and 2 in two copies give 1, 2, 1,
    // 2 collated and 1, 1, 2, 2 otherwise. With one copy here, both loops give the plain list.
    QList<int> sequence;
    for (int copy = 0; copy < (job.collate ? copiesHere : 1); ++copy) {
        for (int page : pages) {
            for (int repeat = 0; repeat < (job.collate ? 1 : copiesHere); ++repeat)
                sequence.append(page);
        }
    }

    QPainter painter;
    if (!painter.begin(&printer))
        return u"nie można rozpocząć drukowania"_s;
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        // The painter's begin has opened the first sheet, so a new one is asked for only between
        // pages; otherwise the job would start with a blank sheet.
        if (i > 0 && !printer.newPage())
            return u"drukowanie przerwane"_s;
        const QRect sheet = printer.pageLayout().fullRectPixels(printer.resolution());
        painter.drawImage(sheet, renderPage(*pdf, sequence.at(i) - 1, dpi));
        // Progress counts the sequence, repeated copies included, not the pages of the document.
        if (pageDone)
            pageDone(int(i + 1), int(sequence.size()));
    }
    // Ending the painter finishes the job, so a failure may still show up here after the last page
    // was drawn.
    if (!painter.end())
        return u"drukowanie nie powiodło się"_s;
    return {};
}

} // namespace terevin::render
