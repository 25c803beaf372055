#pragma once

#include "export/printsettings.h"

class QPrinter;

namespace terevin {

// The printer as the print dialog starts: A4, every page of the job, the job's name.
void setUpPrinter(QPrinter& printer, const QString& documentName, int pageCount);

// What the user chose in the print dialog, as the print engine takes it: the printer or the
// PDF file of "print to file", the copies, collation, colour, duplex and the pages.
PrintSettings printSettingsFrom(const QPrinter& printer);

} // namespace terevin
