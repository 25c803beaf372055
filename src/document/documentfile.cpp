#include "document/documentfile.h"

#include "document/linereader.h"

#include <QFile>
#include <QSaveFile>

#include <climits>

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
bool parseIndex(const QString& line, int* index)
{
    bool ok = false;
    const int value = line.toInt(&ok, 10);
    if (!ok || line.trimmed() != line || line.startsWith(u'+'))
        return false;
    *index = value;
    return true;
}

// A memo's count line: blanks before the number are skipped and anything after it ignored.
// A count too large for an int reads as the largest; the reader stops at the end anyway.
bool parseCount(const QString& line, int* count)
{
    qsizetype pos = 0;
    while (pos < line.size() && line.at(pos) == u' ')
        ++pos;
    bool negative = false;
    if (pos < line.size() && (line.at(pos) == u'-' || line.at(pos) == u'+')) {
        negative = line.at(pos) == u'-';
        ++pos;
    }
    const qsizetype digitsStart = pos;
    qint64 value = 0;
    while (pos < line.size() && line.at(pos) >= u'0' && line.at(pos) <= u'9') {
        value = std::min<qint64>(value * 10 + (line.at(pos).unicode() - u'0'), INT_MAX);
        ++pos;
    }
    if (pos == digitsStart)
        return false;
    *count = static_cast<int>(negative ? -value : value);
    return true;
}

Result failure(Result::Status status, int line)
{
    Result r;
    r.status = status;
    r.line = line;
    return r;
}

} // namespace

Result write(const Document& document, QIODevice& device)
{
    const QByteArray bytes = records(document);
    if (device.write(bytes) != bytes.size()) {
        Result r;
        r.status = Result::Status::CannotWrite;
        r.systemError = device.errorString();
        return r;
    }
    return {};
}

Result read(QIODevice& device, Document& document)
{
    LineReader in(device);
    do {
        const int index = document.indexOf(in.next());
        if (index < 0)
            continue; // not a field: the next line is again read as a name
        switch (document.info(index).kind()) {
        case FieldKind::Edit:
        case FieldKind::Combo:
        case FieldKind::DateEdit:
            document.setText(index, in.next());
            break;
        case FieldKind::RadioGroup: {
            const QString line = in.next();
            int selected = -1;
            if (!line.isEmpty() && !parseIndex(line, &selected))
                return failure(Result::Status::BadChoice, in.lineNumber());
            if (!document.setSelectedIndex(index, selected))
                return failure(Result::Status::BadChoice, in.lineNumber());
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
            int count = 0;
            if (!in.atEnd() && !parseCount(in.next(), &count)) {
                document.setText(index, QString());
                return failure(Result::Status::BadMemoCount, in.lineNumber());
            }
            QStringList lines;
            for (int k = 0; k < count && !in.atEnd(); ++k)
                lines << in.next();
            // A last line that is empty keeps its line break, or it would not be a line.
            QString text = lines.join(u'\n');
            if (!lines.isEmpty() && lines.last().isEmpty())
                text += u'\n';
            document.setText(index, text);
            break;
        }
        }
    } while (!in.atEnd());
    return {};
}

Result save(const QString& path, const Document& document)
{
    QSaveFile file(path);
    Result r;
    if (!file.open(QIODevice::WriteOnly)) {
        r.status = Result::Status::CannotOpen;
        r.systemError = file.errorString();
        return r;
    }
    r = write(document, file);
    if (!r.ok()) {
        file.cancelWriting();
        return r;
    }
    if (!file.commit()) {
        r.status = Result::Status::CannotWrite;
        r.systemError = file.errorString();
    }
    return r;
}

Result load(const QString& path, Document& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Result r;
        r.status = Result::Status::CannotOpen;
        r.systemError = file.errorString();
        return r;
    }
    return read(file, document);
}

} // namespace terevin::DocumentFile
