#include "document/documentfile.h"

#include "text/atomicfile.h"
#include "text/boundedfile.h"
#include "text/integers.h"
#include "text/linereader.h"
#include "text/utf8.h"
#include "text/windows1250.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace terevin::DocumentFile {

namespace {

const QString FileTooLarge = u"plik większy niż 256 MiB"_s;

QString valueTooLong(const QString& field)
{
    return u"pole %1 ma wartość dłuższą niż %2 znaków"_s.arg(field).arg(MaxValueLength);
}

bool isSingleLine(FieldKind kind)
{
    return kind == FieldKind::Edit || kind == FieldKind::Combo || kind == FieldKind::DateEdit;
}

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
    // The value of an edit, a combo or a date edit: longer than its field holds, it would not read back.
    bool singleLine(QStringView text)
    {
        return text.size() > MaxValueLength ? refuse(valueTooLong(m_field)) : line(text);
    }
    bool memo(int field, const FieldValue& value, EncodedMemos* encoded);
    IoResult finish() { return m_failure.isEmpty() && flush() ? IoResult::success() : IoResult::failure(m_failure); }
    IoResult failure() const { return IoResult::failure(m_failure); }

private:
    bool endLine(qsizetype bytes)
    {
        if (bytes > MaxLineBytes)
            return refuseLongLine();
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
    bool refuseLongLine() { return refuse(u"pole %1 ma wiersz dłuższy niż 16 MiB"_s.arg(m_field)); }
    // Bytes of whole lines, or of a line going on, that the caller holds to the limits.
    bool append(QByteArrayView bytes)
    {
        if (m_buffer.size() + bytes.size() > m_buffer.capacity() && !flush())
            return false;
        m_buffer.append(bytes);
        return m_buffer.size() < BufferBytes || flush();
    }
    // UTF-8 with "\n" between lines, whose lines the caller holds to the limits, in the file's form.
    // Copied a slice at a time straight into the buffer, which has the room for its line ends.
    // Given where a line stands, holds the lines to the limit as it goes.
    bool appendLines(QByteArrayView utf8, qsizetype* lineBytes = nullptr)
    {
        constexpr qsizetype Slice = 64 * 1024;
        while (!utf8.isEmpty()) {
            const QByteArrayView slice = utf8.first(qMin(Slice, utf8.size()));
            utf8 = utf8.sliced(slice.size());
            if (m_buffer.size() + 2 * slice.size() > m_buffer.capacity() && !flush())
                return false;
            const qsizetype at = m_buffer.size();
            m_buffer.resize(at + 2 * slice.size()); // at most a CR before each byte
            char* out = m_buffer.data() + at;
            for (const char* start = slice.begin();;) {
                const auto* stop = static_cast<const char*>(memchr(start, '\n', size_t(slice.end() - start)));
                out = std::copy(start, stop ? stop : slice.end(), out);
                if (lineBytes && (*lineBytes += (stop ? stop : slice.end()) - start) > MaxLineBytes)
                    return refuseLongLine();
                if (!stop)
                    break;
                if (lineBytes)
                    *lineBytes = 0;
                *out++ = '\r';
                *out++ = '\n';
                start = stop + 1;
            }
            m_buffer.resize(out - m_buffer.constData());
            if (m_buffer.size() >= BufferBytes && !flush())
                return false;
        }
        return true;
    }
    bool utf8Memo(QByteArrayView text);
    bool streamedMemo(const QList<QString>& parts, qsizetype breaks);
    bool piecedMemo(int field, const FieldValue& value, EncodedMemos* encoded);
    WrittenPiece fileForm(const QString& piece, QStringEncoder& encoder, bool last);
    static void measureInText(WrittenPieces& pieces);
    static QByteArray utf8Of(const QList<QString>& parts);

    QIODevice& m_device;
    QByteArray m_buffer;
    QByteArray m_scratch; // a piece's UTF-8 on its way to its file form
    qint64 m_written = 0;
    QString m_field;
    QString m_failure;
};

// A memo's count and its hard lines: a line break at the very end begins no line. The UTF-8 of a
// memo that nobody changed is written as it is, only its line breaks become CR LF; a memo in
// pieces is written piece by piece; a text is made into UTF-8 first, in one go, and the bytes go
// to encoded.
bool RecordWriter::memo(int field, const FieldValue& value, EncodedMemos* encoded)
{
    if (!value.utf8.isNull())
        return utf8Memo(value.utf8);
    const bool inPieces = value.held == FieldValue::Held::Pieces;
    if (inPieces ? value.pieces.isEmpty() : value.text.isEmpty())
        return line(u"0");
    if (inPieces && piecedMemo(field, value, encoded))
        return true;
    if (!m_failure.isEmpty())
        return false;
    const QList<QString> parts = inPieces ? value.pieces.pieces() : QList{value.text};
    const bool carriageReturn =
        std::any_of(parts.begin(), parts.end(), [](const QString& p) { return p.contains(u'\r'); });
    if (!encoded && !carriageReturn)
        return streamedMemo(parts, value.text.count(u'\n'));
    const QByteArray utf8 = utf8Of(parts);
    if (encoded)
        encoded->append({field, utf8, {}});
    return utf8Memo(utf8);
}

// A memo in the pieces of its editor, written piece by piece in the file's form: a piece that the
// last writing made (the Document kept it in value.written) and that the text still holds goes
// out as it was made; only the others are encoded, and encoded receives every piece as written.
// A letter whose halves are in two pieces, and a half alone at a piece's end or start, make their
// pieces go through one encoder together, as in a text encoded at once; such pieces are not kept.
// False, with nothing written, for pieces holding a CR, which the caller makes whole.
bool RecordWriter::piecedMemo(int field, const FieldValue& value, EncodedMemos* encoded)
{
    const QList<QString>& parts = value.pieces.pieces();
    WrittenPieces written = value.written;
    if (std::any_of(written.cbegin(), written.cend(),
                    [](const WrittenPiece& p) { return p.form == WrittenPiece::Form::NotMeasured; }))
        measureInText(written);
    QHash<const QChar*, const WrittenPiece*> kept;
    kept.reserve(written.size());
    for (const WrittenPiece& piece : std::as_const(written))
        kept.insert(piece.piece.constData(), &piece);
    const auto keptOf = [&](const QString& part) -> const WrittenPiece* {
        const WrittenPiece* piece = kept.value(part.constData());
        return piece && piece->piece.size() == part.size() ? piece : nullptr;
    };
    for (const QString& part : parts) {
        if (!keptOf(part) && part.contains(u'\r'))
            return false;
    }
    const bool finalBreak = parts.constLast().endsWith(u'\n');
    if (!line(QString::number(value.pieces.lineBreaks() + (finalBreak ? 0 : 1))))
        return false;
    QStringEncoder joined(QStringConverter::Utf8);
    WrittenPieces made;
    if (encoded)
        made.reserve(parts.size());
    qsizetype lineBytes = 0; // of the line going on
    bool afterHalf = false;  // the piece before ended in the first half of a letter
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (part.isEmpty())
            continue;
        const bool joinsNeighbours = afterHalf || part.front().isLowSurrogate() || part.back().isHighSurrogate();
        afterHalf = part.back().isHighSurrogate();
        const WrittenPiece* known = joinsNeighbours ? nullptr : keptOf(part);
        WrittenPiece fresh;
        if (!known) {
            QStringEncoder own(QStringConverter::Utf8);
            fresh = fileForm(part, joinsNeighbours ? joined : own, i == parts.size() - 1);
        }
        const WrittenPiece& piece = known ? *known : fresh;
        if (piece.hasLineBreak) {
            if (lineBytes + piece.firstLineBytes > MaxLineBytes || piece.longestInnerBytes > MaxLineBytes)
                return refuseLongLine();
            lineBytes = piece.lastLineBytes;
        } else {
            lineBytes += piece.firstLineBytes;
        }
        const bool appended = piece.form == WrittenPiece::Form::Own
                                  ? append(piece.bytes)
                                  : appendLines(QByteArrayView(piece.bytes).sliced(piece.from, piece.size));
        if (!appended)
            return false;
        if (encoded && !joinsNeighbours)
            made.append(piece);
    }
    if (encoded)
        encoded->append({field, QByteArray(), std::move(made)});
    return finalBreak || endLine(lineBytes);
}

// The lengths of the lines of a piece's UTF-8 ("\n" between lines) go to piece; given out, the
// bytes go there with CR LF line ends.
void measureLines(QByteArrayView utf8, WrittenPiece& piece, char* out = nullptr)
{
    for (const char* start = utf8.begin();;) {
        const auto* stop = static_cast<const char*>(memchr(start, '\n', size_t(utf8.end() - start)));
        const qsizetype length = (stop ? stop : utf8.end()) - start;
        if (out)
            out = std::copy_n(start, length, out);
        if (!piece.hasLineBreak)
            piece.firstLineBytes = length;
        else if (!stop)
            piece.lastLineBytes = length;
        else
            piece.longestInnerBytes = qMax(piece.longestInnerBytes, length);
        if (!stop)
            return;
        piece.hasLineBreak = true;
        if (out) {
            *out++ = '\r';
            *out++ = '\n';
        }
        start = stop + 1;
    }
}

// A piece in the file's form: UTF-8 with CR LF line ends. The encoder may hold the first half of
// a letter from the piece before; a half at the end of the last piece becomes the replacement
// character.
WrittenPiece RecordWriter::fileForm(const QString& piece, QStringEncoder& encoder, bool last)
{
    m_scratch.resize(encoder.requiredSpace(piece.size()) + 6);
    char* end = encoder.appendToBuffer(m_scratch.data(), piece);
    if (last && piece.back().isHighSurrogate())
        end = encoder.appendToBuffer(end, QStringView(u"\uFFFD")); // still held
    const QByteArrayView utf8(m_scratch.constData(), end);
    WrittenPiece made{piece, {}};
    made.bytes.resize(utf8.size() + utf8.count('\n'));
    measureLines(utf8, made, made.bytes.data());
    return made;
}

// How many bytes of UTF-8 the piece of a text that a file gave takes there; -1 for a CR, which the
// Document's bytes of a text hold as a line break.
qsizetype utf8Size(QStringView piece)
{
    // A plain loop over the units, which the compiler makes into vector instructions.
    const char16_t* units = piece.utf16();
    quint32 more = 0; // bytes past the first of each unit: a pair takes four
    quint32 carriageReturns = 0;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const quint32 u = units[i];
        more += quint32(u >= 0x80) + quint32(u >= 0x800) - quint32((u & 0xF800) == 0xD800);
        carriageReturns |= quint32(u == u'\r');
    }
    return carriageReturns ? -1 : piece.size() + more;
}

// The pieces of the text a file gave, in the text's order, are found in its bytes one after the
// other, and their lines measured. Pieces that do not make up those bytes exactly (which a text
// that was not theirs would show) are dropped: they are encoded instead.
void RecordWriter::measureInText(WrittenPieces& pieces)
{
    qsizetype at = 0;
    qsizetype textBytes = -1;
    bool fits = true;
    for (WrittenPiece& piece : pieces) {
        if (piece.form != WrittenPiece::Form::NotMeasured)
            continue;
        textBytes = piece.bytes.size();
        const QString& text = piece.piece; // read only: a piece that detached would be another
        const qsizetype size = utf8Size(text);
        const auto agrees = [&](qsizetype byte, QChar c) {
            return c.unicode() >= 0x80 || piece.bytes.at(byte) == char(c.unicode());
        };
        fits = size > 0 && at + size <= textBytes && agrees(at, text.front()) && agrees(at + size - 1, text.back());
        if (!fits)
            break;
        piece.form = WrittenPiece::Form::InText;
        piece.from = at;
        piece.size = size;
        measureLines(QByteArrayView(piece.bytes).sliced(at, size), piece);
        at += size;
    }
    if (!fits || at != textBytes)
        pieces.removeIf([](const WrittenPiece& p) { return p.form != WrittenPiece::Form::Own; });
}

// A text made into UTF-8 a slice at a time, through a small buffer, on its way to the device: no
// copy of the whole memo is made. One encoder goes through all the slices, so a letter cut between
// two stays whole, and a lone half of a pair becomes the replacement character, as in a text
// encoded at once.
bool RecordWriter::streamedMemo(const QList<QString>& parts, qsizetype breaks)
{
    qsizetype left = 0;
    for (const QString& part : parts)
        left += part.size();
    if (left == 0)
        return line(u"0");
    const bool finalBreak = parts.constLast().endsWith(u'\n');
    if (!line(QString::number(breaks + (finalBreak ? 0 : 1))))
        return false;
    if (finalBreak)
        --left; // a line break at the very end begins no line
    constexpr qsizetype Slice = 16 * 1024;
    QStringEncoder encoder(QStringConverter::Utf8);
    QByteArray scratch(encoder.requiredSpace(Slice) + 3, Qt::Uninitialized);
    qsizetype lineBytes = 0; // of the line written so far
    QChar last;
    for (const QString& part : parts) {
        for (QStringView rest = QStringView(part).first(qMin(left, part.size())); !rest.isEmpty();) {
            const QStringView slice = rest.first(qMin(Slice, rest.size()));
            rest = rest.sliced(slice.size());
            left -= slice.size();
            last = slice.back();
            const char* end = encoder.appendToBuffer(scratch.data(), slice);
            if (left == 0 && last.isHighSurrogate())
                end = encoder.appendToBuffer(const_cast<char*>(end), QStringView(u"\uFFFD")); // still held
            if (!appendLines(QByteArrayView(scratch.constData(), end), &lineBytes))
                return false;
        }
        if (left == 0)
            break;
    }
    return endLine(lineBytes);
}

bool RecordWriter::utf8Memo(QByteArrayView text)
{
    if (text.isEmpty())
        return line(u"0");
    if (text.endsWith('\n'))
        text.chop(1);
    if (!line(QString::number(text.count('\n') + 1)))
        return false;
    qsizetype lineBytes = 0;
    return appendLines(text, &lineBytes) && append("\r\n");
}

// The text in parts that follow each other (the pieces of an editor's text) as UTF-8 with "\n"
// between lines: one encoder goes through them all, so a letter cut between two parts stays whole,
// and a lone half of a pair becomes the replacement character, as in a text encoded at once.
QByteArray RecordWriter::utf8Of(const QList<QString>& parts)
{
    qsizetype size = 0;
    bool carriageReturn = false;
    for (const QString& part : parts) {
        size += part.size();
        carriageReturn = carriageReturn || part.contains(u'\r');
    }
    if (carriageReturn) { // not from an editor, which has none: taken as the reader would take it
        QString whole;
        whole.reserve(size);
        for (const QString& part : parts)
            whole += part;
        whole.replace(u"\r\n"_s, u"\n"_s);
        whole.replace(u'\r', u'\n');
        return utf8Of({whole});
    }
    QStringEncoder encoder(QStringConverter::Utf8);
    QByteArray utf8;
    utf8.resize(encoder.requiredSpace(size) + 3);
    char* end = utf8.data();
    for (const QString& part : parts)
        end = encoder.appendToBuffer(end, part);
    if (!parts.isEmpty() && !parts.constLast().isEmpty() && parts.constLast().back().isHighSurrogate())
        end = encoder.appendToBuffer(end, QStringView(u"\uFFFD")); // the encoder still holds it
    utf8.resize(end - utf8.constData());
    utf8.squeeze();
    return utf8;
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
const QString NoField = u"nie zawiera żadnego pola"_s;

// The text of the values. The program writes UTF-8; a document of an older program is in
// Windows-1250, whose Polish letters are no valid UTF-8, so a line that is not UTF-8 is read as
// Windows-1250. Once a file has shown such a line, the values that were valid UTF-8 beyond ASCII
// are decoded again as lines of a Windows-1250 file (decodeLineOfWindows1250File), where a
// line whose UTF-8 is no likely text is Windows-1250 too.
class ValueDecoder {
public:
    QString singleLine(QByteArrayView line, int index)
    {
        bool windows1250 = false;
        QString text = decodeUtf8OrWindows1250(line, &windows1250);
        m_windows1250 |= windows1250;
        if (!windows1250 && text.size() != line.size())
            m_utf8.insert(index, line.toByteArray());
        else
            m_utf8.remove(index);
        return text;
    }

    void memo(QByteArray lines, int index, Document& document)
    {
        m_utf8.insert(index, lines); // shared, not copied
        if (QByteArrayView(lines).isValidUtf8()) {
            document.setUtf8Text(index, std::move(lines));
            return;
        }
        m_windows1250 = true;
        document.setText(index, decodedAsWindows1250File(lines)); // at once: a later failure keeps it
    }

    void finish(Document& document) const
    {
        if (!m_windows1250)
            return;
        for (auto it = m_utf8.cbegin(); it != m_utf8.cend(); ++it) {
            if (!isSingleLine(document.info(it.key()).kind())) {
                document.setText(it.key(), decodedAsWindows1250File(it.value()));
                continue;
            }
            const QString text = decodeLineOfWindows1250File(it.value());
            if (text.size() <= MaxValueLength)
                document.setText(it.key(), text);
        }
    }

    bool sawWindows1250() const { return m_windows1250; }

private:
    static QString decodedAsWindows1250File(QByteArrayView lines)
    {
        QString text;
        for (qsizetype start = 0;;) {
            const qsizetype end = lines.indexOf('\n', start);
            text += decodeLineOfWindows1250File(lines.sliced(start, (end < 0 ? lines.size() : end) - start));
            if (end < 0)
                return text;
            text += u'\n';
            start = end + 1;
        }
    }

    bool m_windows1250 = false;
    // The bytes of each field's value that is UTF-8 beyond ASCII, or of a memo, as read last.
    QHash<int, QByteArray> m_utf8;
};

// The value lines of one record into its field; a failure when a line is not a value of its kind.
IoResult readRecord(LineReader& in, int index, Document& document, ValueDecoder& values, ReadNotes& notes)
{
    switch (document.info(index).kind()) {
    case FieldKind::Edit:
    case FieldKind::Combo:
    case FieldKind::DateEdit: {
        const QString text = values.singleLine(in.nextBytes(), index);
        if (text.size() > MaxValueLength) {
            notes.valueTooLong = true;
            return IoResult::failure(valueTooLong(document.info(index).name), in.lineNumber());
        }
        document.setText(index, text);
        break;
    }
    case FieldKind::RadioGroup: {
        const QString line = in.next();
        const std::optional<int> selected = line.isEmpty() ? -1 : parseIndex(line);
        if (!selected || !document.setSelectedIndex(index, *selected))
            return IoResult::failure(BadChoice, in.lineNumber());
        break;
    }
    case FieldKind::CheckGroup:
        for (int item = 0; item < document.itemCount(index); ++item)
            document.setChecked(index, item, in.nextBytes() != "n");
        break;
    case FieldKind::CheckBox:
        document.setChecked(index, in.nextBytes() != "n");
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
        values.memo(std::move(text), index, document);
        break;
    }
    }
    return IoResult::success();
}

IoResult readRecords(LineReader& in, Document& document, ValueDecoder& values, ReadNotes& notes)
{
    const bool empty = in.atEnd();
    bool namedField = false;
    do {
        // A line that names no field is skipped: the next line is again read as a name.
        if (const int index = document.indexOf(in.next()); index >= 0) {
            namedField = true;
            if (const IoResult record = readRecord(in, index, document, values, notes); !record.ok())
                return record;
        }
        // A line or a device cut at its limit is no document.
        if (in.anyLineTooLong() || in.tooLarge())
            return IoResult::failure(in.tooLarge() ? FileTooLarge : LineTooLong, in.lineNumber());
    } while (!in.atEnd());
    if (!empty && !namedField)
        return IoResult::failure(NoField);
    return IoResult::success();
}

} // namespace

IoResult write(const DocumentSnapshot& snapshot, QIODevice& device, EncodedMemos* encoded)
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
            written = written && out.singleLine(value.text);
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
            written = written && out.memo(int(i), value, encoded);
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

IoResult read(QIODevice& device, Document& document, ReadNotes* notes)
{
    ReadNotes unused;
    ReadNotes& said = notes ? *notes : unused;
    LineReader in(device, {MaxLineBytes, MaxFileBytes});
    ValueDecoder values;
    const IoResult result = readRecords(in, document, values, said);
    values.finish(document);
    said.windows1250 = values.sawWindows1250();
    return result;
}

IoResult save(const QString& path, const DocumentSnapshot& snapshot, EncodedMemos* encoded)
{
    return writeFileAtomically(path, [&](QIODevice& device, QString* reason) {
        const IoResult written = write(snapshot, device, encoded);
        *reason = written.reason;
        return written.ok();
    });
}

// The memos keep what the writing made of them, so that the next save writes the text that did
// not change as it is.
IoResult save(const QString& path, const Document& document)
{
    const DocumentSnapshot snapshot = document.snapshot();
    EncodedMemos encoded;
    const IoResult saved = save(path, snapshot, &encoded);
    keepEncoded(document, snapshot.revisions, std::move(encoded));
    return saved;
}

void keepEncoded(const Document& document, const std::vector<quint64>& revisions, EncodedMemos encoded)
{
    for (EncodedMemo& memo : encoded) {
        if (memo.utf8.isNull())
            document.keepWrittenPieces(memo.field, std::move(memo.pieces));
        else
            document.keepUtf8(memo.field, revisions[size_t(memo.field)], std::move(memo.utf8));
    }
}

IoResult load(const QString& path, Document& document, ReadNotes* notes)
{
    QFile file(path);
    if (const IoResult opened = openBounded(file, MaxFileBytes); !opened.ok())
        return opened;
    return read(file, document, notes);
}

bool isForeignFile(const QString& path)
{
    QFile file(path);
    if (!openBounded(file, MaxFileBytes).ok())
        return false;
    // A documentation names a field in its first line, so this reads that much of one.
    const Catalog& catalog = Catalog::instance();
    LineReader in(file, {MaxLineBytes, MaxFileBytes});
    if (in.atEnd())
        return false;
    while (!in.atEnd()) {
        if (catalog.indexOf(in.next()) >= 0)
            return false;
    }
    return !in.anyLineTooLong() && !in.tooLarge();
}

QString foreignFileMessage(const QString& path)
{
    return u"Plik %1 nie jest dokumentacją wypadku (%2)."_s.arg(QDir::toNativeSeparators(path), NoField);
}

} // namespace terevin::DocumentFile
