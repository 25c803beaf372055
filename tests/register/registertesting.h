#pragma once

#include "register/registerreading.h"

#include <QMap>
#include <QString>

namespace terevin::test {

// The values of a document by field name: a text for an edit, combo, date edit or memo ("\n"
// between a memo's lines), the chosen index for a radio group, the checked items' indices for
// a check group ("0,2").
using FieldValues = QMap<QString, QString>;

// Writes a document file with these values, every other field empty.
void writeDocument(const QString& path, const FieldValues& values);

// The entry of the register, or of the documents beside it, for a path in the folder.
const RegisterEntry* findEntry(const RegisterContents& contents, const QString& path);

// The nine texts of an entry's columns.
QStringList columnTexts(const RegisterEntry& entry);

} // namespace terevin::test
