/*
 * Scans a text once from the left: blanks, one optional sign, then digits.
 */
#include "text/integers.h"

#include <climits>

namespace terevin {

std::optional<LeadingInteger> leadingInteger(QStringView text, Blanks blanks)
{
    qsizetype pos = 0;
    const auto isBlank = [&](QChar c) {
        return blanks == Blanks::Whitespace ? c.isSpace() : blanks == Blanks::Spaces && c == u' ';
    };
    while (pos < text.size() && isBlank(text.at(pos)))
        ++pos;
    LeadingInteger result;
    bool negative = false;
    if (pos < text.size() && (text.at(pos) == u'-' || text.at(pos) == u'+')) {
        negative = text.at(pos) == u'-';
        result.plusSign = !negative;
        ++pos;
    }
    const qsizetype digits = pos;
    qint64 value = 0;
    while (pos < text.size() && text.at(pos) >= u'0' && text.at(pos) <= u'9') {
        // Clamped at every digit, so the next value * 10 + 9 still fits in qint64: 2147483648
        // becomes 2147483647 and further digits leave it there.
        value = qMin<qint64>(value * 10 + (text.at(pos).unicode() - u'0'), INT_MAX);
        ++pos;
    }
    // Also the way out for a sign alone and for "+ 5", as blanks are passed over only before the
    // sign.
    if (pos == digits)
        return std::nullopt;
    result.value = int(negative ? -value : value);
    result.wholeText = pos == text.size();
    return result;
}

} // namespace terevin
