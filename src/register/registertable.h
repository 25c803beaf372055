#pragma once

#include "register/registerentry.h"

#include <QString>

class QSqlQuery;

namespace terevin {

// A row of the register's database: a document's path in the folder, its protocol's number and
// year, the register's own values and, as a cache, the document's last reading. cached tells
// whether values, outsideReason, size and modified hold a reading by this version.
struct StoredRow {
    QString path;
    QString protocolNumber;
    QString protocolYear;
    OwnValues own;
    bool cached = false;
    qint64 size = -1;
    qint64 modified = -1;
    QString outsideReason;
    DocumentValues values;
};

// How the register lies in its database: the table register_documents, one row per document,
// and the SQL that SQLite and PostgreSQL both take. The names of tables and columns are the
// program's own; every value goes in as a bound parameter.
namespace RegisterTable {

constexpr int SchemaVersion = 1;

QString createSql();               // the table, when it is missing
QString selectSql(bool onePath);   // every column of every row, or of the row of a path (?)
QString insertSql();               // a new row: bindInsert()
QString updateReadingSql();        // a row's reading: bindReading(), then its path
QString ownColumnName(int column); // of an own column (RegisterColumns::isOwn); "" for another

// A text is stored as one, never as NULL, even the empty text.
void bindText(QSqlQuery& query, const QString& text);
void bindReading(QSqlQuery& query, const RegisterEntry& entry);
void bindInsert(QSqlQuery& query, const RegisterEntry& entry);
// The row at the query's current record of selectSql().
StoredRow rowOf(const QSqlQuery& query);

} // namespace RegisterTable

} // namespace terevin
