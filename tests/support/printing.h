#pragma once

#include "document/document.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace terevin::test {

// Chromium as the tests run it: headless, without the network, in a profile of its own; as
// root it needs --no-sandbox, which only the root user gets.
QStringList browserFlags(const QString& profile);

// The browser's own print of a page to PDF, with no header or footer.
bool printWithBrowser(const QString& browser, const QString& html, const QString& pdf, const QString& profile);

// A shell script at path that the system runs as a program: a stand-in for the engine.
bool writeExecutable(const QString& path, const QByteArray& script);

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

// Why the pages of a PDF do not fit A4, or nothing when they fit: every page is A4, every word
// lies inside the paper, clear of the band printers leave blank at its edge, and the form is
// printed at its own size, not shrunk.
QString pageFitProblems(const QString& pdf);

// What pdfinfo says of a PDF: its title, its number of pages and the size of each, as "A4" or
// "W x H pts".
struct PdfInfo {
    QString title;
    int pages = 0;
    QStringList pageSizes;
};
PdfInfo pdfInfo(const QString& pdf);

// A PDF file of numbered objects, written as given, with a correct cross-reference table; in
// the trailer SIZE stands for the number of objects and XREF for where the table begins.
QByteArray pdfOf(const QList<QByteArray>& objects, const QByteArray& trailer = "<</Size SIZE /Root 1 0 R>>");
// The smallest whole PDF: one empty page.
QByteArray onePagePdf();

// The text lines of each page of a PDF, as pdftotext reads them, without the empty ones: in the
// order of the page, or in the order they were drawn.
enum class TextOrder { Layout, Drawn };
QList<QStringList> pageLines(const QString& pdf, TextOrder order = TextOrder::Layout);

// Long values, as a receiver's layout must take them: every edit of the document holds a text
// of 40 characters.
void fillEveryEdit(Document& document);
// Values written into fields by name: "#N" gives a memo N numbered lines, anything else is the
// text itself.
void setValues(Document& document, const QStringList& namesAndValues);

} // namespace terevin::test
