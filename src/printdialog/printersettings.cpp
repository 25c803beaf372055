#include "printdialog/printersettings.h"

#include <QPageSize>
#include <QPrinter>

namespace terevin {

void setUpPrinter(QPrinter& printer, const QString& documentName, int pageCount)
{
    printer.setDocName(documentName);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, std::max(pageCount, 1));
}

PrintSettings printSettingsFrom(const QPrinter& printer)
{
    PrintSettings settings;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        settings.outputFile = printer.outputFileName();
    else
        settings.printerName = printer.printerName();
    settings.title = printer.docName();
    settings.copies = std::max(printer.copyCount(), 1);
    settings.collate = printer.collateCopies();
    settings.grayscale = printer.colorMode() == QPrinter::GrayScale;
    switch (printer.duplex()) {
    case QPrinter::DuplexAuto:
    case QPrinter::DuplexLongSide:
        settings.duplex = PrintSettings::Duplex::LongSide;
        break;
    case QPrinter::DuplexShortSide:
        settings.duplex = PrintSettings::Duplex::ShortSide;
        break;
    case QPrinter::DuplexNone:
        settings.duplex = PrintSettings::Duplex::None;
        break;
    }
    // "1-2,4" as the engine reads it; every page when the user chose no range.
    if (printer.printRange() == QPrinter::PageRange && !printer.pageRanges().isEmpty())
        settings.pages = printer.pageRanges().toString();
    return settings;
}

} // namespace terevin
