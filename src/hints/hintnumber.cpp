/*
 * Reads up to three digits at a fixed place in a name and maps some numbers to a shared hint, so
 * "object031" gives 27.
 */
#include "hints/hintnumber.h"

namespace terevin {

int hintNumberOf(QStringView controlName)
{
    const QStringView digits = controlName.mid(6, 3);
    if (digits.isEmpty())
        return 0;
    int number = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
        number = number * 10 + (c.unicode() - u'0');
    }
    if (number >= 30 && number <= 35)
        return 27;
    if (number == 44 || number == 470)
        return 471;
    return number;
}

} // namespace terevin
