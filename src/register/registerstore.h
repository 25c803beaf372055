#pragma once

#include <QString>

#include <optional>

namespace terevin {

// A PostgreSQL server's database, from an address the user gives:
//   postgresql://[user[:password]@][host][:port][/database][?parameter=value&…]
// with libpq's parameters host (a Unix socket's directory too), port, dbname, user, password,
// sslmode, connect_timeout, sslrootcert, sslcert, sslkey and target_session_attrs. The password
// is kept only in memory: shown() and every message leave it out. Without one, libpq's own
// sources of passwords (~/.pgpass, PGPASSWORD) are used.
struct PostgresAddress {
    QString host;
    int port = -1;
    QString database;
    QString user;
    QString password;
    QString options; // the other parameters, "name=value;…", each value checked

    // Nothing, and the reason in *error, for an address that is not one.
    static std::optional<PostgresAddress> parse(const QString& address, QString* error);
    // The address without its password, for messages.
    QString shown() const;
};

// Where the register keeps its own values (columns 6, 7 and 8's note) and the values read from
// each document: a database file in the register's folder, or a PostgreSQL database that a
// team shares. One database holds one register.
struct RegisterStore {
    static inline const QString FileName = QStringLiteral("rejestr-wypadkow.sqlite");

    QString folder;                        // the register's folder
    std::optional<PostgresAddress> server; // none: the file in the folder

    QString databaseFile() const; // the file in the folder
    QString shown() const;        // the file, or the server's address without a password
};

} // namespace terevin
