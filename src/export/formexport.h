#pragma once

#include "document/document.h"
#include "text/ioresult.h"

#include <QByteArray>
#include <QString>

#include <span>

namespace terevin {

// The three forms that are printed through HTML, by tab.
struct ExportedForm {
    Tab tab;
    const char16_t* templateName; // under html/ in the data directory
    const char16_t* proposedName; // the save dialog's proposed file name
    const char16_t* dialogTitle;
    const char16_t* commandLineName; // the form's name for --export
    const char16_t* printedName;     // the PDF's title when it is not the proposed name
};

std::span<const ExportedForm> exportedForms();
const ExportedForm* exportedForm(Tab tab);

// The title of the form's PDF, printed also at the foot of each of its pages: the form's name,
// the protocol's with its number ("Protokół wypadku nr 12/2026").
QString printedTitle(const Document& document, const ExportedForm& form);

namespace FormExport {

// The exported page: the template filled with the document, exactly the bytes that write() saves.
IoResult fill(const Document& document, const QString& templatePath, QByteArray* html);

// Fills the template with the document and writes the page to outputPath atomically: a
// failure leaves no partial file and no changed file. The reason names the template or the
// output file.
IoResult write(const Document& document, const QString& templatePath, const QString& outputPath);

} // namespace FormExport
} // namespace terevin
