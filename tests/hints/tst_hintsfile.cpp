// The hints file is part of the product: a hint for every field a user can click, and for
// the coded fields the list of their codes, from which the code lookup takes the wording.
#include "aids/procedurechecks.h"
#include "document/catalog/catalog.h"
#include "hints/codeline.h"
#include "hints/codesearch.h"
#include "hints/hintnumber.h"
#include "hints/hintstore.h"
#include "support/codecombos.h"
#include "support/testenvironment.h"

#include <QFile>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// A line of one of the regulation's lists: a code and its wording, or a group heading (no code).
struct ListLine {
    QString code;
    QString text;
};

QStringList tableRows(const QString& file)
{
    QStringList rows;
    for (const QString& line : QString::fromUtf8(test::fileContents(test::testData(u"zkw/"_s + file))).split(u'\n')) {
        if (!line.startsWith(u'#') && line.contains(u'\t'))
            rows << line;
    }
    return rows;
}

// A list of the annex: CODE<TAB>wording, an empty code for a group heading, '#' for comments.
QList<ListLine> regulationList(const QString& file)
{
    QList<ListLine> list;
    for (const QString& row : tableRows(file)) {
        const qsizetype tab = row.indexOf(u'\t');
        list.append({row.left(tab).trimmed(), row.mid(tab + 1).trimmed()});
    }
    return list;
}

// The answers the form prints beside an item: "1 śmierć osoby poszkodowanej; 2 …".
QList<ListLine> printedAnswers(const QString& item)
{
    QList<ListLine> list;
    for (const QString& row : tableRows(u"00_formularz_Z-KW_2009_2010_pozycje.tsv"_s)) {
        const QStringList columns = row.split(u'\t');
        if (columns.first() != item || columns.size() < 3)
            continue;
        for (const QString& answer : columns.at(2).split(u"; "_s)) {
            const qsizetype blank = answer.indexOf(u' ');
            list.append({answer.left(blank), answer.mid(blank + 1)});
        }
    }
    return list;
}

// The item-27 rows keep "000" among their items, since stored files may hold it; the
// regulation's list of causes has no such code, so hint 27 has no line for it.
bool isKeptOnlyForStoredFiles(int hint, const QString& code)
{
    return hint == 27 && code == u"000"_s;
}

} // namespace

Q_DECLARE_METATYPE(ListLine)

class TestHintsFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void noProblems();
    void everyCodeHasExactlyOneWording_data();
    void everyCodeHasExactlyOneWording();
    void codeListsAsTheRegulationWordsThem_data();
    void codeListsAsTheRegulationWordsThem();
    void headingsAreShownAsHeadings_data() { codeListsAsTheRegulationWordsThem_data(); }
    void headingsAreShownAsHeadings();
    void insurancePointsAsTheActWordsThem();
    void rulesAsTheLawWordsThem_data();
    void rulesAsTheLawWordsThem();
    void everyClickableFieldHasAHint();
    void legalTextHintsNameTheirPublication();

private:
    HintStore m_store;
    QList<HintStore::Problem> m_problems;
};

void TestHintsFile::initTestCase()
{
    QFile file(QString::fromUtf8(TEREVIN_SOURCE_DIR) + u"/data/hints.txt"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.peek(3).startsWith("\xEF\xBB\xBF"));
    m_store = HintStore::read(file, &m_problems);
}

void TestHintsFile::noProblems()
{
    QVERIFY2(m_problems.isEmpty(), qPrintable(HintStore::describe(m_problems)));
}

void TestHintsFile::everyCodeHasExactlyOneWording_data()
{
    test::addCodeComboRows("field");
}

// Each code of the combo's list begins exactly one line of its hint, followed by " - " and a
// wording; every other line begins with a letter, so that no explanation matches a code.
void TestHintsFile::everyCodeHasExactlyOneWording()
{
    QFETCH(int, field);
    const FieldInfo& f = Catalog::instance().field(field);
    const int hint = hintNumberOf(f.name);
    const QStringList lines = m_store.lines(hint);
    QVERIFY(!lines.isEmpty());
    QSet<QString> codes;
    for (const QString& code : f.items) {
        if (code.isEmpty())
            continue;
        codes << code;
        int matches = 0;
        for (const QString& line : lines) {
            if (line.startsWith(code + u" - "_s)) {
                ++matches;
                QVERIFY2(!line.mid(code.size() + 3).trimmed().isEmpty(), qPrintable(line));
            }
        }
        const int expected = isKeptOnlyForStoredFiles(hint, code) ? 0 : 1;
        QVERIFY2(matches == expected, qPrintable(u"%1: %2 lines for \"%3\""_s.arg(f.name).arg(matches).arg(code)));
    }
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        if (const auto codeLine = parseCodeLine(line)) {
            QVERIFY2(codes.contains(codeLine->code), qPrintable(u"%1: \"%2\""_s.arg(f.name, line)));
            continue;
        }
        QVERIFY2(line.at(0).isLetter(), qPrintable(u"%1: \"%2\""_s.arg(f.name, line)));
    }
}

// Each list in the copy of the regulation's tables beside the tests, with the hints that show it.
void TestHintsFile::codeListsAsTheRegulationWordsThem_data()
{
    QTest::addColumn<int>("hint");
    QTest::addColumn<QList<ListLine>>("list");
    const QList<std::pair<int, const char16_t*>> lists = {
        {42, u"01_liczba_pracujacych.tsv"},         {3, u"03_obywatelstwo.tsv"},
        {4, u"04_status_zatrudnienia.tsv"},         {8, u"08_rodzaj_urazu.tsv"},
        {9, u"09_umiejscowienie_urazu.tsv"},        {53, u"10_forma_wlasnosci_2010.tsv"},
        {18, u"18_miejsce_powstania_wypadku.tsv"},  {19, u"19_proces_pracy.tsv"},
        {20, u"20_rodzaj_miejsca_wypadku.tsv"},     {21, u"21_czynnosc_wykonywana.tsv"},
        {22, u"22_24_26_czynnik_materialny.tsv"},   {24, u"22_24_26_czynnik_materialny.tsv"},
        {26, u"22_24_26_czynnik_materialny.tsv"},   {23, u"23_odchylenie.tsv"},
        {25, u"25_wydarzenie_powodujace_uraz.tsv"}, {27, u"27_przyczyny_wypadku.tsv"}};
    for (const auto& [hint, file] : lists) {
        const QList<ListLine> list = regulationList(QString::fromUtf16(file));
        QVERIFY2(!list.isEmpty(), qPrintable(QString::fromUtf16(file)));
        QTest::addRow("hint %d", hint) << hint << list;
    }
    for (int hint : {1, 11, 28}) {
        const QList<ListLine> answers = printedAnswers(u"%1"_s.arg(hint, 2, 10, QChar(u'0')));
        QVERIFY(!answers.isEmpty());
        QTest::addRow("hint %d, printed on the form", hint) << hint << answers;
    }
}

// The hint shows the list as the regulation has it: every code once, on its own line, worded
// exactly as the list words it, no other code, and the group headings before their groups.
// Hint 27 has one line more, "- - brak kolejnej przyczyny", for the rows left free.
void TestHintsFile::codeListsAsTheRegulationWordsThem()
{
    QFETCH(int, hint);
    QFETCH(QList<ListLine>, list);
    QStringList expected;
    QSet<QString> headings;
    for (const ListLine& entry : list) {
        expected << (entry.code.isEmpty() ? entry.text : entry.code + u" - "_s + entry.text);
        if (entry.code.isEmpty())
            headings << entry.text;
    }
    QStringList shown; // the hint's code lines and headings, in order
    for (const QString& line : m_store.lines(hint)) {
        const auto codeLine = parseCodeLine(line);
        if (codeLine ? !(hint == 27 && codeLine->code == u"-"_s) : headings.contains(line))
            shown << line;
    }
    for (qsizetype i = 0; i < std::max(shown.size(), expected.size()); ++i)
        QCOMPARE(shown.value(i), expected.value(i)); // the first line that differs
}

// The code search and the panel take every group heading of the list for a heading, the one
// that opens the list too, and no explanation for one.
void TestHintsFile::headingsAreShownAsHeadings()
{
    QFETCH(int, hint);
    QFETCH(QList<ListLine>, list);
    QStringList expected;
    for (const ListLine& entry : list) {
        if (entry.code.isEmpty())
            expected << entry.text;
    }
    QStringList headings;
    for (const CodeSearch::Shown& line : CodeSearch(m_store.lines(hint)).search({}).lines) {
        if (line.kind == CodeSearch::Kind::Heading)
            headings << line.text;
    }
    QCOMPARE(headings, expected);
}

// Hint 225 gives every point of art. 3 ust. 3 as the act in force words it (the copy of the
// consolidated text beside the tests), after the article's own lead-in; the card's combo offers
// each point once, in the act's order, and the repealed ones give a finding.
void TestHintsFile::insurancePointsAsTheActWordsThem()
{
    QStringList expected;
    QStringList points;
    QStringList repealed;
    const QString act = QString::fromUtf8(test::fileContents(test::testData(u"law/art3-ust3-2025.tsv"_s)));
    for (const QString& row : act.split(u'\n')) {
        if (row.startsWith(u'#') || !row.contains(u'\t'))
            continue;
        const QString point = row.section(u'\t', 0, 0);
        const QString wording = row.section(u'\t', 1);
        // The combo holds a one-digit point with a blank before it.
        const QString code = point.size() == 1 ? u' ' + point : point;
        expected << code + u" - "_s + wording;
        points << code;
        if (wording == u"(uchylony)"_s)
            repealed << code;
    }
    QCOMPARE(expected.size(), 18);

    const QStringList lines = m_store.lines(225);
    QStringList codeLines;
    QStringList explanations;
    for (const QString& line : lines)
        (parseCodeLine(line) ? codeLines : explanations) << line;
    for (qsizetype i = 0; i < std::max(codeLines.size(), expected.size()); ++i)
        QCOMPARE(codeLines.value(i), expected.value(i)); // the first point that differs
    const QString leadIn = u"Za wypadek przy pracy uważa się również nagłe zdarzenie wywołane przyczyną zewnętrzną "
                           u"powodujące uraz lub śmierć, które nastąpiło w okresie ubezpieczenia wypadkowego z danego "
                           u"tytułu podczas:"_s;
    QVERIFY2(explanations.join(u' ').simplified().endsWith(leadIn), qPrintable(explanations.join(u'\n')));

    QStringList items = Catalog::instance().field(Catalog::instance().indexOf(u"object225")).items;
    QCOMPARE(items.takeFirst(), QString());
    QCOMPARE(items, points);
    QCOMPARE(aids::repealedInsurancePoints(), repealed);
}

// The hints that state a rule of the procedure quote the provision's own words and name it,
// and add nothing the provision does not say.
void TestHintsFile::rulesAsTheLawWordsThem_data()
{
    QTest::addColumn<int>("hint");
    QTest::addColumn<QString>("quoted");
    QTest::addColumn<QString>("notSaid");
    const QString protocolTerm = u"nie później niż w terminie 14 dni od dnia uzyskania zawiadomienia o wypadku"_s;
    QTest::newRow("the card's term, § 4 ust. 1 of the regulation, not the act")
        << 242 << protocolTerm + u" (§ 4 ust. 1 rozporządzenia"_s << u"(ustawa"_s;
    QTest::newRow("the card's term runs from the notification") << 231 << protocolTerm << u"Od tej daty"_s;
    QTest::newRow("the protocol's term, § 9 ust. 1") << 511 << protocolTerm << u"zgłoszenia"_s;
    QTest::newRow("reasons of a delay, § 9 ust. 2")
        << 512 << u"wymaga podania przyczyn opóźnienia w treści protokołu (§ 9 ust. 2"_s << QString();
    QTest::newRow("approval, § 13 ust. 1")
        << 514 << u"nie później niż w terminie 5 dni od dnia jego sporządzenia (§ 13 ust. 1"_s << u"niezwłocznie"_s;
    QTest::newRow("the team, §§ 4 to 6") << 420 << u"tworzą go pracodawca i specjalista spoza zakładu pracy (§ 6)"_s
                                         << u"w małym zakładzie"_s;
    QTest::newRow("the family of the deceased, § 11 ust. 4")
        << 513 << u"członków rodziny zmarłego pracownika"_s << u"nie może się zapoznać"_s;
    QTest::newRow("justification and evidence, § 12 ust. 1")
        << 552 << u"może mieć wpływ na prawo do świadczeń, więc wymaga szczegółowego uzasadnienia i wskazania dowodów"_s
        << u"musi być udowodnione"_s;
    QTest::newRow("a business trip, art. 3 ust. 2 pkt 1")
        << 471
        << u"chyba że wypadek spowodowany został postępowaniem pracownika, które nie pozostaje w związku "
           u"z wykonywaniem powierzonych mu zadań"_s
        << QString();
    QTest::newRow("a serious accident, art. 3 ust. 5")
        << 480 << u"trwałe, istotne zeszpecenie lub zniekształcenie ciała"_s << u"trwałe zeszpecenie,"_s;
}

void TestHintsFile::rulesAsTheLawWordsThem()
{
    QFETCH(int, hint);
    QFETCH(QString, quoted);
    QFETCH(QString, notSaid);
    // Wrapped at about 55 characters: read as one text, the list dashes of hint 471 left out.
    const QString text = m_store.lines(hint).join(u' ').simplified().replace(u" - "_s, u" "_s);
    QVERIFY2(text.contains(quoted), qPrintable(text));
    if (!notSaid.isEmpty())
        QVERIFY2(!text.contains(notSaid), qPrintable(text));
}

void TestHintsFile::everyClickableFieldHasAHint()
{
    const Catalog& c = Catalog::instance();
    for (int i = 0; i < c.fieldCount(); ++i) {
        const FieldInfo& f = c.field(i);
        if (!f.isObject || !f.row->hintOnClick || !f.row->visible)
            continue;
        const int n = hintNumberOf(f.name);
        QVERIFY2(m_store.lineCount(n) > 0, qPrintable(u"%1 (hint %2)"_s.arg(f.name).arg(n)));
    }
    for (int n : {84, 85, 91})
        QVERIFY2(m_store.lineCount(n) > 0, qPrintable(QString::number(n)));
}

void TestHintsFile::legalTextHintsNameTheirPublication()
{
    const QString act = m_store.lines(225).join(u' ');
    QVERIFY(act.contains(u"Otwórz rozporządzenie/ustawę"_s));
    QVERIFY(act.contains(u"30 października 2002"_s));
    QVERIFY(act.contains(u"199"_s) && act.contains(u"1673"_s));
    for (int n : {5, 622}) {
        const QString regulation = m_store.lines(n).join(u' ');
        QVERIFY(regulation.contains(u"Otwórz rozporządzenie/ustawę"_s));
        QVERIFY(regulation.contains(u"27 kwietnia 2010"_s));
    }
}

QTEST_GUILESS_MAIN(TestHintsFile)
#include "tst_hintsfile.moc"
