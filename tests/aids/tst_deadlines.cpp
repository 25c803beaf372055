// The terms of the procedure as the "Terminy" list words them, from the dates of a document and
// today's date: to come, missed, kept, and the field to fill when a date they need is empty.
#include "aids/deadlines.h"

#include "document/document.h"
#include "support/documentvalues.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;
using aids::Deadline;

namespace {

// The deadlines of a document as text, in the order aids::deadlines gives them. The same today
// goes into both calls, because the state of a term and the days counted in its row must come from
// one date.
QStringList rowsOf(const Document& document, QDate today)
{
    QStringList rows;
    for (const Deadline& deadline : aids::deadlines(document, today))
        rows << aids::deadlineRow(deadline, today);
    return rows;
}

// What opens each row, colon and blank included, so that a test adds just the outcome. They stand
// in the order the rows have when the accident is documented by a protocol.
const QString kProtocol = u"Sporządzenie protokołu powypadkowego: "_s;
const QString kApproval = u"Zatwierdzenie protokołu: "_s;
const QString kFirstPart = u"Statystyczna karta wypadku, część I: "_s;
const QString kSecondPart = u"Statystyczna karta wypadku, część II: "_s;
const QString kKeeping = u"Przechowywanie protokołu z dokumentacją powypadkową: "_s;
// Shared by three rows: both parts of the Z-KW and the keeping count from object514, so while it
// is empty all three ask for the same field.
const QString kFillApproval = u"wypełnij pole „data zatwierdzenia protokołu”"_s;

} // namespace

// QTest runs the private slots in order of declaration and feeds rows() from rows_data(), found by
// its _data suffix. The other two tests build their own documents.
class TestDeadlines : public QObject {
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void emptyDatesNameTheirFields();
    void eachRowNamesItsProvision();
};

// object431 plus 14 days gives the protocol's term (01.03.2027 to 15.03.2027), object511 plus 5
// days the approval's (15.03.2027 to 20.03.2027), and object514 starts the three later ones. A
// line may list fewer rows than the document yields.
void TestDeadlines::rows_data()
{
    QTest::addColumn<QStringList>("values"); // "name=value"
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("first"); // the first row compared
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("protocol to come") << QStringList{u"object431=01.03.2027"_s} << QDate(2027, 3, 5) << 0
                                      << QStringList{kProtocol + u"do 15.03.2027 (za 10 dni)"_s,
                                                     kApproval + u"wypełnij pole „data sporządzenia protokołu”"_s,
                                                     kFirstPart + kFillApproval, kSecondPart + kFillApproval,
                                                     kKeeping + kFillApproval};
    // The last day is not missed yet: the row says "dziś" on 15.03.2027 and "minął" from the day
    // after.
    QTest::newRow("protocol due today") << QStringList{u"object431=01.03.2027"_s} << QDate(2027, 3, 15) << 0
                                        << QStringList{kProtocol + u"do 15.03.2027 (dziś)"_s};
    // One day left takes the singular "dzień".
    QTest::newRow("protocol due tomorrow") << QStringList{u"object431=01.03.2027"_s} << QDate(2027, 3, 14) << 0
                                           << QStringList{kProtocol + u"do 15.03.2027 (za 1 dzień)"_s};
    QTest::newRow("protocol missed") << QStringList{u"object431=01.03.2027"_s} << QDate(2027, 3, 16) << 0
                                     << QStringList{kProtocol + u"minął 15.03.2027"_s};
    // A protocol dated on the term itself is kept, though today is a day past it.
    QTest::newRow("protocol kept on its last day, approval to come")
        << QStringList{u"object431=01.03.2027"_s, u"object511=15.03.2027"_s} << QDate(2027, 3, 16) << 0
        << QStringList{kProtocol + u"dotrzymany (sporządzono 15.03.2027, termin do 15.03.2027)"_s,
                       kApproval + u"do 20.03.2027 (za 4 dni)"_s};
    // One day over. The real date in brackets tells a late protocol from one not drawn up, which
    // shows the term alone.
    QTest::newRow("protocol drawn up late")
        << QStringList{u"object431=01.03.2027"_s, u"object511=16.03.2027"_s} << QDate(2027, 3, 16) << 0
        << QStringList{kProtocol + u"minął 15.03.2027 (sporządzono 16.03.2027)"_s};
    // 14 working days: Easter Monday 29.03.2027 is none; six months; ten years.
    QTest::newRow("approved: the Z-KW and keeping")
        << QStringList{u"object431=01.03.2027"_s, u"object511=15.03.2027"_s, u"object514=25.03.2027"_s}
        << QDate(2027, 3, 26) << 0
        << QStringList{kProtocol + u"dotrzymany (sporządzono 15.03.2027, termin do 15.03.2027)"_s,
                       kApproval + u"minął 20.03.2027 (zatwierdzono 25.03.2027)"_s,
                       kFirstPart + u"do 15.04.2027 (za 20 dni)"_s, kSecondPart + u"do 25.09.2027 (za 183 dni)"_s,
                       kKeeping + u"do 25.03.2037 (za 3652 dni)"_s};
    // 31.08.2025 is a Sunday, so the count starts on Monday 01.09 and its fourteenth working day
    // is 18.09.2025. Six months on there is no 31 February, and part II falls on the month's last
    // day. The 2 skips the protocol and approval rows.
    QTest::newRow("Z-KW part I late, part II at a month's end")
        << QStringList{u"object514=31.08.2025"_s, u"object063=16.01.2026"_s} << QDate(2026, 1, 20) << 2
        << QStringList{kFirstPart + u"minął 18.09.2025 (wypełniono 16.01.2026)"_s,
                       kSecondPart + u"do 28.02.2026 (za 39 dni)"_s};
    // From Friday 19.12.2025 the working days are 22, 23, 29, 30 and 31 December (five), 2, 5, 7,
    // 8 and 9 January (ten) and 12 to 15 January (fourteen). Christmas Eve and Epiphany have to be
    // days off: with 24 December counted, the term would be 14.01.2026.
    QTest::newRow("Z-KW part I over Christmas and New Year")
        << QStringList{u"object514=19.12.2025"_s, u"object063=15.01.2026"_s, u"object073=19.06.2026"_s}
        << QDate(2026, 7, 1) << 2
        << QStringList{kFirstPart + u"dotrzymany (wypełniono 15.01.2026, termin do 15.01.2026)"_s,
                       kSecondPart + u"dotrzymany (wypełniono 19.06.2026, termin do 19.06.2026)"_s};
    QTest::newRow("keeping over") << QStringList{u"object514=10.01.2015"_s} << QDate(2026, 1, 20) << 4
                                  << QStringList{kKeeping + u"minął 10.01.2025"_s};
    // A card and no protocol: the card's term, and the Z-KW from the day the card was drawn up.
    QTest::newRow("card") << QStringList{u"object231=01.03.2027"_s, u"object242=10.03.2027"_s} << QDate(2027, 3, 11)
                          << 0
                          << QStringList{u"Sporządzenie karty wypadku: dotrzymany (sporządzono 10.03.2027, termin do "
                                         u"15.03.2027)"_s,
                                         kFirstPart + u"do 31.03.2027 (za 20 dni)"_s,
                                         kSecondPart + u"do 10.09.2027 (za 183 dni)"_s};
    // Both Z-KW parts wait for object242 here, while the card's own term still comes from
    // object231. In the line before, 10.03.2027 gives 31.03.2027, again with Easter Monday left
    // out of the fourteen days.
    QTest::newRow("card without its date drawn up")
        << QStringList{u"object231=01.03.2027"_s} << QDate(2027, 3, 20) << 0
        << QStringList{u"Sporządzenie karty wypadku: minął 15.03.2027"_s,
                       kFirstPart + u"wypełnij pole „data sporządzenia karty wypadku”"_s,
                       kSecondPart + u"wypełnij pole „data sporządzenia karty wypadku”"_s};
}

// The rows as the list shows them, from the row `first` on.
void TestDeadlines::rows()
{
    QFETCH(QStringList, values);
    QFETCH(QDate, today);
    QFETCH(int, first);
    QFETCH(QStringList, rows);
    Document document;
    test::setValues(document, values);
    // mid() returns fewer rows when the list is too short, so a missing row fails the comparison;
    // rows beyond those listed are not looked at.
    QCOMPARE(rowsOf(document, today).mid(first, rows.size()), rows);
}

// An empty document: every term says which date to fill, and where it is.
void TestDeadlines::emptyDatesNameTheirFields()
{
    Document document;
    const QList<Deadline> terms = aids::deadlines(document, QDate(2027, 1, 1));
    QList<int> missing;
    for (const Deadline& deadline : terms) {
        QCOMPARE(deadline.state, Deadline::State::Unknown);
        QVERIFY(!deadline.due.isValid());
        missing << deadline.missingField;
    }
    // The outer parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    QCOMPARE(missing,
             (QList<int>{document.indexOf(u"object431"), document.indexOf(u"object511"), document.indexOf(u"object514"),
                         document.indexOf(u"object514"), document.indexOf(u"object514")}));
    QCOMPARE(aids::deadlineRow(terms.first(), QDate(2027, 1, 1)),
             kProtocol + u"wypełnij pole „data zgłoszenia wypadku”"_s);
}

void TestDeadlines::eachRowNamesItsProvision()
{
    Document document;
    document.setText(document.indexOf(u"object231"), u"01.03.2027"_s);
    QStringList bases;
    // Five terms of an empty document come first, then the three of a document with a card. The
    // second call passes a null today, as the provision does not depend on the date.
    for (const Deadline& deadline : aids::deadlines(Document(), QDate(2027, 1, 1)) + aids::deadlines(document, {}))
        bases << deadline.basis;
    const QStringList provisions{
        u"§ 9 ust. 1 rozporządzenia Rady Ministrów z dnia 1 lipca 2009 r."_s,
        u"§ 13 ust. 1 rozporządzenia Rady Ministrów z dnia 1 lipca 2009 r."_s,
        u"§ 5 ust. 1 rozporządzenia Ministra Rodziny i Polityki Społecznej z dnia 9 grudnia "
        u"2022 r. (Dz. U. z 2022 r. poz. 2750)"_s,
        u"§ 5 rozporządzenia Ministra Rodziny i Polityki Społecznej z dnia 9 grudnia 2022 r."_s,
        u"Art. 234 § 3¹ Kodeksu pracy"_s,
        u"§ 4 ust. 1 rozporządzenia Ministra Rodziny i Polityki Społecznej z dnia 23 stycznia "
        u"2022 r."_s};
    // Checked before the loop, because at() must not be given an index past the end.
    QCOMPARE(bases.size(), 8);
    // A basis may go on after the provision, so its beginning is compared.
    for (int i = 0; i < 5; ++i)
        QVERIFY2(bases.at(i).startsWith(provisions.at(i)), qPrintable(bases.at(i)));
    QVERIFY2(bases.at(5).startsWith(provisions.at(5)), qPrintable(bases.at(5)));
}

// No window is needed, so the application object is a QCoreApplication. The moc file is included
// below because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestDeadlines)
#include "tst_deadlines.moc"
