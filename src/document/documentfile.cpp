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

#include <type_traits>

using namespace Qt::StringLiterals;

namespace terevin::DocumentFile {

namespace {

void appendLine(QByteArray& out, const QString& line)
{
    out += line.toUtf8();
    out += "\r\n";
}

// A memo's count and its hard lines, each ending in CR LF: a line break at the very end
// begins no line. A memo held as UTF-8 is written without decoding it.
template <typename Text> void appendMemoLines(QByteArray& out, Text text)
{
    if (text.endsWith(u'\n'))
        text.chop(1);
    for (qsizetype start = 0;;) {
        const qsizetype end = text.indexOf(u'\n', start);
        const auto line = text.sliced(start, (end < 0 ? text.size() : end) - start);
        if constexpr (std::is_same_v<Text, QStringView>)
            appendUtf8(out, line);
        else
            out += line;
        out += "\r\n";
        if (end < 0)
            break;
        start = end + 1;
    }
}

void appendMemo(QByteArray& out, const Document& document, int index)
{
    const QByteArray utf8 = document.heldUtf8(index);
    const QString text = utf8.isNull() ? document.text(index) : QString();
    const qsizetype size = utf8.isNull() ? text.size() : utf8.size();
    if (size == 0) {
        appendLine(out, u"0"_s);
        return;
    }
    const bool finalBreak = utf8.isNull() ? text.endsWith(u'\n') : utf8.endsWith('\n');
    const qsizetype breaks = utf8.isNull() ? text.count(u'\n') : utf8.count('\n');
    appendLine(out, QString::number(breaks + (finalBreak ? 0 : 1)));
    if (utf8.isNull())
        appendMemoLines(out, QStringView(text));
    else
        appendMemoLines(out, QByteArrayView(utf8));
}

QString flag(bool checked)
{
    return checked ? u"t"_s : u"n"_s;
}

QByteArray records(const Document& document)
{
    QByteArray out;
    out.reserve(16 * 1024);
    for (int i = 0; i < document.fieldCount(); ++i) {
        appendLine(out, document.info(i).name);
        switch (document.info(i).kind()) {
        case FieldKind::Edit:
        case FieldKind::Combo:
        case FieldKind::DateEdit:
            appendLine(out, document.text(i));
            break;
        case FieldKind::RadioGroup:
            appendLine(out, QString::number(document.selectedIndex(i)));
            break;
        case FieldKind::CheckGroup:
            for (int item = 0; item < document.itemCount(i); ++item)
                appendLine(out, flag(document.isChecked(i, item)));
            break;
        case FieldKind::CheckBox:
            appendLine(out, flag(document.isChecked(i)));
            break;
        case FieldKind::Memo:
            appendMemo(out, document, i);
            break;
        }
    }
    return out;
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
const QString FileTooLarge = u"plik większy niż 256 MiB"_s;
const QString NoField = u"nie zawiera żadnego pola"_s;

QString valueTooLong(const QString& field)
{
    return u"pole %1 ma wartość dłuższą niż %2 znaków"_s.arg(field).arg(MaxValueLength);
}

bool isSingleLine(FieldKind kind)
{
    return kind == FieldKind::Edit || kind == FieldKind::Combo || kind == FieldKind::DateEdit;
}

// Why the document cannot be written so that it reads back the same: a single-line value longer
// than its field holds, or a line the reader would refuse. Empty when it can.
QString unwritableValue(const Document& document)
{
    // A UTF-16 unit takes at most three bytes of UTF-8: only longer lines need measuring.
    const auto tooLong = [](QStringView line) {
        return line.size() * 3 > MaxLineBytes && line.toUtf8().size() > MaxLineBytes;
    };
    const auto lineTooLong = [](const QString& field) { return u"pole %1 ma wiersz dłuższy niż 16 MiB"_s.arg(field); };
    for (int i = 0; i < document.fieldCount(); ++i) {
        if (const QByteArray utf8 = document.heldUtf8(i); !utf8.isNull()) {
            if (utf8.size() <= MaxLineBytes)
                continue;
            for (qsizetype start = 0; start <= utf8.size();) {
                qsizetype end = utf8.indexOf('\n', start);
                end = end < 0 ? utf8.size() : end;
                if (end - start > MaxLineBytes)
                    return lineTooLong(document.info(i).name);
                start = end + 1;
            }
            continue;
        }
        const QString text = document.text(i);
        if (isSingleLine(document.info(i).kind()) && text.size() > MaxValueLength)
            return valueTooLong(document.info(i).name);
        if (text.size() * 3 <= MaxLineBytes)
            continue;
        for (QStringView line : QStringView(text).tokenize(u'\n')) {
            if (tooLong(line))
                return lineTooLong(document.info(i).name);
        }
    }
    return {};
}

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

IoResult write(const Document& document, QIODevice& device)
{
    const QByteArray bytes = records(document);
    // What could not be read back is not written: the old file stays.
    if (bytes.size() > MaxFileBytes)
        return IoResult::failure(FileTooLarge);
    if (const QString unwritable = unwritableValue(document); !unwritable.isEmpty())
        return IoResult::failure(unwritable);
    if (device.write(bytes) != bytes.size())
        return IoResult::failure(device.errorString());
    return IoResult::success();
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

IoResult save(const QString& path, const Document& document)
{
    return writeFileAtomically(path, [&](QIODevice& device, QString* reason) {
        const IoResult written = write(document, device);
        *reason = written.reason;
        return written.ok();
    });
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
