/*
 * Builds the SQL of the table register_documents and moves values between its rows and the
 * program's structures. Everything is matched by position, not by name: bindReading() follows
 * readingColumnNames(), bindInsert() follows insertSql(), and rowOf() follows selectSql(). A
 * change of order on one side must be made on the other, or values land in the wrong columns. The
 * column lists below are shared by the statements, which keeps the names in step.
 */
#include "register/registertable.h"

#include "register/registercolumns.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace terevin::RegisterTable {

namespace {

// The values read from a document, one column each. The names are the program's own and go
// into SQL as they are; every value goes in as a bound parameter.
struct CachedColumn {
    // A plain UTF-16 literal, not a QString, so that the table can be constexpr.
    const char16_t* name;
    QString DocumentValues::*member;
};
// An entry added here reaches the table's definition, the statements, the binding and rowOf()
// together. A table that already exists does not gain the column, since createSql() only creates a
// missing one. document_days holds the days read from the document, apart from the register's own
// incapacity_days.
constexpr CachedColumn CachedColumns[] = {
    {u"injured_name", &DocumentValues::injuredName},
    {u"accident_date", &DocumentValues::accidentDate},
    {u"accident_hour", &DocumentValues::accidentHour},
    {u"accident_place", &DocumentValues::accidentPlace},
    {u"accident_kinds", &DocumentValues::accidentKinds},
    {u"injuries", &DocumentValues::injuries},
    {u"protocol_date", &DocumentValues::protocolDate},
    {u"qualification", &DocumentValues::qualification},
    {u"document_days", &DocumentValues::incapacityDays},
    {u"conclusions", &DocumentValues::conclusions},
    {u"employer", &DocumentValues::employer},
};

// The path must stay first: createSql() skips it with mid(1), and rowOf() reads these six in this
// order.
const QStringList KeyAndOwnColumns = {u"path"_s,          u"protocol_number"_s, u"protocol_year"_s,
                                      u"transfer_date"_s, u"incapacity_days"_s, u"register_note"_s};
const QStringList CacheStateColumns = {u"file_size"_s, u"file_modified"_s, u"mapping_version"_s, u"outside_reason"_s};

QStringList cachedColumnNames()
{
    QStringList names;
    for (const CachedColumn& column : CachedColumns)
        names << QString::fromUtf16(column.name);
    return names;
}

// A count of 3 gives "?, ?, ?".
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << u"?"_s;
    return marks.join(u", "_s);
}

} // namespace

QString ownColumnName(int column)
{
    switch (column) {
    case RegisterColumns::TransferDate:
        return u"transfer_date"_s;
    case RegisterColumns::IncapacityDays:
        return u"incapacity_days"_s;
    case RegisterColumns::OtherInformation:
        return u"register_note"_s;
    default:
        return {};
    }
}

QString createSql()
{
    // NOT NULL is spelled out because SQLite lets a text primary key be NULL otherwise.
    QStringList columns = {u"path TEXT NOT NULL PRIMARY KEY"_s};
    for (const QString& name : KeyAndOwnColumns.mid(1))
        columns << name + u" TEXT NOT NULL"_s;
    // BIGINT because size and time are 64-bit values, while PostgreSQL's INTEGER has 32 bits.
    columns << u"file_size BIGINT NOT NULL"_s << u"file_modified BIGINT NOT NULL"_s
            << u"mapping_version INTEGER NOT NULL"_s << u"outside_reason TEXT NOT NULL"_s;
    for (const QString& name : cachedColumnNames())
        columns << name + u" TEXT NOT NULL"_s;
    return u"CREATE TABLE IF NOT EXISTS register_documents (%1)"_s.arg(columns.join(u", "_s));
}

QString selectSql(bool onePath)
{
    const QStringList columns = KeyAndOwnColumns + CacheStateColumns + cachedColumnNames();
    return u"SELECT %1 FROM register_documents%2"_s.arg(columns.join(u", "_s),
                                                        onePath ? u" WHERE path = ?"_s : QString());
}

// What a reading of a document stores: its protocol's number and year, its size and time, and
// the values read.
QStringList readingColumnNames()
{
    // The transfer date, the incapacity days and the note are left out, so updating a reading
    // keeps what the register itself holds for the document.
    return QStringList{u"protocol_number"_s, u"protocol_year"_s} + CacheStateColumns + cachedColumnNames();
}

// A new row: the document's path, its own values and its reading.
QString insertSql()
{
    const QStringList reading = readingColumnNames();
    // The 4 stands for the path and the three own values named in the text; with 2 + 4 + 11 = 17
    // reading columns that makes 21 placeholders.
    return u"INSERT INTO register_documents (path, transfer_date, incapacity_days, register_note, %1) VALUES (%2)"_s
        .arg(reading.join(u", "_s), placeholders(reading.size() + 4));
}

QString updateReadingSql()
{
    QStringList assignments;
    for (const QString& name : readingColumnNames())
        assignments << name + u" = ?"_s;
    // The path's placeholder comes last, so it is bound after the 17 values of the reading.
    return u"UPDATE register_documents SET %1 WHERE path = ?"_s.arg(assignments.join(u", "_s));
}

// An empty value of the program is a null QString, which would be stored as NULL.
void bindText(QSqlQuery& query, const QString& text)
{
    // The literal is empty but not null, which the NOT NULL columns need.
    query.addBindValue(text.isNull() ? u""_s : text);
}

void bindReading(QSqlQuery& query, const RegisterEntry& entry)
{
    bindText(query, entry.values.protocolNumber);
    bindText(query, entry.values.protocolYear);
    query.addBindValue(entry.size);
    query.addBindValue(entry.modified);
    // The version comes from the running program, not the entry, so the row counts as read by this
    // mapping.
    query.addBindValue(RegisterMapping::Version);
    bindText(query, entry.outsideReason);
    for (const CachedColumn& column : CachedColumns)
        bindText(query, entry.values.*column.member);
}

void bindInsert(QSqlQuery& query, const RegisterEntry& entry)
{
    bindText(query, entry.path);
    bindText(query, entry.own.transferDate);
    bindText(query, entry.own.incapacityDays);
    bindText(query, entry.own.note);
    bindReading(query, entry);
}

// Fills the values even when cached is false, so a caller must check cached before relying on
// them.
StoredRow rowOf(const QSqlQuery& query)
{
    StoredRow row;
    // Counts through the 21 selected columns; each read stands in its own statement, so their
    // order is fixed.
    int i = 0;
    row.path = query.value(i++).toString();
    row.protocolNumber = query.value(i++).toString();
    row.protocolYear = query.value(i++).toString();
    row.own.transferDate = query.value(i++).toString();
    row.own.incapacityDays = query.value(i++).toString();
    row.own.note = query.value(i++).toString();
    // A negative size keeps the row from counting as cached, even when its version matches.
    row.size = query.value(i++).toLongLong();
    row.modified = query.value(i++).toLongLong();
    // A reading by another version of the mapping is no reading of this one.
    row.cached = query.value(i++).toInt() == RegisterMapping::Version && row.size >= 0;
    row.outsideReason = query.value(i++).toString();
    // Number and year are stored once but belong to the reading too, as bindReading() takes them
    // from values.
    row.values.protocolNumber = row.protocolNumber;
    row.values.protocolYear = row.protocolYear;
    for (const CachedColumn& column : CachedColumns)
        row.values.*column.member = query.value(i++).toString();
    return row;
}

} // namespace terevin::RegisterTable
