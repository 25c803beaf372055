#pragma once

#include "register/registersheet.h"

#include <QString>

// The spreadsheet writer is a plugin of its own (terevin-spreadsheet, on libxlsxwriter), loaded
// on the first XLSX export, so that the editor does not load the library and what it needs at
// start-up. It exports one function under this name.
#define TEREVIN_SPREADSHEET_ENTRY "terevin_write_register_workbook"

namespace terevin {

// Writes the sheet as an XLSX workbook to the file at path; false, with the reason, when it
// could not.
using WriteRegisterWorkbook = bool (*)(const RegisterSheet& sheet, const QString& path, QString* error);

} // namespace terevin
