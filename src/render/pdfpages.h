#pragma once

#include <QList>
#include <QString>

namespace terevin::render {

// What to print and where, as the print dialog set it.
struct PrintJob {
    QString printer;    // a printer's name; empty for the system's default printer
    QString outputFile; // print into this PDF file instead of a printer
    QString title;      // the job's name in the printer queue
    int copies = 1;
    bool collate = true;
    bool grayscale = false;
    enum class Duplex { None, LongSide, ShortSide } duplex = Duplex::None;
    QList<int> pages; // page numbers from 1, in order; empty: all pages
    int dpi = 0;      // 0: the printer's own resolution, at most 600
};

// Every page of the PDF as KATALOG/page-001.png, page-002.png, … on white, at dpi. Returns
// the reason of a failure, or an empty string.
QString writePageImages(const QString& pdfPath, const QString& directory, int dpi);

// The pages of the PDF rendered onto the printer, each page filling the sheet as it is laid
// out in the PDF (the PDF carries its own margins).
QString printPages(const QString& pdfPath, const PrintJob& job);

// "1-3,5" → {1, 2, 3, 5}; nullopt-like empty list and false for a malformed text.
bool parsePageList(const QString& text, QList<int>* pages);

} // namespace terevin::render
