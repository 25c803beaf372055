/*
 * Splits a line at the first " - " after its code, so "1 - a - b" gives code "1" and wording "a -
 * b".
 */
#include "hints/codeline.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace terevin {

std::optional<CodeLine> parseCodeLine(const QString& line)
{
    static const QRegularExpression codeLine(u"^(-| ?[0-9]+(?:\\.[0-9]+)*[a-z]?) - (.*\\S.*)$"_s);
    const QRegularExpressionMatch match = codeLine.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return CodeLine{match.captured(1), match.captured(2)};
}

} // namespace terevin
