/*
 * Turns names into number and prefix and back; the sweep builds its names with fieldName, so
 * parseFieldName accepts each of them.
 */
#include "document/fieldid.h"

using namespace Qt::StringLiterals;

namespace terevin {

std::optional<FieldId> parseFieldName(QStringView name)
{
    const QString lower = name.toString().toLower();
    FieldId id;
    QStringView digits;
    // Tested before the bare "o", which "object044" also starts with and which would leave
    // "bject044" as digits.
    if (lower.startsWith(u"object")) {
        digits = QStringView(lower).mid(6);
    } else if (lower.startsWith(u'o')) {
        id.isObject = false;
        digits = QStringView(lower).mid(1);
    } else {
        return std::nullopt;
    }
    if (digits.size() != 3)
        return std::nullopt;
    // toInt alone would accept a sign, as in "+12".
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    id.number = digits.toInt();
    // Refuses "object000" and "o100", which have three digits but lie outside the ranges.
    if (id.number < 1 || id.number > (id.isObject ? 999 : 99))
        return std::nullopt;
    return id;
}

QString fieldName(bool isObject, int number)
{
    return (isObject ? u"object"_s : u"o"_s) + QString::number(number).rightJustified(3, u'0');
}

void forEachSweepName(const std::function<void(const QString&)>& visit)
{
    for (int n = 1; n <= 999; ++n)
        visit(fieldName(true, n));
    for (int n = 1; n <= 99; ++n)
        visit(fieldName(false, n));
}

} // namespace terevin
