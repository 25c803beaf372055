/*
 * Feeds small hint files, held in memory as bytes, to HintStore::read and compares the lines,
 * counts and problems that come back; a separate table checks how hintNumberOf turns a field's
 * name into a hint number. Each file goes from a test's table through readHints into a fresh
 * store, and the problems come back through a pointer. Well-formed files must report nothing and
 * malformed ones exactly one problem, with the rest of the file still readable.
 */
#include "hints/hintnumber.h"
#include "hints/hintstore.h"

#include <QBuffer>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;
using ProblemKind = HintStore::Problem::Kind;

namespace {

// The buffer ends with this call, so the tests query the store after its device is gone.
HintStore readHints(const QByteArray& bytes, QList<HintStore::Problem>* problems = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    // setData has to come first: QBuffer ignores new data while it is open.
    buffer.open(QIODevice::ReadOnly);
    return HintStore::read(buffer, problems);
}

} // namespace

// Qt Test runs the private slots in the order declared here and takes the rows for a slot from the
// one of the same name ending in _data.
class TestHintStore : public QObject {
    Q_OBJECT
private slots:
    void blocks_data();
    void blocks();
    void malformed_data();
    void malformed();
    void atMostAThousandLines();
    void hintNumbers_data();
    void hintNumbers();
};

void TestHintStore::blocks_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("lines");
    // A block is a line "hint", a line with the number, then text up to the next "hint" or the end
    // of the file. The empty line inside block 1 belongs to its text.
    const QByteArray two = "hint\n1\nPierwsza\n\nz pustym wierszem\nhint\n2\nDruga\n";
    QTest::newRow("first block") << two << 1 << QStringList{u"Pierwsza"_s, u""_s, u"z pustym wierszem"_s};
    QTest::newRow("second block") << two << 2 << QStringList{u"Druga"_s};
    QTest::newRow("undefined number") << two << 3 << QStringList{};
    // Lines that are empty or hold only spaces may stand before the number. From "  27 przyczyny"
    // only 27 counts, and the text starts on the line after it.
    QTest::newRow("number after blank lines, rest ignored")
        << QByteArray("hint\n\n  \n  27 przyczyny\n000 - Brak\n") << 27 << QStringList{u"000 - Brak"_s};
    // A number defined twice is no problem: the second block 5 takes the place of the first, and
    // nothing is appended.
    QTest::newRow("later block replaces")
        << QByteArray("hint\n5\nstara\nhint\n6\nx\nhint\n5\nnowa\n") << 5 << QStringList{u"nowa"_s};
    QTest::newRow("CR LF") << QByteArray("hint\r\n9\r\nA\r\nB\r\n") << 9 << QStringList{u"A"_s, u"B"_s};
    // The last line, "B", has no line ending and still counts.
    QTest::newRow("lone CR") << QByteArray("hint\r9\rA\rB") << 9 << QStringList{u"A"_s, u"B"_s};
    // The separator is compared as a whole line and with its case, so both of these lines are
    // ordinary text.
    QTest::newRow("\"hint\" only when alone")
        << QByteArray("hint\n4\nhint: nie\nHint\n") << 4 << QStringList{u"hint: nie"_s, u"Hint"_s};
    // Gives the same result as a number that is not defined: no lines and a count of 0.
    QTest::newRow("block without lines") << QByteArray("hint\n8\nhint\n9\nx\n") << 8 << QStringList{};
    // The escape \xBF ends here because "h" is no hexadecimal digit. Text beginning with a to f
    // would need a string literal of its own.
    QTest::newRow("the file's mark of order skipped")
        << QByteArray("\xEF\xBB\xBFhint\n3\nx") << 3 << QStringList{u"x"_s};
    QTest::newRow("a line's mark of order kept")
        << QByteArray("hint\n3\n\xEF\xBB\xBFx\r\ny") << 3 << QStringList{u"\uFEFFx"_s, u"y"_s};
}

void TestHintStore::blocks()
{
    QFETCH(QByteArray, file);
    QFETCH(int, number);
    QFETCH(QStringList, lines);
    QList<HintStore::Problem> problems;
    const HintStore store = readHints(file, &problems);
    QVERIFY(problems.isEmpty());
    QCOMPARE(store.lines(number), lines);
    QCOMPARE(store.lineCount(number), lines.size());
}

// What cannot be placed is skipped with its line; the rest is kept.
void TestHintStore::malformed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("problemLine");
    QTest::addColumn<int>("problemKind");
    QTest::addColumn<QStringList>("hint7");
    // Problem lines count from 1 over the whole file, not within a block.
    QTest::newRow("text before the first block")
        << QByteArray("wstęp\nhint\n7\nOK\n") << 1 << int(ProblemKind::TextBeforeFirstHint) << QStringList{u"OK"_s};
    // The problem is placed at the number's line, 2, not at "hint". The text under it is dropped
    // without a second problem, and reading resumes at the next "hint".
    QTest::newRow("not a number") << QByteArray("hint\nsiedem\nzgubione\nhint\n7\nOK\n") << 2
                                  << int(ProblemKind::NotANumber) << QStringList{u"OK"_s};
    QTest::newRow("zero") << QByteArray("hint\n7\nOK\nhint\n0\nzgubione\n") << 5 << int(ProblemKind::NumberOutOfRange)
                          << QStringList{u"OK"_s};
    QTest::newRow("above 1000") << QByteArray("hint\n7\nOK\nhint\n1001\nzgubione\n") << 5
                                << int(ProblemKind::NumberOutOfRange) << QStringList{u"OK"_s};
    QTest::newRow("negative") << QByteArray("hint\n-7\nzgubione\nhint\n7\nOK\n") << 2
                              << int(ProblemKind::NumberOutOfRange) << QStringList{u"OK"_s};
    // Twenty nines do not fit into 64 bits, yet this must count as out of range and not as text
    // that is no number.
    QTest::newRow("huge number") << QByteArray("hint\n99999999999999999999\nx\nhint\n7\nOK\n") << 2
                                 << int(ProblemKind::NumberOutOfRange) << QStringList{u"OK"_s};
    // The line has 65537 bytes, one more than 64 KiB, and is the file's fourth. Only that line is
    // lost: "dalej" after it still joins hint 7.
    QTest::newRow("a line longer than 64 KiB")
        << QByteArray("hint\n7\nOK\n" + QByteArray(64 * 1024 + 1, 'x') + "\ndalej\n") << 4
        << int(ProblemKind::LineTooLong) << QStringList{u"OK"_s, u"dalej"_s};
}

void TestHintStore::malformed()
{
    QFETCH(QByteArray, file);
    QFETCH(int, problemLine);
    QFETCH(int, problemKind);
    QFETCH(QStringList, hint7);
    QList<HintStore::Problem> problems;
    const HintStore store = readHints(file, &problems);
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.first().line, problemLine);
    QCOMPARE(int(problems.first().kind), problemKind);
    QCOMPARE(store.lines(7), hint7);
    QVERIFY(HintStore::describe(problems).contains(u"wiersz %1"_s.arg(problemLine)));
    // Hint 7 is the only good block in each row, so a count of 1 shows that a refused block leaves
    // no entry behind.
    QCOMPARE(store.count(), 1);
}

void TestHintStore::atMostAThousandLines()
{
    QByteArray file = "hint\n3\n";
    for (int i = 1; i <= 1005; ++i)
        file += "linia " + QByteArray::number(i) + '\n';
    file += "hint\n4\ndalej\n";
    QList<HintStore::Problem> problems;
    const HintStore store = readHints(file, &problems);
    QCOMPARE(store.lineCount(3), 1000);
    QCOMPARE(store.lines(3).last(), u"linia 1000"_s);
    // A full block does not stop the reading; the next one is stored as usual.
    QCOMPARE(store.lines(4), QStringList{u"dalej"_s});
    QCOMPARE(problems.size(), 1); // reported once, at the first line that did not fit
    QCOMPARE(problems.first().line, 1003);
    QCOMPARE(problems.first().kind, ProblemKind::TooManyLines);
}

void TestHintStore::hintNumbers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::newRow("card field") << u"object211"_s << 211;
    QTest::newRow("item 27") << u"object027"_s << 27;
    // Names from object027 to object035 belong to item 27 and share its hint; object036 has its
    // own number again.
    QTest::newRow("item 27, third row") << u"object031"_s << 27;
    QTest::newRow("item 27, seventh row") << u"object035"_s << 27;
    QTest::newRow("the next field") << u"object036"_s << 36;
    // Three names lead to hint 471, one of them written with a capital letter.
    QTest::newRow("Object044") << u"Object044"_s << 471;
    QTest::newRow("object470") << u"object470"_s << 471;
    QTest::newRow("object471") << u"object471"_s << 471;
    QTest::newRow("worksheet field") << u"o005"_s << 0;
    // After six characters, "Label1", the digits 84 remain, just as 211 remains after "object".
    // Names that are too short or have no digits there give 0.
    QTest::newRow("caption Label184") << u"Label184"_s << 84;
    QTest::newRow("caption label191") << u"label191"_s << 91;
    QTest::newRow("short name") << u"Memo1"_s << 0;
    QTest::newRow("not digits") << u"ToolButton8"_s << 0;
}

void TestHintStore::hintNumbers()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QCOMPARE(hintNumberOf(name), number);
}

// Needs no display, as it creates a QCoreApplication. The .moc include below is required because a
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestHintStore)
#include "tst_hintstore.moc"
