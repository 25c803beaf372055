#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace terevin {

// What the print dialog chose: the one description of a print job, which the print dialog's
// plugin fills in, the editor passes on and the print engine carries out. It goes to the engine
// as options of its command line, written and read here alone.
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

    // The engine's options for these settings, after "print PLIK.pdf".
    QStringList toArguments() const;
    // The settings that options written by toArguments() give; false, with the reason, for
    // options that are not such (an unknown one, a copy count that is not a number…).
    static bool fromArguments(const QStringList& arguments, PrintSettings* settings, QString* error);

    // The page numbers of pages, from 1 and in order ("1-3,5" → 1, 2, 3, 5); empty for every
    // page. False for a text that is no list of pages.
    bool pageNumbers(QList<int>* numbers) const;
};

} // namespace terevin
