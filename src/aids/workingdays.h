#pragma once

#include <QDate>
#include <QList>

namespace terevin::aids {

// The Polish calendar of days off work (the act of 18 January 1951 on days off work, art. 1),
// for the terms that the law counts in working days: a working day is Monday to Friday that is
// no day off. Besides Sundays the days off are 1 January, 6 January (from 2011), Easter Sunday
// and Monday, 1 and 3 May, Pentecost Sunday, Corpus Christi, 15 August, 1 and 11 November,
// 24 December (from 2025), 25 and 26 December.

// Easter Sunday of a year of the Gregorian calendar.
QDate easterSunday(int year);

// The days off of a year besides Sundays, in calendar order (some of them may fall on a Sunday).
QList<QDate> publicHolidays(int year);

bool isPublicHoliday(QDate date);
bool isWorkingDay(QDate date);

// The last day of a term of `days` working days counted from `from`: the day itself is not
// counted, as in every term counted in days, so the term ends on the days-th working day after it.
QDate addWorkingDays(QDate from, int days);

} // namespace terevin::aids
