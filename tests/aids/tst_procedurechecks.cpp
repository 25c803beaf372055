// Soft checks of the procedure: its terms, the justification of "nie jest", the order of its
// dates, the Z-KW's date of the accident and a repealed insurance point. Each row fills a few
// fields of an empty document and reads the findings of one of them.
#include "aids/fieldchecks.h"
#include "aids/procedurechecks.h"

#include "document/document.h"
#include "support/documentvalues.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// Fills a document with dates and texts and compares the findings of the checks, word for word,
// with the expected ones. The table names one field to read in each row: for a missed term with a
// place for reasons, or a missing justification, that is the empty text field; for dates out of
// order it is the later step. A separate test fills a whole procedure correctly and asks for the
// findings of all fields at once. The fixed day lies after every date used here, so the outcome
// does not hang on when the tests run.
const QDate kToday(2027, 12, 31);

// The days are those between the two dates, not those over the term: 16 March after a report on 1
// March gives 15.
QString lateProtocol(int days)
{
    return u"protokół sporządzono %1 dni po zgłoszeniu (termin 14 dni): podaj przeszkody lub trudności"_s.arg(days);
}

// Both places are filled in one arg() call, so a percent sign in the caption could not be taken
// for a place for the date.
QString earlierThan(const QString& caption, const QString& date)
{
    return u"data wcześniejsza niż %1 (%2)"_s.arg(caption, date);
}

} // namespace

class TestProcedureChecks : public QObject {
    Q_OBJECT
private slots:
    // QTest pairs this with findingsOfAField() by its name and runs that test once for each row.
    void findingsOfAField_data();
    void findingsOfAField();
    void aProcedureInOrderHasNoFinding();
};

void TestProcedureChecks::findingsOfAField_data()
{
    QTest::addColumn<QStringList>("values"); // "name=value"
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("expected");

    // Drawing up: 14 days from the report; later, item 12 gives the reasons.
    const QString report = u"object431=01.03.2027"_s;
    // 15 - 1 = 14: the day of the report is not counted and the 14th day is still in time.
    QTest::newRow("protocol on the 14th day")
        << QStringList{report, u"object511=15.03.2027"_s} << u"object512"_s << QStringList();
    // The finding belongs to object512, where the reasons go, not to the date in object511.
    QTest::newRow("protocol on the 15th day without item 12")
        << QStringList{report, u"object511=16.03.2027"_s} << u"object512"_s << QStringList{lateProtocol(15)};
    // Blanks and line breaks count as no reasons; 30 - 1 = 29 days.
    QTest::newRow("item 12 of blanks and a line break only")
        << QStringList{report, u"object511=30.03.2027"_s, u"object512= \n "_s} << u"object512"_s
        << QStringList{lateProtocol(29)};
    QTest::newRow("late, with its reasons")
        << QStringList{report, u"object511=30.03.2027"_s, u"object512=choroba"_s} << u"object512"_s << QStringList();
    // 11 days to the end of December and 5 in January make 16, so the count must work on whole
    // dates, not on day numbers.
    QTest::newRow("late over a year's end") << QStringList{u"object431=20.12.2026"_s, u"object511=05.01.2027"_s}
                                            << u"object512"_s << QStringList{lateProtocol(16)};
    QTest::newRow("no report date, no term")
        << QStringList{u"object511=30.03.2027"_s} << u"object512"_s << QStringList();
    // A date still being typed counts as missing; "20" must not be read as a year.
    QTest::newRow("a date typed in part")
        << QStringList{u"object431=01.03.20  "_s, u"object511=30.03.2027"_s} << u"object512"_s << QStringList();

    // Approval: 5 days from drawing up.
    QTest::newRow("approved on the 5th day")
        << QStringList{u"object511=10.03.2027"_s, u"object514=15.03.2027"_s} << u"object514"_s << QStringList();
    // This term has no field for reasons in these rows, so the finding sits on the approval date
    // itself.
    QTest::newRow("approved on the 6th day")
        << QStringList{u"object511=10.03.2027"_s, u"object514=16.03.2027"_s} << u"object514"_s
        << QStringList{u"zatwierdzono 6 dni po sporządzeniu (termin 5 dni)"_s};

    // The card: 14 days from the report; item IV.3 for the reasons.
    QTest::newRow("card late without IV.3")
        << QStringList{u"object231=01.03.2027"_s, u"object242=21.03.2027"_s} << u"object243"_s
        << QStringList{
               u"kartę wypadku sporządzono 20 dni po zgłoszeniu (termin 14 dni): podaj przeszkody lub trudności"_s};
    // The same 20 days as in the row above; text in object243 is enough to clear the finding.
    QTest::newRow("card late with IV.3") << QStringList{u"object231=01.03.2027"_s, u"object242=21.03.2027"_s,
                                                        u"object243=pobyt w szpitalu"_s}
                                         << u"object243"_s << QStringList();

    // "Nie jest" needs a justification.
    const QStringList justify{u"uzasadnij i wskaż dowody"_s};
    // The protocol answers in capitals and the card in small letters; both forms must lead to the
    // same finding on their own justification field.
    QTest::newRow("protocol NIE JEST, empty") << QStringList{u"object470=NIE JEST"_s} << u"object472"_s << justify;
    QTest::newRow("protocol NIE JEST, justified")
        << QStringList{u"object470=NIE JEST"_s, u"object472=brak przyczyny zewnętrznej"_s} << u"object472"_s
        << QStringList();
    // The empty justification is no fault by itself, only together with the negative answer.
    QTest::newRow("protocol JEST") << QStringList{u"object470=JEST"_s} << u"object472"_s << QStringList();
    QTest::newRow("card nie jest, empty") << QStringList{u"object234=nie jest"_s} << u"object330"_s << justify;
    QTest::newRow("card jest") << QStringList{u"object234=jest"_s} << u"object330"_s << QStringList();

    // The order of the dates: a date before the latest of those that come earlier.
    QTest::newRow("report before the accident")
        << QStringList{u"object426=10.03.2027"_s, u"object431=09.03.2027"_s} << u"object431"_s
        << QStringList{earlierThan(u"data wypadku"_s, u"10.03.2027"_s)};
    // Only a strictly earlier date is out of order, as several steps may fall on one day.
    QTest::newRow("the same day is in order")
        << QStringList{u"object426=10.03.2027"_s, u"object431=10.03.2027"_s} << u"object431"_s << QStringList();
    // 5 March is after the accident on 1 March but before 12 March. The date to beat is the latest
    // of the earlier steps, and the finding names that one alone.
    QTest::newRow("drawn up before the team's last day and the accident")
        << QStringList{u"object426=01.03.2027"_s, u"object425=12.03.2027"_s, u"object511=05.03.2027"_s}
        << u"object511"_s << QStringList{earlierThan(u"ostatni dzień ustaleń zespołu"_s, u"12.03.2027"_s)};
    // Drawing up, acquainting and approval are empty, so the comparison reaches back to the report
    // instead of stopping at the nearest step.
    QTest::newRow("empty dates between are skipped")
        << QStringList{u"object431=10.03.2027"_s, u"object715=09.03.2027"_s} << u"object715"_s
        << QStringList{earlierThan(u"data zgłoszenia wypadku"_s, u"10.03.2027"_s)};
    // With object511 empty the five days can't be counted, which leaves the order as the only
    // finding.
    QTest::newRow("approved before acquainting")
        << QStringList{u"object713=20.03.2027"_s, u"object514=19.03.2027"_s} << u"object514"_s
        << QStringList{earlierThan(u"data zapoznania z protokołem"_s, u"20.03.2027"_s)};
    QTest::newRow("team before the report")
        << QStringList{u"object431=10.03.2027"_s, u"object424=08.03.2027"_s} << u"object424"_s
        << QStringList{earlierThan(u"data zgłoszenia wypadku"_s, u"10.03.2027"_s)};
    // A pair out of order is reported once, on the later step; the accident's own field stays
    // without a remark.
    QTest::newRow("the earlier date has no finding")
        << QStringList{u"object426=10.03.2027"_s, u"object431=09.03.2027"_s} << u"object426"_s << QStringList();
    QTest::newRow("card received before drawn up")
        << QStringList{u"object242=10.03.2027"_s, u"object244=01.03.2027"_s} << u"object244"_s
        << QStringList{earlierThan(u"data sporządzenia karty wypadku"_s, u"10.03.2027"_s)};
    // Here the finding is on the card's date, object242, while a late card is reported on
    // object243.
    QTest::newRow("card drawn up before the report")
        << QStringList{u"object231=10.03.2027"_s, u"object242=01.03.2027"_s} << u"object242"_s
        << QStringList{earlierThan(u"data zgłoszenia wypadku"_s, u"10.03.2027"_s)};
    // 27 - 20 = 7 days, and 27 March is before 28 March. The lists are compared in order, so the
    // term has to come before the sequence of dates.
    QTest::newRow("approved late and before acquainting: both")
        << QStringList{u"object511=20.03.2027"_s, u"object713=28.03.2027"_s, u"object514=27.03.2027"_s}
        << u"object514"_s
        << QStringList{u"zatwierdzono 7 dni po sporządzeniu (termin 5 dni)"_s,
                       earlierThan(u"data zapoznania z protokołem"_s, u"28.03.2027"_s)};

    // The Z-KW's date of the accident against the protocol's.
    QTest::newRow("Z-KW date differs") << QStringList{u"object426=10.03.2027"_s, u"object016=11.03.2027"_s}
                                       << u"object016"_s
                                       << QStringList{u"data wypadku inna niż w protokole (10.03.2027)"_s};
    QTest::newRow("Z-KW date agrees") << QStringList{u"object426=10.03.2027"_s, u"object016=10.03.2027"_s}
                                      << u"object016"_s << QStringList();
    // Without a date in the protocol there is nothing to differ from, so an empty field is not
    // taken as a disagreement.
    QTest::newRow("no protocol date") << QStringList{u"object016=11.03.2027"_s} << u"object016"_s << QStringList();
    // 31 February also differs from the protocol's date, but a date that does not exist is not
    // compared any further.
    QTest::newRow("an impossible date has only its own finding")
        << QStringList{u"object426=10.03.2027"_s, u"object016=31.02.2027"_s} << u"object016"_s
        << QStringList{u"taka data nie istnieje"_s};

    // The repealed points of art. 3 ust. 3.
    const QStringList repealed{u"punkt uchylony — sprawdź tytuł ubezpieczenia"_s};
    QTest::newRow("point 3a") << QStringList{u"object225=3a"_s} << u"object225"_s << repealed;
    QTest::newRow("point 14") << QStringList{u"object225=14"_s} << u"object225"_s << repealed;
    // The text ends in "3a" yet is a point of its own, so the match must be on the whole entry.
    QTest::newRow("point 13a") << QStringList{u"object225=13a"_s} << u"object225"_s << QStringList();
    // The leading blank belongs to the value. Point 1 must not be caught as the beginning of 14.
    QTest::newRow("point 1") << QStringList{u"object225= 1"_s} << u"object225"_s << QStringList();
}

void TestProcedureChecks::findingsOfAField()
{
    QFETCH(QStringList, values);
    QFETCH(QString, field);
    QFETCH(QStringList, expected);
    Document document;
    test::setValues(document, values);
    const int index = document.indexOf(field);
    // Without this, a field with findings could be absent from the list of checked fields and the
    // comparison below would still pass.
    QVERIFY(aids::checkedFields(document).contains(index)); // the window marks it
    QCOMPARE(aids::findingsOf(document, index, kToday), expected);
    // Read back after the checks have run; blanks count too, so a check that trimmed or
    // reformatted a field would fail here.
    for (const QString& row : values) { // a finding never changes a value
        const auto [name, value] = test::nameAndValue(row);
        QCOMPARE(document.text(document.indexOf(name)), value);
    }
}

// Every date of both forms filled in the procedure's order, in its terms: nothing to say.
void TestProcedureChecks::aProcedureInOrderHasNoFinding()
{
    // The values sit close to the limits: the card is drawn up on the 14th day (16 - 2), the
    // protocol after 10 days and approved after 3. Report and the team's first date share a day,
    // and NIE JEST has its justification.
    Document document;
    const QList<std::pair<const char16_t*, QString>> values{
        {u"object426", u"01.03.2027"_s},   {u"object431", u"02.03.2027"_s}, {u"object424", u"02.03.2027"_s},
        {u"object425", u"10.03.2027"_s},   {u"object511", u"12.03.2027"_s}, {u"object713", u"13.03.2027"_s},
        {u"object514", u"15.03.2027"_s},   {u"object715", u"16.03.2027"_s}, {u"object470", u"NIE JEST"_s},
        {u"object472", u"uzasadnienie"_s}, {u"object016", u"01.03.2027"_s}, {u"object231", u"02.03.2027"_s},
        {u"object242", u"16.03.2027"_s},   {u"object244", u"17.03.2027"_s}, {u"object225", u"13a"_s},
    };
    for (const auto& [name, value] : values)
        document.setText(document.indexOf(name), value);
    // Asks for the findings of the document as a whole, so a stray one fails the test whichever
    // field it is on.
    QCOMPARE(aids::findings(document, kToday), QList<aids::Finding>());
}

// Runs without a GUI application, so the checks have to work on the document alone, with no
// widgets.
QTEST_GUILESS_MAIN(TestProcedureChecks)
#include "tst_procedurechecks.moc"
