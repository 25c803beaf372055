#pragma once

#include "document/document.h"

#include <QString>
#include <QStringList>

namespace terevin::test {

// Chromium as the tests run it: headless, without the network, in a profile of its own; as
// root it needs --no-sandbox, which only the root user gets.
QStringList browserFlags(const QString& profile);

// The browser's own print of a page to PDF, with no header or footer.
bool printWithBrowser(const QString& browser, const QString& html, const QString& pdf, const QString& profile);

// The print engine as root refuses to start with its sandbox on; the tests, and only they,
// switch it off for the engine processes they start.
void allowPrintEngineAsRoot();

// Text without its spacing, so that values printed one character per box still match.
QString squeezed(QString text);

// Fields printed through other fields, so that nothing is printed twice: the accident date by its
// day, month and year (item 16 and the heading of part II), the card's intoxication choice by the
// sentence it writes into the memo below it.
bool printedThroughOtherFields(int number);

// The visible text values of a form's fields that the printed text does not show.
QStringList valuesMissingFrom(const QString& printedText, const Document& document, Tab tab);

// What pdfinfo says of a PDF: its number of pages and the size of each, as "A4" or "W x H pts".
struct PdfInfo {
    int pages = 0;
    QStringList pageSizes;
};
PdfInfo pdfInfo(const QString& pdf);

} // namespace terevin::test
