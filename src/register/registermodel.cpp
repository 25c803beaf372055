/*
 * Shows the register's entries as a table, and through a second model filters and sorts them.
 * setEntries fills the table and folds each row's text once; the filter looks only at that text
 * and the entry's year, the sorting only at the text under SortRole. An edited cell goes to the
 * writer first and changes the entry, its search text and the view only on success. The sheet is
 * made by walking the filtered rows.
 */
#include "register/registermodel.h"

#include "hints/codesearch.h"
#include "register/registercolumns.h"

#include <QDir>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// A date as "yyyyMMdd", which sorts by date; a text that is none sorts after every date.
QString dateKey(const QString& text)
{
    // "05.03.2024" becomes "20240305", so that the year counts before the month and the month
    // before the day.
    const QDate date = RegisterMapping::dateOf(text);
    return date.isValid() ? date.toString(u"yyyyMMdd"_s) : u"~"_s + text;
}

QString numberKey(qint64 number)
{
    // Ten digits filled up with zeros: 42 becomes "0000000042" and 7 "0000000007", so that the two
    // texts compare as the numbers do.
    return u"%1"_s.arg(number, 10, 10, QChar(u'0'));
}

QString sortKey(const RegisterEntry& entry, int column)
{
    switch (column) {
    case RegisterColumns::Number:
        return numberKey(entry.year()) + numberKey(entry.number()) + entry.numberText();
    case RegisterColumns::PlaceAndDate:
        // "8:30" is filled up to "08:30", so that it comes before "10:15" on the same day.
        return dateKey(entry.values.accidentDate) + entry.values.accidentHour.rightJustified(5, u'0');
    case RegisterColumns::ProtocolDate:
        return dateKey(entry.values.protocolDate);
    case RegisterColumns::TransferDate:
        return dateKey(entry.own.transferDate);
    case RegisterColumns::IncapacityDays: {
        bool number = false;
        const int days = RegisterColumns::text(entry, column).toInt(&number);
        return number ? numberKey(days) : u"~"_s + RegisterColumns::text(entry, column);
    }
    default:
        return RegisterColumns::text(entry, column);
    }
}

} // namespace

RegisterModel::RegisterModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

void RegisterModel::setEntries(std::vector<RegisterEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    // m_searchTexts runs parallel to m_entries: the same row number leads to both, so they are
    // refilled together within the reset.
    m_searchTexts.clear();
    m_searchTexts.reserve(qsizetype(m_entries.size()));
    for (const RegisterEntry& entry : m_entries)
        m_searchTexts << searchText(entry);
    endResetModel();
}

QString RegisterModel::searchText(const RegisterEntry& entry) const
{
    QStringList texts;
    for (int column = 0; column < RegisterColumns::Count; ++column)
        texts << RegisterColumns::text(entry, column);
    // The line break keeps the columns apart; joined directly, the end of one and the start of the
    // next could match a word that neither holds.
    return foldForSearch(texts.join(u'\n'));
}

int RegisterModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int RegisterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RegisterColumns::Count;
}

QString RegisterModel::toolTip(int row, int column) const
{
    const RegisterEntry& entry = m_entries[size_t(row)];
    QStringList lines = {QDir::toNativeSeparators(entry.path)};
    if (const QString text = RegisterColumns::text(entry, column); !text.isEmpty())
        lines << text;
    if (column == RegisterColumns::IncapacityDays && !entry.own.incapacityDays.isEmpty())
        lines << u"Liczba dni według dokumentu: %1"_s.arg(entry.values.incapacityDays);
    if (entry.duplicateNumber)
        lines << u"Ten sam numer protokołu (%1) ma więcej niż jeden dokument."_s.arg(entry.numberText());
    return lines.join(u'\n');
}

QVariant RegisterModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RegisterEntry& entry = m_entries[size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return RegisterColumns::text(entry, column);
    // The editor of an own column starts from the stored value alone, the one setData compares
    // with, and not from the text displayed.
    case Qt::EditRole:
        return RegisterColumns::isOwn(column) ? RegisterColumns::ownValue(entry.own, column)
                                              : RegisterColumns::text(entry, column);
    case Qt::ToolTipRole:
        return toolTip(index.row(), column);
    case SortRole:
        return sortKey(entry, column);
    case SearchRole:
        return m_searchTexts.at(index.row());
    case DuplicateRole:
        return entry.duplicateNumber;
    case OwnValueRole:
        return RegisterColumns::isOwn(column) && !RegisterColumns::ownValue(entry.own, column).isEmpty();
    case PathRole:
        return entry.path;
    default:
        return {};
    }
}

QVariant RegisterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return RegisterColumns::caption(section);
    return {};
}

Qt::ItemFlags RegisterModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // setData asks flags again, so this one condition closes the own columns to views and direct
    // calls alike when there is no writer.
    if (index.isValid() && m_writer && RegisterColumns::isOwn(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool RegisterModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    RegisterEntry& entry = m_entries[size_t(index.row())];
    const QString text = value.toString().trimmed();
    // An edit that changes nothing succeeds without a write or a signal.
    if (text == RegisterColumns::ownValue(entry.own, index.column()))
        return true;
    QString problem;
    // The writer comes before the change to the entry: when it refuses, the entry and its search
    // text are still the old ones and need no undoing.
    if (!m_writer(entry, index.column(), text, &problem)) {
        emit ownValueRefused(problem);
        return false;
    }
    RegisterColumns::setOwnValue(entry.own, index.column(), text);
    // Refreshed before dataChanged, since the filter model may test the row again on that signal
    // and would find the old text.
    m_searchTexts[index.row()] = searchText(entry);
    emit dataChanged(index, index);
    return true;
}

RegisterFilterModel::RegisterFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_collator(QLocale(QLocale::Polish, QLocale::Poland))
{
    // Runs of digits compare as numbers: "2/2024" comes before "10/2024".
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    setSortRole(RegisterModel::SortRole);
}

void RegisterFilterModel::setYear(int year)
{
    if (year == m_year)
        return;
    m_year = year;
    invalidateRowsFilter();
}

void RegisterFilterModel::setQuery(const QString& query)
{
    // Folded as the rows' texts are, or the words would not match them. Each word is looked for by
    // itself, so their order in the query does not matter.
    const QStringList words = foldForSearch(query).simplified().split(u' ', Qt::SkipEmptyParts);
    if (words == m_words)
        return;
    m_words = words;
    invalidateRowsFilter();
}

bool RegisterFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* model = static_cast<const RegisterModel*>(sourceModel());
    if (sourceParent.isValid() || !model)
        return false;
    // An entry without a year has year 0 and so shows only when every year is shown.
    if (m_year != 0 && model->entry(sourceRow).year() != m_year)
        return false;
    if (m_words.isEmpty())
        return true;
    // The search text is the whole row's, so column 0 stands for all.
    const QString text = model->index(sourceRow, 0).data(RegisterModel::SearchRole).toString();
    for (const QString& word : m_words) {
        if (!text.contains(word))
            return false;
    }
    return true;
}

bool RegisterFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return m_collator.compare(left.data(sortRole()).toString(), right.data(sortRole()).toString()) < 0;
}

RegisterSheet RegisterFilterModel::sheet() const
{
    const auto* model = static_cast<const RegisterModel*>(sourceModel());
    std::vector<const RegisterEntry*> shown;
    // Rows here are counted as shown; mapToSource turns them into the model's. The pointers lead
    // into its entries and hold only until setEntries replaces them.
    for (int row = 0; model && row < rowCount(); ++row)
        shown.push_back(&model->entry(mapToSource(index(row, 0)).row()));
    return RegisterSheet::of(shown, m_year);
}

} // namespace terevin
