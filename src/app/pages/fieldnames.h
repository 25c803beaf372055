#pragma once

#include "document/catalog/row.h"

#include <QList>
#include <QString>

#include <span>

namespace terevin {

// What a screen reader says of a field: its name, made of the captions the page shows around
// it, and a description with what the name leaves out (a long caption of the item the field
// belongs to).
struct SpokenName {
    QString name;
    QString description;
};

// The spoken names of the fields of one tab, by row (empty for a row that is no field). A name
// is the item's number and the field's caption ("4. Ustalono następujące okoliczności wypadku");
// a field in a sentence is named by the sentence up to it, "…" standing for the gaps; a field
// without a caption of its own by the caption it shares or stands under. No two fields of a tab
// have the same name.
QList<SpokenName> spokenNames(std::span<const catalog::Row> rows);

// The item numbers of a tab's rows as the page shows them in its margin, with the section of the
// heading above ("II.4."); empty where no number is in effect.
QStringList itemNumbers(std::span<const catalog::Row> rows);

// A caption as one line: line breaks and runs of blanks closed up, a long run of blanks (a gap
// left for a field) shown as "…", the colon at the end left off.
QString spokenText(const char16_t* text);

} // namespace terevin
