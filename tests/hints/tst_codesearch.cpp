#include "hints/codesearch.h"

#include "document/catalog/catalog.h"
#include "hints/hintnumber.h"
#include "hints/hintstore.h"
#include "support/codecombos.h"
#include "support/testenvironment.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;
using Kind = CodeSearch::Kind;

namespace {

// A code list with explanations above it and two groups with headings (the second one of two
// lines), like the longest lists of the statistical card.
const QStringList kList{
    u"Rodzaj urazu. Wybierz kod z listy."_s,        // 0
    u"Uwaga: złamania kości mają kod 020."_s,       // 1 explains, is never a match
    u"000 - Brak informacji"_s,                     // 2
    u"Urazy powierzchowne"_s,                       // 3
    u"010 - Rany i urazy powierzchowne"_s,          // 4
    u"011 - Otarcia naskórka"_s,                    // 5
    u""_s,                                          // 6
    u"Złamania i zwichnięcia"_s,                    // 7
    u"kończyn i tułowia"_s,                         // 8
    u"020 - Złamania kości"_s,                      // 9
    u"021 - Złamania zamknięte kości"_s,            // 10
    u"030 - Zwichnięcia, skręcenia i naderwania"_s, // 11
};

// Keeps the order of the result, since the comparison in search() checks order as well as content.
QStringList texts(const CodeSearch::Result& result)
{
    QStringList out;
    for (const CodeSearch::Shown& shown : result.lines)
        out << shown.text;
    return out;
}

} // namespace

class TestCodeSearch : public QObject {
    Q_OBJECT
private slots:
    void fold_data();
    void fold();
    void search_data();
    void search();
    void openingHeading_data();
    void openingHeading();
    void codesAsTheFieldHoldsThem_data();
    void codesAsTheFieldHoldsThem();
    void everyCodeOfTheHintsFileIsFound_data();
    void everyCodeOfTheHintsFileIsFound();
};

void TestCodeSearch::fold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("words of a code list") << u"Złamania kości"_s << u"zlamania kosci"_s;
    QTest::newRow("the nine letters") << u"ąćęłńóśźż"_s << u"acelnoszz"_s;
    QTest::newRow("their capitals") << u"ĄĆĘŁŃÓŚŹŻ"_s << u"acelnoszz"_s;
    // Only the nine Polish letters lose their marks; é stays, while capitals become small.
    QTest::newRow("the rest stays") << u"Kod 00.01 - ABC, é"_s << u"kod 00.01 - abc, é"_s;
}

void TestCodeSearch::fold()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(foldForSearch(text), folded);
}

void TestCodeSearch::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("lines"); // indices in kList of what is shown
    // Counts within the lines shown, not within kList, and is -1 when nothing matches.
    QTest::addColumn<int>("firstMatch");
    QList<int> whole;
    for (int i = 0; i < kList.size(); ++i)
        whole << i;
    // With no words to look for, explanations and blank lines are shown too, and the first code is
    // at index 2.
    QTest::newRow("empty: the whole list") << QString() << whole << 2;
    QTest::newRow("only blanks: the whole list") << u"   "_s << whole << 2;
    QTest::newRow("two words without diacritics") << u"zlam kosc"_s << QList<int>{7, 8, 9, 10} << 2;
    QTest::newRow("words in any order") << u"kosci zamkniete"_s << QList<int>{7, 8, 10} << 2;
    QTest::newRow("capitals and diacritics") << u"ZŁAM KOŚĆ"_s << QList<int>{7, 8, 9, 10} << 2;
    QTest::newRow("blanks around and between") << u"  zlam   kosc "_s << QList<int>{7, 8, 9, 10} << 2;
    // The match stands above the first heading, so nothing is shown before it.
    QTest::newRow("before the first heading") << u"brak"_s << QList<int>{2} << 0;
    QTest::newRow("one letter: both groups") << u"i"_s << QList<int>{2, 3, 4, 5, 7, 8, 9, 10, 11} << 0;
    QTest::newRow("the code itself") << u"011"_s << QList<int>{3, 5} << 1;
    QTest::newRow("a word of an explanation only") << u"uwaga"_s << QList<int>{} << -1;
    // Headings only accompany matching codes; a word found in a heading alone shows nothing.
    QTest::newRow("a word of a heading only") << u"tulowia"_s << QList<int>{} << -1;
    QTest::newRow("no match") << u"zlam xyz"_s << QList<int>{} << -1;
}

void TestCodeSearch::search()
{
    QFETCH(QString, query);
    QFETCH(QList<int>, lines);
    QFETCH(int, firstMatch);
    const CodeSearch search(kList);
    const CodeSearch::Result result = search.search(query);
    QStringList expected;
    for (int line : lines)
        expected << kList.at(line);
    QCOMPARE(texts(result), expected);
    QCOMPARE(result.firstMatch, firstMatch);
    // The line number must point back into the full list, which the texts alone would not show.
    for (qsizetype i = 0; i < result.lines.size(); ++i)
        QCOMPARE(result.lines.at(i).line, lines.at(i));
    // The condition keeps at() from being called with -1.
    if (firstMatch >= 0)
        QCOMPARE(result.lines.at(firstMatch).kind, Kind::Code);
}

// Where the explanations end: at the empty line above the list, so that a heading that opens
// the list is a heading, shown above its matches like the others.
void TestCodeSearch::openingHeading_data()
{
    QTest::addColumn<QStringList>("hint");
    QTest::addColumn<QList<Kind>>("kinds");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");
    const QString explanation = u"X3. Forma własności jednostki."_s;
    const QString publicSector = u"SEKTOR PUBLICZNY"_s;
    const QString treasury = u"111 - Własność Skarbu Państwa"_s;
    const QString mixed = u"Własność mieszana w sektorze publicznym"_s;
    const QString mixedTreasury = u"121 - Własność mieszana z przewagą własności Skarbu Państwa"_s;
    QTest::newRow("a heading after the empty line")
        << QStringList{explanation, QString(), publicSector, treasury, mixed, mixedTreasury}
        << QList<Kind>{Kind::Text, Kind::Text, Kind::Heading, Kind::Code, Kind::Heading, Kind::Code} << u"skarbu"_s
        << QStringList{publicSector, treasury, mixed, mixedTreasury};
    QTest::newRow("a heading of two lines")
        << QStringList{explanation, QString(), u"Czynnik materialny nie występuje"_s, u"lub brak informacji"_s,
                       u"00.01 - Czynnik materialny nie występuje"_s}
        << QList<Kind>{Kind::Text, Kind::Text, Kind::Heading, Kind::Heading, Kind::Code} << u"wystepuje"_s
        << QStringList{u"Czynnik materialny nie występuje"_s, u"lub brak informacji"_s,
                       u"00.01 - Czynnik materialny nie występuje"_s};
    QTest::newRow("the empty line straight above the first code")
        << QStringList{explanation, QString(), treasury} << QList<Kind>{Kind::Text, Kind::Text, Kind::Code}
        << u"skarbu"_s << QStringList{treasury};
    QTest::newRow("no empty line: explanations up to the first code")
        << QStringList{explanation, u"Wybierz kod z listy."_s, treasury}
        << QList<Kind>{Kind::Text, Kind::Text, Kind::Code} << u"skarbu"_s << QStringList{treasury};
}

void TestCodeSearch::openingHeading()
{
    QFETCH(QStringList, hint);
    QFETCH(QList<Kind>, kinds);
    QFETCH(QString, query);
    QFETCH(QStringList, shown);
    const CodeSearch search(hint);
    QList<Kind> found;
    for (const CodeSearch::Shown& line : search.search({}).lines)
        found << line.kind;
    QCOMPARE(found, kinds);
    QCOMPARE(texts(search.search(query)), shown);
}

// What a line is, as the second line of a list whose first line is a code line.
void TestCodeSearch::codesAsTheFieldHoldsThem_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("code");
    QTest::newRow("three digits") << u"020 - Złamania kości"_s << Kind::Code << u"020"_s;
    QTest::newRow("group and number") << u"00.01 - Czynnik nie występuje"_s << Kind::Code << u"00.01"_s;
    QTest::newRow("the card's point with its blank") << u" 1 - uprawiania sportu"_s << Kind::Code << u" 1"_s;
    QTest::newRow("a point with a letter") << u"3a - pełnienia mandatu"_s << Kind::Code << u"3a"_s;
    // A dash is a code only when the separator follows it; the list item below starts with a dash
    // as well but is plain text.
    QTest::newRow("no further cause") << u"- - brak kolejnej przyczyny"_s << Kind::Code << u"-"_s;
    QTest::newRow("a wording with a dash") << u"1 - mężczyzna - dorosły"_s << Kind::Code << u"1"_s;
    QTest::newRow("heading") << u"Przyczyny techniczne:"_s << Kind::Heading << QString();
    // The separator alone makes no code line: what stands before it must have the form of a code.
    QTest::newRow("heading with a dash") << u"Uwaga - grupa 01"_s << Kind::Heading << QString();
    QTest::newRow("quoted choice") << u"„Brak - firma”: pola staną się nieaktywne"_s << Kind::Text << QString();
    QTest::newRow("a list item of an explanation") << u"- w czasie podróży służbowej"_s << Kind::Text << QString();
    QTest::newRow("blank line") << QString() << Kind::Text << QString();
}

void TestCodeSearch::codesAsTheFieldHoldsThem()
{
    QFETCH(QString, line);
    QFETCH(Kind, kind);
    QFETCH(QString, code);
    const CodeSearch search(QStringList{u"000 - Brak informacji"_s, line});
    // The empty query shows the whole list, so index 1 is the tested line whatever its kind.
    const CodeSearch::Shown shown = search.search(u""_s).lines.at(1);
    QCOMPARE(shown.kind, kind);
    QCOMPARE(shown.code, code);
}

void TestCodeSearch::everyCodeOfTheHintsFileIsFound_data()
{
    test::addCodeComboRows("field");
}

// The code lines of each code field's hint are exactly the codes of its list, and the code of
// each is found among the matches of its own wording.
void TestCodeSearch::everyCodeOfTheHintsFileIsFound()
{
    QFETCH(int, field);
    // Read once and shared by all rows.
    static const HintStore hints = [] {
        QFile file(QString::fromUtf8(TEREVIN_SOURCE_DIR) + u"/data/hints.txt"_s);
        return file.open(QIODevice::ReadOnly) ? HintStore::read(file) : HintStore();
    }();
    // A file that cannot be opened gives an empty store, which is caught here and not as a
    // confusing difference in codes.
    QVERIFY(hints.count() > 0);
    const FieldInfo& info = Catalog::instance().field(field);
    const QStringList lines = hints.lines(hintNumberOf(info.name));
    const CodeSearch search(lines);
    QStringList codes;
    for (const CodeSearch::Shown& shown : search.search(u""_s).lines) {
        if (shown.kind != Kind::Code)
            continue;
        codes << shown.code;
        // The 3 skips the separator: for 020 - Złamania kości the wording starts at 3 + 3 = 6.
        const QString wording = shown.text.mid(shown.code.size() + 3);
        bool found = false;
        // Compared by code, because the result also holds headings and other codes whose lines
        // contain the same words.
        for (const CodeSearch::Shown& match : search.search(wording).lines)
            found = found || match.code == shown.code;
        QVERIFY2(found, qPrintable(shown.text));
    }
    QStringList items = info.items;
    // A combo's empty items have no line in the hint, so they are taken out before comparing.
    items.removeAll(QString());
    // The item-27 combos keep the "000" that stored files may hold; the regulation's list has none.
    if (hintNumberOf(info.name) == 27)
        items.removeAll(u"000"_s);
    // The lists must agree in order and number too, so a code that is missing, doubled or moved on
    // either side fails.
    QCOMPARE(codes, items);
}

TEREVIN_TEST_MAIN(TestCodeSearch)
#include "tst_codesearch.moc"
