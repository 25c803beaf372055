#pragma once

#include "export/printsettings.h"

#include <QString>

#include <functional>

namespace terevin::render {

// Told after each page that is done, with how many there are.
using PageDone = std::function<void(int done, int pages)>;

// Every page of the PDF as KATALOG/page-001.png, page-002.png, … on white, at dpi. Returns
// the reason of a failure, or an empty string.
QString writePageImages(const QString& pdfPath, const QString& directory, int dpi, const PageDone& pageDone = {});

// The pages of the PDF rendered onto the printer, each page filling the sheet as it is laid
// out in the PDF (the PDF carries its own margins).
QString printPages(const QString& pdfPath, const PrintSettings& job, const PageDone& pageDone = {});

} // namespace terevin::render
