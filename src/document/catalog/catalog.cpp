/*
 * Turns the constant row tables of the five tabs into one numbered list of fields with lookup by
 * name. The constructor first gathers the field rows under lower-case names, then numbers them by
 * walking the sweep names, and last records each tab's fields in screen order. The lists are
 * filled there and the lookups afterwards just read them. Descriptions keep pointers into the
 * tables, which must therefore have static storage.
 */
#include "document/catalog/catalog.h"

#include "document/catalog/tables.h"
#include "document/fieldid.h"

namespace terevin {

QString FieldInfo::label() const
{
    return row->label ? QString::fromUtf16(row->label) : QString();
}

// Built on the first call; C++ makes the initialization of a local static happen once even with
// several threads.
const Catalog& Catalog::instance()
{
    static const Catalog catalog;
    return catalog;
}

// Empty parts are kept: "|jest|nie jest" gives three items, the first of them empty, so "jest" has
// index 1. A null pointer gives an empty list.
QStringList Catalog::splitItems(const char16_t* items)
{
    if (!items)
        return {};
    return QString::fromUtf16(items).split(u'|');
}

std::span<const catalog::Row> Catalog::rows(Tab tab) const
{
    switch (tab) {
    case Tab::Card:
        return catalog::cardRows();
    case Tab::Protocol:
        return catalog::protocolRows();
    case Tab::Statistical:
        return catalog::statisticalRows();
    case Tab::Circumstances:
        return catalog::circumstancesRows();
    case Tab::Causes:
        return catalog::causesRows();
    }
    // Reached only by a value outside the enumeration; the empty span then makes loops over the
    // rows do nothing.
    return {};
}

Catalog::Catalog()
{
    // Gather every field row of the five tables under its lower-case name.
    QHash<QString, FieldInfo> declared;
    // The cast needs the Tab values to run from 0 to TabCount - 1 without gaps; m_byTab is indexed
    // by the same numbers.
    for (int t = 0; t < TabCount; ++t) {
        const Tab tab = static_cast<Tab>(t);
        for (const catalog::Row& row : rows(tab)) {
            if (!row.isField())
                continue;
            FieldInfo info;
            info.row = &row;
            info.tab = tab;
            info.name = QString::fromUtf16(row.name);
            info.items = splitItems(row.items);
            const auto id = parseFieldName(info.name);
            Q_ASSERT_X(id, "Catalog", "a field row without a field identifier");
            // Q_ASSERT_X vanishes in release builds, so a name that does not parse falls back to
            // number 0 there instead of reading an empty optional.
            info.number = id ? id->number : 0;
            info.isObject = id && id->isObject;
            const QString key = info.name.toLower();
            Q_ASSERT_X(!declared.contains(key), "Catalog", "a field declared twice");
            declared.insert(key, info);
        }
    }

    // Number them in the order of the field sweep.
    forEachSweepName([&](const QString& name) {
        // Most sweep names may have no field and are skipped without using up an index. The key
        // stored in m_index is the sweep name, while FieldInfo::name keeps the declared spelling,
        // such as "Object044".
        const auto it = declared.constFind(name);
        if (it == declared.constEnd())
            return;
        m_index.insert(name, static_cast<int>(m_fields.size()));
        m_fields.push_back(*it);
    });
    // A declared field that the sweep never names would be missing from m_fields; the sizes would
    // then differ.
    Q_ASSERT(m_fields.size() == static_cast<size_t>(declared.size()));

    // Needs a second pass over the tables, because indexOf() can answer only after the sweep has
    // numbered the fields.
    for (int t = 0; t < TabCount; ++t) {
        for (const catalog::Row& row : rows(static_cast<Tab>(t))) {
            if (row.isField())
                m_byTab[t].push_back(indexOf(QString::fromUtf16(row.name)));
        }
    }
}

int Catalog::indexOf(QStringView name) const
{
    if (name.isEmpty())
        return -1;
    return m_index.value(name.toString().toLower(), -1);
}

int Catalog::objectIndex(int number) const
{
    // No toLower() here, unlike indexOf(): fieldName() has to give the lower-case form that the
    // sweep uses.
    return m_index.value(fieldName(true, number), -1);
}

} // namespace terevin
