#include "export/templatefiller.h"

#include "text/utf8.h"

#include <QBuffer>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

QByteArray mark(bool black)
{
    return black ? "black" : "white";
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Appends text to out with &, <, > and " escaped (and, in a memo, each line break written as
// CR LF), copying the runs between them at once. Each kind of byte is looked for with a fast
// search of its own, as they are rare in what people write.
// A memo of many lines goes out in blocks of this many lines: the older browser engine of the
// PDFs lays out and paints a block by walking all of its lines, for every page, so that a memo of
// 10^5 lines in one block takes minutes to print, and the same lines in blocks take seconds.
constexpr qsizetype MemoBlockLines = 1000;
constexpr QByteArrayView MemoBlockStart = "<span style=\"display: block\">";
constexpr QByteArrayView MemoBlockEnd = "</span>";

// Counts the line breaks of a memo as they are written, and starts a block after each thousandth.
struct MemoBlocks {
    qsizetype lineBreaks = 0;
    void lineBreak(QByteArray& out)
    {
        if (++lineBreaks % MemoBlockLines == 0)
            out.append(MemoBlockEnd).append(MemoBlockStart);
    }
};

void appendEscaped(QByteArray& out, QByteArrayView text, bool lineBreaks = false, MemoBlocks* blocks = nullptr)
{
    static constexpr char Bytes[] = {'&', '<', '>', '"', '\n'};
    static constexpr QByteArrayView Entities[] = {"&amp;", "&lt;", "&gt;", "&quot;", "\r\n"};
    const int kinds = lineBreaks ? 5 : 4;
    const auto find = [&](int kind, qsizetype from) {
        const qsizetype at = text.indexOf(Bytes[kind], from);
        return at < 0 ? text.size() : at;
    };
    qsizetype next[5];
    for (int kind = 0; kind < kinds; ++kind)
        next[kind] = find(kind, 0);
    qsizetype run = 0;
    for (;;) {
        int first = 0;
        for (int kind = 1; kind < kinds; ++kind) {
            if (next[kind] < next[first])
                first = kind;
        }
        const qsizetype at = next[first];
        if (at == text.size())
            break;
        out.append(text.sliced(run, at - run));
        out.append(Entities[first]);
        if (blocks && Bytes[first] == '\n')
            blocks->lineBreak(out);
        run = at + 1;
        next[first] = find(first, run);
    }
    out.append(text.sliced(run));
}

// The field's number in a placeholder: three digits.
int fieldNumber(QByteArrayView digits)
{
    if (digits.size() != 3 || !isDigit(digits[0]) || !isDigit(digits[1]) || !isDigit(digits[2]))
        return -1;
    return (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
}

constexpr qsizetype FlushSize = 64 * 1024;
// How much of a memo is encoded at a time, in UTF-16 units.
constexpr qsizetype MemoPiece = 16 * 1024;

} // namespace

// Collects the page in a buffer that goes to the device whenever it has grown large, so that
// the device sees few writes and the page is never held whole.
class TemplateFiller::Writer {
public:
    explicit Writer(QIODevice& device)
        : m_device(device)
    {
        m_buffer.reserve(2 * FlushSize);
    }
    QByteArray& buffer() { return m_buffer; }
    bool flushIfLarge() { return m_buffer.size() < FlushSize || flush(); }
    bool flush()
    {
        if (m_failed)
            return false;
        if (!m_buffer.isEmpty() && m_device.write(m_buffer) != m_buffer.size())
            m_failed = true;
        m_buffer.resize(0); // keeps its room
        return !m_failed;
    }
    bool failed() const { return m_failed; }
    QString reason() const { return m_device.errorString(); }

private:
    QIODevice& m_device;
    QByteArray m_buffer;
    bool m_failed = false;
};

QByteArray TemplateFiller::htmlEscaped(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

IoResult TemplateFiller::fill(QByteArrayView templateBytes, QIODevice& device) const
{
    Writer out(device);
    // A line ends at CR LF, LF or a lone CR. Like a reading loop that runs until the end of
    // the file, an empty template still gives one (empty) line.
    qsizetype start = 0;
    int lineNumber = 0;
    do {
        qsizetype end = start;
        while (end < templateBytes.size() && templateBytes[end] != '\n' && templateBytes[end] != '\r')
            ++end;
        ++lineNumber;
        QString reason;
        if (!fillLine(templateBytes.sliced(start, end - start), out, &reason))
            return IoResult::failure(reason, lineNumber);
        out.buffer().append("\r\n");
        if (!out.flushIfLarge())
            return IoResult::failure(out.reason());
        if (end < templateBytes.size() && templateBytes[end] == '\r' && end + 1 < templateBytes.size() &&
            templateBytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    } while (start < templateBytes.size());
    if (!out.flush())
        return IoResult::failure(out.reason());
    return IoResult::success();
}

IoResult TemplateFiller::fill(QByteArrayView templateBytes, QByteArray* output) const
{
    QBuffer buffer(output);
    buffer.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const IoResult result = fill(templateBytes, buffer);
    if (!result.ok())
        output->clear();
    return result;
}

bool TemplateFiller::fillLine(QByteArrayView line, Writer& out, QString* reason) const
{
    qsizetype pos = 0;
    qsizetype dollar;
    while ((dollar = line.indexOf('$', pos)) >= 0) {
        out.buffer().append(line.sliced(pos, dollar - pos));
        const QByteArrayView code = line.sliced(dollar + 1, qMin<qsizetype>(4, line.size() - dollar - 1));
        if (code.isEmpty()) {
            *reason = u"\"$\" at the end of a line"_s;
            return false;
        }
        if (!isDigit(code[0])) {
            out.buffer().append('$'); // not a placeholder: the "$" is printed as it stands
            pos = dollar + 1;
            continue;
        }
        if (!substitute(code, out)) {
            *reason = u"\"$%1\" names no field"_s.arg(QString::fromUtf8(code));
            return false;
        }
        pos = dollar + 1 + code.size(); // inserted text is never read as a placeholder
    }
    out.buffer().append(line.sliced(pos));
    return true;
}

bool TemplateFiller::substitute(QByteArrayView code, Writer& out) const
{
    if (const auto s = special(code)) {
        out.buffer().append(*s);
        return true;
    }
    const int number = fieldNumber(code.sliced(1));
    const int index = number < 0 ? -1 : m_document.catalog().objectIndex(number);
    if (index < 0)
        return false;
    const FieldInfo& f = m_document.info(index);
    const int selector = code[0] - '0';
    switch (f.kind()) {
    case FieldKind::Memo:
        if (selector == 0) {
            writeMemo(index, out);
            return true;
        }
        break;
    case FieldKind::DateEdit:
        appendEscaped(out.buffer(), m_document.text(index).toUtf8());
        return true;
    default:
        break;
    }
    QByteArray whole;
    switch (f.kind()) {
    case FieldKind::Memo:
        whole = m_document.lines(index).join(u"\r\n"_s).toUtf8();
        break;
    case FieldKind::CheckBox:
        whole = (f.items.isEmpty() ? f.label() : f.items.first()).toUtf8();
        break;
    case FieldKind::CheckGroup:
    case FieldKind::RadioGroup:
        whole = f.label().toUtf8();
        break;
    case FieldKind::Edit:
    case FieldKind::Combo:
    case FieldKind::DateEdit:
        whole = m_document.text(index).toUtf8();
        break;
    }
    if (selector == 0)
        appendEscaped(out.buffer(), whole);
    else if (whole.size() >= selector)
        appendEscaped(out.buffer(), QByteArrayView(whole).sliced(whole.size() - selector, 1));
    return true;
}

// A memo's lines, each ending the line before with CR LF (a final line break is no line), in
// pieces of bounded size. A memo held as UTF-8 goes out as it is; a text is encoded piece by
// piece, and a piece never ends inside a surrogate pair.
void TemplateFiller::writeMemo(int index, Writer& out) const
{
    MemoBlocks blocks;
    MemoBlocks* inBlocks = nullptr;
    const auto startBlocks = [&](qsizetype breaks) {
        if (breaks < MemoBlockLines)
            return;
        inBlocks = &blocks;
        out.buffer().append(MemoBlockStart);
    };
    if (QByteArray utf8 = m_document.heldUtf8(index); !utf8.isNull()) {
        QByteArrayView rest(utf8);
        if (rest.endsWith('\n'))
            rest.chop(1); // ends the last line, begins no other
        startBlocks(rest.count('\n'));
        while (!rest.isEmpty()) {
            const qsizetype size = qMin(FlushSize, rest.size());
            appendEscaped(out.buffer(), rest.first(size), true, inBlocks);
            rest = rest.sliced(size);
            if (!out.flushIfLarge())
                return; // the write failure is reported when the page ends
        }
    } else {
        const QString text = m_document.text(index);
        QStringView rest(text);
        if (rest.endsWith(u'\n'))
            rest.chop(1);
        startBlocks(rest.count(u'\n'));
        QByteArray piece;
        while (!rest.isEmpty()) {
            qsizetype size = qMin(MemoPiece, rest.size());
            if (size < rest.size() && rest.at(size - 1).isHighSurrogate())
                ++size;
            piece.resize(0); // keeps its room for the next piece
            appendUtf8(piece, rest.first(size));
            appendEscaped(out.buffer(), piece, true, inBlocks);
            rest = rest.sliced(size);
            if (!out.flushIfLarge())
                return;
        }
    }
    if (inBlocks)
        out.buffer().append(MemoBlockEnd);
}

QByteArray TemplateFiller::escapedText(int index) const
{
    return htmlEscaped(m_document.text(index).toUtf8());
}

std::optional<QByteArray> TemplateFiller::special(QByteArrayView code) const
{
    const char selector = code[0];
    const QByteArrayView number = code.sliced(1);
    const Document& d = m_document;
    const Catalog& c = d.catalog();
    const auto field = [&](QByteArrayView digits) { return c.objectIndex(fieldNumber(digits)); };

    if (code == "1044" || code == "2044")
        return mark(d.selectedIndex(field("044")) == (selector == '1' ? 0 : 1));
    if (code == "1045" || code == "2045")
        return mark(d.isChecked(field("045")) == (selector == '2'));
    if (code == "1001" || code == "2001" || code == "1011" || code == "2011" || code == "3011" || code == "1028" ||
        code == "2028" || code == "3028")
        return mark(d.text(field(number)) == QString(QLatin1Char(selector)));

    // The strikes of a choice between two wordings: the one not chosen is struck through.
    if (number == "234" || number == "470" || number == "471" || number == "513" || number == "615") {
        if (selector < '1' || selector > '4')
            return std::nullopt;
        const int chosen = d.chosenItem(field(number));
        const int struckWhen = selector <= '2' ? 2 : 1;
        if (chosen != struckWhen)
            return QByteArray();
        return QByteArray(selector == '1' || selector == '3' ? "<s>" : "</s>");
    }
    // Every kind of accident that is not checked is struck through.
    if (number == "480") {
        const int item = (selector - '0') / 2;
        if (d.isChecked(field("480"), item))
            return QByteArray();
        return QByteArray((selector - '0') % 2 == 0 ? "<s>" : "</s>");
    }

    if (code == "0224") {
        QByteArray address = escapedText(field("911")) + ' ' + escapedText(field("912")) + ", " +
                             escapedText(field("913")) + ' ' + escapedText(field("914"));
        if (!d.text(field("915")).isEmpty())
            address += '/' + escapedText(field("915"));
        return address;
    }
    if (code == "0815") {
        if (d.text(field("815")).isEmpty())
            return QByteArray("<span>" + QByteArray(68, '.') + "</span>");
        return QByteArray("<span id=\"dane2\" style=\"width:170pt\">" + escapedText(field("815")) + "</span>");
    }
    return std::nullopt;
}

} // namespace terevin
