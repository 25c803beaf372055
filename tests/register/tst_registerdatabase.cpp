// The register's database: what it keeps of its own survives, the documents' readings are a
// cache that a changed document replaces, a damaged or unwritable file, and the same on a real
// PostgreSQL server.
#include "postgresserver.h"
#include "registertesting.h"

#include "register/registercolumns.h"
#include "register/registerdatabase.h"
#include "register/registerreading.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace terevin;
using namespace terevin::test;

namespace {

FieldValues protocol(const QString& number, const QString& name)
{
    return {{u"object400"_s, number}, {u"object401"_s, u"2026"_s}, {u"object428"_s, name}, {u"object029"_s, u"12"_s}};
}

// Stores the register's own value of one column as the table does, on a connection of its own.
bool storeOwn(const RegisterStore& store, const RegisterEntry& entry, int column, const QString& value)
{
    RegisterDatabase database(store);
    return database.open(RegisterDatabase::Rows::Skip) == RegisterDatabase::State::Writable &&
           database.storeOwnValue(entry, column, value);
}

// A file written again: its time moves on even within the file system's time granularity.
void rewrite(const QString& path, const FieldValues& values)
{
    const QDateTime before = QFileInfo(path).lastModified();
    writeDocument(path, values);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(before.addSecs(5), QFileDevice::FileModificationTime));
}

// A read-only view of a folder (a bind mount), which even root cannot write through.
class ReadOnlyView {
public:
    explicit ReadOnlyView(const QString& folder)
    {
        m_mounted = QProcess::execute(u"mount"_s, {u"--bind"_s, folder, m_dir.path()}) == 0;
        if (m_mounted && QProcess::execute(u"mount"_s, {u"-o"_s, u"remount,bind,ro"_s, m_dir.path()}) != 0)
            m_whyNot = u"cannot remount read-only"_s;
        else if (!m_mounted)
            m_whyNot = u"cannot mount (not root?)"_s;
    }
    ~ReadOnlyView()
    {
        if (m_mounted)
            QProcess::execute(u"umount"_s, {u"-l"_s, m_dir.path()});
    }
    bool usable() const { return m_mounted && m_whyNot.isEmpty(); }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

} // namespace

class TestRegisterDatabase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void ownValuesSurviveReopening_data() { engines(); }
    void ownValuesSurviveReopening();
    void changedDocumentIsReadAgain_data() { engines(); }
    void changedDocumentIsReadAgain();
    void movedDocumentKeepsItsValues_data() { engines(); }
    void movedDocumentKeepsItsValues();
    void twoUsersEditOneRow_data() { engines(); }
    void twoUsersEditOneRow();
    void damagedFileIsKeptAsideAndRebuilt();
    void unwritableFolder();
    void unreachableServer();
    void serverAddresses_data();
    void serverAddresses();

private:
    void engines();
    RegisterStore store(const QString& folder);

    std::unique_ptr<PostgresServer> m_server;
};

void TestRegisterDatabase::initTestCase()
{
    m_server = std::make_unique<PostgresServer>();
    if (!m_server->usable())
        qWarning("PostgreSQL rows are skipped: %s", qPrintable(m_server->whyNot()));
}

void TestRegisterDatabase::engines()
{
    QTest::addColumn<bool>("server");
    QTest::newRow("sqlite") << false;
    QTest::newRow("postgresql") << true;
}

// The file in the folder, or a new database on the test's server for a "postgresql" row.
RegisterStore TestRegisterDatabase::store(const QString& folder)
{
    QFETCH(bool, server);
    if (!server)
        return {folder, std::nullopt};
    if (!m_server->usable())
        return {};
    return {folder, m_server->newDatabase()};
}

void TestRegisterDatabase::ownValuesSurviveReopening()
{
    QTemporaryDir folder;
    const RegisterStore where = store(folder.path());
    if (where.folder.isEmpty())
        QSKIP(qPrintable(m_server->whyNot()));
    writeDocument(folder.filePath(u"a.qbt"_s), protocol(u"1"_s, u"Anna Nowak"_s));
    writeDocument(folder.filePath(u"b.qbt"_s), protocol(u"2"_s, u"Piotr Zieliński"_s));
    RegisterContents first = RegisterReading::read(where);
    QCOMPARE(first.databaseState, RegisterDatabase::State::Writable);
    QCOMPARE(first.documentsRead, 2);
    const RegisterEntry a = *findEntry(first, u"a.qbt"_s);
    QVERIFY(storeOwn(where, a, RegisterColumns::TransferDate, u"14.04.2026"_s));
    QVERIFY(storeOwn(where, a, RegisterColumns::IncapacityDays, u"30"_s));
    QVERIFY(storeOwn(where, a, RegisterColumns::OtherInformation, u"wniosek złożony przez pełnomocnika"_s));

    const RegisterContents again = RegisterReading::read(where);
    QCOMPARE(again.documentsRead, 0); // nothing changed: all from the database
    const RegisterEntry* kept = findEntry(again, u"a.qbt"_s);
    QVERIFY(kept);
    QCOMPARE(kept->own, (OwnValues{u"14.04.2026"_s, u"30"_s, u"wniosek złożony przez pełnomocnika"_s}));
    const QStringList typed = {u"14.04.2026"_s, u"30"_s, u"wniosek złożony przez pełnomocnika"_s};
    QCOMPARE(columnTexts(*kept), columnTexts(a).mid(0, 6) + typed);
    QCOMPARE(findEntry(again, u"b.qbt"_s)->own, OwnValues());
    // The readings from the database are those of the documents.
    QCOMPARE(findEntry(again, u"b.qbt"_s)->values, findEntry(first, u"b.qbt"_s)->values);
}

// The cache is never the truth: a changed document is read again, alone, and keeps the values
// typed into the register; nothing typed into the register reaches the document.
void TestRegisterDatabase::changedDocumentIsReadAgain()
{
    QTemporaryDir folder;
    const RegisterStore where = store(folder.path());
    if (where.folder.isEmpty())
        QSKIP(qPrintable(m_server->whyNot()));
    const QString path = folder.filePath(u"a.qbt"_s);
    writeDocument(path, protocol(u"1"_s, u"Anna Nowak"_s));
    writeDocument(folder.filePath(u"b.qbt"_s), protocol(u"2"_s, u"Piotr Zieliński"_s));
    const RegisterContents first = RegisterReading::read(where);
    QVERIFY(storeOwn(where, *findEntry(first, u"a.qbt"_s), RegisterColumns::TransferDate, u"14.04.2026"_s));
    const QByteArray document = fileContents(path);

    QCOMPARE(fileContents(path), document);
    rewrite(path, protocol(u"1"_s, u"Anna Nowak-Kowalska"_s));
    const RegisterContents again = RegisterReading::read(where);
    QCOMPARE(again.documentsRead, 1);
    const RegisterEntry* changed = findEntry(again, u"a.qbt"_s);
    QCOMPARE(changed->values.injuredName, u"Anna Nowak-Kowalska"_s);
    QCOMPARE(changed->own.transferDate, u"14.04.2026"_s);
    QVERIFY(!fileContents(path).contains("14.04.2026"));
}

// A document moved to another folder takes the row of its protocol's number and year.
void TestRegisterDatabase::movedDocumentKeepsItsValues()
{
    QTemporaryDir folder;
    const RegisterStore where = store(folder.path());
    if (where.folder.isEmpty())
        QSKIP(qPrintable(m_server->whyNot()));
    writeDocument(folder.filePath(u"a.qbt"_s), protocol(u"1"_s, u"Anna Nowak"_s));
    const RegisterContents first = RegisterReading::read(where);
    QVERIFY(storeOwn(where, first.entries.front(), RegisterColumns::OtherInformation, u"przeniesiony"_s));
    QVERIFY(QDir(folder.path()).mkpath(u"2026"_s));
    QVERIFY(QFile::rename(folder.filePath(u"a.qbt"_s), folder.filePath(u"2026/a.qbt"_s)));

    const RegisterContents moved = RegisterReading::read(where);
    QCOMPARE(moved.entries.size(), size_t(1));
    QCOMPARE(moved.entries.front().path, u"2026/a.qbt"_s);
    QCOMPARE(moved.entries.front().own.note, u"przeniesiony"_s);
    QCOMPARE(RegisterReading::read(where).entries.front().own.note, u"przeniesiony"_s);
}

// Two users of one register, each typing into another column of one row: both values stay.
void TestRegisterDatabase::twoUsersEditOneRow()
{
    QTemporaryDir folder;
    const RegisterStore where = store(folder.path());
    if (where.folder.isEmpty())
        QSKIP(qPrintable(m_server->whyNot()));
    writeDocument(folder.filePath(u"a.qbt"_s), protocol(u"1"_s, u"Anna Nowak"_s));
    const RegisterEntry entry = RegisterReading::read(where).entries.front();
    RegisterDatabase first(where);
    RegisterDatabase second(where);
    QCOMPARE(first.open(RegisterDatabase::Rows::Skip), RegisterDatabase::State::Writable);
    QCOMPARE(second.open(RegisterDatabase::Rows::Skip), RegisterDatabase::State::Writable);
    QVERIFY(first.storeOwnValue(entry, RegisterColumns::TransferDate, u"02.05.2026"_s));
    QVERIFY(second.storeOwnValue(entry, RegisterColumns::OtherInformation, u"uwagi kierownika"_s));
    QCOMPARE(RegisterReading::read(where).entries.front().own,
             (OwnValues{u"02.05.2026"_s, QString(), u"uwagi kierownika"_s}));
}

// A database file that is no database any more is kept aside under another name and made anew
// from the documents, with the register's own values that could still be read from it.
void TestRegisterDatabase::damagedFileIsKeptAsideAndRebuilt()
{
    QTemporaryDir folder;
    const RegisterStore where{folder.path(), std::nullopt};
    constexpr int Documents = 120;
    for (int i = 0; i < Documents; ++i)
        writeDocument(folder.filePath(u"d%1.qbt"_s.arg(i, 3, 10, QChar(u'0'))),
                      protocol(QString::number(i + 1), u"Poszkodowany %1"_s.arg(i)));
    const RegisterContents first = RegisterReading::read(where);
    {
        RegisterDatabase database(where);
        QCOMPARE(database.open(RegisterDatabase::Rows::Skip), RegisterDatabase::State::Writable);
        for (const RegisterEntry& entry : first.entries)
            QVERIFY(database.storeOwnValue(entry, RegisterColumns::OtherInformation,
                                           u"uwaga %1 "_s.arg(entry.path).repeated(20)));
    }
    // A page near the end of the file overwritten, as a failing disk leaves it.
    const QString file = where.databaseFile();
    QFile damaged(file);
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    QVERIFY(damaged.size() > 8 * 4096);
    damaged.seek(damaged.size() - 2 * 4096);
    damaged.write(QByteArray(4096, '\xA5'));
    damaged.close();

    const RegisterContents rebuilt = RegisterReading::read(where);
    QCOMPARE(rebuilt.databaseState, RegisterDatabase::State::Writable);
    QVERIFY2(rebuilt.databaseProblem.contains(u"była uszkodzona"_s), qPrintable(rebuilt.databaseProblem));
    QCOMPARE(rebuilt.entries.size(), size_t(Documents)); // every document still in the register
    QCOMPARE(rebuilt.documentsRead, Documents);
    const QStringList aside = QDir(folder.path()).entryList({u"rejestr-wypadkow.sqlite.uszkodzona-*"_s});
    QCOMPARE(aside.size(), 1);
    int kept = 0;
    for (const RegisterEntry& entry : rebuilt.entries)
        kept += entry.own.note.isEmpty() ? 0 : 1;
    QVERIFY2(kept > 0 && kept < Documents, qPrintable(QString::number(kept)));

    // Garbage in place of the file: nothing to keep, the register is made anew all the same.
    QVERIFY(QFile::remove(file));
    QFile garbage(file);
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(10000, 'x'));
    garbage.close();
    const RegisterContents fresh = RegisterReading::read(where);
    QCOMPARE(fresh.databaseState, RegisterDatabase::State::Writable);
    QCOMPARE(fresh.entries.size(), size_t(Documents));
    QCOMPARE(QDir(folder.path()).entryList({u"rejestr-wypadkow.sqlite.uszkodzona-*"_s}).size(), 2);
    QCOMPARE(RegisterReading::read(where).documentsRead, 0);
}

// A folder that cannot be written: the register shows, with its own values when a database is
// there to read, and says that what is typed cannot be kept.
void TestRegisterDatabase::unwritableFolder()
{
    QTemporaryDir folder;
    writeDocument(folder.filePath(u"a.qbt"_s), protocol(u"1"_s, u"Anna Nowak"_s));
    {
        ReadOnlyView view(folder.path());
        if (!view.usable())
            QSKIP(qPrintable(view.whyNot()));
        const RegisterContents missing = RegisterReading::read({view.path(), std::nullopt});
        QCOMPARE(missing.databaseState, RegisterDatabase::State::Missing);
        QCOMPARE(missing.entries.size(), size_t(1));
        QVERIFY(missing.databaseProblem.contains(u"nie zostaną zapisane"_s));
    }
    const RegisterStore writable{folder.path(), std::nullopt};
    QVERIFY(storeOwn(writable, RegisterReading::read(writable).entries.front(), RegisterColumns::TransferDate,
                     u"01.06.2026"_s));

    ReadOnlyView view(folder.path());
    const RegisterStore readOnly{view.path(), std::nullopt};
    const RegisterContents contents = RegisterReading::read(readOnly);
    QCOMPARE(contents.databaseState, RegisterDatabase::State::ReadOnly);
    QVERIFY(contents.databaseProblem.contains(u"nie można zapisać"_s));
    QCOMPARE(contents.entries.front().own.transferDate, u"01.06.2026"_s);
    RegisterDatabase database(readOnly);
    QCOMPARE(database.open(), RegisterDatabase::State::ReadOnly);
    QVERIFY(!database.storeOwnValue(contents.entries.front(), RegisterColumns::TransferDate, u"02.06.2026"_s));
}

// A server that does not answer: the register shows the documents, and the message does not
// give the password away.
void TestRegisterDatabase::unreachableServer()
{
    QTemporaryDir folder;
    writeDocument(folder.filePath(u"a.qbt"_s), protocol(u"1"_s, u"Anna Nowak"_s));
    QString error;
    const std::optional<PostgresAddress> address =
        PostgresAddress::parse(u"postgresql://kadry:tajne-haslo@/rejestr?host=%1/brak"_s.arg(folder.path()), &error);
    QVERIFY2(address, qPrintable(error));
    const RegisterContents contents = RegisterReading::read({folder.path(), address});
    QCOMPARE(contents.databaseState, RegisterDatabase::State::Unavailable);
    QCOMPARE(contents.entries.size(), size_t(1));
    QVERIFY2(contents.databaseProblem.startsWith(u"Nie można połączyć się z bazą rejestru postgresql://kadry@"_s),
             qPrintable(contents.databaseProblem));
    QVERIFY(!contents.databaseProblem.contains(u"tajne-haslo"_s));
}

void TestRegisterDatabase::serverAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown"); // empty: refused
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("options");

    QTest::newRow("host, port and password")
        << u"postgresql://bhp:sekret@serwer.firma.pl:5433/rejestr"_s
        << u"postgresql://bhp@serwer.firma.pl:5433/rejestr"_s << u"serwer.firma.pl"_s << QString();
    QTest::newRow("socket directory") << u"postgres:///rejestr?host=/run/postgresql&user=bhp"_s
                                      << u"postgresql://bhp@/rejestr?host=/run/postgresql"_s << u"/run/postgresql"_s
                                      << QString();
    QTest::newRow("passed parameters") << u"postgresql://bhp@serwer/rejestr?sslmode=verify-full&connect_timeout=5"_s
                                       << u"postgresql://bhp@serwer/rejestr?sslmode=verify-full&connect_timeout=5"_s
                                       << u"serwer"_s << u"sslmode=verify-full;connect_timeout=5"_s;
    QTest::newRow("a parameter smuggled into a value")
        << u"postgresql://bhp@serwer/rejestr?sslmode=disable%20host%3Dobcy"_s << QString() << QString() << QString();
    QTest::newRow("an unknown parameter")
        << u"postgresql://serwer/rejestr?options=-c%20x"_s << QString() << QString() << QString();
    QTest::newRow("no database") << u"postgresql://serwer"_s << QString() << QString() << QString();
    QTest::newRow("another scheme") << u"mysql://serwer/rejestr"_s << QString() << QString() << QString();
}

void TestRegisterDatabase::serverAddresses()
{
    QFETCH(QString, address);
    QFETCH(QString, shown);
    QFETCH(QString, host);
    QFETCH(QString, options);
    QString error;
    const std::optional<PostgresAddress> parsed = PostgresAddress::parse(address, &error);
    QCOMPARE(parsed.has_value(), !shown.isEmpty());
    if (!parsed) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QCOMPARE(parsed->shown(), shown);
    QCOMPARE(parsed->host, host);
    QCOMPARE(parsed->options, options);
}

TEREVIN_TEST_MAIN(TestRegisterDatabase)

#include "tst_registerdatabase.moc"
