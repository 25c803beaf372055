#include "register/registerdatabase.h"

#include "register/registercolumns.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace terevin {

using namespace RegisterTable;

namespace {

// A server that does not answer must not keep the user waiting for ever.
constexpr int ConnectTimeoutSeconds = 10;

QString nextConnectionName()
{
    static QAtomicInt counter;
    return u"terevin-register-%1"_s.arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

RegisterDatabase::RegisterDatabase(const RegisterStore& store)
    : m_store(store)
    , m_connection(nextConnectionName())
{}

RegisterDatabase::~RegisterDatabase()
{
    closeConnection();
}

QSqlDatabase RegisterDatabase::connection() const
{
    return QSqlDatabase::database(m_connection, false);
}

void RegisterDatabase::closeConnection()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    connection().close();
    QSqlDatabase::removeDatabase(m_connection);
}

RegisterDatabase::State RegisterDatabase::refuse(State state, const QString& problem)
{
    m_state = state;
    m_problem = problem;
    if (state == State::Unavailable || state == State::Missing)
        closeConnection();
    return state;
}

bool RegisterDatabase::run(QSqlQuery& query, const QString& sql)
{
    if (sql.isEmpty() ? query.exec() : query.exec(sql))
        return true;
    m_error = query.lastError().text();
    m_nativeCode = query.lastError().nativeErrorCode();
    return false;
}

bool RegisterDatabase::openConnection(bool readOnly)
{
    const QString driver = m_store.server ? u"QPSQL"_s : u"QSQLITE"_s;
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        m_error = u"brak sterownika Qt SQL %1"_s.arg(driver);
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, m_connection);
    if (const std::optional<PostgresAddress>& server = m_store.server) {
        db.setHostName(server->host);
        if (server->port != -1)
            db.setPort(server->port);
        db.setDatabaseName(server->database);
        db.setUserName(server->user);
        db.setPassword(server->password);
        QStringList options = server->options.split(u';', Qt::SkipEmptyParts);
        if (!server->options.contains(u"connect_timeout="_s))
            options << u"connect_timeout=%1"_s.arg(ConnectTimeoutSeconds);
        db.setConnectOptions(options.join(u';'));
    } else {
        db.setDatabaseName(m_store.databaseFile());
        // Another program writing the same register is waited for a moment rather than refused.
        db.setConnectOptions(readOnly ? u"QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"_s
                                      : u"QSQLITE_BUSY_TIMEOUT=5000"_s);
    }
    if (!db.open()) {
        m_error = db.lastError().text();
        m_nativeCode = db.lastError().nativeErrorCode();
        return false;
    }
    return true;
}

bool RegisterDatabase::makeTables()
{
    QSqlQuery query(connection());
    const auto readSchema = [&] {
        query.prepare(u"SELECT value FROM register_meta WHERE name = ?"_s);
        query.addBindValue(u"schema"_s);
        return run(query);
    };
    // The tables are made only when they are missing: a server would note each time that they
    // are there already.
    const bool made = !readSchema();
    if (made) {
        if (!run(query, u"CREATE TABLE IF NOT EXISTS register_meta (name VARCHAR(64) NOT NULL PRIMARY KEY, "
                        u"value TEXT NOT NULL)"_s) ||
            !run(query, createSql()) || !readSchema())
            return false;
    }
    if (query.next()) {
        if (query.value(0).toString() == QString::number(SchemaVersion))
            return true;
        m_error = u"baza rejestru pochodzi z innej wersji programu"_s;
        m_nativeCode.clear();
        return false;
    }
    // A register_meta without the row: a database that another program began to make.
    if (!made && !run(query, createSql()))
        return false;
    query.prepare(u"INSERT INTO register_meta (name, value) VALUES (?, ?)"_s);
    query.addBindValue(u"schema"_s);
    query.addBindValue(QString::number(SchemaVersion));
    return run(query);
}

bool RegisterDatabase::selectRows(const QString& path)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    query.prepare(selectSql(!path.isNull()));
    if (!path.isNull())
        bindText(query, path);
    if (!run(query))
        return false;
    while (query.next()) {
        Row row = rowOf(query);
        m_rows.insert(row.path, row);
    }
    // A damaged page shows only when the scan reaches it.
    if (query.lastError().isValid()) {
        m_error = query.lastError().text();
        m_nativeCode = query.lastError().nativeErrorCode();
        return false;
    }
    return true;
}

bool RegisterDatabase::selectPaths(const QString& sql, QStringList* paths)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!run(query, sql))
        return false;
    while (query.next())
        *paths << query.value(0).toString();
    if (query.lastError().isValid()) {
        m_error = query.lastError().text();
        m_nativeCode = query.lastError().nativeErrorCode();
        return false;
    }
    return true;
}

bool RegisterDatabase::readRows()
{
    m_rows.clear();
    // The paths in their order are read from the key's index of a database file: a damaged page
    // of it shows here rather than at a later write. A server keeps its own indexes sound.
    QStringList paths;
    return selectRows() &&
           (m_store.server || selectPaths(u"SELECT path FROM register_documents ORDER BY path"_s, &paths));
}

// What can still be read of a damaged table: the paths from the key's index and from the
// rows, then each row by its path, so that a damaged page costs only the rows it holds.
void RegisterDatabase::salvageRows()
{
    const QString error = m_error;
    QStringList paths;
    selectPaths(u"SELECT path FROM register_documents ORDER BY path"_s, &paths);
    selectPaths(u"SELECT path FROM register_documents"_s, &paths);
    for (const QString& path : paths) {
        if (!m_rows.contains(path))
            selectRows(path);
    }
    m_error = error;
}

bool RegisterDatabase::isDamaged() const
{
    if (m_store.server)
        return false;
    // SQLite's own codes: SQLITE_CORRUPT, SQLITE_NOTADB.
    const int code = m_nativeCode.toInt() & 0xff;
    return code == 11 || code == 26;
}

RegisterDatabase::State RegisterDatabase::open(Rows rows)
{
    m_rows.clear();
    m_problem.clear();
    if (!m_store.server)
        return openFile(rows);
    if (!openConnection(false))
        return refuse(State::Unavailable,
                      u"Nie można połączyć się z bazą rejestru %1: %2"_s.arg(m_store.shown(), m_error));
    if (!makeTables() || (rows == Rows::Read && !readRows()))
        return refuse(State::Unavailable, u"Nie można odczytać bazy rejestru %1: %2"_s.arg(m_store.shown(), m_error));
    return m_state = State::Writable;
}

RegisterDatabase::State RegisterDatabase::openFile(Rows rows)
{
    const QString shown = m_store.shown();
    const QFileInfo file(m_store.databaseFile());
    const bool exists = file.exists();
    if (exists && !file.isFile())
        return refuse(State::Unavailable, u"Baza rejestru %1 nie jest zwykłym plikiem."_s.arg(shown));
    // SQLite writes its journal beside the file: the folder must be writable too.
    const bool writable = QFileInfo(m_store.folder).isWritable() && (!exists || file.isWritable());
    if (!exists && !writable)
        return refuse(State::Missing,
                      u"Nie można utworzyć bazy rejestru %1: katalogu nie można zapisać. Wartości wpisane w rejestrze "
                      u"nie zostaną zapisane."_s.arg(shown));
    if (!openConnection(!writable))
        return refuse(State::Unavailable, u"Nie można otworzyć bazy rejestru %1: %2"_s.arg(shown, m_error));
    const bool read = rows == Rows::Read;
    const bool ok = writable ? makeTables() && (!read || readRows()) : !read || readRows();
    if (!ok && isDamaged()) {
        salvageRows();
        if (!writable)
            return refuse(State::Unavailable,
                          u"Baza rejestru %1 jest uszkodzona, a katalogu nie można zapisać: %2"_s.arg(shown, m_error));
        return rebuildDamagedFile(m_error);
    }
    if (!ok)
        return refuse(State::Unavailable, u"Nie można odczytać bazy rejestru %1: %2"_s.arg(shown, m_error));
    if (!writable)
        return refuse(State::ReadOnly, u"Bazy rejestru %1 nie można zapisać: wartości wpisane w rejestrze nie zostaną "
                                       u"zapisane."_s.arg(shown));
    return m_state = State::Writable;
}

// The damaged file stays beside the new one under a name of its own, for whoever wants to look
// into it; the new one starts with the own values that could be read from it.
RegisterDatabase::State RegisterDatabase::rebuildDamagedFile(const QString& damage)
{
    closeConnection();
    const QString path = m_store.databaseFile();
    const QString stamp = path + u".uszkodzona-"_s + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    QString aside = stamp;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = stamp + u'-' + QString::number(n);
    QFile file(path);
    if (!file.rename(aside))
        return refuse(State::Unavailable, u"Baza rejestru %1 jest uszkodzona (%2) i nie można jej odłożyć: %3"_s.arg(
                                              m_store.shown(), damage, file.errorString()));
    // Its journal belongs to it, not to the new file.
    for (const QString& suffix : {u"-journal"_s, u"-wal"_s, u"-shm"_s}) {
        if (QFileInfo::exists(path + suffix))
            QFile::rename(path + suffix, aside + suffix);
    }
    if (!openConnection(false) || !makeTables() || !insertSalvagedRows())
        return refuse(State::Unavailable, u"Nie można utworzyć bazy rejestru %1: %2"_s.arg(m_store.shown(), m_error));
    m_state = State::Writable;
    m_problem =
        u"Baza rejestru %1 była uszkodzona (%2). Odłożono ją jako %3 i utworzono nową z dokumentów; zachowano "
        u"wpisy rejestru, które dało się odczytać (%4)."_s.arg(m_store.shown(), damage, QDir::toNativeSeparators(aside))
            .arg(m_rows.size());
    return m_state;
}

// The own values of the rows read from the damaged file; their readings are not trusted.
bool RegisterDatabase::insertSalvagedRows()
{
    QSqlDatabase db = connection();
    if (!db.transaction()) {
        m_error = db.lastError().text();
        return false;
    }
    QSqlQuery query(db);
    query.prepare(insertSql());
    for (Row& row : m_rows) {
        row.cached = false;
        RegisterEntry entry; // without a reading: size -1
        entry.path = row.path;
        entry.values.protocolNumber = row.protocolNumber;
        entry.values.protocolYear = row.protocolYear;
        entry.own = row.own;
        bindInsert(query, entry);
        if (!run(query)) {
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        m_error = db.lastError().text();
        return false;
    }
    return true;
}

bool RegisterDatabase::storeReadings(const std::vector<std::pair<QString, QString>>& moves,
                                     const std::vector<const RegisterEntry*>& entries)
{
    if (!isWritable())
        return false;
    // A row that another user of the register made after the rows were read makes the
    // insertion fail: the rows are read again and the transaction made once more.
    bool ok = writeReadings(moves, entries) || (readRows() && writeReadings(moves, entries));
    if (!ok) {
        m_problem = u"Nie można zapisać bazy rejestru %1: %2"_s.arg(m_store.shown(), m_error);
        return false;
    }
    for (const auto& [from, to] : moves)
        m_rows.insert(to, m_rows.take(from));
    for (const RegisterEntry* entry : entries) {
        Row& row = m_rows[entry->path];
        row.path = entry->path;
        row.cached = true;
    }
    return true;
}

bool RegisterDatabase::writeReadings(const std::vector<std::pair<QString, QString>>& moves,
                                     const std::vector<const RegisterEntry*>& entries)
{
    QSqlDatabase db = connection();
    if (!db.transaction()) {
        m_error = db.lastError().text();
        return false;
    }
    QSqlQuery move(db);
    QSqlQuery update(db);
    QSqlQuery insert(db);
    bool ok = move.prepare(u"UPDATE register_documents SET path = ? WHERE path = ?"_s) &&
              update.prepare(updateReadingSql()) && insert.prepare(insertSql());
    for (auto it = moves.begin(); ok && it != moves.end(); ++it) {
        bindText(move, it->second);
        bindText(move, it->first);
        ok = run(move);
    }
    QSet<QString> moved;
    for (const auto& [from, to] : moves)
        moved.insert(to);
    for (auto it = entries.begin(); ok && it != entries.end(); ++it) {
        const RegisterEntry& entry = **it;
        if (m_rows.contains(entry.path) || moved.contains(entry.path)) {
            bindReading(update, entry);
            bindText(update, entry.path);
            ok = run(update);
        } else {
            bindInsert(insert, entry);
            ok = run(insert);
        }
    }
    if (!ok) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        m_error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

bool RegisterDatabase::storeOwnValue(const RegisterEntry& entry, int column, const QString& value)
{
    const QString name = ownColumnName(column);
    if (!isWritable() || name.isEmpty())
        return false;
    m_error.clear(); // the reason of this write, not of an earlier one
    QSqlDatabase db = connection();
    QSqlQuery update(db);
    update.prepare(
        u"UPDATE register_documents SET %1 = ?, protocol_number = ?, protocol_year = ? WHERE path = ?"_s.arg(name));
    bindText(update, value);
    bindText(update, entry.values.protocolNumber);
    bindText(update, entry.values.protocolYear);
    bindText(update, entry.path);
    bool ok = db.transaction() && run(update);
    if (ok && update.numRowsAffected() == 0) {
        RegisterEntry stored = entry;
        RegisterColumns::setOwnValue(stored.own, column, value);
        QSqlQuery insert(db);
        insert.prepare(insertSql());
        bindInsert(insert, stored);
        ok = run(insert);
    }
    if (ok && !db.commit()) {
        m_error = db.lastError().text();
        ok = false;
    }
    if (!ok) {
        if (m_error.isEmpty())
            m_error = db.lastError().text();
        db.rollback();
        m_problem = u"Nie można zapisać bazy rejestru %1: %2"_s.arg(m_store.shown(), m_error);
    }
    return ok;
}

} // namespace terevin
