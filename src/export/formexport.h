#pragma once

#include "document/document.h"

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
};

std::span<const ExportedForm> exportedForms();
const ExportedForm* exportedForm(Tab tab);

namespace FormExport {

struct Result {
    bool ok = false;
    QString reason; // for the command line and the tests; the window shows one fixed message
};

struct Page {
    bool ok = false;
    QByteArray html;
    QString reason;
};

// The exported page: the template filled with the document, exactly the bytes that write() saves.
Page fill(const Document& document, const QString& templatePath);

// Writes bytes to path through QSaveFile: a failure leaves the previous file as it was. Returns
// the reason of a failure, or an empty string.
QString saveAtomically(const QString& path, const QByteArray& bytes);

// Fills the template with the document and writes the page to outputPath atomically: a
// failure leaves no partial file and no changed file.
Result write(const Document& document, const QString& templatePath, const QString& outputPath);

} // namespace FormExport
} // namespace terevin
