#pragma once

#include "export/printengine.h"
#include "register/registerreading.h"
#include "register/registersheet.h"
#include "text/ioresult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace terevin {

// The register's exports, each made as the bytes of its file: the page that a browser shows
// and the print engine makes into an A4 landscape PDF, a CSV text for spreadsheets and an XLSX
// workbook.
namespace RegisterExport {

enum class Format { Pdf, Html, Csv, Xlsx };

// The format a file name asks for by its suffix; none for another one.
std::optional<Format> formatOf(const QString& path);
// The save dialog's filter of the four formats, in Qt's syntax.
QString dialogFilter();

// The page: the title, the employer, one header row repeated on every printed page.
QByteArray html(const RegisterSheet& sheet);
// UTF-8 with a byte-order mark, ";" between the fields, CR LF after each row, every field that
// holds a separator, a quotation mark, a line break or blanks at an end in quotation marks.
QByteArray csv(const RegisterSheet& sheet);

// What the binary formats need from outside: the print engine, the spreadsheet writer's plugin.
struct Tools {
    PrintEngine* engine = nullptr;
    QString spreadsheetPlugin; // DataPaths::spreadsheetPlugin()
};

// The bytes of the sheet in the format; a failure of the print engine is an engine failure.
IoResult make(const RegisterSheet& sheet, Format format, const Tools& tools, QByteArray* bytes);

// The files an export never replaces: the register's documents and its database file.
QStringList protectedFiles(const RegisterContents& contents);

// An export to path is refused when path is one of the protected files, whatever its spelling,
// a link or a second mount leading to it. The bytes then go through FormOutput::writeBytes(),
// which refuses the open document and the documents that other instances hold.
IoResult checkOutput(const QString& path, const QStringList& protectedFiles);

} // namespace RegisterExport

} // namespace terevin
