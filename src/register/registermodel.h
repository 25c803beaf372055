#pragma once

#include "register/registerentry.h"
#include "register/registersheet.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <functional>
#include <vector>

namespace terevin {

// The register's entries as a table of its columns. Columns 6, 7 and 8's note are edited in
// it: each value typed goes to the register's database through the writer, and stays in the
// table only when the writer kept it.
class RegisterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        SortRole = Qt::UserRole + 1, // a text that sorts as the column means it (dates by date)
        SearchRole,                  // the whole row folded for the filter
        DuplicateRole,               // true: another document has the same protocol number
        OwnValueRole,                // true: the cell shows a value typed into the register
        PathRole,                    // the document's path in the folder
    };

    // Stores a value typed into an own column; false, with the reason, when it could not.
    using Writer = std::function<bool(const RegisterEntry& entry, int column, const QString& value, QString* problem)>;

    explicit RegisterModel(QObject* parent = nullptr);

    void setEntries(std::vector<RegisterEntry> entries);
    // No writer: the own columns cannot be edited (the database is read only or unavailable).
    void setWriter(Writer writer) { m_writer = std::move(writer); }
    const RegisterEntry& entry(int row) const { return m_entries[size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A value typed into the register could not be stored; the table shows the stored one.
    void ownValueRefused(const QString& problem);

private:
    QString searchText(const RegisterEntry& entry) const;
    QString toolTip(int row, int column) const;

    std::vector<RegisterEntry> m_entries;
    QStringList m_searchTexts; // folded once per entry
    Writer m_writer;
};

// What the register's table shows: the entries of one year (or of all), those whose texts hold
// every word of the filter without regard to case and Polish diacritics, in the order chosen.
class RegisterFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit RegisterFilterModel(QObject* parent = nullptr);

    void setYear(int year); // 0: every year
    int year() const { return m_year; }
    void setQuery(const QString& query);

    // The rows as shown, for an export.
    RegisterSheet sheet() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int m_year = 0;
    QStringList m_words;
    QCollator m_collator;
};

} // namespace terevin
