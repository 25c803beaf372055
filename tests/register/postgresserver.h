#pragma once

#include "register/registerstore.h"

#include <QString>
#include <QTemporaryDir>

namespace terevin::test {

// A PostgreSQL server of the test's own: a cluster made with initdb in a temporary folder,
// listening only on a Unix socket there, stopped and removed with the object. PostgreSQL refuses
// to run as root, so as root the cluster belongs to the unprivileged user "nobody", whose
// commands run through runuser. Without Debian's postgresql package the object is not usable and
// whyNot() says why.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    bool usable() const { return m_running; }
    QString whyNot() const { return m_whyNot; }

    // A new, empty database on the server, and the address of it.
    PostgresAddress newDatabase();

private:
    bool run(const QString& program, const QStringList& arguments);

    QTemporaryDir m_dir;
    QString m_binaries;
    bool m_running = false;
    QString m_whyNot;
    int m_databases = 0;
};

} // namespace terevin::test

#define TEREVIN_REQUIRE_POSTGRES(server)                                                                               \
    do {                                                                                                               \
        if (!(server).usable())                                                                                        \
            QSKIP(qPrintable(u"no PostgreSQL server here: "_s + (server).whyNot()));                                   \
    } while (false)
