#include "document/documentfile.h"

#include "text/atomicfile.h"
#include "text/boundedfile.h"
#include "text/integers.h"
#include "text/linereader.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace terevin::DocumentFile {

namespace {

void appendLine(QByteArray& out, const QString& line)
{
    out += line.toUtf8();
    out += "\r\n";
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
        case FieldKind::Memo: {
            const QStringList lines = document.lines(i);
            appendLine(out, QString::number(lines.size()));
            for (const QString& line : lines)
                appendLine(out, line);
            break;
        }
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
        QStringList lines;
        for (int k = 0; k < *count && !in.atEnd() && !in.anyLineTooLong(); ++k)
            lines << in.next();
        // A last line that is empty keeps its line break, or it would not be a line.
        QString text = lines.join(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            text += u'\n';
        document.setText(index, text);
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
