// Soft checks of identifiers, dates and hours. The valid numbers follow the published
// algorithms (weights and check digits), with the well-known examples 44051401359,
// 123-456-32-18, 123456785 and 12345678512347 among them.
#include "aids/fieldchecks.h"

#include "document/document.h"
#include "support/documentvalues.h"
#include "support/testenvironment.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// Fixed, so that the verdicts about the future do not change with the day the tests run:
// 15.06.2024 is still today, 16.06.2024 is already in the future.
const QDate kToday(2024, 6, 15);

// The wordings used by more than one line below. The comparisons are exact, so a changed letter or
// dash in the checks has to be changed here too.
const QString kOnlyDigits = u"dozwolone są tylko cyfry"_s;
const QString kNoEncodedBirth = u"zakodowana data urodzenia nie istnieje"_s;
const QString kFutureEncodedBirth = u"zakodowana data urodzenia jest w przyszłości"_s;
const QString kFuture = u"data w przyszłości"_s;
const QString kNoSuchDate = u"taka data nie istnieje"_s;
const QString kHourOutOfRange = u"godzina poza zakresem 0–23"_s;
const QString kMalformedClockTime = u"nieprawidłowy zapis godziny (powinno być gg:mm)"_s;

// The caller passes the whole count phrase, because Polish changes both verb and noun with the
// number: "jest 1 cyfra", "są 4 cyfry", "jest 10 cyfr", "są 22 cyfry".
QString length(const QString& count, const QString& expected)
{
    return u"nieprawidłowa długość (%1, powinno być %2)"_s.arg(count, expected);
}

// The message names the digit worked out from the others, not the one typed, so each line using it
// also pins the arithmetic.
QString checkDigit(int digit)
{
    return u"cyfra kontrolna nie zgadza się (powinna być %1)"_s.arg(digit);
}

} // namespace

// The first five pairs of slots test one check each on a bare text; the last pair tests the
// comparisons between fields, which need a whole document.
class TestFieldChecks : public QObject {
    Q_OBJECT
private slots:
    void pesel_data();
    void pesel();
    void nip_data();
    void nip();
    void regon_data();
    void regon();
    void date_data();
    void date();
    void hours_data();
    void hours();
    void document_data();
    void document();
};

// An empty list means that the check has nothing to say. Where two findings are listed their order
// counts too, as the lists are compared item by item.
void TestFieldChecks::pesel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // Born 2 June of each century block: the month carries +80, +0, +20, +40, +60.
    QTest::newRow("1800s") << u"85860201330"_s << QStringList();
    QTest::newRow("1900s") << u"85060201336"_s << QStringList();
    // With the weights 1, 3, 7, 9, 1, 3, 7, 9, 1, 3 the first ten digits give 101; the last digit
    // of that is 1, and 10 − 1 = 9 is the check digit.
    QTest::newRow("1900s, published example") << u"44051401359"_s << QStringList();
    // Month 22 is 2 + 20, so the year is 2004 and 29 February exists. Read as a plain month, 22
    // would be rejected.
    QTest::newRow("2000s, 29 February of a leap year") << u"04222903628"_s << QStringList();
    // Month 26 puts the birth in 2085. The check digit is right in this and the next two lines, so
    // the future date is the one thing to report.
    QTest::newRow("2000s, after today") << u"85260201332"_s << QStringList{kFutureEncodedBirth};
    QTest::newRow("2100s, after today") << u"85460201338"_s << QStringList{kFutureEncodedBirth};
    QTest::newRow("2200s, after today") << u"85660201334"_s << QStringList{kFutureEncodedBirth};
    QTest::newRow("blanks around") << u" 44051401359 "_s << QStringList();

    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("only blanks") << u"   "_s << QStringList();
    // The same ten digits as the published example, which call for a 9.
    QTest::newRow("wrong check digit") << u"44051401358"_s << QStringList{checkDigit(9)};
    QTest::newRow("30 February") << u"85023001236"_s << QStringList{kNoEncodedBirth};
    QTest::newRow("29 February of 2005") << u"05222900004"_s << QStringList{kNoEncodedBirth};
    // From here to "day 00" the check digits are right, so the finding comes from the date alone.
    QTest::newRow("month 13") << u"85130100000"_s << QStringList{kNoEncodedBirth};
    QTest::newRow("month 00") << u"85000100004"_s << QStringList{kNoEncodedBirth};
    QTest::newRow("day 00") << u"85060001332"_s << QStringList{kNoEncodedBirth};
    // The check digit does not hide the date: both are reported, the digit first. The sum of the
    // first ten is 64, hence the 6.
    QTest::newRow("date and check digit both wrong") << u"85023001230"_s << QStringList{checkDigit(6), kNoEncodedBirth};
    QTest::newRow("10 digits") << u"4405140135"_s << QStringList{length(u"jest 10 cyfr"_s, u"11"_s)};
    QTest::newRow("12 digits") << u"440514013599"_s << QStringList{length(u"jest 12 cyfr"_s, u"11"_s)};
    // A number still being typed gets the length finding alone; neither the check digit nor the
    // date is judged before there are 11 digits.
    QTest::newRow("4 digits, partly typed") << u"4405"_s << QStringList{length(u"są 4 cyfry"_s, u"11"_s)};
    QTest::newRow("1 digit") << u"4"_s << QStringList{length(u"jest 1 cyfra"_s, u"11"_s)};
    // A capital O in place of the zero: the length is 11, and the finding is about the characters.
    QTest::newRow("a letter") << u"4405140135O"_s << QStringList{kOnlyDigits};
    QTest::newRow("a blank inside") << u"440514 01359"_s << QStringList{kOnlyDigits};
    // An Arabic-Indic nine, the right value for this place. QChar::isDigit() accepts such a
    // character, so a check resting on it would let the number through.
    QTest::newRow("a digit of another script") << u"4405140135\u0669"_s << QStringList{kOnlyDigits};
}

void TestFieldChecks::pesel()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(aids::checkPesel(text, kToday), expected);
}

// Hyphens are dropped wherever they stand, and what remains is checked. Other separators, blanks
// among them, are refused.
void TestFieldChecks::nip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("published example") << u"123-456-32-18"_s << QStringList();
    QTest::newRow("without hyphens") << u"1234563218"_s << QStringList();
    QTest::newRow("hyphens anywhere") << u"123-45-63-218"_s << QStringList();
    QTest::newRow("another valid") << u"526-025-09-95"_s << QStringList();

    QTest::newRow("empty") << QString() << QStringList();
    // With the weights 6, 5, 7, 2, 3, 4, 5, 6, 7 the sum is 118, and 118 mod 11 = 8.
    QTest::newRow("wrong check digit") << u"123-456-32-19"_s << QStringList{checkDigit(8)};
    // The sum is 6 + 6 + 42 = 54, and 54 mod 11 = 10, which no single digit can express. The
    // number cannot exist whatever its last digit, so no digit is suggested.
    QTest::newRow("remainder 10: no such number")
        << u"1000000160"_s << QStringList{u"taki numer nie istnieje (cyfra kontrolna wychodzi 10)"_s};
    // The count leaves out the hyphens: twelve characters, nine digits.
    QTest::newRow("9 digits") << u"123-456-32-1"_s << QStringList{length(u"jest 9 cyfr"_s, u"10"_s)};
    QTest::newRow("22 digits") << u"1234563218123456321812"_s << QStringList{length(u"są 22 cyfry"_s, u"10"_s)};
    QTest::newRow("country prefix") << u"PL1234563218"_s << QStringList{u"dozwolone są tylko cyfry i łączniki"_s};
    QTest::newRow("blanks between") << u"123 456 32 18"_s << QStringList{u"dozwolone są tylko cyfry i łączniki"_s};
}

void TestFieldChecks::nip()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(aids::checkNip(text), expected);
}

// A number of 14 digits holds one of 9 at its start, so it has two check digits, at positions 9
// and 14, and its messages must say which one is meant.
void TestFieldChecks::regon_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    const auto at = [](int position, int digit) {
        return u"cyfra kontrolna na %1. pozycji nie zgadza się (powinna być %2)"_s.arg(position).arg(digit);
    };
    QTest::newRow("9, published example") << u"123456785"_s << QStringList();
    // 8 + 35 = 43, and 43 mod 11 = 10, which counts as 0 here. This is where REGON parts from NIP,
    // for which a remainder of 10 rules the number out.
    QTest::newRow("9, remainder 10 gives 0") << u"100000050"_s << QStringList();
    QTest::newRow("14, published example") << u"12345678512347"_s << QStringList();
    QTest::newRow("14, remainder 10 gives 0") << u"12345678500010"_s << QStringList();

    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("9, wrong check digit") << u"123456786"_s << QStringList{checkDigit(5)};
    // The ninth digit should be 5. The last digit, 2, fits the digits as typed, 6 included (266
    // mod 11 = 2), so position 14 is not reported.
    QTest::newRow("14, ninth digit wrong") << u"12345678612342"_s << QStringList{at(9, 5)};
    QTest::newRow("14, last digit wrong") << u"12345678512348"_s << QStringList{at(14, 7)};
    // The last digit is worked out from the ninth as typed, not as corrected: with 6 it should be
    // 2, although 7 would be right once the ninth is 5.
    QTest::newRow("14, both wrong") << u"12345678612347"_s << QStringList{at(9, 5), at(14, 2)};
    QTest::newRow("10 digits") << u"1234567851"_s << QStringList{length(u"jest 10 cyfr"_s, u"9 albo 14"_s)};
    QTest::newRow("3 digits") << u"123"_s << QStringList{length(u"są 3 cyfry"_s, u"9 albo 14"_s)};
    QTest::newRow("a hyphen") << u"12345678-5"_s << QStringList{kOnlyDigits};
}

void TestFieldChecks::regon()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(aids::checkRegon(text), expected);
}

// Three kinds of bad date are told apart: the pattern with blanks left in it, a text of another
// shape, and a full date the calendar does not have.
void TestFieldChecks::date_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    const QString incomplete = u"niepełna data (powinno być dd.mm.rrrr)"_s;
    const QString malformed = u"nieprawidłowy zapis daty (powinno być dd.mm.rrrr)"_s;
    QTest::newRow("today") << u"15.06.2024"_s << QStringList();
    QTest::newRow("29 February of a leap year") << u"29.02.2024"_s << QStringList();
    // An untouched date field holds the pattern with its dots, not an empty text, and must pass as
    // empty.
    QTest::newRow("blank pattern") << Document::BlankDate << QStringList();
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("tomorrow") << u"16.06.2024"_s << QStringList{kFuture};
    QTest::newRow("30 February") << u"30.02.2023"_s << QStringList{kNoSuchDate};
    QTest::newRow("29 February of 2023") << u"29.02.2023"_s << QStringList{kNoSuchDate};
    QTest::newRow("day 00") << u"00.01.2020"_s << QStringList{kNoSuchDate};
    QTest::newRow("month 13") << u"01.13.2020"_s << QStringList{kNoSuchDate};
    // The dots are in place and blanks stand for what is still to be typed, so the date is
    // incomplete and not malformed.
    QTest::newRow("year partly typed") << u"12.05.20  "_s << QStringList{incomplete};
    QTest::newRow("only the day") << u"12.  .    "_s << QStringList{incomplete};
    // An input pattern would not yield this text, but a file can. A day of one digit is not
    // padded; it is reported.
    QTest::newRow("from a file, short day") << u"1.05.2020"_s << QStringList{malformed};
    QTest::newRow("from a file, ISO") << u"2020-05-12"_s << QStringList{malformed};
}

void TestFieldChecks::date()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(aids::checkDate(text, kToday), expected);
}

// Two checks share the table. The same text can pass one and fail the other: "14:35" is a clock
// time but no whole hour.
void TestFieldChecks::hours_data()
{
    QTest::addColumn<bool>("clockTime"); // the protocol's gg:mm, else Z-KW 17
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    const QString minutes = u"minuty poza zakresem 0–59"_s;
    const QString wholeHour = u"nieprawidłowy zapis godziny (powinna być pełna godzina 0–23)"_s;
    QTest::newRow("gg:mm") << true << u"14:35"_s << QStringList();
    QTest::newRow("midnight") << true << u"00:00"_s << QStringList();
    QTest::newRow("last minute") << true << u"23:59"_s << QStringList();
    QTest::newRow("empty clock time") << true << QString() << QStringList();
    // Midnight is written 00:00; the end of the day as 24:00 is not accepted.
    QTest::newRow("24:00") << true << u"24:00"_s << QStringList{kHourOutOfRange};
    QTest::newRow("12:60") << true << u"12:60"_s << QStringList{minutes};
    // Hour and minutes are judged separately, so both are reported, the hour first.
    QTest::newRow("25:61") << true << u"25:61"_s << QStringList{kHourOutOfRange, minutes};
    QTest::newRow("no minutes") << true << u"14"_s << QStringList{kMalformedClockTime};
    QTest::newRow("a full stop") << true << u"14.35"_s << QStringList{kMalformedClockTime};
    // Two digits are required on both sides of the colon, unlike the whole hour below, where "0"
    // and "07" both pass.
    QTest::newRow("one hour digit") << true << u"7:05"_s << QStringList{kMalformedClockTime};
    QTest::newRow("one minute digit") << true << u"14:5"_s << QStringList{kMalformedClockTime};
    QTest::newRow("seconds") << true << u"14:35:00"_s << QStringList{kMalformedClockTime};
    QTest::newRow("letters") << true << u"ab:cd"_s << QStringList{kMalformedClockTime};

    QTest::newRow("0") << false << u"0"_s << QStringList();
    QTest::newRow("23") << false << u"23"_s << QStringList();
    QTest::newRow("leading zero") << false << u"07"_s << QStringList();
    QTest::newRow("empty hour") << false << QString() << QStringList();
    QTest::newRow("24") << false << u"24"_s << QStringList{kHourOutOfRange};
    QTest::newRow("123") << false << u"123"_s << QStringList{kHourOutOfRange};
    // Twenty digits do not fit a 64-bit integer, so a conversion to a number fails. The text is
    // still made of digits only, and the answer must be the range, not the form.
    QTest::newRow("too many digits for a number") << false << u"99999999999999999999"_s << QStringList{kHourOutOfRange};
    QTest::newRow("hour and minutes") << false << u"14:35"_s << QStringList{wholeHour};
    // The minus sign is no digit, so this is a matter of form and not of range.
    QTest::newRow("negative") << false << u"-1"_s << QStringList{wholeHour};
}

void TestFieldChecks::hours()
{
    QFETCH(bool, clockTime);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(clockTime ? aids::checkClockTime(text) : aids::checkWholeHour(text), expected);
}

// Values written into a document ("name=value"), and every finding of the three forms as
// "name: text", in on-screen order.
void TestFieldChecks::document_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("expected");
    // A man born 2 June 1985, and a woman born the same day.
    const QString man = u"85060201336"_s;
    // The tenth digit tells the sex: odd for a man (3 in the number above), even for a woman (4
    // here).
    const QString woman = u"85060201244"_s;
    // PESEL and date of birth on the card (object222, object223) and in the protocol (object527,
    // object520), the accident's date in the protocol and the Z-KW (object426, object016), and the
    // sex and year of birth of fields 01 and 02.
    const QStringList agreeing{u"object222="_s + man,     u"object223=02.06.1985"_s, u"object527="_s + man,
                               u"object520=02.06.1985"_s, u"object426=01.03.2024"_s, u"object016=01.03.2024"_s,
                               u"object001=1"_s,          u"object002=1985"_s};

    QTest::newRow("empty document") << QStringList() << kToday << QStringList();
    QTest::newRow("everything agrees") << agreeing << kToday << QStringList();
    QTest::newRow("sex: a woman, field 01 says man") << QStringList{u"object222="_s + woman, u"object001=1"_s} << kToday
                                                     << QStringList{u"object222: płeć nie zgadza się z polem 01"_s};
    // The added object001 comes after the one in the list and has to win, so the values must be
    // written in their order. One wrong field 01 is reported at both PESEL numbers.
    QTest::newRow("sex, on both forms") << (agreeing + QStringList{u"object001=2"_s}) << kToday
                                        << QStringList{u"object222: płeć nie zgadza się z polem 01"_s,
                                                       u"object527: płeć nie zgadza się z polem 01"_s};
    // Neither value can be held against the PESEL, so nothing is said about the sex.
    QTest::newRow("field 01 neither 1 nor 2")
        << QStringList{u"object222="_s + man, u"object001=3"_s} << kToday << QStringList();
    QTest::newRow("year of birth, field 02") << QStringList{u"object527="_s + man, u"object002=1986"_s} << kToday
                                             << QStringList{u"object527: rok urodzenia nie zgadza się z polem 02"_s};
    // The finding belongs to the date, not to the PESEL it is compared with.
    QTest::newRow("date of birth against the PESEL")
        << QStringList{u"object222="_s + man, u"object223=03.06.1985"_s} << kToday
        << QStringList{u"object223: data urodzenia nie zgadza się z numerem PESEL"_s};
    // The century decides the date: the 1800s and 2000s blocks of the same digits agree with
    // their own century only.
    QTest::newRow("1800s block") << QStringList{u"object222=85860201330"_s, u"object223=02.06.1885"_s,
                                                u"object527=85860201330"_s, u"object520=02.06.1985"_s}
                                 << kToday
                                 << QStringList{u"object520: data urodzenia nie zgadza się z numerem PESEL"_s};
    // Today is moved to 2300, so that a birth in 2085 is past and the agreement of the two fields
    // can be seen on its own.
    QTest::newRow("2000s block, later today")
        << QStringList{u"object222=85260201332"_s, u"object223=02.06.2085"_s} << QDate(2300, 1, 1) << QStringList();
    // Both the date and the sex contradict this number, yet the check digit is the one finding:
    // digits that may be mistyped prove nothing about other fields.
    QTest::newRow("a faulty PESEL is not compared")
        << QStringList{u"object222=85060201337"_s, u"object223=03.06.1985"_s, u"object001=2"_s} << kToday
        << QStringList{u"object222: cyfra kontrolna nie zgadza się (powinna być 6)"_s};
    QTest::newRow("the protocol's birth after its accident")
        << QStringList{u"object520=02.06.1985"_s, u"object426=01.06.1985"_s} << kToday
        << QStringList{u"object520: data urodzenia po dniu wypadku"_s};
    // The rule is "after", not "on or after": equal dates pass.
    QTest::newRow("born on the day of the accident")
        << QStringList{u"object520=02.06.1985"_s, u"object426=02.06.1985"_s} << kToday << QStringList();
    // The protocol's accident date is empty here, and the card's date of birth is held against
    // object016.
    QTest::newRow("the card's birth after the Z-KW's accident")
        << QStringList{u"object223=10.03.2024"_s, u"object016=01.03.2024"_s} << kToday
        << QStringList{u"object223: data urodzenia po dniu wypadku"_s};
    // Born on 05.03, with the accident on 10.03 in the protocol and 01.03 in the Z-KW. Measured by
    // the protocol's own date the birth is in order; measured by object016 it would be reported.
    // The disagreement of the two accident dates is put at the Z-KW's field.
    QTest::newRow("the protocol's own accident date before the Z-KW's")
        << QStringList{u"object520=05.03.2024"_s, u"object426=10.03.2024"_s, u"object016=01.03.2024"_s} << kToday
        << QStringList{u"object016: data wypadku inna niż w protokole (10.03.2024)"_s};
    // Two findings for one field: what is wrong with the date itself comes before the comparison
    // with another field.
    QTest::newRow("a future birth date, also after the accident")
        << QStringList{u"object223=01.07.2024"_s, u"object016=01.03.2024"_s} << kToday
        << QStringList{u"object223: data w przyszłości"_s, u"object223: data urodzenia po dniu wypadku"_s};
    // The values are given in the reverse of the expected order, so the order of writing cannot
    // produce it. Nor can the numbers in the names: object313 comes before object205.
    QTest::newRow("the three forms in on-screen order")
        << QStringList{u"object017=24"_s,        u"object043=123456786"_s,  u"object528=1234563219"_s,
                       u"object427=7"_s,         u"object426=31.04.2024"_s, u"object205=4405"_s,
                       u"object313=123456786"_s, u"object213=1234563219"_s}
        << kToday
        << QStringList{u"object213: cyfra kontrolna nie zgadza się (powinna być 8)"_s,
                       u"object313: cyfra kontrolna nie zgadza się (powinna być 5)"_s,
                       u"object205: nieprawidłowa długość (są 4 cyfry, powinno być 11)"_s,
                       u"object426: taka data nie istnieje"_s,
                       u"object427: nieprawidłowy zapis godziny (powinno być gg:mm)"_s,
                       u"object528: cyfra kontrolna nie zgadza się (powinna być 8)"_s,
                       u"object043: cyfra kontrolna nie zgadza się (powinna być 5)"_s,
                       u"object017: godzina poza zakresem 0–23"_s};
}

// Checks the findings twice, once as a whole list and once field by field, so that aids::findings
// and aids::findingsOf cannot drift apart.
void TestFieldChecks::document()
{
    QFETCH(QStringList, values);
    QFETCH(QDate, today);
    QFETCH(QStringList, expected);
    Document doc;
    test::setValues(doc, values);
    QStringList found;
    for (const aids::Finding& finding : aids::findings(doc, today))
        found << doc.info(finding.field).name + u": "_s + finding.text;
    QCOMPARE(found, expected);

    // One field's findings are the same as its part of the whole list; other fields have none.
    for (int field = 0; field < doc.fieldCount(); ++field) {
        // Built from the expected lines, keeping their order, so a field with two findings must
        // give them in the same order on its own.
        QStringList own;
        for (const QString& line : expected) {
            // The colon and blank belong to the prefix, so a name that begins another name does
            // not pick up its lines; the 2 below cuts them off again.
            if (line.startsWith(doc.info(field).name + u": "_s))
                own << line.mid(doc.info(field).name.size() + 2);
        }
        // Runs for every field of the document, so a field absent from the expected lines must
        // return an empty list.
        QCOMPARE(aids::findingsOf(doc, field, today), own);
    }
}

TEREVIN_TEST_MAIN(TestFieldChecks)
#include "tst_fieldchecks.moc"
