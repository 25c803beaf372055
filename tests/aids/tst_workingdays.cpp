// The calendar of days off work and the terms counted in working days. The days off of each
// year are written out as a calendar prints them, not computed the way the program does.
#include "aids/workingdays.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin::aids;

namespace {

// Holds the calendar functions against dates written out by hand: the list of a year's holidays,
// the answers for single days, Easter Sunday, and a date moved on by working days. Each test gets
// its rows from the _data slot of the same name and shares no state with the others, so their
// order does not matter. Holidays are compared as dd.MM.yyyy strings, the other dates as QDate
// values made by day(), which gives an invalid date for a text that does not fit that pattern.
QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), u"dd.MM.yyyy"_s);
}

} // namespace

class TestWorkingDays : public QObject {
    Q_OBJECT
private slots:
    void holidaysOfAYear_data();
    void holidaysOfAYear();
    void easterOfOtherYears_data();
    void easterOfOtherYears();
    void workingDaysAddedUp_data();
    void workingDaysAddedUp();
};

// The days stand in calendar order, since the test compares whole lists. Holidays that fall on a
// weekend are listed too, such as 3 May 2026, a Sunday.
void TestWorkingDays::holidaysOfAYear_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QStringList>("days");
    // Easter 31.03.2024, 20.04.2025, 5.04.2026, 28.03.2027; Pentecost 49 and Corpus Christi 60
    // days after it. 24 December is a day off from 2025 on.
    QTest::newRow("2024") << 2024 << QStringList{u"01.01.2024"_s, u"06.01.2024"_s, u"31.03.2024"_s, u"01.04.2024"_s,
                                                 u"01.05.2024"_s, u"03.05.2024"_s, u"19.05.2024"_s, u"30.05.2024"_s,
                                                 u"15.08.2024"_s, u"01.11.2024"_s, u"11.11.2024"_s, u"25.12.2024"_s,
                                                 u"26.12.2024"_s};
    QTest::newRow("2025") << 2025 << QStringList{u"01.01.2025"_s, u"06.01.2025"_s, u"20.04.2025"_s, u"21.04.2025"_s,
                                                 u"01.05.2025"_s, u"03.05.2025"_s, u"08.06.2025"_s, u"19.06.2025"_s,
                                                 u"15.08.2025"_s, u"01.11.2025"_s, u"11.11.2025"_s, u"24.12.2025"_s,
                                                 u"25.12.2025"_s, u"26.12.2025"_s};
    QTest::newRow("2026") << 2026 << QStringList{u"01.01.2026"_s, u"06.01.2026"_s, u"05.04.2026"_s, u"06.04.2026"_s,
                                                 u"01.05.2026"_s, u"03.05.2026"_s, u"24.05.2026"_s, u"04.06.2026"_s,
                                                 u"15.08.2026"_s, u"01.11.2026"_s, u"11.11.2026"_s, u"24.12.2026"_s,
                                                 u"25.12.2026"_s, u"26.12.2026"_s};
    QTest::newRow("2027") << 2027 << QStringList{u"01.01.2027"_s, u"06.01.2027"_s, u"28.03.2027"_s, u"29.03.2027"_s,
                                                 u"01.05.2027"_s, u"03.05.2027"_s, u"16.05.2027"_s, u"27.05.2027"_s,
                                                 u"15.08.2027"_s, u"01.11.2027"_s, u"11.11.2027"_s, u"24.12.2027"_s,
                                                 u"25.12.2027"_s, u"26.12.2027"_s};
}

// The year's days off, and no others: every weekday of the year that is not among them is a
// working day.
void TestWorkingDays::holidaysOfAYear()
{
    QFETCH(int, year);
    QFETCH(QStringList, days);
    QStringList holidays;
    for (const QDate& d : publicHolidays(year))
        holidays << d.toString(u"dd.MM.yyyy"_s);
    // Comparing the lists whole also catches a wrong order or a day given twice.
    QCOMPARE(holidays, days);
    // Runs until the year changes, so the 366 days of 2024 need no special case.
    for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
        const bool holiday = days.contains(d.toString(u"dd.MM.yyyy"_s));
        QCOMPARE(isPublicHoliday(d), holiday);
        // dayOfWeek() counts from Monday as 1, so up to 5 means Monday to Friday. The expected
        // answer rests on the table, not on what isPublicHoliday returned.
        QCOMPARE(isWorkingDay(d), d.dayOfWeek() <= 5 && !holiday);
    }
}

void TestWorkingDays::easterOfOtherYears_data()
{
    QTest::addColumn<QDate>("easter");
    // This row and the next are the two ends of the range in which Easter can fall, 22 March to 25
    // April.
    QTest::newRow("earliest possible") << day("22.03.2285");
    QTest::newRow("latest possible") << day("25.04.2038");
    QTest::newRow("2000") << day("23.04.2000");
    QTest::newRow("2019") << day("21.04.2019");
    QTest::newRow("2030") << day("21.04.2030");
}

void TestWorkingDays::easterOfOtherYears()
{
    QFETCH(QDate, easter);
    // The year is taken from the expected date, so a row needs no column for it.
    QCOMPARE(easterSunday(easter.year()), easter);
}

void TestWorkingDays::workingDaysAddedUp_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("days");
    QTest::addColumn<QDate>("end");
    QTest::newRow("the day itself is not counted") << day("03.03.2027") << 1 << day("04.03.2027");
    // Zero days give back the starting day, here a Wednesday; the row says nothing of a start on a
    // day off.
    QTest::newRow("no days") << day("03.03.2027") << 0 << day("03.03.2027");
    QTest::newRow("over a weekend") << day("05.03.2027") << 1 << day("08.03.2027");
    // Friday the 26th is day 1, as Good Friday is a working day. The weekend and Easter Monday the
    // 29th are passed over, 30 March to 2 April are days 2 to 5, 5 to 9 April days 6 to 10, and 15
    // April is day 14.
    QTest::newRow("over Easter Monday") << day("25.03.2027") << 14 << day("15.04.2027");
    // The start may itself be a day off: Sunday and Easter Monday are passed over, and Tuesday is
    // day 1.
    QTest::newRow("from Easter Saturday") << day("04.04.2026") << 1 << day("07.04.2026");
    QTest::newRow("over Corpus Christi") << day("03.06.2026") << 1 << day("05.06.2026");
    // 22 and 23 December are days 1 and 2, 29 to 31 December days 3 to 5, 2 January day 6 and
    // Monday the 5th day 7. The 24th to the 28th and 1 January do not count.
    QTest::newRow("over Christmas Eve 2025 and New Year") << day("19.12.2025") << 7 << day("05.01.2026");
    QTest::newRow("and over 6 January") << day("19.12.2025") << 8 << day("07.01.2026");
    QTest::newRow("Christmas Eve 2024 was a working day") << day("23.12.2024") << 1 << day("24.12.2024");
    QTest::newRow("14 days over New Year") << day("19.12.2025") << 14 << day("15.01.2026");
}

void TestWorkingDays::workingDaysAddedUp()
{
    QFETCH(QDate, from);
    QFETCH(int, days);
    QFETCH(QDate, end);
    QCOMPARE(addWorkingDays(from, days), end);
}

// Runs with a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(TestWorkingDays)
#include "tst_workingdays.moc"
