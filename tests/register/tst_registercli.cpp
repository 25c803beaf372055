// terevin --register from outside, in each of its formats, each read back by a reader that is not
// the program's: pdftotext, Python's csv module and openpyxl.
#include "registertesting.h"

#include "register/registercolumns.h"
#include "register/registerdatabase.h"
#include "support/printing.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;
using namespace terevin::test;

namespace {

// The Polish letters and typographic quotes must survive into the PDF, where the employer is
// printed above the rows. Two of the three protocols in the fixture carry this name.
const QString Employer = u"Zakład „Łódź” Sp. z o.o."_s;

ProcessRun runTerevin(const QStringList& arguments)
{
    // The program gets the test's environment without a display or a chosen Qt platform, so an
    // export has to work on a machine with no screen.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DISPLAY"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    return runProcess(QString::fromUtf8(TEREVIN_EXECUTABLE), arguments, 120000, env);
}

// The header row that the exports are compared with. It comes from the program's own columns, so
// the tests check that the captions are present and in order, not their wording.
QStringList captions()
{
    QStringList texts;
    for (int column = 0; column < RegisterColumns::Count; ++column)
        texts << RegisterColumns::caption(column);
    return texts;
}

// The register's rows as its table shows them, for the fixture folder below.
const QList<QStringList>& expectedRows()
{
    // The order is by year and then by number, not by file name, so c.qbt, number 7 of 2025, comes
    // first. Each row has nine cells; index 7 holds the days, and indices 6 and 8 of 1/2026
    // include the values that makeFolder stores in the database.
    static const QList<QStringList> rows = {
        {u"7/2025"_s, u"Ewa Kowalczyk; Wiśniewska"_s, u"na budowie zlokalizowanej w Gdańsku, 30.12.2025 godz. 23:50"_s,
         u"zbiorowy\n\"uraz\" głowy"_s, u"05.01.2026"_s, u"jest traktowany na równi z wypadkiem przy pracy"_s,
         QString(), u"180"_s, QString()},
        {u"1/2026"_s, u"Anna Nowak"_s, u"Łódź, hala nr 2, 05.03.2026 godz. 8:15"_s,
         u"indywidualny, ciężki\nzłamanie ręki"_s, u"12.03.2026"_s, u"jest wypadkiem przy pracy"_s, u"20.03.2026"_s,
         u"21"_s, u"szkolenie <BHP> & nadzór\nwniosek złożony"_s},
        {u"2/2026"_s, u"Piotr Zieliński"_s, u"Obszar przemysłowy, 10.04.2026"_s,
         u"powodujący czasową niezdolność do pracy\nstłuczenie"_s, u"15.04.2026"_s, u"nie jest wypadkiem przy pracy"_s,
         QString(), u"3"_s, QString()},
    };
    return rows;
}

// The fixture: three protocols of two years, a card without a protocol, and the register's own
// values typed for the first of 2026.
void makeFolder(const QString& folder)
{
    // The number and year, "1" and "2026", become the cell "1/2026", and the checked items "0,3"
    // become "indywidualny, ciężki" on the line above the injury. The angle brackets and ampersand
    // in object490 are there for the HTML test.
    writeDocument(folder + u"/2026/a.qbt"_s, {{u"object400"_s, u"1"_s},
                                              {u"object401"_s, u"2026"_s},
                                              {u"object428"_s, u"Anna Nowak"_s},
                                              {u"object426"_s, u"05.03.2026"_s},
                                              {u"object427"_s, u"8:15"_s},
                                              {u"object901"_s, u"Łódź, hala nr 2"_s},
                                              {u"object480"_s, u"0,3"_s},
                                              {u"object460"_s, u"złamanie ręki"_s},
                                              {u"object511"_s, u"12.03.2026"_s},
                                              {u"object470"_s, u"JEST"_s},
                                              {u"object471"_s, u"wypadkiem przy pracy"_s},
                                              {u"object029"_s, u"21"_s},
                                              {u"object490"_s, u"szkolenie <BHP> & nadzór"_s},
                                              {u"object410"_s, Employer}});
    // This one differs from a.qbt in where its values sit: the place is in object118 and the days
    // are in object012. It has no hour, so its cell ends with the date, without "godz.".
    writeDocument(folder + u"/2026/b.qbt"_s, {{u"object400"_s, u"2"_s},
                                              {u"object401"_s, u"2026"_s},
                                              {u"object428"_s, u"Piotr Zieliński"_s},
                                              {u"object426"_s, u"10.04.2026"_s},
                                              {u"object118"_s, u"Obszar przemysłowy"_s},
                                              {u"object480"_s, u"4"_s},
                                              {u"object460"_s, u"stłuczenie"_s},
                                              {u"object511"_s, u"15.04.2026"_s},
                                              {u"object470"_s, u"NIE JEST"_s},
                                              {u"object471"_s, u"wypadkiem przy pracy"_s},
                                              {u"object012"_s, u"3"_s},
                                              {u"object410"_s, Employer}});
    // The semicolon in the names and the quotes in the injury are characters that a CSV writer has
    // to quote. The file lies in the folder itself, not in a subfolder, and its year, 2025,
    // differs from that of the date in object511.
    writeDocument(folder + u"/c.qbt"_s, {{u"object400"_s, u"7"_s},
                                         {u"object401"_s, u"2025"_s},
                                         {u"object428"_s, u"Ewa Kowalczyk; Wiśniewska"_s},
                                         {u"object426"_s, u"30.12.2025"_s},
                                         {u"object427"_s, u"23:50"_s},
                                         {u"object906"_s, u"1"_s},
                                         {u"object907"_s, u"w Gdańsku"_s},
                                         {u"object480"_s, u"1"_s},
                                         {u"object460"_s, u"\"uraz\" głowy"_s},
                                         {u"object511"_s, u"05.01.2026"_s},
                                         {u"object470"_s, u"JEST"_s},
                                         {u"object471"_s, u"traktowany na równi z wypadkiem przy pracy"_s},
                                         {u"object029"_s, u"180"_s}});
    // Without a protocol this document gets no row. csvReadByPython expects it to be named in the
    // error output instead.
    writeDocument(folder + u"/karta.qbt"_s, {{u"object200"_s, u"Jan Kowalski"_s}});

    // No server address is given, so the values stored below go where a run without --database
    // finds them.
    const RegisterStore store{folder, std::nullopt};
    const RegisterContents contents = RegisterReading::read(store);
    // The values are stored for an entry, so the folder has to be read before they can be. The
    // pointer stays valid because contents lives to the end of the function.
    const RegisterEntry* first = findEntry(contents, u"2026/a.qbt"_s);
    QVERIFY(first);
    RegisterDatabase database(store);
    // Storing needs a writable database, so any other state ends the setup here. The failure is
    // recorded while initTestCase runs, and Qt Test then skips the test functions.
    QCOMPARE(database.open(RegisterDatabase::Rows::Skip), RegisterDatabase::State::Writable);
    QVERIFY(database.storeOwnValue(*first, RegisterColumns::TransferDate, u"20.03.2026"_s));
    QVERIFY(database.storeOwnValue(*first, RegisterColumns::OtherInformation, u"wniosek złożony"_s));
}

// Rows of a JSON array of arrays, every value as the text the table shows (a number as its
// digits, nothing as "").
QList<QStringList> rowsOf(const QJsonArray& rows)
{
    QList<QStringList> texts;
    for (const QJsonValue& row : rows) {
        QStringList cells;
        // A number 180 and a text "180" both become "180", and null becomes "". toInt() gives 0
        // for a number with a fraction, so this suits whole numbers.
        for (const QJsonValue& cell : row.toArray())
            cells << (cell.isDouble() ? QString::number(cell.toInt()) : cell.toString());
        texts << cells;
    }
    return texts;
}

// Debian's Python, which has Debian's openpyxl, whatever other Python the PATH finds first.
ProcessRun python(const QString& script, const QStringList& arguments)
{
    // With -c the arguments after the script start at sys.argv[1].
    return runProcess(u"/usr/bin/python3"_s, QStringList{u"-c"_s, script} + arguments);
}

} // namespace

// Runs the real executable on one fixture folder and checks the exit code, the messages and the
// exported file. initTestCase builds the folder once and the tests share it, so none of them may
// change it. Each test writes its output under names of its own, which keeps them independent of
// their order.
class TestRegisterCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void csvReadByPython();
    void xlsxReadByOpenpyxl();
    void htmlEscapesTheValues();
    void pdfHasEveryCaptionAndValue();
    void pdfRepeatsTheHeaderOnEveryPage();
    void oneYear();
    void errors_data();
    void errors();
    void refusesToWriteOverItsFiles();
    void serverThatDoesNotAnswer();

private:
    // Holds the fixture folder and, beside it, the exported files, so that an export does not land
    // among the documents that the next test reads.
    QTemporaryDir m_dir;
    QString m_folder;
};

void TestRegisterCli::initTestCase()
{
    allowPrintEngineAsRoot();
    m_folder = m_dir.filePath(u"dokumenty"_s);
    makeFolder(m_folder);
}

// Checks the bytes that a spreadsheet program depends on, then lets Python parse the file and
// compares every cell, so the quoting of semicolons, quotes and line breaks is tested by the round
// trip.
void TestRegisterCli::csvReadByPython()
{
    const QString out = m_dir.filePath(u"rejestr.csv"_s);
    const ProcessRun run = runTerevin({u"--register"_s, m_folder, out});
    QCOMPARE(run.exitCode, 0);
    // A document left out of the register is reported, but it is not an error: the exit code above
    // is still 0.
    QVERIFY2(run.err.contains(u"poza rejestrem: karta.qbt: protokół wypadku nie podaje"_s), qPrintable(run.err));
    // These three bytes are the UTF-8 byte order mark.
    QVERIFY(fileContents(out).startsWith("\xEF\xBB\xBF"));
    QVERIFY(fileContents(out).contains("\r\n"));
    // The utf-8-sig codec drops the byte order mark, which would otherwise become part of the
    // first caption. An empty newline argument stops Python from translating line ends before the
    // csv module sees them. json.dumps writes other than ASCII characters as escapes, so the
    // result does not depend on the locale.
    const ProcessRun read = python(u"import csv, json, sys\n"
                                   u"with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                   u"    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"_s,
                                   {out});
    QCOMPARE(read.exitCode, 0);
    QList<QStringList> rows = rowsOf(QJsonDocument::fromJson(read.out.toUtf8()).array());
    // The reader keeps the CR LF inside a quoted field as it is.
    for (QStringList& row : rows)
        row.replaceInStrings(u"\r\n"_s, u"\n"_s);
    QCOMPARE(rows, QList<QStringList>{captions()} + expectedRows());
}

void TestRegisterCli::xlsxReadByOpenpyxl()
{
    const QString out = m_dir.filePath(u"rejestr.xlsx"_s);
    const ProcessRun run = runTerevin({u"--register"_s, m_folder, out});
    QCOMPARE(run.exitCode, 0);
    // openpyxl gives None for an empty cell, which the script turns into an empty text. The type
    // names of column 7 are collected separately, with the header row left out.
    const ProcessRun read =
        python(u"import json, sys, openpyxl\n"
               u"book = openpyxl.load_workbook(sys.argv[1])\n"
               u"sheet = book.active\n"
               u"rows = [['' if v is None else v for v in row] for row in sheet.iter_rows(values_only=True)]\n"
               u"print(json.dumps({'title': sheet.title, 'rows': rows, 'freeze': sheet.freeze_panes,\n"
               u"                  'days': [type(r[7]).__name__ for r in rows[1:]]}))\n"_s,
               {out});
    QVERIFY2(read.exitCode == 0, qPrintable(read.err));
    const QJsonObject book = QJsonDocument::fromJson(read.out.toUtf8()).object();
    QCOMPARE(book.value(u"title"_s).toString(), u"Rejestr wypadków"_s);
    QCOMPARE(rowsOf(book.value(u"rows"_s).toArray()), QList<QStringList>{captions()} + expectedRows());
    QCOMPARE(book.value(u"freeze"_s).toString(), u"A2"_s); // the header stays in view
    // The days are numbers the spreadsheet can add up.
    QCOMPARE(book.value(u"days"_s).toArray(), QJsonArray({u"int"_s, u"int"_s, u"int"_s}));
}

// What came from a document is text on the page, never markup.
void TestRegisterCli::htmlEscapesTheValues()
{
    const QString out = m_dir.filePath(u"rejestr.html"_s);
    QCOMPARE(runTerevin({u"--register"_s, m_folder, out}).exitCode, 0);
    const QString page = QString::fromUtf8(fileContents(out));
    QVERIFY(page.contains(u"<h1>Rejestr wypadków przy pracy</h1>"_s));
    // The values come from object490 of a.qbt and object460 of c.qbt.
    QVERIFY(page.contains(u"szkolenie &lt;BHP&gt; &amp; nadzór"_s));
    QVERIFY(page.contains(u"&quot;uraz&quot; głowy"_s));
    // This catches a page that has the escaped value in one place and the raw one in another.
    QVERIFY(!page.contains(u"<BHP>"_s));
}

// Checks that each caption and value is printed somewhere on the page. Which cell a value belongs
// to is left to the CSV and XLSX tests, since pdftotext gives plain text without a table.
void TestRegisterCli::pdfHasEveryCaptionAndValue()
{
    const QString out = m_dir.filePath(u"rejestr.pdf"_s);
    const ProcessRun run = runTerevin({u"--register"_s, m_folder, out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output()));
    QCOMPARE(pdfInfo(out).pages, 1);
    const ProcessRun info = runProcess(u"pdfinfo"_s, {out});
    QVERIFY2(info.out.contains(u"Page size:       841.92 x 594.96 pts (A4)"_s), qPrintable(info.out)); // landscape
    const ProcessRun text = runProcess(u"pdftotext"_s, {out, u"-"_s});
    QCOMPARE(text.exitCode, 0);
    // Both sides of the comparison go through squeezed, because a narrow column can break a value
    // where the expected text has no break.
    const QString printed = squeezed(text.out);
    QStringList expected = captions() + QStringList{u"Rejestr wypadków przy pracy"_s, u"Pracodawca: "_s + Employer};
    for (const QStringList& row : expectedRows()) {
        // A cell of several lines is looked up line by line, since pdftotext may put text of the
        // neighbouring columns between them. An empty cell gives one empty text, which is found in
        // any page.
        for (const QString& cell : row)
            expected << cell.split(u'\n');
    }
    for (const QString& value : expected)
        QVERIFY2(printed.contains(squeezed(value)), qPrintable(value));
}

// A register longer than a page has its header row at the top of every page.
void TestRegisterCli::pdfRepeatsTheHeaderOnEveryPage()
{
    // The sixty documents get a folder of their own, so the shared fixture stays at three rows and
    // one page. Three lines of injury text make each row tall enough to fill several pages.
    QTemporaryDir folder;
    for (int i = 1; i <= 60; ++i)
        writeDocument(folder.filePath(u"%1.qbt"_s.arg(i)), {{u"object400"_s, QString::number(i)},
                                                            {u"object401"_s, u"2026"_s},
                                                            {u"object428"_s, u"Poszkodowany nr %1"_s.arg(i)},
                                                            {u"object460"_s, u"uraz\nopis urazu\nleczenie"_s}});
    const QString out = m_dir.filePath(u"dlugi.pdf"_s);
    QCOMPARE(runTerevin({u"--register"_s, folder.path(), out}).exitCode, 0);
    const int pages = pdfInfo(out).pages;
    // With at least three pages there is one in the middle, neither the first nor the last.
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    for (int page = 1; page <= pages; ++page) {
        // Equal -f and -l limit the text to a single page. One caption stands for the whole header
        // row.
        const ProcessRun text =
            runProcess(u"pdftotext"_s, {u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), out, u"-"_s});
        QVERIFY2(squeezed(text.out).contains(squeezed(RegisterColumns::caption(RegisterColumns::InjuredName))),
                 qPrintable(QString::number(page)));
    }
    // The highest number shows that the end of the register was not cut off. It is also
    // unambiguous, while "nr 6" would be found inside "nr 60".
    const ProcessRun all = runProcess(u"pdftotext"_s, {out, u"-"_s});
    QVERIFY(squeezed(all.out).contains(squeezed(u"Poszkodowany nr 60"_s)));
}

// The year is that of the protocol's number, not of its dates: 7/2025 stays although it also holds
// the date 05.01.2026. That date is written with dots, so it cannot be mistaken for "1/2026" in
// the second check.
void TestRegisterCli::oneYear()
{
    const QString out = m_dir.filePath(u"rok.csv"_s);
    QCOMPARE(runTerevin({u"--register"_s, m_folder, out, u"--year"_s, u"2025"_s}).exitCode, 0);
    const QString csv = QString::fromUtf8(fileContents(out));
    QVERIFY(csv.contains(u"7/2025"_s));
    QVERIFY(!csv.contains(u"1/2026"_s));
}

// Exit code 2 goes with a command line that is wrong in itself, and 1 with a folder or file that
// fails when it is used. The arguments leave out --register, which errors() puts in front.
void TestRegisterCli::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // This folder is not created, so it serves both as an unreadable source and, further down, as
    // the missing parent of an output file.
    const QString missing = m_dir.filePath(u"brak"_s);
    const QString out = m_dir.filePath(u"x.csv"_s);
    QTest::newRow("no output") << QStringList{m_folder} << 2 << u"--register potrzebuje katalogu i pliku wyjściowego"_s;
    QTest::newRow("unknown format") << QStringList{m_folder, m_dir.filePath(u"x.doc"_s)} << 2
                                    << u"nieznany rodzaj pliku wyjściowego"_s;
    QTest::newRow("wrong year") << QStringList{m_folder, out, u"--year"_s, u"26"_s} << 2
                                << u"nieprawidłowy rok \"26\" (RRRR)"_s;
    QTest::newRow("wrong server address") << QStringList{m_folder, out, u"--database"_s, u"mysql://x/y"_s} << 2
                                          << u"adres serwera PostgreSQL musi mieć postać"_s;
    QTest::newRow("no such folder") << QStringList{missing, out} << 1 << u"Nie można odczytać katalogu"_s;
    // The message is matched up to the opening bracket, so the reason that follows it is not
    // compared.
    QTest::newRow("output not writable") << QStringList{m_folder, missing + u"/x/y.csv"_s} << 1
                                         << u"terevin: BŁAD! Sprawdź wszystkie pola. ("_s;
}

void TestRegisterCli::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const ProcessRun run = runTerevin(QStringList{u"--register"_s} + arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

// The exports never go over a document of the register nor over its database, whatever name
// leads to them.
void TestRegisterCli::refusesToWriteOverItsFiles()
{
    // One target is a document and the other is the database that holds the fixture's own values.
    for (const QString& target : {m_folder + u"/2026/a.qbt"_s, m_folder + u"/rejestr-wypadkow.sqlite"_s}) {
        // The link ends in .csv, so the format is accepted and the refusal must come from the file
        // that the link leads to.
        const QString link = m_dir.filePath(u"dowiazanie.csv"_s);
        // QFile::link fails when the name is taken, as it is in the second round.
        QFile::remove(link);
        QVERIFY(QFile::link(target, link));
        const QByteArray before = fileContents(target);
        const ProcessRun run = runTerevin({u"--register"_s, m_folder, link});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(u"plik wyjściowy jest plikiem rejestru"_s), qPrintable(run.err));
        // The exit code alone would not show a file that was emptied before the refusal.
        QCOMPARE(fileContents(target), before);
    }
}

// Without its database the register is still written, from the documents, and the exit code
// says that its own values are missing; the password is never shown.
void TestRegisterCli::serverThatDoesNotAnswer()
{
    const QString out = m_dir.filePath(u"bez-bazy.csv"_s);
    // The host is a socket folder that does not exist, so connecting fails at once and without a
    // network.
    const ProcessRun run = runTerevin({u"--register"_s, m_folder, out, u"--database"_s,
                                       u"postgresql://bhp:tajne@/rejestr?host=%1/brak"_s.arg(m_dir.path())});
    QCOMPARE(run.exitCode, 1);
    // The address in the message keeps the user, bhp, and drops the password that stood after the
    // colon.
    QVERIFY2(run.err.contains(u"Nie można połączyć się z bazą rejestru postgresql://bhp@/rejestr"_s),
             qPrintable(run.err));
    QVERIFY(!run.output().contains(u"tajne"_s));
    // The name comes from a.qbt, not from the database, so it has to be in the file although the
    // exit code is 1.
    QVERIFY(QString::fromUtf8(fileContents(out)).contains(u"Anna Nowak"_s));
}

TEREVIN_TEST_MAIN(TestRegisterCli)

#include "tst_registercli.moc"
