#include "document/documentfile.h"

#include "text/atomicfile.h"
#include "text/boundedfile.h"
#include "text/integers.h"
#include "text/linereader.h"
#include "text/utf8.h"

#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace terevin::DocumentFile {

namespace {

const QString FileTooLarge = u"plik większy niż 256 MiB"_s;

// The records go to the device in one pass through a buffer of this size.
constexpr qsizetype BufferBytes = 1024 * 1024;

// Writes records line by line, each line ending in CR LF, and stops at what the reader would
// refuse: a line over MaxLineBytes or a file over MaxFileBytes. Whatever was written by then is
// the caller's to drop (a save writes into a temporary file, which then goes).
class RecordWriter {
public:
    explicit RecordWriter(QIODevice& device)
        : m_device(device)
    {
        m_buffer.reserve(BufferBytes + 1024);
    }

    // The field whose record follows, named in a refusal.
    void beginRecord(const QString& name) { m_field = name; }
    bool line(QStringView text)
    {
        const qsizetype start = m_buffer.size();
        appendUtf8(m_buffer, text);
        return endLine(m_buffer.size() - start);
    }
    bool line(QByteArrayView utf8)
    {
        m_buffer.append(utf8);
        return endLine(utf8.size());
    }
    bool memo(const FieldValue& value);
    IoResult finish() { return m_failure.isEmpty() && flush() ? IoResult::success() : IoResult::failure(m_failure); }
    IoResult failure() const { return IoResult::failure(m_failure); }

private:
    bool endLine(qsizetype bytes)
    {
        if (bytes > MaxLineBytes)
            return refuse(u"pole %1 ma wiersz dłuższy niż 16 MiB"_s.arg(m_field));
        m_buffer.append("\r\n");
        return m_buffer.size() < BufferBytes || flush();
    }
    bool flush()
    {
        m_written += m_buffer.size();
        if (m_written > MaxFileBytes)
            return refuse(FileTooLarge);
        if (m_device.write(m_buffer) != m_buffer.size())
            return refuse(m_device.errorString());
        m_buffer.resize(0); // the room stays for the next lines
        return true;
    }
    bool refuse(const QString& reason)
    {
        m_failure = reason;
        return false;
    }
    bool utf8Memo(QByteArrayView text);
    bool textMemo(const QList<QString>& parts);

    QIODevice& m_device;
    QByteArray m_buffer;
    qint64 m_written = 0;
    QString m_field;
    QString m_failure;
};

// A memo's count and its hard lines: a line break at the very end begins no line. The UTF-8 of a
// memo that nobody changed is written as it is, only its line breaks become CR LF.
bool RecordWriter::memo(const FieldValue& value)
{
    if (!value.utf8.isNull())
        return utf8Memo(value.utf8);
    if (value.held == FieldValue::Held::Pieces)
        return textMemo(value.pieces.pieces());
    return textMemo({value.text});
}

bool RecordWriter::utf8Memo(QByteArrayView text)
{
    if (text.isEmpty())
        return line(u"0");
    if (text.endsWith('\n'))
        text.chop(1);
    if (!line(QString::number(std::count(text.begin(), text.end(), '\n') + 1)))
        return false;
    for (qsizetype start = 0;;) {
        const qsizetype end = text.indexOf('\n', start);
        if (!line(text.sliced(start, (end < 0 ? text.size() : end) - start)))
            return false;
        if (end < 0)
            return true;
        start = end + 1;
    }
}

// The text in parts that follow each other (the pieces of an editor's text); a line that runs
// across parts is put together first, so that a letter cut between two parts stays whole.
bool RecordWriter::textMemo(const QList<QString>& parts)
{
    qsizetype size = 0;
    qsizetype breaks = 0;
    bool carriageReturn = false;
    for (const QString& part : parts) {
        size += part.size();
        breaks += part.count(u'\n');
        carriageReturn = carriageReturn || part.contains(u'\r');
    }
    if (carriageReturn) { // not from an editor, which has none: taken as the reader would take it
        QString whole;
        for (const QString& part : parts)
            whole += part;
        whole.replace(u"\r\n"_s, u"\n"_s);
        whole.replace(u'\r', u'\n');
        return textMemo({whole});
    }
    if (size == 0)
        return line(u"0");
    const bool finalBreak = parts.constLast().endsWith(u'\n');
    if (!line(QString::number(breaks + (finalBreak ? 0 : 1))))
        return false;
    qsizetype left = size - (finalBreak ? 1 : 0);
    QString carried; // the start of a line that a part before this one began
    for (const QString& part : parts) {
        const QStringView text = QStringView(part).first(qMin(left, part.size()));
        left -= text.size();
        qsizetype start = 0;
        for (qsizetype end; (end = text.indexOf(u'\n', start)) >= 0; start = end + 1) {
            const QStringView rest = text.sliced(start, end - start);
            if (!line(carried.isEmpty() ? rest : QStringView(carried += rest)))
                return false;
            carried.clear();
        }
        carried += text.sliced(start);
    }
    return line(carried);
}

QStringView flag(bool checked)
{
    return checked ? u"t" : u"n";
}

// A radio-group line: an optional minus sign and decimal digits, nothing else.
std::optional<int> parseIndex(const QString& line)
{
    const auto number = leadingInteger(line, Blanks::None);
    if (!number || !number->wholeText || number->plusSign)
        return std::nullopt;
    return number->value;
}

// A memo's count line: blanks before the number are skipped and anything after it ignored.
// A count too large for an int reads as the largest; the reader stops at the end anyway.
std::optional<int> parseCount(const QString& line)
{
    const auto number = leadingInteger(line, Blanks::Spaces);
    return number ? std::optional<int>(number->value) : std::nullopt;
}

const QString BadChoice = u"nieprawidłowy numer wybranej pozycji"_s;
const QString BadMemoCount = u"nieprawidłowa liczba wierszy"_s;
const QString LineTooLong = u"wiersz dłuższy niż 16 MiB"_s;

// The value lines of one record into its field; a failure when a line is not a value of its kind.
IoResult readRecord(LineReader& in, int index, Document& document)
{
    switch (document.info(index).kind()) {
    case FieldKind::Edit:
    case FieldKind::Combo:
    case FieldKind::DateEdit:
        document.setText(index, in.next());
        break;
    case FieldKind::RadioGroup: {
        const QString line = in.next();
        const std::optional<int> selected = line.isEmpty() ? -1 : parseIndex(line);
        if (!selected || !document.setSelectedIndex(index, *selected))
            return IoResult::failure(BadChoice, in.lineNumber());
        break;
    }
    case FieldKind::CheckGroup:
        for (int item = 0; item < document.itemCount(index); ++item)
            document.setChecked(index, item, in.next() != u"n");
        break;
    case FieldKind::CheckBox:
        document.setChecked(index, in.next() != u"n");
        break;
    case FieldKind::Memo: {
        const std::optional<int> count = in.atEnd() ? 0 : parseCount(in.next());
        if (!count) {
            document.setText(index, QString());
            return IoResult::failure(BadMemoCount, in.lineNumber());
        }
        // The lines' bytes go straight into one array, kept as they are until someone reads
        // the memo as text. They are no more than what is left of the file, so that much room
        // is enough; what is not used of it is never touched and given back at the end.
        QByteArray text;
        text.reserve(qMin(in.bytesLeft(), MaxFileBytes));
        bool lastEmpty = false;
        in.appendLines(text, *count, &lastEmpty);
        // A last line that is empty keeps its line break, or it would not be a line.
        if (lastEmpty)
            text += '\n';
        text.squeeze();
        document.setUtf8Text(index, std::move(text));
        break;
    }
    }
    return IoResult::success();
}

} // namespace

IoResult write(const DocumentSnapshot& snapshot, QIODevice& device)
{
    RecordWriter out(device);
    for (size_t i = 0; i < snapshot.values.size(); ++i) {
        const FieldInfo& field = snapshot.catalog->field(static_cast<int>(i));
        const FieldValue& value = snapshot.values[i];
        out.beginRecord(field.name);
        bool written = out.line(field.name);
        switch (field.kind()) {
        case FieldKind::Edit:
        case FieldKind::Combo:
        case FieldKind::DateEdit:
            written = written && out.line(value.text);
            break;
        case FieldKind::RadioGroup:
            written = written && out.line(QString::number(value.selected));
            break;
        case FieldKind::CheckGroup:
            for (qsizetype item = 0; written && item < qsizetype(field.items.size()); ++item)
                written = out.line(flag(value.checks.value(item)));
            break;
        case FieldKind::CheckBox:
            written = written && out.line(flag(value.checks.value(0)));
            break;
        case FieldKind::Memo:
            written = written && out.memo(value);
            break;
        }
        if (!written)
            return out.failure();
    }
    return out.finish();
}

IoResult write(const Document& document, QIODevice& device)
{
    return write(document.snapshot(), device);
}

IoResult read(QIODevice& device, Document& document)
{
    LineReader in(device, {MaxLineBytes, MaxFileBytes});
    do {
        // A line that names no field is skipped: the next line is again read as a name.
        if (const int index = document.indexOf(in.next()); index >= 0) {
            if (const IoResult record = readRecord(in, index, document); !record.ok())
                return record;
        }
        // A line or a device cut at its limit is no document.
        if (in.anyLineTooLong() || in.tooLarge())
            return IoResult::failure(in.tooLarge() ? FileTooLarge : LineTooLong, in.lineNumber());
    } while (!in.atEnd());
    return IoResult::success();
}

IoResult save(const QString& path, const DocumentSnapshot& snapshot)
{
    return writeFileAtomically(path, [&](QIODevice& device, QString* reason) {
        const IoResult written = write(snapshot, device);
        *reason = written.reason;
        return written.ok();
    });
}

IoResult save(const QString& path, const Document& document)
{
    return save(path, document.snapshot());
}

IoResult load(const QString& path, Document& document)
{
    QFile file(path);
    if (const IoResult opened = openBounded(file, MaxFileBytes); !opened.ok())
        return opened;
    return read(file, document);
}

} // namespace terevin::DocumentFile
