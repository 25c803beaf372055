/*
 * Writes a print job's settings as a flat list of options and reads such a list back into
 * settings. Both directions share the option names below; a flag stands alone, and any other
 * option is followed by its value as a separate list item. Empty texts and a resolution of 0 are
 * not written, and the reader starts from default settings, so what was left out comes back as its
 * default.
 */
#include "export/printsettings.h"

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

const QString Printer = u"--printer"_s;
const QString Output = u"--output"_s;
const QString Title = u"--title"_s;
const QString Copies = u"--copies"_s;
const QString Collate = u"--collate"_s;
const QString NoCollate = u"--no-collate"_s;
const QString Grayscale = u"--grayscale"_s;
const QString DuplexOption = u"--duplex"_s;
const QString Pages = u"--pages"_s;
const QString Dpi = u"--dpi"_s;

QString duplexName(PrintSettings::Duplex duplex)
{
    switch (duplex) {
    case PrintSettings::Duplex::LongSide:
        return u"long"_s;
    case PrintSettings::Duplex::ShortSide:
        return u"short"_s;
    case PrintSettings::Duplex::None:
        break;
    }
    return u"none"_s;
}

bool positiveNumber(const QString& text, int* number)
{
    bool ok = false;
    *number = text.toInt(&ok);
    return ok && *number > 0;
}

} // namespace

QStringList PrintSettings::toArguments() const
{
    QStringList arguments;
    // A file wins over a printer: with both set, the printer's name is not passed on.
    if (!outputFile.isEmpty())
        arguments << Output << outputFile;
    else if (!printerName.isEmpty())
        arguments << Printer << printerName;
    if (!title.isEmpty())
        arguments << Title << title;
    // At least 1, because fromArguments() refuses a copy count of 0 or less.
    arguments << Copies << QString::number(std::max(copies, 1));
    arguments << (collate ? Collate : NoCollate);
    if (grayscale)
        arguments << Grayscale;
    arguments << DuplexOption << duplexName(duplex);
    if (!pages.isEmpty())
        arguments << Pages << pages;
    if (dpi > 0)
        arguments << Dpi << QString::number(dpi);
    return arguments;
}

// A repeated option overrides the earlier one. On false, settings keeps what was read before the
// bad option, so use it only after true.
bool PrintSettings::fromArguments(const QStringList& arguments, PrintSettings* settings, QString* error)
{
    *settings = {};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments.at(i);
        if (option == Collate || option == NoCollate) {
            settings->collate = option == Collate;
            continue;
        }
        if (option == Grayscale) {
            settings->grayscale = true;
            continue;
        }
        // The options left all take a value, so one that stands last is refused before the list is
        // read past its end.
        if (i + 1 >= arguments.size()) {
            *error = u"nieznana opcja \"%1\""_s.arg(option);
            return false;
        }
        // Stepping over the value keeps it from being read as an option: a title "--collate" stays
        // a title.
        const QString& value = arguments.at(++i);
        if (option == Printer) {
            settings->printerName = value;
        } else if (option == Output) {
            settings->outputFile = value;
        } else if (option == Title) {
            settings->title = value;
        } else if (option == Copies || option == Dpi) {
            if (!positiveNumber(value, option == Copies ? &settings->copies : &settings->dpi)) {
                *error = u"%1 potrzebuje liczby dodatniej"_s.arg(option);
                return false;
            }
        } else if (option == DuplexOption) {
            if (value == u"long")
                settings->duplex = Duplex::LongSide;
            else if (value == u"short")
                settings->duplex = Duplex::ShortSide;
            else if (value == u"none")
                settings->duplex = Duplex::None;
            else {
                *error = u"--duplex przyjmuje none, long lub short"_s;
                return false;
            }
        } else if (option == Pages) {
            settings->pages = value;
            QList<int> numbers;
            // Parsed only as a check; the settings keep the text, and the numbers are dropped.
            if (!settings->pageNumbers(&numbers)) {
                *error = u"--pages przyjmuje numery stron, np. 1-2,4"_s;
                return false;
            }
        } else {
            *error = u"nieznana opcja \"%1\""_s.arg(option);
            return false;
        }
    }
    return true;
}

bool PrintSettings::pageNumbers(QList<int>* numbers) const
{
    numbers->clear();
    if (pages.isEmpty())
        return true;
    // Empty parts are kept and fail as numbers, so "1,,2" and "1," are refused, as is "-3", whose
    // first end is empty.
    for (const QString& part : pages.split(u',')) {
        const QStringList ends = part.trimmed().split(u'-');
        bool okFirst = false;
        bool okLast = false;
        const int first = ends.value(0).trimmed().toInt(&okFirst);
        // A single page is a range that ends where it starts: "4" gives 4 to 4.
        const int last = ends.size() == 2 ? ends.at(1).trimmed().toInt(&okLast) : first;
        if (!okFirst || (ends.size() == 2 && !okLast) || ends.size() > 2 || first < 1 || last < first) {
            numbers->clear();
            return false;
        }
        // Parts are added as they stand, neither sorted nor merged: "1-3,2" gives 1, 2, 3, 2.
        for (int page = first; page <= last; ++page)
            numbers->append(page);
    }
    return true;
}

} // namespace terevin
