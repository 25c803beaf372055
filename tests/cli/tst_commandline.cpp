// The program run from outside: --export, --help, --version and the exit codes.
#include "support/fullfilesystem.h"
#include "support/printing.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// The program without a display: the command line needs none.
// The program and its templates in a directory of the test, without its engine; empty when it
// cannot be copied.
QString copyOfTheProgram(const test::TestEnvironment& env)
{
    // The copy lies in bin with its templates in bin/html beside it. The engine is left out on
    // purpose, so a caller can do without one or put its own there.
    const QString program = env.path(u"bin/terevin"_s);
    const QString templates = QString::fromUtf8(TEREVIN_SOURCE_DIR) + u"/data/html/"_s;
    // mkpath also creates bin, and it has to run first because QFile::copy does not create missing
    // directories.
    if (!QDir().mkpath(env.path(u"bin/html"_s)) || !QFile::copy(QString::fromUtf8(TEREVIN_EXECUTABLE), program))
        return {};
    for (const QString& name : QDir(templates).entryList(QDir::Files)) {
        if (!QFile::copy(templates + name, env.path(u"bin/html/"_s + name)))
            return {};
    }
    return program;
}

// Runs the built program with the given arguments and returns its exit code and output. The
// environment is taken by value, so the removals reach only the child process. Without the two
// display variables it finds no display server, and without QT_QPA_PLATFORM it does not inherit a
// platform chosen for the test run.
test::ProcessRun runTerevin(const QStringList& arguments,
                            QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
{
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    return test::runProcess(QString::fromUtf8(TEREVIN_EXECUTABLE), arguments, 30000, env);
}

} // namespace

// The tests start the program as a separate process and judge it by its exit code, its two output
// streams and the files it leaves. The codes expected here are 0 for success, 1 when reading,
// printing or writing fails, and 2 when the arguments are refused.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void helpAndVersion();
    void exportsOneForm_data();
    void exportsOneForm();
    void exportsAllIntoADirectory_data();
    void exportsAllIntoADirectory();
    void pdfOfOneForm();
    void pdfWithoutTheEngine();
    void pdfOfAllFormsInOneEngine();
    void pdfAsRootSaysWhatToDo();
    void errors_data();
    void errors();
    void refusesToOverwriteItsInput_data();
    void refusesToOverwriteItsInput();
    void refusesANameThatIsNotUtf8();
    void fullDiskIsReportedWithTheSystemsReason();
};

// Qt Test runs this once before the other tests, so the PDF tests can also run from a root
// account. pdfAsRootSaysWhatToDo takes QTWEBENGINE_DISABLE_SANDBOX out of its own environment
// again to see the refusal.
void TestCommandLine::initTestCase()
{
    test::allowPrintEngineAsRoot();
}

void TestCommandLine::helpAndVersion()
{
    const test::ProcessRun help = runTerevin({u"--help"_s});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.contains(u"--export karta|protokol|zkw"_s));
    QVERIFY(help.out.contains(u"--pdf karta|protokol|zkw PLIK.qbt WYJŚCIE.pdf"_s));
    QVERIFY(help.out.contains(u"--pdf all PLIK.qbt KATALOG"_s));
    const test::ProcessRun version = runTerevin({u"--version"_s});
    QCOMPARE(version.exitCode, 0);
    // The whole output is compared, line end included, so any extra line would fail here.
    QCOMPARE(version.out, u"Terevin %1\n"_s.arg(QString::fromLatin1(TEREVIN_VERSION)));
}

void TestCommandLine::exportsOneForm_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QByteArray>("title");
    QTest::newRow("karta") << u"karta"_s << QByteArray("<title>Karta wypadku</title>");
    QTest::newRow("protokol") << u"protokol"_s << QByteArray("<title>Protokół wypadku</title>");
    QTest::newRow("zkw") << u"zkw"_s << QByteArray("<title>Statystyczna karta wypadku</title>");
}

void TestCommandLine::exportsOneForm()
{
    QFETCH(QString, form);
    QFETCH(QByteArray, title);
    test::TestEnvironment env;
    // The space and the Polish letter check that the name passes through the command line and the
    // file system unchanged.
    const QString out = env.path(u"wynik z spacją.htm"_s);
    const test::ProcessRun run = runTerevin({u"--export"_s, form, test::testData(u"sample-full.qbt"_s), out});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QByteArray html = test::fileContents(out);
    QVERIFY(html.contains(title));
    // The sample contains a script element as the text of a field, which must arrive escaped. The
    // card is exempt from this check; the next one, that no raw tag appears, holds for the three
    // forms alike.
    QVERIFY(html.contains("&lt;script&gt;alert(1)&lt;/script&gt;") || form == u"karta");
    QVERIFY(!html.contains("<script>"));
}

// Both options take the same path through the test; only the suffix and the first bytes of the
// files differ.
void TestCommandLine::exportsAllIntoADirectory_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("start"); // how each file begins
    QTest::newRow("HTML") << u"--export"_s << u".htm"_s << QByteArray("<!DOCTYPE html>");
    QTest::newRow("PDF") << u"--pdf"_s << u".pdf"_s << QByteArray("%PDF-");
}

void TestCommandLine::exportsAllIntoADirectory()
{
    QFETCH(QString, option);
    QFETCH(QString, suffix);
    QFETCH(QByteArray, start);
    test::TestEnvironment env;
    // The test does not create this directory, so the program has to.
    const QString dir = env.path(u"formularze"_s);
    const test::ProcessRun run = runTerevin({option, u"all"_s, test::testData(u"sample-full.qbt"_s), dir});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.err, QString());
    // The names are already in the order in which QDir::Name sorts them, as the lists are compared
    // element by element.
    const QStringList names = {u"Karta wypadku"_s, u"Protokół wypadku"_s, u"Z-KW"_s};
    QStringList expected;
    for (const QString& name : names)
        expected << name + suffix;
    // Comparing the whole listing catches a missing form as well as a stray file left beside the
    // three.
    QCOMPARE(QDir(dir).entryList(QDir::Files, QDir::Name), expected);
    for (const QString& file : expected)
        QVERIFY2(test::fileContents(QDir(dir).filePath(file)).startsWith(start), qPrintable(file));
}

// Without a display, into a name with spaces and Polish letters.
void TestCommandLine::pdfOfOneForm()
{
    test::TestEnvironment env;
    const QString out = env.path(u"protokół z wypadku.pdf"_s);
    const test::ProcessRun run = runTerevin({u"--pdf"_s, u"protokol"_s, test::testData(u"sample-full.qbt"_s), out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out, QString());
    // The "-" makes pdftotext write to its standard output, where runProcess collects it, so the
    // tool has to be installed for this test.
    const QString text = test::runProcess(u"pdftotext"_s, {out, u"-"_s}).out;
    QVERIFY(text.contains(u"Protokół"_s));
    // Here the tag must be readable as plain characters: escaped in the HTML, it is printed as
    // text and not run.
    QVERIFY(text.contains(u"<script>alert(1)</script>"_s));
    // The protocol's number in its title and at the foot of its pages.
    QCOMPARE(test::pdfInfo(out).title, u"Protokół wypadku nr 7/2024"_s);
    QVERIFY(text.contains(u"Strona 1 z "_s));
}

// As root, where the browser engine would answer in English that it needs its sandbox off, the
// user is told in Polish what that means and what to do.
void TestCommandLine::pdfAsRootSaysWhatToDo()
{
#ifdef Q_OS_UNIX
    // The effective user decides, as that is the account the child process gets its rights from.
    // For anyone but root the refusal would not occur, so the test is skipped.
    if (::geteuid() != 0)
        QSKIP("the test runs as an ordinary user");
#else
    QSKIP("only Unix has a root account");
#endif
    test::TestEnvironment env;
    QProcessEnvironment asTheUserHasIt = QProcessEnvironment::systemEnvironment();
    asTheUserHasIt.remove(u"QTWEBENGINE_DISABLE_SANDBOX"_s);
    const QString out = env.path(u"karta.pdf"_s);
    const test::ProcessRun run =
        runTerevin({u"--pdf"_s, u"karta"_s, test::testData(u"sample-full.qbt"_s), out}, asTheUserHasIt);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, u"terevin: Drukowanie i PDF nie działają z konta administratora (root). Uruchom program jako "
                      u"zwykły użytkownik.\n"_s);
    // A refused print must not leave an empty or partial file under the requested name.
    QVERIFY(!QFile::exists(out));
}

// The three forms of --pdf all come from one engine process: its stand-in counts its starts and
// hands each to the built engine.
void TestCommandLine::pdfOfAllFormsInOneEngine()
{
    test::TestEnvironment env;
    const QString program = copyOfTheProgram(env);
    QVERIFY(!program.isEmpty());
    const QString starts = env.path(u"starts"_s);
    const QString engine = QFileInfo(QString::fromUtf8(TEREVIN_EXECUTABLE)).dir().filePath(u"terevin-render"_s);
    // The script adds one line to the file at each start. The exec then replaces the shell with
    // the real engine, with the same arguments, so the program talks to it directly and gets its
    // exit code.
    QVERIFY(test::writeExecutable(env.path(u"bin/terevin-render"_s), "#!/bin/sh\necho start >> '" + starts.toUtf8() +
                                                                         "'\nexec '" + engine.toUtf8() + "' \"$@\"\n"));
    const test::ProcessRun run =
        test::runProcess(program, {u"--pdf"_s, u"all"_s, test::testData(u"sample-full.qbt"_s), env.path(u"pdf"_s)});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(QDir(env.path(u"pdf"_s)).entryList(QDir::Files).size(), 3);
    // One line means one start; an engine started per form would leave three.
    QCOMPARE(test::fileContents(starts), QByteArray("start\n"));
}

// A copy of the program with its templates but not its engine says why it makes no PDF.
void TestCommandLine::pdfWithoutTheEngine()
{
    test::TestEnvironment env;
    const QString program = copyOfTheProgram(env);
    QVERIFY(!program.isEmpty());
    const QString out = env.path(u"karta.pdf"_s);
    const test::ProcessRun run =
        test::runProcess(program, {u"--pdf"_s, u"karta"_s, test::testData(u"sample-full.qbt"_s), out});
    QCOMPARE(run.exitCode, 1);
    // Only the beginning is compared, since the message goes on with the name of the missing
    // program.
    QVERIFY2(run.err.startsWith(u"terevin: Nie można uruchomić modułu drukowania: nie znaleziono programu "_s),
             qPrintable(run.err));
    QVERIFY(!QFile::exists(out));
}

// Each row gives the arguments, the exit code and a part of the message. Mistakes in the arguments
// end with 2, while files that cannot be read or written, or are no documentation, end with 1.
void TestCommandLine::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString sample = test::testData(u"sample-full.qbt"_s);
    QTest::newRow("unknown option") << QStringList{u"--drukuj"_s} << 2 << u"nieznana opcja"_s;
    QTest::newRow("too few arguments") << QStringList{u"--export"_s, u"karta"_s} << 2 << u"trzech argumentów"_s;
    // One letter away from "karta": form names have to match exactly, and a near miss is not
    // guessed.
    QTest::newRow("unknown form") << QStringList{u"--export"_s, u"karty"_s, sample, u"x.htm"_s} << 2
                                  << u"nieznany formularz"_s;
    QTest::newRow("missing document") << QStringList{u"--export"_s, u"karta"_s, u"/nie/ma/takiego.qbt"_s, u"x"_s} << 1
                                      << u"Błąd otwarcia pliku!"_s;
    QTest::newRow("pdf: too few arguments") << QStringList{u"--pdf"_s, u"zkw"_s, sample} << 2 << u"trzech argumentów"_s;
    QTest::newRow("pdf: unknown form") << QStringList{u"--pdf"_s, u"zkwx"_s, sample, u"x.pdf"_s} << 2
                                       << u"nieznany formularz"_s;
    QTest::newRow("pdf: missing document")
        << QStringList{u"--pdf"_s, u"all"_s, u"/nie/ma/takiego.qbt"_s, u"x"_s} << 1 << u"Błąd otwarcia pliku!"_s;
    // The document itself is good here, so the failure comes from the output, whose directory does
    // not exist.
    QTest::newRow("pdf: output not writable")
        << QStringList{u"--pdf"_s, u"karta"_s, sample, u"/nie/ma/katalogu/x.pdf"_s} << 1
        << u"BŁAD! Sprawdź wszystkie pola."_s;
    QTest::newRow("output not writable") << QStringList{u"--export"_s, u"karta"_s, sample, u"/nie/ma/katalogu/x.htm"_s}
                                         << 1 << u"BŁAD! Sprawdź wszystkie pola."_s;
    // Reading /dev/zero to its end would never finish, so the program has to give up by itself
    // with an error.
    QTest::newRow("a device that never ends")
        << QStringList{u"--export"_s, u"all"_s, u"/dev/zero"_s, u"x"_s} << 1 << u"Błąd otwarcia pliku! /dev/zero"_s;
    QTest::newRow("a file that is no documentation")
        << QStringList{u"--export"_s, u"karta"_s, u"/etc/passwd"_s, u"x.htm"_s} << 1
        << u"terevin: Plik /etc/passwd nie jest dokumentacją wypadku (nie zawiera żadnego pola).\n"_s;
    // The program's own executable serves as a binary file that is certain to exist and holds no
    // documentation.
    QTest::newRow("pdf: a file that is no documentation")
        << QStringList{u"--pdf"_s, u"zkw"_s, QString::fromUtf8(TEREVIN_EXECUTABLE), u"x.pdf"_s} << 1
        << u"nie jest dokumentacją wypadku"_s;
}

void TestCommandLine::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const test::ProcessRun run = runTerevin(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Errors belong on the error stream only, so a script reading standard output gets nothing.
    QCOMPARE(run.out, QString());
}

void TestCommandLine::refusesToOverwriteItsInput_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("output"); // relative to the directory of the document a.qbt
    QTest::newRow("the same path") << u"karta"_s << u"a.qbt"_s;
    // The directory "sub" has to exist for this path to resolve, so the test creates it first.
    QTest::newRow("another spelling of it") << u"zkw"_s << u"sub/../a.qbt"_s;
    QTest::newRow("a link to it") << u"protokol"_s << u"link.qbt"_s;
    QTest::newRow("all: a form's name in the directory") << u"all"_s << u"."_s;
}

void TestCommandLine::refusesToOverwriteItsInput()
{
    QFETCH(QString, form);
    QFETCH(QString, output);
    test::TestEnvironment env;
    QDir().mkpath(env.path(u"sub"_s));
    // With "all" the output is a directory and the program chooses the file names. The document is
    // therefore named like one of them, Z-KW.htm, so that exporting into "." would overwrite it.
    const QString document = env.path(form == u"all" ? u"Z-KW.htm"_s : u"a.qbt"_s);
    QVERIFY(QFile::copy(test::testData(u"sample-full.qbt"_s), document));
    QFile::link(document, env.path(u"link.qbt"_s));
    const QByteArray before = test::fileContents(document);
    const test::ProcessRun run = runTerevin({u"--export"_s, form, document, env.path(output)});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(u"plik wyjściowy jest plikiem dokumentacji"_s), qPrintable(run.err));
    // The exit code alone would not show that the file was left untouched, so its bytes are
    // compared with those read before the run.
    QCOMPARE(test::fileContents(document), before);
}

// An argument that is not UTF-8 would be read with replacement characters and written under
// that other name; the shell hands the raw bytes over.
void TestCommandLine::refusesANameThatIsNotUtf8()
{
    test::TestEnvironment env;
    QVERIFY(QFile::copy(test::testData(u"sample-full.qbt"_s), env.path(u"a.qbt"_s)));
    // With sh -c the first argument after the script becomes $0, here the program, and the next
    // $1, the directory. printf turns \377 into the byte 0xFF, which cannot occur in UTF-8. The
    // exec makes the shell's exit code that of the program.
    const QString script = u"cd \"$1\" && exec \"$0\" --export karta a.qbt \"$(printf 'wynik\\377.htm')\""_s;
    const test::ProcessRun run =
        test::runProcess(u"/bin/sh"_s, {u"-c"_s, script, QString::fromUtf8(TEREVIN_EXECUTABLE), env.root()});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith(u"terevin: nazwa pliku nie jest zapisana w UTF-8: wynik\uFFFD.htm"_s),
             qPrintable(run.err));
    // Only the document may be there: no file under the raw name, and none under the name with the
    // replacement character.
    QCOMPARE(QDir(env.root()).entryList(QDir::Files), QStringList{u"a.qbt"_s});
}

void TestCommandLine::fullDiskIsReportedWithTheSystemsReason()
{
    test::FullFilesystem disk;
    TEREVIN_REQUIRE_FULL_FILESYSTEM(disk);
    // The old file has to be written before the disk is filled, since afterwards there would be no
    // room for it.
    QVERIFY(disk.putBeforeFull(u"karta.htm"_s, "stara"));
    QVERIFY(disk.fill());
    const test::ProcessRun run =
        runTerevin({u"--export"_s, u"karta"_s, test::testData(u"sample-full.qbt"_s), disk.path(u"karta.htm"_s)});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(u"No space left on device"_s), qPrintable(run.err));
    // A failed export must leave the earlier file whole, so the new content may not be written
    // straight over it.
    QCOMPARE(test::fileContents(disk.path(u"karta.htm"_s)), QByteArray("stara"));
}

// This main creates a QCoreApplication and no GUI application, so the test itself needs no display
// either.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
