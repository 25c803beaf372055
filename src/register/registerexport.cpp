/*
 * Turns register entries into a sheet of text cells, and that sheet into the bytes of a PDF, HTML,
 * CSV or XLSX file. RegisterSheet::of() settles captions, cells and employer first, so the formats
 * share the same content. make() then picks the route: the PDF is the HTML page passed through the
 * print engine, while XLSX takes a plugin loaded at run time and a temporary file. The user's
 * chosen path is not written here, so checkOutput() has to be asked before the caller writes the
 * bytes. The one state kept between calls is the plugin's function pointer.
 */
#include "register/registerexport.h"

#include "export/pdfexport.h"
#include "register/registercolumns.h"
#include "register/spreadsheetplugin.h"
#include "text/fileidentity.h"
#include "text/utf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace terevin {

RegisterSheet RegisterSheet::of(const std::vector<const RegisterEntry*>& entries, int year)
{
    RegisterSheet sheet;
    sheet.year = year;
    for (int column = 0; column < RegisterColumns::Count; ++column)
        sheet.captions << RegisterColumns::caption(column);
    QHash<QString, int> employers;
    for (const RegisterEntry* entry : entries) {
        QStringList cells;
        for (int column = 0; column < RegisterColumns::Count; ++column)
            cells << RegisterColumns::text(*entry, column);
        sheet.rows << cells;
        // Keeps the most frequent employer; on a tie the one that reached the count first stays.
        // For A, B, B: A wins with 1 > 0, B's first 1 > 1 fails, then 2 > 1 replaces A. Blank
        // names are never counted, so the starting empty employer compares as 0.
        if (!entry->values.employer.isEmpty() && ++employers[entry->values.employer] > employers.value(sheet.employer))
            sheet.employer = entry->values.employer;
    }
    return sheet;
}

namespace RegisterExport {

namespace {

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The widths of the columns on the landscape page, in per cent.
constexpr int ColumnWidths[RegisterColumns::Count] = {5, 12, 14, 15, 8, 10, 10, 7, 19};

QString heading(const RegisterSheet& sheet)
{
    QString lines = u"<h1>%1</h1>\n"_s.arg(escaped(RegisterSheet::Title));
    if (!sheet.employer.isEmpty())
        lines += u"<p class=\"employer\">Pracodawca: %1</p>\n"_s.arg(escaped(sheet.employer));
    if (sheet.year != 0)
        lines += u"<p class=\"year\">Rok %1</p>\n"_s.arg(sheet.year);
    return lines;
}

// Returns empty bytes with a reason in error on failure. The caller must pass error in empty,
// because make() judges success by it alone.
QByteArray workbook(const RegisterSheet& sheet, const QString& plugin, QString* error)
{
    // Loaded once for the program's life; an export after a failed loading tries again.
    static QMutex loading;
    static WriteRegisterWorkbook write = nullptr;
    {
        // The lock covers the loading alone; the plugin's function runs after it is released, so
        // exports on several threads may be inside it at once.
        const QMutexLocker lock(&loading);
        if (!write) {
            // Destroying a QLibrary does not unload the library, so the pointer kept in write
            // stays valid after this local object is gone.
            QLibrary library(plugin);
            write = reinterpret_cast<WriteRegisterWorkbook>(library.resolve(TEREVIN_SPREADSHEET_ENTRY));
            if (!write) {
                *error = u"nie można wczytać modułu arkuszy %1: %2"_s.arg(QDir::toNativeSeparators(plugin),
                                                                          library.errorString());
                return {};
            }
        }
    }
    // The library writes to a file of its own naming; the bytes then go where the user chose as
    // every other output does.
    QTemporaryDir work;
    const QString path = work.filePath(u"rejestr.xlsx"_s);
    // The directory is tested first, so the plugin is not called with a path in a directory that
    // could not be made.
    if (!work.isValid() || !write(sheet, path, error)) {
        if (error->isEmpty())
            *error = u"nie można utworzyć katalogu tymczasowego"_s;
        return {};
    }
    // Declared after work, so the file is closed before the temporary directory is removed with
    // its contents.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    return file.readAll();
}

} // namespace

std::optional<Format> formatOf(const QString& path)
{
    // Only the part after the last dot counts, in any case: "rejestr.2024.PDF" gives "pdf".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf")
        return Format::Pdf;
    if (suffix == u"html" || suffix == u"htm")
        return Format::Html;
    if (suffix == u"csv")
        return Format::Csv;
    if (suffix == u"xlsx")
        return Format::Xlsx;
    return std::nullopt;
}

QString dialogFilter()
{
    return u"Plik PDF (*.pdf);;Strona HTML (*.html *.htm);;Plik CSV (*.csv);;Skoroszyt XLSX (*.xlsx)"_s;
}

QByteArray html(const RegisterSheet& sheet)
{
    // arg() replaces a percent sign followed by a digit, so "width: 100%;" survives; a new style
    // rule must not contain such a pair. The pre-wrap rule keeps a memo's line breaks visible in
    // its cell.
    QString page = uR"(<!DOCTYPE html>
<html lang="pl">
<head>
<meta charset="utf-8">
<title>%1</title>
<style>
@page { size: A4 landscape; margin: 12mm 10mm 12mm 10mm; }
body { font-family: "DejaVu Sans", sans-serif; font-size: 8pt; margin: 0; }
h1 { font-size: 14pt; text-align: center; margin: 0 0 2mm 0; }
p.employer, p.year { font-size: 10pt; text-align: center; margin: 0 0 2mm 0; }
table { border-collapse: collapse; width: 100%; margin-top: 3mm; }
thead { display: table-header-group; }
tr { page-break-inside: avoid; }
th, td { border: 0.5pt solid #000; padding: 1mm 1.2mm; vertical-align: top; text-align: left;
         white-space: pre-wrap; overflow-wrap: break-word; }
th { font-size: 7pt; font-weight: bold; background: #e8e8e8; text-align: center; vertical-align: middle; }
tr.numbers th { font-weight: normal; font-size: 7pt; padding: 0.3mm; }
</style>
</head>
<body>
)"_s.arg(escaped(RegisterSheet::Title));
    page += heading(sheet);
    page += u"<table>\n<colgroup>"_s;
    // The widths add up to 100. A column added to the enum without a width here would silently get
    // 0.
    for (int width : ColumnWidths)
        page += u"<col style=\"width: %1%\">"_s.arg(width);
    page += u"</colgroup>\n<thead>\n<tr>"_s;
    for (const QString& caption : sheet.captions)
        page += u"<th>%1</th>"_s.arg(escaped(caption));
    // The regulation numbers the columns after the entry's number.
    page += u"</tr>\n<tr class=\"numbers\"><th></th>"_s;
    for (qsizetype column = 1; column < sheet.captions.size(); ++column)
        page += u"<th>%1</th>"_s.arg(column);
    page += u"</tr>\n</thead>\n<tbody>\n"_s;
    for (const QStringList& row : sheet.rows) {
        page += u"<tr>"_s;
        for (const QString& cell : row)
            page += u"<td>%1</td>"_s.arg(escaped(cell));
        page += u"</tr>\n"_s;
    }
    page += u"</tbody>\n</table>\n</body>\n</html>\n"_s;
    return page.toUtf8();
}

QByteArray csv(const RegisterSheet& sheet)
{
    QByteArray bytes("\xEF\xBB\xBF");
    const auto addRow = [&](const QStringList& cells) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                bytes += ';';
            const QString& cell = cells.at(i);
            // The empty test comes first because front() and back() need at least one character.
            const bool quoted = cell.contains(u';') || cell.contains(u'"') || cell.contains(u'\n') ||
                                cell.contains(u'\r') ||
                                (!cell.isEmpty() && (cell.front().isSpace() || cell.back().isSpace()));
            if (!quoted) {
                appendUtf8(bytes, cell);
                continue;
            }
            bytes += '"';
            // Works on a copy, as replace() changes the string in place. A cell 5" is written as
            // "5""".
            appendUtf8(bytes, QString(cell).replace(u"\""_s, u"\"\""_s).replace(u"\n"_s, u"\r\n"_s));
            bytes += '"';
        }
        bytes += "\r\n";
    };
    addRow(sheet.captions);
    for (const QStringList& row : sheet.rows)
        addRow(row);
    return bytes;
}

IoResult make(const RegisterSheet& sheet, Format format, const Tools& tools, QByteArray* bytes)
{
    switch (format) {
    case Format::Html:
        *bytes = html(sheet);
        return IoResult::success();
    case Format::Csv:
        *bytes = csv(sheet);
        return IoResult::success();
    case Format::Pdf:
        // The engine pointer is dereferenced here, so it must be set for a PDF; the other formats
        // do not use it.
        return PdfExport::renderPage(html(sheet), *tools.engine, bytes);
    case Format::Xlsx: {
        QString error;
        *bytes = workbook(sheet, tools.spreadsheetPlugin, &error);
        return error.isEmpty() ? IoResult::success() : IoResult::failure(error);
    }
    }
    // Reached only by a value outside the enum. Without a default label, compilers can warn when a
    // new format has no case.
    return IoResult::failure(u"nieznany format"_s);
}

QStringList protectedFiles(const RegisterContents& contents)
{
    const QDir folder(contents.folder);
    // The database path is listed whether or not the file exists, so an export cannot take its
    // name beforehand.
    QStringList files = {RegisterStore{contents.folder, std::nullopt}.databaseFile()};
    for (const auto* list : {&contents.entries, &contents.outside}) {
        for (const RegisterEntry& entry : *list)
            files << folder.absoluteFilePath(entry.path);
    }
    return files;
}

IoResult checkOutput(const QString& path, const QStringList& protectedFiles)
{
    // An output that is there is known by its identity, taken once; one that is not, by its spelling.
    const std::optional<FileIdentity> output = fileIdentity(path);
    for (const QString& file : protectedFiles) {
        // A protected file without an identity compares as nullopt and so never matches an
        // existing output.
        if (output ? fileIdentity(file) == output : isSameFile(path, file))
            return IoResult::refusedOutput(
                u"plik wyjściowy jest plikiem rejestru: %1"_s.arg(QDir::toNativeSeparators(path)));
    }
    return IoResult::success();
}

} // namespace RegisterExport

} // namespace terevin
