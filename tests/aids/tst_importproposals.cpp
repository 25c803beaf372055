// What the import from the protocol offers to write into the statistical card besides its fixed
// fields, and how the confirmed proposals are written.
#include "aids/fieldrules.h"
#include "aids/importproposals.h"
#include "document/document.h"
#include "hints/hintstore.h"
#include "support/testenvironment.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// Turns a filled protocol into a list of proposals and compares target, value, present content and
// writability with what each case expects. Table rows feed proposals(), where every row starts
// from a new document; the other two tests look at the wording shown for a proposal and at the
// fields after writing. All of them share the hint lists loaded once in initTestCase(), since
// cause codes are looked up there. The fixed day keeps the results independent of the clock.
const QDate Today(2025, 1, 15);
// The tenth digit, 4, is even, hence sex code 2. The weights 1, 3, 7, 9 repeated over ten digits
// give 139, so the check digit is 10 - 9 = 1.
const QString Woman = u"85061712341"_s; // born 17.06.1985
// Month 27 is July plus 20, the mark of births from 2000 on; the odd tenth digit 5 gives sex code
// 1.
const QString Man = u"02270512359"_s;   // born 05.07.2002

using Values = QList<std::pair<QString, QString>>;
using Ticks = QList<std::pair<QString, int>>;

// What a proposal writes where, whether it would replace a value, and whether it can be written.
struct Expected {
    QString target;
    QString value;
    QString current;
    // Rows leave this out unless the proposal has nowhere to go, so the default must stay true.
    bool writable = true;
    bool operator==(const Expected&) const = default;
};

// A file that can't be opened gives an empty store rather than an error; initTestCase() is what
// notices it.
HintStore realHints()
{
    QFile file(QString::fromUtf8(TEREVIN_SOURCE_DIR) + u"/data/hints.txt"_s);
    return file.open(QIODevice::ReadOnly) ? HintStore::read(file) : HintStore();
}

// Only the listed fields are touched, so a second call on the same document adds to the first one.
void fill(Document& doc, const Values& values, const Ticks& ticks)
{
    for (const auto& [field, text] : values)
        doc.setText(doc.indexOf(field), text);
    for (const auto& [field, item] : ticks)
        doc.setChecked(doc.indexOf(field), item, true);
}

// Field indexes become names, so rows can be written with names. The order of the proposals is
// kept and therefore tested too; their text is left to rowsSayWhatGoesWhere().
QList<Expected> expectedOf(const Document& doc, const QList<aids::Proposal>& proposals)
{
    QList<Expected> out;
    for (const aids::Proposal& p : proposals)
        out.append({doc.info(p.target).name, p.value, p.current, p.writable});
    return out;
}

// The cause rows are object027 and then object030 to object035; the numbers jump after the first.
// None of these codes is one that the ticked causes lead to.
const Values kAllCauseRowsFilled = {{u"object027"_s, u"001"_s}, {u"object030"_s, u"004"_s}, {u"object031"_s, u"019"_s},
                                    {u"object032"_s, u"039"_s}, {u"object033"_s, u"059"_s}, {u"object034"_s, u"079"_s},
                                    {u"object035"_s, u"999"_s}};

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace; addColumn
// and QFETCH carry the three types as metatypes.
Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(Ticks)
Q_DECLARE_METATYPE(QList<Expected>)

class TestImportProposals : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void proposals_data();
    void proposals();
    void rowsSayWhatGoesWhere();
    void writingRunsTheRulesOfLeavingTheField();

private:
    HintStore m_hints;
};

void TestImportProposals::initTestCase()
{
    m_hints = realHints();
    // A failure here makes QTest skip all the test functions, instead of letting the cause rows
    // fail one by one for want of list 27.
    QVERIFY(m_hints.contains(27));
}

void TestImportProposals::proposals_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<Ticks>("ticks");
    QTest::addColumn<QList<Expected>>("expected");

    QTest::newRow("all sources empty") << Values{} << Ticks{} << QList<Expected>{};
    QTest::newRow("PESEL of a woman") << Values{{u"object527"_s, Woman}} << Ticks{}
                                      << QList<Expected>{{u"object001"_s, u"2"_s, {}}, {u"object002"_s, u"1985"_s, {}}};
    QTest::newRow("PESEL of a man born in 2002")
        << Values{{u"object527"_s, u' ' + Man + u' '}} << Ticks{}
        << QList<Expected>{{u"object001"_s, u"1"_s, {}}, {u"object002"_s, u"2002"_s, {}}};
    // Only the last digit differs from Woman: 2 where the sum asks for 1. Neither sex nor year may
    // be taken from such a number.
    QTest::newRow("faulty PESEL: check digit")
        << Values{{u"object527"_s, u"85061712342"_s}} << Ticks{} << QList<Expected>{};
    QTest::newRow("faulty PESEL: too short")
        << Values{{u"object527"_s, u"8506171234"_s}} << Ticks{} << QList<Expected>{};
    // A source equal to its target is left out altogether, so nobody is asked to confirm a change
    // that changes nothing.
    QTest::newRow("targets already hold the same") << Values{{u"object527"_s, Woman},
                                                             {u"object001"_s, u"2"_s},
                                                             {u"object002"_s, u"1985"_s},
                                                             {u"object622"_s, u"723103"_s},
                                                             {u"object005"_s, u"723103"_s}}
                                                   << Ticks{} << QList<Expected>{};
    // Each proposal carries the value it would replace, even where that is free text, as "spawacz"
    // in the occupation field.
    QTest::newRow("targets hold other values") << Values{{u"object527"_s, Woman},
                                                         {u"object001"_s, u"1"_s},
                                                         {u"object002"_s, u"1984"_s},
                                                         {u"object622"_s, u"723103"_s},
                                                         {u"object005"_s, u"spawacz"_s}}
                                               << Ticks{}
                                               << QList<Expected>{{u"object001"_s, u"2"_s, u"1"_s},
                                                                  {u"object002"_s, u"1985"_s, u"1984"_s},
                                                                  {u"object005"_s, u"723103"_s, u"spawacz"_s}};
    QTest::newRow("occupation code") << Values{{u"object622"_s, u"723103"_s}} << Ticks{}
                                     << QList<Expected>{{u"object005"_s, u"723103"_s, {}}};
    // "brak nadzoru" and "zmęczeniem" are list 27's 103 and 203; "nieodpowiednia nośność…" is
    // worded otherwise than 003, and nothing is guessed.
    const Ticks causes = {{u"o080"_s, 1}, {u"o084"_s, 2}, {u"o089"_s, 2}};
    // Three ticks give two proposals: the one in o080 has no match in the list. The second cause
    // goes to object030, as the first has already claimed object027 within the same list.
    QTest::newRow("causes into the free rows")
        << Values{} << causes << QList<Expected>{{u"object027"_s, u"103"_s, {}}, {u"object030"_s, u"203"_s, {}}};
    // 103 is found in object031 and not offered again; 203 skips the occupied object027 and takes
    // the gap before object031.
    QTest::newRow("a cause already there, a row in use")
        << Values{{u"object027"_s, u"999"_s}, {u"object031"_s, u"103"_s}} << causes
        << QList<Expected>{{u"object030"_s, u"203"_s, {}}};
    // Causes without a row are still reported, both naming object027 but not writable. Their
    // current value stays empty although object027 holds 001, because nothing there is to be
    // replaced.
    QTest::newRow("no free row") << kAllCauseRowsFilled << causes
                                 << QList<Expected>{{u"object027"_s, u"103"_s, {}, false},
                                                    {u"object027"_s, u"203"_s, {}, false}};
}

void TestImportProposals::proposals()
{
    QFETCH(Values, values);
    QFETCH(Ticks, ticks);
    QFETCH(QList<Expected>, expected);
    Document doc;
    fill(doc, values, ticks);
    QCOMPARE(expectedOf(doc, aids::proposalsFromProtocol(doc, m_hints, Today)), expected);
}

void TestImportProposals::rowsSayWhatGoesWhere()
{
    Document doc;
    // The year 1984 is there to bring out the ending that quotes the present value; the other
    // targets are empty.
    fill(doc, {{u"object527"_s, Woman}, {u"object002"_s, u"1984"_s}, {u"object622"_s, u"723103"_s}}, {{u"o084"_s, 2}});
    QStringList rows;
    for (const aids::Proposal& p : aids::proposalsFromProtocol(doc, m_hints, Today))
        rows << p.text;
    QCOMPARE(rows,
             (QStringList{u"01. Płeć: 2 – kobieta (z numeru PESEL 85061712341)"_s,
                          u"02. Rok urodzenia: 1985 (z numeru PESEL 85061712341) — w polu jest teraz: „1984”"_s,
                          u"05. Zawód wykonywany: 723103 (kod zawodu z protokołu)"_s,
                          u"27. Przyczyny wypadku, wiersz 1: 103 – Brak nadzoru (z arkusza „Przyczyny wypadku”)"_s}));
    // Filled on top of the values above, so the earlier sources still give proposals and the cause
    // comes last. The row number then gives way to the remark that no row is free.
    fill(doc, kAllCauseRowsFilled, {});
    QCOMPARE(aids::proposalsFromProtocol(doc, m_hints, Today).last().text,
             u"27. Przyczyny wypadku: 103 – Brak nadzoru — brak wolnego wiersza"_s);
}

// As typed and left: the code lookup writes the wording beside the code; a proposal that has no
// row is not written.
void TestImportProposals::writingRunsTheRulesOfLeavingTheField()
{
    Document doc;
    // The rules are bound to the same document that writeProposals() gets; with another one the
    // wordings would not show up here.
    aids::FieldRules rules(doc, m_hints);
    fill(doc, {{u"object527"_s, Woman}, {u"object622"_s, u"723103"_s}}, {{u"o084"_s, 2}, {u"o089"_s, 2}});
    aids::writeProposals(doc, rules, aids::proposalsFromProtocol(doc, m_hints, Today));
    QCOMPARE(doc.text(u"object001"), u"2"_s);
    QCOMPARE(doc.text(u"object101"), u"kobieta"_s);
    QCOMPARE(doc.text(u"object002"), u"1985"_s);
    QCOMPARE(doc.text(u"object005"), u"723103"_s);
    QCOMPARE(doc.text(u"object027"), u"103"_s);
    QCOMPARE(doc.text(u"object127"), u"Brak nadzoru"_s);
    QCOMPARE(doc.text(u"object030"), u"203"_s);
    QCOMPARE(doc.text(u"object130"), u"Zmęczeniem"_s);
    // No proposal names object031, so the dash does not come from the list of proposals.
    QCOMPARE(doc.text(u"object031"), u"-"_s);
    // Importing again straight after writing must offer nothing: the written values equal their
    // sources.
    QVERIFY(aids::proposalsFromProtocol(doc, m_hints, Today).isEmpty()); // all there now

    fill(doc, kAllCauseRowsFilled, {{u"o084"_s, 3}});
    aids::writeProposals(doc, rules, aids::proposalsFromProtocol(doc, m_hints, Today));
    // The cause 203 has no row now, and such a proposal names object027 as its target. Writing it
    // regardless of its writable flag would wipe out 001.
    QCOMPARE(doc.text(u"object027"), u"001"_s);
}

TEREVIN_TEST_MAIN(TestImportProposals)
#include "tst_importproposals.moc"
