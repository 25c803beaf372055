#include "aids/workingdays.h"

#include <algorithm>

namespace terevin::aids {

QDate easterSunday(int year)
{
    // The anonymous Gregorian algorithm (Meeus, Jones, Butcher).
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

QList<QDate> publicHolidays(int year)
{
    const QDate easter = easterSunday(year);
    QList<QDate> days{
        QDate(year, 1, 1),   // Nowy Rok
        easter,              // pierwszy dzień Wielkiej Nocy
        easter.addDays(1),   // drugi dzień Wielkiej Nocy
        QDate(year, 5, 1),   // Święto Państwowe
        QDate(year, 5, 3),   // Święto Narodowe Trzeciego Maja
        easter.addDays(49),  // pierwszy dzień Zielonych Świątek
        easter.addDays(60),  // Boże Ciało
        QDate(year, 8, 15),  // Wniebowzięcie Najświętszej Maryi Panny
        QDate(year, 11, 1),  // Wszystkich Świętych
        QDate(year, 11, 11), // Narodowe Święto Niepodległości
        QDate(year, 12, 25), // pierwszy dzień Bożego Narodzenia
        QDate(year, 12, 26), // drugi dzień Bożego Narodzenia
    };
    if (year >= 2011)
        days << QDate(year, 1, 6); // Święto Trzech Króli
    if (year >= 2025)
        days << QDate(year, 12, 24); // Wigilia Bożego Narodzenia
    std::sort(days.begin(), days.end());
    return days;
}

bool isPublicHoliday(QDate date)
{
    return date.isValid() && publicHolidays(date.year()).contains(date);
}

bool isWorkingDay(QDate date)
{
    return date.isValid() && date.dayOfWeek() <= 5 && !isPublicHoliday(date);
}

QDate addWorkingDays(QDate from, int days)
{
    if (!from.isValid())
        return {};
    QDate day = from;
    for (int counted = 0; counted < days;) {
        day = day.addDays(1);
        if (isWorkingDay(day))
            ++counted;
    }
    return day;
}

} // namespace terevin::aids
