// The spreadsheet writer's plugin: the register as an XLSX workbook, written by libxlsxwriter.
// The program loads it on the first XLSX export (see register/spreadsheetplugin.h).
#include "register/registercolumns.h"
#include "register/spreadsheetplugin.h"

#include <QFile>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

// The widths of the columns in characters.
constexpr double ColumnWidths[terevin::RegisterColumns::Count] = {10, 24, 30, 34, 14, 22, 20, 12, 48};
// The worksheet's name: a workbook allows 31 characters.
constexpr char SheetName[] = "Rejestr wypadków";

// The number of days as a number, so that the spreadsheet can add them up; any other text as
// it is.
bool isWholeNumber(const QString& text)
{
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (QChar c : text) {
        if (!c.isDigit() || c.unicode() > u'9')
            return false;
    }
    return true;
}

bool write(const terevin::RegisterSheet& sheet, const QString& path, QString* error)
{
    namespace Columns = terevin::RegisterColumns;
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook) {
        *error = u"nie można utworzyć skoroszytu %1"_s.arg(path);
        return false;
    }
    const QByteArray title = terevin::RegisterSheet::Title.toUtf8();
    const QByteArray employer = sheet.employer.toUtf8();
    lxw_doc_properties properties = {};
    properties.title = const_cast<char*>(title.constData());
    if (!employer.isEmpty())
        properties.company = const_cast<char*>(employer.constData());
    workbook_set_properties(workbook, &properties);

    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, SheetName);
    lxw_format* header = workbook_add_format(workbook);
    format_set_bold(header);
    format_set_text_wrap(header);
    format_set_align(header, LXW_ALIGN_CENTER);
    format_set_align(header, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(header, LXW_BORDER_THIN);
    format_set_bg_color(header, 0xE8E8E8);
    lxw_format* cell = workbook_add_format(workbook);
    format_set_text_wrap(cell);
    format_set_align(cell, LXW_ALIGN_VERTICAL_TOP);
    format_set_border(cell, LXW_BORDER_THIN);

    for (int column = 0; column < Columns::Count; ++column) {
        worksheet_set_column(worksheet, lxw_col_t(column), lxw_col_t(column), ColumnWidths[column], nullptr);
        worksheet_write_string(worksheet, 0, lxw_col_t(column), sheet.captions.value(column).toUtf8().constData(),
                               header);
    }
    worksheet_set_row(worksheet, 0, 75, nullptr);
    lxw_row_t row = 1;
    for (const QStringList& cells : sheet.rows) {
        for (int column = 0; column < Columns::Count && column < cells.size(); ++column) {
            const QString& text = cells.at(column);
            if (column == Columns::IncapacityDays && isWholeNumber(text))
                worksheet_write_number(worksheet, row, lxw_col_t(column), text.toDouble(), cell);
            else
                worksheet_write_string(worksheet, row, lxw_col_t(column), text.toUtf8().constData(), cell);
        }
        ++row;
    }
    // The header stays in view and on every printed page; the columns can be filtered.
    worksheet_freeze_panes(worksheet, 1, 0);
    worksheet_autofilter(worksheet, 0, 0, row - 1, Columns::Count - 1);
    worksheet_repeat_rows(worksheet, 0, 0);
    worksheet_set_landscape(worksheet);
    worksheet_set_paper(worksheet, 9); // A4
    worksheet_fit_to_pages(worksheet, 1, 0);

    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR) {
        *error = u"%1: %2"_s.arg(path, QString::fromUtf8(lxw_strerror(closed)));
        return false;
    }
    return true;
}

} // namespace

extern "C" Q_DECL_EXPORT bool terevin_write_register_workbook(const terevin::RegisterSheet& sheet, const QString& path,
                                                              QString* error)
{
    return write(sheet, path, error);
}
