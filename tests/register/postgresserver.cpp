/*
 * Sets up a throwaway PostgreSQL cluster and hands out databases on it. The constructor finds the
 * binaries, gives the folder to the right user, then runs initdb and pg_ctl start; the first of
 * the two that fails leaves its reason in m_whyNot and m_running false. newDatabase() needs the
 * running server, and the destructor stops it if it was started.
 */
#include "postgresserver.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace terevin::test {

namespace {

const QString Superuser = u"terevin"_s;
const QString Unprivileged = u"nobody"_s;

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// The newest of Debian's server versions.
QString serverBinaries()
{
    const QDir versions(u"/usr/lib/postgresql"_s);
    // The names sort as text and are walked from the end: with 15 and 17 installed, 17 is tried
    // first. A version without an executable initdb is passed over.
    const QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        const QString bin = versions.filePath(*it + u"/bin"_s);
        if (QFileInfo(bin + u"/initdb"_s).isExecutable())
            return bin;
    }
    return {};
}

} // namespace

// Runs one of the server's commands to its end, up to two minutes. Both output channels are merged
// so that m_whyNot can quote whatever the command printed.
bool PostgresServer::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString binary = m_binaries + u'/' + program;
    if (runningAsRoot())
        process.start(u"runuser"_s, QStringList{u"-u"_s, Unprivileged, u"--"_s, binary} + arguments);
    else
        process.start(binary, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_whyNot =
            u"%1: %2 %3"_s.arg(program, process.errorString(), QString::fromLocal8Bit(process.readAll()).trimmed());
        return false;
    }
    return true;
}

PostgresServer::PostgresServer()
{
    m_binaries = serverBinaries();
    if (m_binaries.isEmpty()) {
        m_whyNot = u"initdb not found in /usr/lib/postgresql/*/bin"_s;
        return;
    }
    if (runningAsRoot()) {
        // The cluster and its socket belong to the unprivileged user.
        QProcess::execute(u"chown"_s, {u"-R"_s, Unprivileged, m_dir.path()});
    }
    const QString data = m_dir.filePath(u"data"_s);
    if (!run(u"initdb"_s, {u"-D"_s, data, u"-U"_s, Superuser, u"--auth=trust"_s, u"-E"_s, u"UTF8"_s,
                           u"--locale=C.UTF-8"_s, u"--no-sync"_s}))
        return;
    // No TCP at all: a socket in the temporary folder, and no waiting for the disk.
    const QString options = u"-k %1 -c listen_addresses= -F"_s.arg(m_dir.path());
    if (!run(u"pg_ctl"_s,
             {u"-D"_s, data, u"-l"_s, m_dir.filePath(u"server.log"_s), u"-o"_s, options, u"-w"_s, u"start"_s}))
        return;
    m_running = true;
}

PostgresServer::~PostgresServer()
{
    // The stop is waited for because m_dir, destroyed after this body, removes the data folder. An
    // immediate stop skips the checkpoint, which data about to be deleted does not need.
    if (m_running)
        run(u"pg_ctl"_s, {u"-D"_s, m_dir.filePath(u"data"_s), u"-m"_s, u"immediate"_s, u"-w"_s, u"stop"_s});
}

PostgresAddress PostgresServer::newDatabase()
{
    PostgresAddress address;
    // A host that starts with a slash is taken by libpq as the folder of the Unix socket.
    address.host = m_dir.path();
    address.user = Superuser;
    address.database = u"rejestr%1"_s.arg(++m_databases);
    {
        // The inner block destroys the connection and query objects before removeDatabase, which
        // otherwise warns that the connection is still in use.
        QSqlDatabase admin = QSqlDatabase::addDatabase(u"QPSQL"_s, u"postgres-admin"_s);
        admin.setHostName(address.host);
        admin.setUserName(Superuser);
        admin.setDatabaseName(u"postgres"_s);
        // QFAIL would expand to a return without a value, which does not fit this function.
        if (!admin.open())
            QTest::qFail(qPrintable(admin.lastError().text()), __FILE__, __LINE__);
        QSqlQuery create(admin);
        if (!create.exec(u"CREATE DATABASE "_s + address.database))
            QTest::qFail(qPrintable(create.lastError().text()), __FILE__, __LINE__);
        admin.close();
    }
    QSqlDatabase::removeDatabase(u"postgres-admin"_s);
    return address;
}

} // namespace terevin::test
