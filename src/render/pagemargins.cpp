/*
 * Reads page margins and orientation from a page's print style, and margins from a comma-separated
 * text, by regular expressions rather than a CSS parser. pageRuleOf cuts the rule's declarations
 * out of the HTML, and the two readers of the rule search only that text. Both ways of giving
 * margins end in the same shorthand reader, which yields a full set in millimetres or nothing.
 */
#include "pagemargins.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace terevin::render {

namespace {

// One CSS length in millimetres; the units a print style uses.
std::optional<qreal> millimetres(const QString& length)
{
    // No sign is allowed, so a negative length is refused; ".5cm" passes and gives 5, while "5.mm"
    // does not.
    static const QRegularExpression pattern(u"^([0-9]*\\.?[0-9]+)(mm|cm|in|pt|pc|px|q)?$"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(length);
    if (!match.hasMatch())
        return std::nullopt;
    const qreal value = match.captured(1).toDouble();
    const QString unit = match.captured(2).toLower();
    if (unit.isEmpty())
        return value == 0 ? std::optional<qreal>(0) : std::nullopt; // only 0 goes without a unit
    if (unit == u"mm")
        return value;
    if (unit == u"cm")
        return value * 10;
    if (unit == u"q")
        return value / 4;
    if (unit == u"in")
        return value * 25.4;
    if (unit == u"pt")
        return value * 25.4 / 72;
    if (unit == u"pc")
        return value * 25.4 / 6;
    return value * 25.4 / 96; // px
}

// The CSS shorthand: one to four values, top, right, bottom, left, the missing ones mirrored.
std::optional<QMarginsF> shorthand(const QStringList& values)
{
    if (values.isEmpty() || values.size() > 4)
        return std::nullopt;
    QList<qreal> mm;
    for (const QString& value : values) {
        const std::optional<qreal> length = millimetres(value);
        if (!length)
            return std::nullopt;
        mm << *length;
    }
    const qreal top = mm.at(0);
    const qreal right = mm.value(1, top);
    const qreal bottom = mm.value(2, top);
    // Left falls back on right, so right is settled first: "10mm 20mm" gives top 10, right 20,
    // bottom 10, left 20.
    const qreal left = mm.value(3, right);
    return QMarginsF(left, top, right, bottom);
}

} // namespace

namespace {

const QRegularExpression& pageRule()
{
    static const QRegularExpression rule(u"@page\\s*\\{([^}]*)\\}"_s);
    return rule;
}

} // namespace

QString pageRuleOf(const QByteArray& html)
{
    return pageRule().match(QString::fromUtf8(html)).captured(1);
}

bool pageRuleLandscape(const QString& pageRule)
{
    // A blank, a semicolon or the start must precede the name, which keeps "font-size" from
    // matching.
    static const QRegularExpression size(u"(?:^|[;\\s])size\\s*:\\s*([^;!]+)"_s);
    const QRegularExpressionMatch declaration = size.match(pageRule);
    return declaration.hasMatch() && declaration.captured(1).simplified().split(u' ').contains(u"landscape"_s);
}

std::optional<QMarginsF> pageRuleMargins(const QString& pageRule)
{
    // The value stops at "!", so "10mm 15mm !important" leaves two lengths; "margin-top" does not
    // match, as the colon must follow the name.
    static const QRegularExpression margin(u"(?:^|[;\\s])margin\\s*:\\s*([^;!]+)"_s);
    const QRegularExpressionMatch declaration = margin.match(pageRule);
    if (!declaration.hasMatch())
        return std::nullopt;
    return shorthand(declaration.captured(1).simplified().split(u' '));
}

bool parseMargins(const QString& text, QMarginsF* margins)
{
    QStringList values;
    // The unit is added blindly: "1cm" becomes "1cmmm" and an empty place becomes "mm", and both
    // are refused later.
    for (const QString& value : text.split(u','))
        values << value.trimmed() + u"mm"_s;
    // Checked here because shorthand would also accept one to three values.
    if (values.size() != 4)
        return false;
    const std::optional<QMarginsF> parsed = shorthand(values);
    if (parsed)
        *margins = *parsed;
    return parsed.has_value();
}

} // namespace terevin::render
