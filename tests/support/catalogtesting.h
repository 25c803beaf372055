#pragma once

// What the tests of the form catalogs share: a field and its row by name, readable names of
// kinds and events, a line of a page as it reads, and the page's own texts in order.
#include "document/catalog/catalog.h"

#include <QString>
#include <QStringList>
#include <QTest>

namespace terevin::catalog::testing {

using namespace Qt::StringLiterals;

inline const FieldInfo& fieldOf(const QString& name)
{
    const int index = Catalog::instance().indexOf(name);
    if (index < 0)
        qFatal("no field %s", qPrintable(name));
    return Catalog::instance().field(index);
}

inline const Row& rowOf(const QString& name)
{
    return *fieldOf(name).row;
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

// The rows of a page that are not fields, each as "Type number text", a button with its name:
// the page's own texts in order.
inline QStringList pageTextsOf(Tab tab)
{
    QStringList texts;
    for (const Row& row : Catalog::instance().rows(tab)) {
        QString s;
        switch (row.type) {
        case RowType::Field:
            continue;
        case RowType::Title:
            s = u"Title"_s;
            break;
        case RowType::Heading:
            s = u"Heading"_s;
            break;
        case RowType::Paragraph:
            s = u"Paragraph"_s;
            break;
        case RowType::Text:
            s = u"Text"_s;
            break;
        case RowType::Button:
            s = u"Button"_s;
            break;
        default:
            s = u"Other"_s;
        }
        if (row.number)
            s += u' ' + str(row.number);
        s += u' ' + str(row.label);
        if (row.type == RowType::Button)
            s += u" ["_s + str(row.name) + u']';
        texts << s;
    }
    return texts;
}

// The tab holds exactly these identifiers in this on-screen order, each of the kind it is listed under.
inline void compareIdentifiers(Tab tab, const QStringList& order, const QList<QPair<QString, QStringList>>& byKind)
{
    QStringList names;
    for (int index : Catalog::instance().fieldsOf(tab))
        names << Catalog::instance().field(index).name;
    QCOMPARE(names, order);
    qsizetype count = 0;
    for (const auto& [kind, ids] : byKind) {
        count += ids.size();
        for (const QString& name : ids) {
            const int index = Catalog::instance().indexOf(name);
            QVERIFY2(index >= 0, qPrintable(name));
            QCOMPARE(Catalog::instance().field(index).tab, tab);
            QCOMPARE(kindName(Catalog::instance().field(index).kind()), kind);
        }
    }
    QCOMPARE(names.size(), count);
}

// The columns that compareFieldTexts() reads.
inline void addFieldTextColumns()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("items");
}

// The field named by the data row's tag: its kind, item number, label (byte for byte, also when
// another field shows it) and item list, from the row's columns kind, number, label and items.
inline void compareFieldTexts()
{
    QFETCH(QString, kind);
    QFETCH(QString, number);
    QFETCH(QString, label);
    QFETCH(QStringList, items);
    const FieldInfo& info = fieldOf(QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(kindName(info.kind()), kind);
    QCOMPARE(str(info.row->number), number);
    QCOMPARE(info.label(), label);
    QCOMPARE(info.label().isNull(), label.isNull());
    if (info.kind() == FieldKind::Combo || info.kind() == FieldKind::CheckGroup)
        QCOMPARE(info.items, items);
    else
        QVERIFY(!info.row->items);
}

// The events and start state of the field named by the data row's tag: its change handler and
// editing-done rule as named above and its enabled state, from the row's columns change, done and
// enabled; it is visible, its clicks show its hint and a combo starts empty.
inline void compareEvents()
{
    QFETCH(QString, change);
    QFETCH(QString, done);
    QFETCH(bool, enabled);
    const Row& row = rowOf(QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(changeName(row.change), change);
    QCOMPARE(doneName(row.done), done);
    QCOMPARE(row.enabled, enabled);
    QVERIFY(row.visible);
    QVERIFY(row.hintOnClick);
    QCOMPARE(row.startIndex, -1);
}

} // namespace terevin::catalog::testing
