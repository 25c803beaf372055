#pragma once

// What the tests of the form catalogs share: a field's row by name, readable names of kinds
// and events, and a line of a page as it reads.
#include "document/catalog/catalog.h"

#include <QString>
#include <QStringList>

namespace terevin::catalog::testing {

using namespace Qt::StringLiterals;

inline const Row& rowOf(const QString& name)
{
    const int index = Catalog::instance().indexOf(name);
    if (index < 0)
        qFatal("no field %s", qPrintable(name));
    return *Catalog::instance().field(index).row;
}

inline QString kindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Edit:
        return u"edit"_s;
    case FieldKind::Memo:
        return u"memo"_s;
    case FieldKind::Combo:
        return u"combo"_s;
    case FieldKind::DateEdit:
        return u"date edit"_s;
    case FieldKind::CheckGroup:
        return u"check group"_s;
    case FieldKind::RadioGroup:
        return u"radio group"_s;
    case FieldKind::CheckBox:
        return u"check box"_s;
    }
    return {};
}

inline QString changeName(OnChange change)
{
    switch (change) {
    case OnChange::None:
        return u"none"_s;
    case OnChange::Zmieniono:
        return u"zmieniono"_s;
    case OnChange::Zmieniono2:
        return u"zmieniono2"_s;
    case OnChange::Own:
        return u"own handler"_s;
    }
    return {};
}

inline QString doneName(OnDone done)
{
    switch (done) {
    case OnDone::None:
        return u"none"_s;
    case OnDone::Wybrano:
        return u"wybrano"_s;
    case OnDone::Own:
        return u"own rule"_s;
    }
    return {};
}

inline QString str(const char16_t* s)
{
    return s ? QString::fromUtf16(s) : QString();
}

// A line of the page as it reads: inline texts and cell captions, "[name]" for each field or
// button, the item number in front when it stands in the margin of the line rather than above it.
inline QString lineOf(Tab tab, const QString& name)
{
    const auto rows = Catalog::instance().rows(tab);
    size_t i = 0;
    while (i < rows.size() && str(rows[i].name).compare(name, Qt::CaseInsensitive) != 0)
        ++i;
    if (i == rows.size())
        return u"(no row %1)"_s.arg(name);
    while (i > 0 && rows[i].joined)
        --i;
    QStringList parts;
    if (rows[i].number && rows[i].labelAt != LabelAt::Paragraph)
        parts << str(rows[i].number);
    for (size_t j = i; j < rows.size() && (j == i || rows[j].joined); ++j) {
        const Row& row = rows[j];
        switch (row.type) {
        case RowType::Field:
            if (row.labelAt == LabelAt::Before && row.label)
                parts << str(row.label);
            if (row.cellLabel)
                parts << str(row.cellLabel);
            parts << u'[' + str(row.name) + u']';
            if (row.after)
                parts << str(row.after);
            break;
        case RowType::Text:
            parts << str(row.label);
            break;
        case RowType::Button:
            parts << u'[' + str(row.name) + u']';
            break;
        default:
            parts << u"(block)"_s;
        }
    }
    return parts.join(u' ');
}

} // namespace terevin::catalog::testing
