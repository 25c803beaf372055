#include "document/documentfile.h"

#include "text/atomicfile.h"
#include "text/boundedfile.h"
#include "text/integers.h"
#include "text/linereader.h"
#include "text/utf8.h"

#include <QFile>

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

// The field that holds a line the reader would refuse, or nothing.
QString fieldWithTooLongLine(const Document& document)
{
    // A UTF-16 unit takes at most three bytes of UTF-8: only longer lines need measuring.
    const auto tooLong = [](QStringView line) {
        return line.size() * 3 > MaxLineBytes && line.toUtf8().size() > MaxLineBytes;
    };
    for (int i = 0; i < document.fieldCount(); ++i) {
        if (const QByteArray utf8 = document.heldUtf8(i); !utf8.isNull()) {
            if (utf8.size() <= MaxLineBytes)
                continue;
            for (qsizetype start = 0; start <= utf8.size();) {
                qsizetype end = utf8.indexOf('\n', start);
                end = end < 0 ? utf8.size() : end;
                if (end - start > MaxLineBytes)
                    return document.info(i).name;
                start = end + 1;
            }
            continue;
        }
        const QString text = document.text(i);
        if (text.size() * 3 <= MaxLineBytes)
            continue;
        for (QStringView line : QStringView(text).tokenize(u'\n')) {
            if (tooLong(line))
                return document.info(i).name;
        }
    }
    return {};
}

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

IoResult write(const Document& document, QIODevice& device)
{
    const QByteArray bytes = records(document);
    // What could not be read back is not written: the old file stays.
    if (bytes.size() > MaxFileBytes)
        return IoResult::failure(FileTooLarge);
    if (const QString field = fieldWithTooLongLine(document); !field.isEmpty())
        return IoResult::failure(u"pole %1 ma wiersz dłuższy niż 16 MiB"_s.arg(field));
    if (device.write(bytes) != bytes.size())
        return IoResult::failure(device.errorString());
    return IoResult::success();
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

IoResult save(const QString& path, const Document& document)
{
    return writeFileAtomically(path, [&](QIODevice& device, QString* reason) {
        const IoResult written = write(document, device);
        *reason = written.reason;
        return written.ok();
    });
}

IoResult load(const QString& path, Document& document)
{
    QFile file(path);
    if (const IoResult opened = openBounded(file, MaxFileBytes); !opened.ok())
        return opened;
    return read(file, document);
}

} // namespace terevin::DocumentFile
