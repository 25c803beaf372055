#pragma once

// Tables of cases that fill a few fields of a document write each value as "name=value".
#include "document/document.h"

#include <QStringList>

namespace terevin::test {

// The field's name and the value of a "name=value" row.
inline std::pair<QString, QString> nameAndValue(const QString& row)
{
    const qsizetype equals = row.indexOf(u'=');
    return {row.left(equals), row.mid(equals + 1)};
}

inline void setValues(Document& document, const QStringList& rows)
{
    for (const QString& row : rows) {
        const auto [name, value] = nameAndValue(row);
        document.setText(document.indexOf(name), value);
    }
}

} // namespace terevin::test
