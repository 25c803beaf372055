#pragma once

#include "document/catalog/row.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace terevin {

// One document field as the catalog declares it.
struct FieldInfo {
    const catalog::Row* row = nullptr;
    Tab tab = Tab::Card;
    QString name;          // declared name: "object211", "Object044", "o005"
    QStringList items;     // items of a combo, check group or radio group; a check box's caption
    int number = 0;        // the three digits of the name
    bool isObject = false; // "object" prefix; false for the worksheet fields "o…"

    FieldKind kind() const { return row->kind; }
    QString label() const;
    // A combo of a Z-KW code, whose chosen code gets its wording written beside it.
    bool isCodeCombo() const { return row->done == catalog::OnDone::Wybrano; }
};

// All 297 fields of a documentation, in the order of the field sweep: object001…object999,
// then o001…o099. A field's index is its place in the sweep, so walking the indices in
// order is the sweep, and the document file writes its records in that order.
class Catalog {
public:
    static const Catalog& instance();

    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    const FieldInfo& field(int index) const { return m_fields[static_cast<size_t>(index)]; }

    // Case-insensitive lookup: "object044", "OBJECT044" and "Object044" all find the
    // radio group. An empty name or a name without a field gives -1.
    int indexOf(QStringView name) const;
    // The field named "object" followed by the three digits of number, or -1.
    int objectIndex(int number) const;
    // The fields of one tab in on-screen order.
    const std::vector<int>& fieldsOf(Tab tab) const { return m_byTab[static_cast<int>(tab)]; }
    std::span<const catalog::Row> rows(Tab tab) const;

    static QStringList splitItems(const char16_t* items);

private:
    Catalog();
    std::vector<FieldInfo> m_fields;
    QHash<QString, int> m_index; // lower-case name → index
    std::vector<int> m_byTab[TabCount];
};

} // namespace terevin
