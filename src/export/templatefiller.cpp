#include "export/templatefiller.h"

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// The template's lines: a line ends at CR LF, LF or a lone CR. Like a reading loop that runs
// until the end of the file, an empty template still gives one (empty) line.
QList<QByteArray> splitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\n' && c != '\r')
            continue;
        lines << bytes.mid(start, i - start);
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size() || lines.isEmpty())
        lines << bytes.mid(start);
    return lines;
}

QByteArray mark(bool black)
{
    return black ? "black" : "white";
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

QByteArray TemplateFiller::htmlEscaped(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

TemplateFiller::Result TemplateFiller::fill(const QByteArray& templateBytes)
{
    Result result;
    LINIA = splitLines(templateBytes);
    for (qsizetype n = 0; n < LINIA.size(); ++n) {
        if (!resolveLine(LINIA[n], &result.reason)) {
            result.line = static_cast<int>(n + 1);
            return result;
        }
    }
    qsizetype size = 0;
    for (const QByteArray& line : LINIA)
        size += line.size() + 2;
    result.output.reserve(size);
    for (const QByteArray& line : LINIA) {
        result.output += line;
        result.output += "\r\n";
    }
    result.ok = true;
    return result;
}

bool TemplateFiller::resolveLine(QByteArray& line, QString* reason) const
{
    qsizetype pos = 0;
    while ((pos = line.indexOf('$', pos)) >= 0) {
        const QByteArray code = line.mid(pos + 1, 4);
        if (code.isEmpty()) {
            *reason = u"\"$\" at the end of a line"_s;
            return false;
        }
        if (!isDigit(code.at(0))) {
            ++pos; // not a placeholder: the "$" is printed as it stands
            continue;
        }
        QByteArray text;
        if (!substitute(code, &text)) {
            *reason = u"\"$%1\" names no field"_s.arg(QString::fromUtf8(code));
            return false;
        }
        line.replace(pos, 1 + code.size(), text);
        pos += text.size(); // inserted text is never read as a placeholder
    }
    return true;
}

bool TemplateFiller::substitute(const QByteArray& code, QByteArray* text) const
{
    if (const auto s = special(code)) {
        *text = *s;
        return true;
    }
    const int index = m_document.indexOf(QString(u"object"_s + QString::fromLatin1(code.mid(1))));
    if (index < 0 || !m_document.info(index).isObject)
        return false;
    const int selector = code.at(0) - '0';
    const QByteArray whole = fieldText(index);
    if (selector == 0 || m_document.info(index).kind() == FieldKind::DateEdit) {
        *text = htmlEscaped(whole);
    } else {
        text->clear();
        if (whole.size() >= selector)
            *text = htmlEscaped(whole.mid(whole.size() - selector, 1));
    }
    return true;
}

QByteArray TemplateFiller::fieldText(int index) const
{
    const FieldInfo& f = m_document.info(index);
    switch (f.kind()) {
    case FieldKind::Memo:
        return m_document.lines(index).join(u"\r\n"_s).toUtf8();
    case FieldKind::CheckBox:
        return (f.items.isEmpty() ? f.label() : f.items.first()).toUtf8();
    case FieldKind::CheckGroup:
    case FieldKind::RadioGroup:
        return f.label().toUtf8();
    case FieldKind::Edit:
    case FieldKind::Combo:
    case FieldKind::DateEdit:
        break;
    }
    return m_document.text(index).toUtf8();
}

QByteArray TemplateFiller::escapedText(QStringView name) const
{
    return htmlEscaped(m_document.text(name).toUtf8());
}

std::optional<QByteArray> TemplateFiller::special(const QByteArray& code) const
{
    const char selector = code.at(0);
    const QByteArray number = code.mid(1);
    const Document& d = m_document;

    if (code == "1044" || code == "2044")
        return mark(d.selectedIndex(u"object044") == (selector == '1' ? 0 : 1));
    if (code == "1045" || code == "2045")
        return mark(d.isChecked(u"object045") == (selector == '2'));
    if (code == "1001" || code == "2001" || code == "1011" || code == "2011" || code == "3011" || code == "1028" ||
        code == "2028" || code == "3028") {
        const QString name = u"object"_s + QString::fromLatin1(number);
        return mark(d.text(name) == QString(QLatin1Char(selector)));
    }

    // The strikes of a choice between two wordings: the one not chosen is struck through.
    if (number == "234" || number == "470" || number == "471" || number == "513" || number == "615") {
        if (selector < '1' || selector > '4')
            return std::nullopt;
        const int chosen = d.chosenItem(QString(u"object"_s + QString::fromLatin1(number)));
        const int struckWhen = selector <= '2' ? 2 : 1;
        if (chosen != struckWhen)
            return QByteArray();
        return QByteArray(selector == '1' || selector == '3' ? "<s>" : "</s>");
    }
    // Every kind of accident that is not checked is struck through.
    if (number == "480") {
        const int item = (selector - '0') / 2;
        if (d.isChecked(u"object480", item))
            return QByteArray();
        return QByteArray((selector - '0') % 2 == 0 ? "<s>" : "</s>");
    }

    if (code == "0224") {
        QByteArray address = escapedText(u"object911") + ' ' + escapedText(u"object912") + ", " +
                             escapedText(u"object913") + ' ' + escapedText(u"object914");
        if (!d.text(u"object915").isEmpty())
            address += '/' + escapedText(u"object915");
        return address;
    }
    if (code == "0815") {
        if (d.text(u"object815").isEmpty())
            return QByteArray("<span>" + QByteArray(68, '.') + "</span>");
        return QByteArray("<span id=\"dane2\" style=\"width:170pt\">" + escapedText(u"object815") + "</span>");
    }
    return std::nullopt;
}

} // namespace terevin
