#pragma once

#include "register/registerentry.h"
#include "register/registerstore.h"
#include "register/registertable.h"

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

namespace terevin {

// The register's database, through Qt SQL: one row per document, keyed by its path in the folder
// and carrying its protocol's number and year, with the register's own values and, as a cache,
// the values last read from the document with its size and modification time. The same SQL runs
// on SQLite and on PostgreSQL.
//
// A connection belongs to the thread that opened it: open, use and destroy an object on one
// thread.
class RegisterDatabase {
public:
    enum class State {
        Closed,
        Writable,
        ReadOnly,    // the rows are read, nothing is written
        Missing,     // there is none and none can be made (a folder that cannot be written):
                     // the register has no values of its own yet, and none can be kept
        Unavailable, // it cannot be read: the register shows the documents alone
    };

    using Row = StoredRow;

    explicit RegisterDatabase(const RegisterStore& store);
    ~RegisterDatabase();
    RegisterDatabase(const RegisterDatabase&) = delete;
    RegisterDatabase& operator=(const RegisterDatabase&) = delete;

    // Opens the database and makes its tables when they are missing, and reads its rows unless
    // told not to (a connection only for storing values). A database file that is damaged is
    // renamed aside and made anew with the own values that could still be read from it;
    // one that cannot be written is read only.
    enum class Rows { Read, Skip };
    State open(Rows rows = Rows::Read);
    bool isWritable() const { return m_state == State::Writable; }
    // What the user is told when the database is not writable, or was rebuilt; "" when all is well.
    QString problem() const { return m_problem; }

    // Every stored row, by path, as open() read them.
    const QHash<QString, Row>& rows() const { return m_rows; }

    // In one transaction: the rows of documents that moved take their new paths (old, new), then
    // each entry's reading is stored with its own values. False, and problem() says why, when the
    // database refused; nothing of it is then stored.
    bool storeReadings(const std::vector<std::pair<QString, QString>>& moves,
                       const std::vector<const RegisterEntry*>& entries);

    // The register's own value of one column (RegisterColumns::isOwn) for the entry's document.
    bool storeOwnValue(const RegisterEntry& entry, int column, const QString& value);

private:
    QSqlDatabase connection() const;
    bool openConnection(bool readOnly);
    void closeConnection();
    bool run(QSqlQuery& query, const QString& sql = {});
    bool makeTables();
    bool readRows();
    bool selectRows(const QString& path = {}); // every row, or the one of path
    bool selectPaths(const QString& sql, QStringList* paths);
    void salvageRows();
    bool isDamaged() const;
    State openFile(Rows rows);
    State rebuildDamagedFile(const QString& damage);
    bool insertSalvagedRows();
    bool writeReadings(const std::vector<std::pair<QString, QString>>& moves,
                       const std::vector<const RegisterEntry*>& entries);
    State refuse(State state, const QString& problem);

    RegisterStore m_store;
    QString m_connection;
    State m_state = State::Closed;
    QString m_problem;
    QString m_error;      // the driver's last error
    QString m_nativeCode; // and its own code
    QHash<QString, Row> m_rows;
};

} // namespace terevin
