// The Debian package made from this build: its name, files and dependencies, the program run
// from the package unpacked into a temporary directory, and lintian's verdict.
#include "platform/datapaths.h"
#include "platform/optionsfile.h"
#include "support/printing.h"
#include "support/testenvironment.h"
#include "virtualdisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>

#include <unistd.h>

using namespace Qt::StringLiterals;

class TestPackage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void packageFiles_data();
    void packageFiles();
    void dependencies();
    void unpackedProgramRuns();
    void ordinaryUserKeepsTheOptions();
    void unwritableHomeSaysWhy();
    void lintianFindsNoError();

private:
    QString unpack(const QString& name);
    terevin::test::TestEnvironment m_env;
    QString m_deb;
    QStringList m_listing;
};

void TestPackage::initTestCase()
{
    terevin::test::allowPrintEngineAsRoot();
    // A missing tool is a failure here and not a skip, since without these three the package
    // cannot be examined.
    for (const QString& tool : {u"dpkg-deb"_s, u"dpkg"_s, u"lintian"_s})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), qPrintable(tool));
    const QString out = m_env.path(u"pakiet"_s);
    const terevin::test::ProcessRun cpack = terevin::test::runProcess(
        QString::fromUtf8(TEREVIN_CPACK_COMMAND),
        {u"--config"_s, QString::fromUtf8(TEREVIN_BUILD_DIR) + u"/CPackConfig.cmake"_s, u"-B"_s, out}, 300000);
    QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output()));

    // The architecture is asked of dpkg so that the expected file name fits the machine: on amd64
    // it ends in "_amd64.deb".
    const QString arch = terevin::test::runProcess(u"dpkg"_s, {u"--print-architecture"_s}).out.trimmed();
    m_deb = out + u"/terevin_%1_%2.deb"_s.arg(QString::fromLatin1(TEREVIN_VERSION), arch);
    // On failure the message lists what is in the directory, which shows a package made under
    // another name.
    QVERIFY2(QFile::exists(m_deb), qPrintable(QDir(out).entryList().join(u' ')));
    const terevin::test::ProcessRun listing = terevin::test::runProcess(u"dpkg-deb"_s, {u"-c"_s, m_deb});
    QCOMPARE(listing.exitCode, 0);
    // "-rw-r--r-- root/root 1234 2026-12-20 12:00 ./usr/bin/terevin": the path is the rest of the line.
    static const QRegularExpression entry(u"^\\S+\\s+\\S+\\s+\\d+\\s+\\S+\\s+\\S+\\s+(.*)$"_s);
    // Five fields are passed over: mode, owner, size, date and time. The rest is captured with its
    // spaces, so "karta wypadku" stays whole. A line of another form adds an empty string, which
    // equals none of the expected paths.
    for (const QString& line : listing.out.split(u'\n', Qt::SkipEmptyParts))
        m_listing << entry.match(line).captured(1);
}

void TestPackage::packageFiles_data()
{
    QTest::addColumn<QString>("path");
    for (const char* path :
         {"usr/bin/terevin", "usr/libexec/terevin/terevin-render", "usr/" TEREVIN_PLUGIN_DIR "/terevin-printdialog.so",
          "usr/" TEREVIN_PLUGIN_DIR "/terevin-spreadsheet.so", "usr/" TEREVIN_PLUGIN_DIR "/terevin-hunspell.so",
          "usr/share/terevin/hints.txt", "usr/share/terevin/html/protokol", "usr/share/terevin/html/Z-KW",
          "usr/share/terevin/icons/application-x-terevin-48.png", "usr/share/applications/terevin.desktop",
          "usr/share/mime/packages/terevin.xml", "usr/share/metainfo/pl.terevin.Terevin.metainfo.xml",
          "usr/share/icons/hicolor/scalable/apps/terevin.svg", "usr/share/icons/hicolor/256x256/apps/terevin.png",
          "usr/share/icons/hicolor/48x48/mimetypes/application-x-terevin.png", "usr/share/doc/terevin/copyright",
          "usr/share/doc/terevin/changelog.gz", "usr/share/man/man1/terevin.1.gz"})
        QTest::newRow(path) << QString::fromLatin1(path);
    QTest::newRow("a template with a space") << u"usr/share/terevin/html/karta wypadku"_s;
    QTest::newRow("legal text") << u"usr/share/terevin/pdf/ustawa o ubezpieczeniu spolecznym z tytulu wypadkow przy "
                                   u"pracy i chorob zawodowych.pdf"_s;
}

void TestPackage::packageFiles()
{
    QFETCH(QString, path);
    // The archive's paths begin with "./". The list is searched for a whole entry, so a longer
    // path that merely starts with this one does not count.
    QVERIFY2(m_listing.contains(u"./"_s + path), qPrintable(path));
}

// Those the binaries link, found by dpkg-shlibdeps, and the engine's helper process, the
// platform plugins and the templates' font, which no link reveals.
void TestPackage::dependencies()
{
    const QString depends = terevin::test::runProcess(u"dpkg-deb"_s, {u"-f"_s, m_deb, u"Depends"_s}).out;
    for (const QString& package :
         {u"libqt6core6"_s, u"libqt6widgets6"_s, u"libqt6webenginecore6"_s, u"libqt6pdf6"_s, u"libqt6printsupport6"_s,
          u"libqt6webenginecore6-bin"_s, u"qt6-qpa-plugins"_s, u"fonts-dejavu-core"_s, u"libqt6sql6 "_s,
          u"libqt6sql6-sqlite"_s, u"libxlsxwriter4"_s, u"libhunspell"_s})
        QVERIFY2(depends.contains(package), qPrintable(package + u" in "_s + depends));
    // The spelling check works only with the Polish dictionary, which nothing links.
    const QString recommends = terevin::test::runProcess(u"dpkg-deb"_s, {u"-f"_s, m_deb, u"Recommends"_s}).out;
    QVERIFY2(recommends.contains(u"hunspell-pl"_s), qPrintable(recommends));
}

QString TestPackage::unpack(const QString& name)
{
    const QString root = m_env.path(name);
    if (terevin::test::runProcess(u"dpkg"_s, {u"-x"_s, m_deb, root}).exitCode != 0)
        return {};
    return root;
}

void TestPackage::unpackedProgramRuns()
{
    const QString root = unpack(u"rozpakowany"_s);
    QVERIFY(!root.isEmpty());
    const QString program = root + u"/usr/bin/terevin"_s;
    const QString sample = terevin::test::testData(u"sample-full.qbt"_s);

    const terevin::test::ProcessRun version = terevin::test::runProcess(program, {u"--version"_s});
    QCOMPARE(version.out, u"Terevin %1\n"_s.arg(QString::fromLatin1(TEREVIN_VERSION)));

    const QString html = m_env.path(u"karta.htm"_s);
    const terevin::test::ProcessRun exported =
        terevin::test::runProcess(program, {u"--export"_s, u"karta"_s, sample, html});
    QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
    QVERIFY(terevin::test::fileContents(html).contains("<title>Karta wypadku</title>"));

    // The engine is found in libexec/terevin beside the unpacked program.
    const QString pdf = m_env.path(u"karta.pdf"_s);
    const terevin::test::ProcessRun made = terevin::test::runProcess(program, {u"--pdf"_s, u"karta"_s, sample, pdf});
    QVERIFY2(made.exitCode == 0, qPrintable(made.err));
    QVERIFY(terevin::test::fileContents(pdf).startsWith("%PDF-"));
    QVERIFY(!QFile::exists(root + u"/usr/bin/options"_s));

    // The window finds the print dialog's plugin where the package puts it.
    const terevin::DataPaths paths = terevin::DataPaths::forProgram(root + u"/usr/bin"_s, m_env.path(u"config"_s));
    QVERIFY2(QFile::exists(paths.printDialogPlugin()), qPrintable(paths.printDialogPlugin()));

    // The register's XLSX export finds the spreadsheet plugin there, with the library it needs.
    const QString folder = m_env.path(u"rejestr"_s);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(sample, folder + u"/protokol.qbt"_s));
    const QString xlsx = m_env.path(u"rejestr.xlsx"_s);
    const terevin::test::ProcessRun workbook = terevin::test::runProcess(program, {u"--register"_s, folder, xlsx});
    QVERIFY2(workbook.exitCode == 0, qPrintable(workbook.err));
    QVERIFY(terevin::test::fileContents(xlsx).startsWith("PK"));
    QVERIFY2(QFile::exists(paths.spellingPlugin()), qPrintable(paths.spellingPlugin()));
}

namespace {

// nobody, the account without rights of its own that every Debian system has.
constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

// The environment of a user who logs in for the first time: a home of their own without any
// configuration in it, the display, and nothing of the test's own.
QProcessEnvironment firstLogin(const QString& home, const QString& display)
{
    QProcessEnvironment environment;
    environment.insert(u"HOME"_s, home);
    environment.insert(u"USER"_s, u"nobody"_s);
    environment.insert(u"LOGNAME"_s, u"nobody"_s);
    environment.insert(u"PATH"_s, u"/usr/local/bin:/usr/bin:/bin"_s);
    environment.insert(u"LANG"_s, u"C.UTF-8"_s);
    environment.insert(u"DISPLAY"_s, display);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, home + u"/.run"_s);
    return environment;
}

QString setpriv()
{
    return QStandardPaths::findExecutable(u"setpriv"_s);
}

QStringList asNobody(const QStringList& command)
{
    return QStringList{u"--reuid=%1"_s.arg(Nobody), u"--regid=%1"_s.arg(NoGroup), u"--clear-groups"_s} + command;
}

// A home folder that belongs to nobody, or to root, who alone may write in it.
QString makeHome(const QString& path, bool ownedByNobody)
{
    QDir().mkpath(path + u"/.run"_s);
    if (ownedByNobody) {
        if (::chown(QFile::encodeName(path).constData(), Nobody, NoGroup) != 0 ||
            ::chown(QFile::encodeName(path + u"/.run"_s).constData(), Nobody, NoGroup) != 0)
            return {};
    }
    QFile::setPermissions(path + u"/.run"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The program started in a window, as nobody, and closed as a window manager closes it. Gives the
// titles of the windows it showed besides its own, and whether it ended by itself once closed.
struct WindowRun {
    bool windowShown = false;
    bool ended = false;
    int exitCode = -1;
    QStringList boxes;
};

WindowRun runAndClose(const terevin::test::VirtualDisplay& display, const QString& program, const QString& home,
                      bool closeBoxes = false)
{
    WindowRun run;
    QProcess process;
    process.setProcessEnvironment(firstLogin(home, display.name()));
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(setpriv(), asNobody({program}));
    if (!process.waitForStarted(10000))
        return run;
    const auto window = display.waitForWindow(process.processId(), u"Terevin"_s, 60000);
    run.windowShown = window.id != 0;
    const auto noteBoxes = [&] {
        for (const auto& shown : display.windowsOf(process.processId())) {
            if (shown.id == window.id)
                continue;
            run.boxes << shown.title;
            if (closeBoxes)
                display.askToClose(shown);
        }
    };
    if (run.windowShown) {
        noteBoxes();
        display.askToClose(window);
        run.ended = process.waitForFinished(15000);
        if (!run.ended) {
            noteBoxes(); // a box the close brought up
            run.ended = closeBoxes && process.waitForFinished(15000);
        }
    }
    if (!run.ended) {
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    return run;
}

} // namespace

// The installed program as an ordinary user sees it on the first start: no configuration folder
// yet. Closed, it makes the folder and keeps the options there without a word, and the next start
// reads them (it writes back what it read, not the defaults).
void TestPackage::ordinaryUserKeepsTheOptions()
{
    if (::geteuid() != 0)
        QSKIP("running the program as another user needs root");
    QVERIFY2(!setpriv().isEmpty(), "setpriv (util-linux) is missing");
    const terevin::test::VirtualDisplay display;
    QVERIFY2(display.isRunning(), qPrintable(display.failure()));
    QFile::setPermissions(m_env.root(), QFile::permissions(m_env.root()) | QFile::ReadOther | QFile::ExeOther);
    const QString root = unpack(u"dla-uzytkownika"_s);
    QVERIFY(!root.isEmpty());
    const QString home = makeHome(m_env.path(u"nobody"_s), true);
    QVERIFY(!home.isEmpty());
    const QString options = home + u"/.config/Terevin/options"_s;

    WindowRun first = runAndClose(display, root + u"/usr/bin/terevin"_s, home);
    QVERIFY(first.windowShown);
    QVERIFY2(first.ended && first.boxes.isEmpty(), qPrintable(first.boxes.join(u", "_s)));
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(terevin::test::fileContents(options), QByteArray("0\r\n0\r\n0\r\n"));
    QCOMPARE(QFileInfo(options).ownerId(), Nobody);

    QFile file(options); // "Zawijaj wiersze" chosen in the last run
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0\r\n0\r\n1\r\n");
    file.close();
    WindowRun second = runAndClose(display, root + u"/usr/bin/terevin"_s, home);
    QVERIFY2(second.ended && second.boxes.isEmpty(), qPrintable(second.boxes.join(u", "_s)));
    QCOMPARE(terevin::test::fileContents(options), QByteArray("0\r\n0\r\n1\r\n"));
}

// A home the user may not write in: the options cannot be kept, and the user is told why, the
// missing right rather than a missing folder. The program still ends once the box is closed.
void TestPackage::unwritableHomeSaysWhy()
{
    if (::geteuid() != 0)
        QSKIP("running the program as another user needs root");
    const terevin::test::VirtualDisplay display;
    QVERIFY2(display.isRunning(), qPrintable(display.failure()));
    QFile::setPermissions(m_env.root(), QFile::permissions(m_env.root()) | QFile::ReadOther | QFile::ExeOther);
    const QString root = unpack(u"dla-goscia"_s);
    QVERIFY(!root.isEmpty());
    const QString home = makeHome(m_env.path(u"cudzy"_s), false);
    ::chown(QFile::encodeName(home + u"/.run"_s).constData(), Nobody, NoGroup);

    const WindowRun run = runAndClose(display, root + u"/usr/bin/terevin"_s, home, true);
    QVERIFY(run.windowShown);
    QCOMPARE(run.boxes, QStringList{u"Błąd!"_s});
    QVERIFY(run.ended);

    // The reason that box gives, from the same writing of the options file, as that user.
    const QString self = m_env.path(u"tst_package"_s);
    QFile::remove(self);
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), self));
    const terevin::test::ProcessRun written = terevin::test::runProcess(
        setpriv(), asNobody({self, u"--write-options"_s, home + u"/.config/Terevin/options"_s}), 30000,
        firstLogin(home, display.name()));
    QCOMPARE(written.exitCode, 1);
    QCOMPARE(written.out, u"Permission denied"_s);
}

void TestPackage::lintianFindsNoError()
{
    // A limit of 0 makes lintian show every occurrence of a tag instead of cutting off repeated
    // ones.
    const terevin::test::ProcessRun lintian =
        terevin::test::runProcess(u"lintian"_s, {u"--tag-display-limit"_s, u"0"_s, m_deb}, 300000);
    // Other non-zero codes are let through, as lintian also returns one when it has findings; the
    // lines below decide.
    QVERIFY2(lintian.exitCode != -1, qPrintable(lintian.output()));
    // Errors begin with "E: ". Warnings, with "W: ", do not fail the test, but the message prints
    // them along with the rest.
    for (const QString& line : lintian.out.split(u'\n', Qt::SkipEmptyParts))
        QVERIFY2(!line.startsWith(u"E: "_s), qPrintable(lintian.out));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Run by the test as another user: writes the options file at the path and says why it could not.
    if (argc == 3 && qstrcmp(argv[1], "--write-options") == 0) {
        const terevin::IoResult written = terevin::OptionsFile::write(QFile::decodeName(argv[2]), {});
        QTextStream(stdout) << written.reason;
        return written.ok() ? 0 : 1;
    }
    TestPackage test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_package.moc"
