/*
 * Checks how .qbt documents get tied to the program on two platforms. The XDG half starts
 * XdgRegistration inside a Sandbox, then looks at the files left in the data home and at the log
 * of the fake cache tools. The Windows half needs no sandbox, because RegistryScript is tested
 * purely as text and bytes. A Sandbox changes environment variables of the whole process, so it
 * has to exist before the registration runs and two of them must not overlap. Reading the tool log
 * also clears it, which is how a test separates one start from the next.
 */
#include "platform/windowsregistration.h"
#include "platform/xdgregistration.h"

#include "support/testenvironment.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// Expected contents are read from the source tree, so an edit to the shipped entry, MIME package
// or icons needs no copy of it here.
const QString Source = QString::fromUtf8(TEREVIN_SOURCE_DIR);

// A file that cannot be opened reads as empty, just like an empty one. toolRuns() relies on this
// when no tool has written a log; a test that must tell the two apart asks QFile::exists.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening a file for writing does not create its folder, so the folder comes first. Existing
// contents are replaced, and a short write counts as failure.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The execute bit is what lets the shell, the launcher and a search of $PATH accept the file as a
// program. Writing over an existing script replaces it, which is how a test swaps a fake tool for
// a failing one.
bool writeScript(const QString& path, const QByteArray& body)
{
    return writeBytes(path, "#!/bin/sh\n" + body) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A start of the program in a sandbox of its own: $XDG_DATA_HOME, $XDG_DATA_DIRS and $PATH
// point into a temporary directory whose path has a blank, the data directory holds the
// document icons, and the cache tools on $PATH are fakes that log their arguments.
class Sandbox {
public:
    // The old values are saved in the initializer list, before the body overwrites the variables;
    // the destructor depends on that order.
    Sandbox()
        : m_root(QDir::tempPath() + u"/terevin reg-XXXXXX"_s)
        , m_oldPath(qgetenv("PATH"))
        , m_oldDataHome(qgetenv("XDG_DATA_HOME"))
        , m_oldDataDirs(qgetenv("XDG_DATA_DIRS"))
    {
        qputenv("XDG_DATA_HOME", path(u"data home"_s).toUtf8());
        qputenv("XDG_DATA_DIRS", path(u"system"_s).toUtf8());
        // The sandbox's folder goes in front of the old $PATH: the fakes hide the real cache
        // tools, while gtk-update-icon-cache, gio and desktop-file-validate can still be found
        // behind it.
        qputenv("PATH", path(u"bin"_s).toUtf8() + ':' + m_oldPath);
        qputenv("TEREVIN_TOOL_LOG", path(u"tools.log"_s).toUtf8());
        // Each run appends the tool's name without its folder, then one line per argument, then
        // "--" as the end mark. One argument therefore gives three lines, and an argument split at
        // a blank would show up as an extra line.
        for (const QString& tool : {u"update-mime-database"_s, u"update-desktop-database"_s})
            writeScript(path(u"bin/"_s + tool), "printf '%s\\n' \"${0##*/}\" \"$@\" -- >> \"$TEREVIN_TOOL_LOG\"\n");
        // QFile::copy does not create folders either; path() has made data/icons by the time the
        // copy starts.
        for (const QString& icon :
             {u"application-x-terevin.svg"_s, u"application-x-terevin-48.png"_s, u"application-x-terevin-256.png"_s})
            QFile::copy(Source + u"/data/icons/"_s + icon, path(u"data/icons/"_s + icon));
        // The program has to be there as an executable file for a bare "terevin" in an entry to be
        // found on $PATH.
        writeScript(executable(), "exit 0\n");
    }
    // Also undoes what a test itself did to $PATH or $XDG_DATA_HOME. A variable that was unset
    // comes back empty, which the XDG rules treat the same for the two data variables.
    // TEREVIN_TOOL_LOG stays set until the next sandbox points it at its own log.
    ~Sandbox()
    {
        qputenv("PATH", m_oldPath);
        qputenv("XDG_DATA_HOME", m_oldDataHome);
        qputenv("XDG_DATA_DIRS", m_oldDataDirs);
    }

    // Makes the parent folder but not the last part: "data/icons/a.png" creates data/icons, and a
    // plain "system" creates nothing new. A trailing slash makes the named folder itself, as in
    // "empty/".
    QString path(const QString& relative) const
    {
        QDir().mkpath(m_root.filePath(relative.section(u'/', 0, -2)));
        return m_root.filePath(relative);
    }
    QString root() const { return m_root.path(); }
    QString home(const QString& relative) const { return path(u"data home/"_s + relative); }
    QString dataDir() const { return path(u"data"_s); }
    // The program, on $PATH as "terevin".
    QString executable() const { return path(u"bin/terevin"_s); }

    // A new object for each call, as in a new run of the program, so whatever a second start knows
    // it must have read from the files. An empty string means success, anything else is the report
    // of the failure.
    QString start(const QString& executable) const { return XdgRegistration(executable, dataDir()).ensureRegistered(); }
    QString start() const { return start(executable()); }

    // Each run of a tool as its name and its arguments; cleared by reading.
    QList<QStringList> toolRuns()
    {
        // With no log the loop sees a single empty line and gives no runs. Blank lines are
        // skipped, so an empty argument would not be seen here.
        QList<QStringList> runs;
        QStringList run;
        for (const QString& line : QString::fromUtf8(fileBytes(path(u"tools.log"_s))).split(u'\n')) {
            if (line == u"--")
                runs << std::exchange(run, {});
            else if (!line.isEmpty())
                run << line;
        }
        QFile::remove(path(u"tools.log"_s));
        return runs;
    }

private:
    // Declared first, so it exists before the constructor's body builds paths in it, and it is
    // removed, contents included, only after the destructor's body has restored the environment.
    QTemporaryDir m_root;
    QByteArray m_oldPath;
    QByteArray m_oldDataHome;
    QByteArray m_oldDataDirs;
};

// Both are relative to the data home; box.home() makes them full paths.
const QString UserEntry = u"applications/terevin.desktop"_s;
const QString UserPackage = u"mime/packages/terevin.xml"_s;

// Gives the first Exec line, which is the main entry's as long as action groups follow it. The
// escapes are left as they stand in the file, so tests can compare the exact quoting.
QString execLine(const QString& entryPath)
{
    const QStringList lines = QString::fromUtf8(fileBytes(entryPath)).split(u'\n');
    for (const QString& line : lines) {
        if (line.startsWith(u"Exec="))
            return line;
    }
    return {};
}

// A desktop entry for the association tests; "@EXE@" stands for the sandbox's executable.
QByteArray entry(const QString& body, const QString& executable)
{
    // The executable is put in without any escaping. The sandbox path has a blank, so bodies that
    // use "@EXE@" have to bring their own double quotes.
    QString text = u"[Desktop Entry]\nType=Application\nName=Terevin\n"_s + body + u'\n';
    return text.replace(u"@EXE@"_s, executable).toUtf8();
}

// The type is the same in each package and just the glob varies, so a row with another glob tests
// the glob alone.
QByteArray mimePackage(const QString& glob)
{
    return (u"<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            u"  <mime-type type=\"application/x-terevin\"><glob pattern=\""_s +
            glob + u"\"/></mime-type>\n</mime-info>\n"_s)
        .toUtf8();
}

} // namespace

// The slots above the blank line need a Sandbox or the desktop entry syntax, those below it deal
// with RegistryScript. Each test builds its own state, so any one can be run alone.
class TestRegistration : public QObject {
    Q_OBJECT

private slots:
    void writesPackageEntryAndIcons();
    void secondStartWritesNothing();
    void movedExecutableRegistersAgain();
    void iconFolderKeepsACurrentCache();
    void existingAssociation_data();
    void existingAssociation();
    void awkwardExecutablePath_data();
    void awkwardExecutablePath();
    void failuresAreReported_data();
    void failuresAreReported();
    void execArguments_data();
    void execArguments();

    void registryScriptExample();
    void registryScriptValues_data();
    void registryScriptValues();
    void programDirectory_data();
    void programDirectory();
    void registryScriptEncoding();
};

void TestRegistration::writesPackageEntryAndIcons()
{
    Sandbox box;
    QCOMPARE(box.start(), QString());

    QCOMPARE(fileBytes(box.home(UserPackage)), fileBytes(Source + u"/data/terevin-mime.xml"_s));

    // The installed entry, with the Exec line pointing at this executable.
    const QStringList written = QString::fromUtf8(fileBytes(box.home(UserEntry))).split(u'\n');
    QStringList expected = QString::fromUtf8(fileBytes(Source + u"/data/terevin.desktop"_s)).split(u'\n');
    // Guards the next line: without this exact text indexOf would give -1, which replace does not
    // accept.
    QVERIFY(expected.contains(u"Exec=terevin %f"_s));
    expected.replace(expected.indexOf(u"Exec=terevin %f"_s), u"Exec=\""_s + box.executable() + u"\" %f"_s);
    QCOMPARE(written, expected);

    // The size in the source name becomes the folder, and the installed name is the same for all
    // sizes, since a theme looks an icon up by name: application-x-terevin-48.png ends as
    // 48x48/mimetypes/application-x-terevin.png.
    const QString icons = Source + u"/data/icons/"_s;
    QCOMPARE(fileBytes(box.home(u"icons/hicolor/scalable/mimetypes/application-x-terevin.svg"_s)),
             fileBytes(icons + u"application-x-terevin.svg"_s));
    QCOMPARE(fileBytes(box.home(u"icons/hicolor/48x48/mimetypes/application-x-terevin.png"_s)),
             fileBytes(icons + u"application-x-terevin-48.png"_s));
    QCOMPARE(fileBytes(box.home(u"icons/hicolor/256x256/mimetypes/application-x-terevin.png"_s)),
             fileBytes(icons + u"application-x-terevin-256.png"_s));

    // Run with an argument list: the blank in the directory reaches the tools unsplit.
    const QList<QStringList> expectedRuns = {{u"update-mime-database"_s, box.home(u"mime"_s)},
                                             {u"update-desktop-database"_s, box.home(u"applications"_s)}};
    // The order counts too: the MIME database first, then the desktop database, once each. The
    // sandbox has no fake for gtk-update-icon-cache, so that tool does not appear in this log.
    QCOMPARE(box.toolRuns(), expectedRuns);
}

void TestRegistration::secondStartWritesNothing()
{
    Sandbox box;
    QCOMPARE(box.start(), QString());
    // Drops the runs of the first start, so the check at the end sees those of the second alone.
    box.toolRuns();

    // With every file dated back to 2001, even a rewrite with identical bytes would show as a new
    // modification time.
    const QDateTime past(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    QStringList files;
    for (QDirIterator it(box.home({}), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        if (file.fileName().endsWith(u"/icon-theme.cache"_s))
            continue; // older than its folders it would be out of date, and made again
        // Setting a time needs an open file, and ReadWrite opens it without emptying it, as
        // WriteOnly would.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
        files << file.fileName();
    }
    // Without this a search that found no files would let the test pass with nothing checked.
    QVERIFY(files.contains(box.home(UserEntry)));

    QCOMPARE(box.start(), QString());
    for (const QString& file : files)
        QVERIFY2(QFileInfo(file).lastModified() == past, qPrintable(file));
    QVERIFY(box.toolRuns().isEmpty());
}

// Qt reads an icon folder whose cache is missing or older than one of its folders by probing
// every folder of the theme for every icon it looks up, at every start.
void TestRegistration::iconFolderKeepsACurrentCache()
{
    if (QStandardPaths::findExecutable(u"gtk-update-icon-cache"_s).isEmpty())
        QSKIP("gtk-update-icon-cache is not installed");
    Sandbox box;
    QCOMPARE(box.start(), QString());
    const QString theme = box.home(u"icons/hicolor"_s);
    // Adding an icon changes the time of the folder that receives it, so it is enough to compare
    // the folders, the theme's own included, with the cache. Equal times count as current, and a
    // missing cache has no valid time.
    const auto cacheIsCurrent = [&] {
        const QDateTime written = QFileInfo(theme + u"/icon-theme.cache"_s).lastModified();
        if (!written.isValid() || QFileInfo(theme).lastModified() > written)
            return false;
        for (QDirIterator it(theme, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();) {
            if (it.nextFileInfo().lastModified() > written)
                return false;
        }
        return true;
    };
    QVERIFY(cacheIsCurrent());
    box.toolRuns();

    // Another program put its icon there since: the next start renews the cache, and only it.
    QFile cache(theme + u"/icon-theme.cache"_s);
    // Dated back to 2001 rather than left to the clock, since a folder made moments after the
    // cache might carry the same time and not count as newer.
    QVERIFY(cache.open(QIODevice::ReadWrite));
    QVERIFY(
        cache.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC), QFileDevice::FileModificationTime));
    cache.close();
    QVERIFY(writeBytes(theme + u"/48x48/apps/other.png"_s, "png"));
    // Shows that the setup really made the cache out of date, so the same check after the next
    // start proves a renewal.
    QVERIFY(!cacheIsCurrent());
    QCOMPARE(box.start(), QString());
    QVERIFY(cacheIsCurrent());
    QVERIFY(box.toolRuns().isEmpty());
}

void TestRegistration::movedExecutableRegistersAgain()
{
    Sandbox box;
    // path() makes just the folders here. No program is written at either place, so the test is
    // about the recorded path alone.
    const QString first = box.path(u"first/terevin"_s);
    const QString moved = box.path(u"moved/terevin"_s);
    QCOMPARE(box.start(first), QString());
    box.toolRuns();

    QCOMPARE(box.start(moved), QString());
    QCOMPARE(execLine(box.home(UserEntry)), u"Exec=\""_s + moved + u"\" %f"_s);
    QCOMPARE(box.toolRuns().size(), 2);
    // Only the program started last is associated; the first one takes it back at its start.
    QVERIFY(!XdgRegistration(first, box.dataDir()).isRegistered());
    QVERIFY(XdgRegistration(moved, box.dataDir()).isRegistered());
}

void TestRegistration::existingAssociation_data()
{
    QTest::addColumn<QString>("systemGlob");  // of a MIME package in $XDG_DATA_DIRS; none when empty
    QTest::addColumn<QString>("systemEntry"); // applications/terevin.desktop there
    QTest::addColumn<QString>("userEntry");   // the same name in $XDG_DATA_HOME
    QTest::addColumn<bool>("registers");

    // Our type stands second in the list on purpose, so that it has to be found among others and
    // not only as the whole value.
    const QString ours = u"Exec=\"@EXE@\" %f\nMimeType=text/plain;application/x-terevin;"_s;
    QTest::newRow("installed, absolute path") << u"*.qbt"_s << ours << QString() << false;
    // A bare name is accepted because $PATH leads to the very executable that is being started.
    QTest::newRow("installed, name on PATH")
        << u"*.qbt"_s << u"Exec=terevin %f\nMimeType=application/x-terevin;"_s << QString() << false;
    QTest::newRow("another executable") << u"*.qbt"_s
                                        << u"Exec=/opt/terevin/terevin %f\nMimeType=application/x-terevin;"_s
                                        << QString() << true;
    QTest::newRow("no %f") << u"*.qbt"_s << u"Exec=\"@EXE@\"\nMimeType=application/x-terevin;"_s << QString() << true;
    // The action's Exec lies in a group of its own and must not make up for the missing %f in the
    // main one.
    QTest::newRow("%f only in an action")
        << u"*.qbt"_s << u"Exec=\"@EXE@\"\nMimeType=application/x-terevin;\n[Desktop Action open]\nExec=\"@EXE@\" %f"_s
        << QString() << true;
    QTest::newRow("type not listed") << u"*.qbt"_s << u"Exec=\"@EXE@\" %f\nMimeType=text/plain;"_s << QString() << true;
    // In a desktop entry Hidden=true means that the entry counts as deleted.
    QTest::newRow("hidden") << u"*.qbt"_s << ours + u"\nHidden=true"_s << QString() << true;
    QTest::newRow("no MIME package") << QString() << ours << QString() << true;
    QTest::newRow("package without the glob") << u"*.qbf"_s << ours << QString() << true;
    // Both halves exist, but the package is in the system directory and the entry in the user's;
    // such a pair is not accepted as a registration.
    QTest::newRow("package and entry in different directories") << u"*.qbt"_s << QString() << ours << true;
    // An entry in the data home takes precedence over the one of the same name in the system
    // directories, so the good system entry has no effect here.
    QTest::newRow("shadowed by the user's entry")
        << u"*.qbt"_s << ours << u"Exec=/elsewhere/terevin %f\nMimeType=application/x-terevin;"_s << true;
}

void TestRegistration::existingAssociation()
{
    QFETCH(QString, systemGlob);
    QFETCH(QString, systemEntry);
    QFETCH(QString, userEntry);
    QFETCH(bool, registers);

    Sandbox box;
    if (!systemGlob.isEmpty())
        QVERIFY(writeBytes(box.path(u"system/mime/packages/terevin.xml"_s), mimePackage(systemGlob)));
    if (!systemEntry.isEmpty())
        QVERIFY(writeBytes(box.path(u"system/applications/terevin.desktop"_s), entry(systemEntry, box.executable())));
    if (!userEntry.isEmpty())
        QVERIFY(writeBytes(box.home(UserEntry), entry(userEntry, box.executable())));

    QCOMPARE(box.start(), QString());
    // The package tells whether anything was written, because no row puts one in the user's home
    // beforehand, while some rows do put an entry there.
    QCOMPARE(QFile::exists(box.home(UserPackage)), registers);
    QCOMPARE(box.toolRuns().size(), registers ? 2 : 0);
    // Holds for both kinds of row: either the association was already good or the start has made
    // it so.
    QVERIFY(XdgRegistration(box.executable(), box.dataDir()).isRegistered());
}

void TestRegistration::awkwardExecutablePath_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("execInFile"); // the quoted directory as the entry holds it; unchecked when empty

    // Two layers of escaping: the Exec quoting puts a backslash before the quote and the dollar,
    // then the rules for string values double each backslash. A quote thus ends up in the file
    // behind two backslashes.
    QTest::newRow("blank, quote and dollar") << u"a b\"c$d"_s << u"a b\\\\\"c\\\\$d"_s;
    // A backslash doubles twice: one in the path becomes two by the quoting and four in the file.
    QTest::newRow("backslash and backtick") << u"x\\y`z"_s << u"x\\\\\\\\y\\\\`z"_s;
    // A single percent sign would start a field code such as %f.
    QTest::newRow("percent sign") << u"100%"_s << u"100%%"_s;
    QTest::newRow("apostrophe, semicolon, hash, letters") << u"Łódź; #1 'Żółw'"_s << u"Łódź; #1 'Żółw'"_s;
    // The tab is written by the string value's own escape, after the quoting, so it gets one
    // backslash and not two.
    QTest::newRow("tab") << u"a\tb"_s << u"a\\tb"_s;
}

// Quoted by the rules of desktop entries: the entry is valid, its Exec names the
// same program again at the next start, and a launcher runs that program with the file.
void TestRegistration::awkwardExecutablePath()
{
    QFETCH(QString, directory);
    QFETCH(QString, execInFile);

    Sandbox box;
    const QString program = box.path(directory + u"/terevin"_s);
    // Leaves its arguments in tools.log.args, apart from the log of the cache tools, for the
    // launcher check at the end.
    QVERIFY(writeScript(program, "printf '%s\\n' \"$@\" > \"$TEREVIN_TOOL_LOG.args\"\n"));
    QCOMPARE(box.start(program), QString());
    const QString entryPath = box.home(UserEntry);
    // The expected line below puts the root in unchanged and escapes the tested folder alone.
    QVERIFY2(!box.root().contains(u'"') && !box.root().contains(u'\\'), "the sandbox path needs no escapes");
    QCOMPARE(execLine(entryPath), u"Exec=\""_s + box.root() + u'/' + execInFile + u"/terevin\" %f"_s);

    box.toolRuns();
    QCOMPARE(box.start(program), QString());
    // No tool ran, so the quoted path was read back as the same program; a misread one would have
    // been registered again.
    QVERIFY(box.toolRuns().isEmpty());

    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (desktop-file-utils)");
    const test::ProcessRun validation = test::runProcess(validator, {entryPath}, 30000);
    QVERIFY2(validation.exitCode == 0 && !validation.output().contains(u"error"_s), qPrintable(validation.output()));

    // GLib's launcher, when present, as a second reader of the quoting. It cannot start a
    // program whose path holds "%": it looks the program up before expanding "%%".
    const QString gio = QStandardPaths::findExecutable(u"gio"_s);
    if (gio.isEmpty() || directory.contains(u'%'))
        return;
    // The blank in the document's name shows that the launcher passes it as one argument.
    const QString document = box.path(u"a document.qbt"_s);
    const test::ProcessRun launch = test::runProcess(gio, {u"launch"_s, entryPath, document}, 30000);
    QVERIFY2(launch.exitCode == 0, qPrintable(launch.output()));
    const QString arguments = box.path(u"tools.log.args"_s);
    // The launcher can return before the program has run. The shell also creates the file before
    // printf fills it, so both the file and its contents are waited for.
    QTRY_VERIFY(QFile::exists(arguments));
    QTRY_COMPARE(fileBytes(arguments), document.toUtf8() + '\n');
}

void TestRegistration::failuresAreReported_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reported"); // a part of the report; success when empty
    QTest::addColumn<bool>("entryWritten");

    QTest::newRow("data home under a file") << u"data home"_s << u"Nie można utworzyć katalogu"_s << false;
    QTest::newRow("document icon missing") << u"icon"_s << u"application-x-terevin-48.png"_s << false;
    // The report carries the tool's name, its exit code and its output. The entry is there all the
    // same, so a failing tool does not take back the files.
    QTest::newRow("cache tool fails") << u"tool"_s << u"update-mime-database zakończył się błędem (3). zepsuty"_s
                                      << true;
    // Missing tools are no failure: the start reports nothing and the entry is written.
    QTest::newRow("cache tools not installed") << u"no tools"_s << QString() << true;
}

void TestRegistration::failuresAreReported()
{
    QFETCH(QString, fault);
    QFETCH(QString, reported);
    QFETCH(bool, entryWritten);

    Sandbox box;
    QString entryPath = box.home(UserEntry);
    if (fault == u"data home") {
        QVERIFY(writeBytes(box.path(u"plain file"_s), "x"));
        // No folder can be made below a plain file, not even by root, whom missing write
        // permission would not stop.
        qputenv("XDG_DATA_HOME", box.path(u"plain file/share"_s).toUtf8());
        entryPath = box.path(u"plain file/share/"_s + UserEntry);
    } else if (fault == u"icon") {
        QVERIFY(QFile::remove(box.path(u"data/icons/application-x-terevin-48.png"_s)));
    } else if (fault == u"tool") {
        QVERIFY(writeScript(box.path(u"bin/update-mime-database"_s), "echo zepsuty; exit 3\n"));
    } else if (fault == u"no tools") {
        // An empty folder as the whole $PATH hides the fakes and any real tools alike. The program
        // is still given by its full path.
        qputenv("PATH", box.path(u"empty/"_s).toUtf8());
    }

    const QString report = box.start();
    if (reported.isEmpty())
        QCOMPARE(report, QString());
    else
        QVERIFY2(report.contains(reported), qPrintable(report));
    QCOMPARE(QFile::exists(entryPath), entryWritten);
}

void TestRegistration::execArguments_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("bare") << u"terevin %f"_s << QStringList{u"terevin"_s, u"%f"_s};
    QTest::newRow("blanks between") << u"  /usr/bin/terevin \t %f "_s << QStringList{u"/usr/bin/terevin"_s, u"%f"_s};
    // Traced: undoing the string escapes halves the backslashes, leaving one before the quote, one
    // before the dollar and two before the "e". The quoting then removes one more at each place,
    // which gives /a b"c$d\e.
    QTest::newRow("quoted with escapes") << u"\"/a b\\\\\"c\\\\$d\\\\\\\\e\" %f"_s
                                         << QStringList{u"/a b\"c$d\\e"_s, u"%f"_s};
    // Quotes may open in the middle of an argument; they protect the blank and do not start a new
    // one.
    QTest::newRow("quote inside an argument") << u"/opt/x\" y\"/terevin"_s << QStringList{u"/opt/x y/terevin"_s};
    QTest::newRow("empty quoted argument") << u"terevin \"\" %f"_s << QStringList{u"terevin"_s, QString(), u"%f"_s};
    // The escapes of a string value come first: "\s" is a blank that the quoting keeps.
    QTest::newRow("\\s in quotes") << u"\"/a\\sb\" %f"_s << QStringList{u"/a b"_s, u"%f"_s};
    // "%%f" stays distinct from "%f", so a literal percent sign cannot pass for the file's field
    // code.
    QTest::newRow("literal percent stays escaped") << u"terevin %%f"_s << QStringList{u"terevin"_s, u"%%f"_s};
    // A broken line gives no arguments at all, not the part before the error.
    QTest::newRow("unterminated quote") << u"\"/a b %f"_s << QStringList();
}

void TestRegistration::execArguments()
{
    QFETCH(QString, value);
    QFETCH(QStringList, arguments);
    QCOMPARE(XdgRegistration::execArguments(value), arguments);
}

void TestRegistration::registryScriptExample()
{
    // In the values each backslash is doubled and a quote gets a backslash, while key names in
    // brackets keep single backslashes. Only the first command quotes the program and passes "%1".
    const QString expected = u"Windows Registry Editor Version 5.00\r\n"
                             u"\r\n"
                             u"[HKEY_CLASSES_ROOT\\.qbt\\shell\\open\\command]\r\n"
                             u"@=\"\\\"C:\\\\Apps\\\\Doc\\\\Terevin.exe\\\" \\\"%1\\\"\"\r\n"
                             u"\r\n"
                             u"[HKEY_CLASSES_ROOT\\.qbt\\DefaultIcon]\r\n"
                             u"@=\"C:\\\\Apps\\\\Doc\\\\qbtfile.ico,0\"\r\n"
                             u"\r\n"
                             u"[HKEY_CLASSES_ROOT\\Applications\\Terevin.exe\\shell\\open\\command]\r\n"
                             u"@=\"C:\\\\Apps\\\\Doc\\\\Terevin.exe\"\r\n"
                             u"\r\n"
                             u"[HKEY_CLASSES_ROOT\\qbt_auto_file\\shell\\open\\command]\r\n"
                             u"@=\"C:\\\\Apps\\\\Doc\\\\Terevin.exe\"\r\n"
                             u"\r\n"
                             u"[HKEY_CLASSES_ROOT\\Applications\\Terevin.exe\\DefaultIcon]\r\n"
                             u"@=\"C:\\\\Apps\\\\Doc\\\\qbtfile.ico,0\"\r\n"_s;
    // The plain path, before any escaping; the ",0" picks the first icon of the file.
    QCOMPARE(RegistryScript::iconPath(u"C:\\Apps\\Doc\\"_s), u"C:\\Apps\\Doc\\qbtfile.ico,0"_s);
    const QString script = RegistryScript::text(u"C:\\Apps\\Doc\\"_s);
    QCOMPARE(script, expected);
    QCOMPARE(script.count(u"\r\n"_s), 16);
    // The same count as for "\r\n", so no line ends in a bare "\n".
    QCOMPARE(script.count(u'\n'), 16);
}

void TestRegistration::registryScriptValues_data()
{
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("command"); // line 4
    QTest::addColumn<QString>("icon");    // lines 7 and 16
    QTest::addColumn<QString>("program"); // lines 10 and 13

    QTest::newRow("dollar, blanks and Polish letters")
        << u"D:\\Programy $BHP\\Żółta Łódź\\"_s
        << u"@=\"\\\"D:\\\\Programy $BHP\\\\Żółta Łódź\\\\Terevin.exe\\\" \\\"%1\\\"\""_s
        << u"@=\"D:\\\\Programy $BHP\\\\Żółta Łódź\\\\qbtfile.ico,0\""_s
        << u"@=\"D:\\\\Programy $BHP\\\\Żółta Łódź\\\\Terevin.exe\""_s;
    // The two leading backslashes of a share become four and the single ones two, by the same
    // doubling.
    QTest::newRow("network share") << u"\\\\serwer\\bhp\\"_s
                                   << u"@=\"\\\"\\\\\\\\serwer\\\\bhp\\\\Terevin.exe\\\" \\\"%1\\\"\""_s
                                   << u"@=\"\\\\\\\\serwer\\\\bhp\\\\qbtfile.ico,0\""_s
                                   << u"@=\"\\\\\\\\serwer\\\\bhp\\\\Terevin.exe\""_s;
    // The "%1" in the folder's name has to come through untouched beside the "%1" of the command,
    // and so must not be taken for a placeholder when the text is put together.
    QTest::newRow("double quote and percent")
        << u"C:\\a\"b%1\\"_s << u"@=\"\\\"C:\\\\a\\\"b%1\\\\Terevin.exe\\\" \\\"%1\\\"\""_s
        << u"@=\"C:\\\\a\\\"b%1\\\\qbtfile.ico,0\""_s << u"@=\"C:\\\\a\\\"b%1\\\\Terevin.exe\""_s;
}

void TestRegistration::registryScriptValues()
{
    QFETCH(QString, programDir);
    QFETCH(QString, command);
    QFETCH(QString, icon);
    QFETCH(QString, program);

    const QStringList lines = RegistryScript::text(programDir).split(u"\r\n"_s);
    QCOMPARE(lines.size(), 17);
    QCOMPARE(lines.last(), QString());
    QCOMPARE(lines.at(3), command);
    QCOMPARE(lines.at(6), icon);
    QCOMPARE(lines.at(9), program);
    QCOMPARE(lines.at(12), program);
    QCOMPARE(lines.at(15), icon);
}

void TestRegistration::programDirectory_data()
{
    QTest::addColumn<QString>("dirPath");
    QTest::addColumn<QString>("programDir");

    // The result ends in exactly one backslash, the form the tests above give to text(): it is
    // added here, kept in the next row, and not doubled for a drive root.
    QTest::newRow("Qt's separators") << u"C:/Apps/Doc"_s << u"C:\\Apps\\Doc\\"_s;
    QTest::newRow("already native") << u"C:\\Apps\\Doc\\"_s << u"C:\\Apps\\Doc\\"_s;
    QTest::newRow("drive root") << u"C:/"_s << u"C:\\"_s;
}

void TestRegistration::programDirectory()
{
    QFETCH(QString, dirPath);
    QFETCH(QString, programDir);
    QCOMPARE(RegistryScript::programDirectory(dirPath), programDir);
}

void TestRegistration::registryScriptEncoding()
{
    const QString script = RegistryScript::text(u"D:\\Żółw $\\"_s);
    const QByteArray bytes = RegistryScript::encode(script);
    QVERIFY(bytes.startsWith("\xFF\xFE"));
    // Two bytes of byte order mark and two for each UTF-16 unit, so nothing such as a closing zero
    // follows the text.
    QCOMPARE(bytes.size(), 2 + 2 * script.size());
    // The length is given because the literal holds zero bytes, at the first of which a plain
    // conversion would stop.
    QVERIFY(bytes.startsWith(QByteArray("\xFF\xFEW\0i\0n\0", 8)));
    // The low byte comes first: U+017B, U+00F3 and U+0142.
    QVERIFY(bytes.contains(QByteArray("\x7B\x01\xF3\x00\x42\x01", 6))); // "Żół"
    QVERIFY(bytes.endsWith(QByteArray("\r\0\n\0", 4)));
    QStringDecoder decoder(QStringConverter::Utf16LE);
    // The two bytes of the mark are cut off first, leaving just the text to decode and compare.
    QCOMPARE(QString(decoder.decode(bytes.mid(2))), script);
}

TEREVIN_TEST_MAIN(TestRegistration)
#include "tst_registration.moc"
