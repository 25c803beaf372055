#include "document/document.h"

#include "text/releaseaside.h"
#include "text/utf8.h"

#include <QAnyStringView>
#include <QThread>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

QString normalisedLineBreaks(const QString& text)
{
    if (!text.contains(u'\r'))
        return text;
    QString result = text;
    // The pair must go before the lone CR: "a\r\nb" becomes "a\nb", whereas replacing the CR first
    // would leave "a\n\nb", with an extra empty line.
    result.replace(u"\r\n"_s, u"\n"_s);
    result.replace(u'\r', u'\n');
    return result;
}

// A single-line value never holds a line break: each CR LF, LF or CR becomes one blank, the way
// a pasted text of several lines reads on one line. So no value can split its record in a file.
QString joinedLines(const QString& text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString result = text;
    // Again the pair goes first, so that "a\r\nb" gives one blank and not two.
    result.replace(u"\r\n"_s, u" "_s);
    result.replace(u'\r', u' ');
    result.replace(u'\n', u' ');
    return result;
}

// The pieces' own bytes, and the bytes of a text they lie in (one text at most).
qsizetype heldBytes(const WrittenPieces& written)
{
    qsizetype bytes = 0;
    qsizetype text = 0;
    for (const WrittenPiece& piece : written) {
        if (piece.form == WrittenPiece::Form::Own)
            bytes += piece.bytes.size();
        else
            text = piece.bytes.size();
    }
    return bytes + text;
}

// The pieces of a memo shown as a file gave it, as lying in the file's bytes of it.
WrittenPieces piecesInText(const PiecedText& pieces, const QByteArray& utf8)
{
    WrittenPieces inText;
    inText.reserve(pieces.pieces().size());
    for (const QString& piece : pieces.pieces())
        inText.append({piece, utf8, WrittenPiece::Form::NotMeasured});
    return inText;
}

// What a value holds in its texts, in bytes.
qsizetype heldBytes(const FieldValue& v)
{
    return v.utf8.size() + v.text.size() * 2 + v.pieces.size() * 2 + heldBytes(v.written);
}

} // namespace

bool FieldValue::operator==(const FieldValue& other) const
{
    if (selected != other.selected || checks != other.checks)
        return false;
    if (held == Held::Pieces && other.held == Held::Text)
        return pieces == other.text;
    if (held == Held::Text && other.held == Held::Pieces)
        return other.pieces == text;
    if (held == Held::Pieces || other.held == Held::Pieces) {
        const auto whole = [](const FieldValue& v) {
            return v.held == Held::Pieces ? v.pieces.toString() : v.held == Held::Utf8 ? decodedLines(v.utf8) : v.text;
        };
        return whole(*this) == whole(other);
    }
    const auto textOf = [](const FieldValue& v) {
        return v.held == Held::Utf8 ? QAnyStringView(QUtf8StringView(v.utf8)) : QAnyStringView(v.text);
    };
    return QAnyStringView::equal(textOf(*this), textOf(other));
}

Document::Document(QObject* parent)
    : QObject(parent)
    , m_catalog(&Catalog::instance())
    , m_values(static_cast<size_t>(m_catalog->fieldCount()))
    , m_sources(static_cast<size_t>(m_catalog->fieldCount()))
    , m_enabled(static_cast<size_t>(m_catalog->fieldCount()), true)
    , m_revisions(static_cast<size_t>(m_catalog->fieldCount()), 0)
{
    for (int i = 0; i < fieldCount(); ++i) {
        m_values[static_cast<size_t>(i)] = startValue(i);
        m_enabled[static_cast<size_t>(i)] = info(i).row->enabled;
    }
}

const Document::Value& Document::value(int index) const
{
    static const Value none;
    if (!isField(index))
        return none;
    takeSourceText(index);
    Value& v = m_values[static_cast<size_t>(index)];
    if (v.held == Value::Held::Utf8) {
        v.text = decodedLines(v.utf8); // the bytes stay: they are still this text's
    } else if (v.held == Value::Held::Pieces) {
        v.text = normalisedLineBreaks(v.pieces.toString());
        v.pieces = PiecedText();
        const qsizetype dropped = heldBytes(v.written);
        releaseAside(std::exchange(v.written, {}), dropped);
    }
    v.held = Value::Held::Text;
    return v;
}

void Document::takeSourceText(int index) const
{
    Source& source = m_sources[static_cast<size_t>(index)];
    if (!source.pending)
        return;
    // The source is an editor's widget, which only the thread it lives on may read: the Document
    // belongs to that thread. Work on another thread reads a Document whose texts were taken before.
    if (QThread::currentThread() != thread())
        qFatal("Document: the text of %s is read from its editor outside the thread of the Document",
               qPrintable(info(index).name));
    source.pending = false;
    Value& v = m_values[static_cast<size_t>(index)];
    // What a writer made of the pieces stays, and so do the bytes of a text that a file gave: the
    // pieces that the edits left as they were are written from them again.
    Value taken;
    if (v.held == Value::Held::Pieces)
        taken.written = !v.written.isEmpty() || v.utf8.isNull() ? std::move(v.written) : piecesInText(v.pieces, v.utf8);
    const qsizetype dropped = heldBytes(v);
    releaseAside(std::exchange(v, std::move(taken)), dropped);
    v.pieces = source.text();
    v.held = Value::Held::Pieces;
}

void Document::takePendingTexts()
{
    for (int i = 0; i < fieldCount(); ++i)
        takeSourceText(i);
}

void Document::setTextSource(int index, TextSource source)
{
    if (!isField(index))
        return;
    // Edits still waiting in the former source are saved into the value before that source is
    // replaced.
    takeSourceText(index);
    m_sources[static_cast<size_t>(index)] = {std::move(source), false, false};
}

void Document::removeTextSource(int index)
{
    // An empty function counts as no source, so sourceTextChanged() ignores the field from then
    // on.
    setTextSource(index, {});
}

void Document::sourceTextChanged(int index)
{
    if (!isField(index) || !m_sources[static_cast<size_t>(index)].text)
        return;
    Source& source = m_sources[static_cast<size_t>(index)];
    source.pending = true;
    source.holdsValue = true;
    ++m_revisions[static_cast<size_t>(index)];
    emit fieldChanged(index);
}

void Document::shareSourceText(int index)
{
    if (!isField(index) || info(index).kind() != FieldKind::Memo)
        return;
    const Source& source = m_sources[static_cast<size_t>(index)];
    Value& v = m_values[static_cast<size_t>(index)];
    if (!source.text || source.pending || v.held != Value::Held::Text)
        return;
    PiecedText shown = source.text();
    if (!(shown == v.text))
        return; // the editor shows it otherwise (a paragraph separator is a line break there)
    v.pieces = std::move(shown);
    v.text = QString();
    v.held = Value::Held::Pieces;
}

bool Document::sourceHoldsValue(int index) const
{
    return isField(index) && m_sources[static_cast<size_t>(index)].holdsValue;
}

bool Document::isSourceTextPending(int index) const
{
    return isField(index) && m_sources[static_cast<size_t>(index)].pending;
}

// The index must be a field. A check group gets one entry per item, and a check box exactly one;
// setChecked() relies on these sizes for its bounds.
Document::Value Document::emptyValue(int index) const
{
    Value v;
    switch (info(index).kind()) {
    case FieldKind::DateEdit:
        v.text = BlankDate;
        break;
    case FieldKind::CheckGroup:
        v.checks = QList<bool>(itemCount(index), false);
        break;
    case FieldKind::CheckBox:
        v.checks = {false};
        break;
    case FieldKind::RadioGroup:
        v.selected = 0;
        break;
    case FieldKind::Edit:
    case FieldKind::Memo:
    case FieldKind::Combo:
        break;
    }
    return v;
}

Document::Value Document::startValue(int index) const
{
    Value v = emptyValue(index);
    const FieldInfo& f = info(index);
    // The row's start index replaces the empty value's 0, and may be -1 for no choice. A combo
    // stores the item's text, not its position, so start(0) on a list that begins with "-" gives
    // the text "-".
    if (f.kind() == FieldKind::RadioGroup)
        v.selected = f.row->startIndex;
    else if (f.kind() == FieldKind::Combo && f.row->startIndex >= 0)
        v.text = f.items.value(f.row->startIndex);
    return v;
}

void Document::assign(int index, Value value)
{
    if (!isField(index))
        return;
    takeSourceText(index);
    Value& current = m_values[static_cast<size_t>(index)];
    if (current == value)
        return;
    const qsizetype dropped = heldBytes(current);
    releaseAside(std::exchange(current, std::move(value)), dropped);
    ++m_revisions[static_cast<size_t>(index)];
    m_sources[static_cast<size_t>(index)].holdsValue = false; // the source has yet to show it
    emit fieldChanged(index);
}

QString Document::text(int index) const
{
    return value(index).text;
}

void Document::setText(int index, const QString& text)
{
    if (!isField(index))
        return;
    // A memo's value is its text alone: what it held is not decoded only to be replaced.
    Value v = info(index).kind() == FieldKind::Memo ? Value() : value(index);
    switch (info(index).kind()) {
    case FieldKind::Memo:
        v.text = normalisedLineBreaks(text);
        break;
    case FieldKind::DateEdit:
        v.text = text.isEmpty() ? BlankDate : joinedLines(text); // an empty line of a file is no date
        break;
    default:
        v.text = joinedLines(text);
    }
    assign(index, std::move(v));
}

void Document::setUtf8Text(int index, QByteArray utf8)
{
    if (!isField(index))
        return;
    if (info(index).kind() != FieldKind::Memo || utf8.isEmpty() || utf8.contains('\r') ||
        !QByteArrayView(utf8).isValidUtf8()) {
        setText(index, decodedLines(utf8));
        return;
    }
    Value v;
    v.utf8 = std::move(utf8);
    v.held = Value::Held::Utf8;
    assign(index, std::move(v));
}

QByteArray Document::heldUtf8(int index) const
{
    if (!isField(index))
        return {};
    // Taking a pending edit drops the bytes, so a memo edited since it was loaded returns null
    // here and not its old content.
    takeSourceText(index);
    return m_values[static_cast<size_t>(index)].utf8;
}

QString Document::textStart(int index, qsizetype count) const
{
    if (!isField(index))
        return {};
    takeSourceText(index);
    const Value& v = m_values[static_cast<size_t>(index)];
    switch (v.held) {
    case Value::Held::Text:
        return v.text.left(count);
    case Value::Held::Pieces:
        return normalisedLineBreaks(v.pieces.mid(0, count + 1)).left(count); // a CR LF at the cut is one break
    case Value::Held::Utf8:
        break;
    }
    // Three bytes of UTF-8 give at least one UTF-16 unit; the cut goes back to a letter's start.
    qsizetype cut = qMin(v.utf8.size(), count * 3);
    while (cut < v.utf8.size() && cut > 0 && (uchar(v.utf8.at(cut)) & 0xC0) == 0x80)
        --cut;
    return decodedLines(QByteArrayView(v.utf8).first(cut)).left(count);
}

DocumentSnapshot Document::snapshot() const
{
    DocumentSnapshot snapshot;
    snapshot.catalog = m_catalog;
    snapshot.values.reserve(m_values.size());
    for (int i = 0; i < fieldCount(); ++i) {
        takeSourceText(i);
        snapshot.values.push_back(m_values[static_cast<size_t>(i)]);
    }
    snapshot.revisions = m_revisions;
    return snapshot;
}

void Document::keepUtf8(int index, quint64 revision, QByteArray utf8) const
{
    if (!isField(index) || info(index).kind() != FieldKind::Memo ||
        m_revisions[static_cast<size_t>(index)] != revision || m_sources[static_cast<size_t>(index)].pending)
        return;
    Value& v = m_values[static_cast<size_t>(index)];
    if (v.held != Value::Held::Utf8)
        v.utf8 = std::move(utf8);
}

void Document::keepWrittenPieces(int index, WrittenPieces pieces) const
{
    if (!isField(index) || info(index).kind() != FieldKind::Memo)
        return;
    Value& v = m_values[static_cast<size_t>(index)];
    if (v.held != Value::Held::Pieces)
        return;
    const qsizetype dropped = heldBytes(v.written);
    releaseAside(std::exchange(v.written, std::move(pieces)), dropped);
}

QStringList Document::lines(int index) const
{
    QString text = value(index).text;
    // Splitting an empty string would give one empty line, not none. With the single chop below,
    // "a\nb\n" gives "a" and "b", "a\n\n" gives "a" and an empty line, and "\n" gives one empty
    // line.
    if (text.isEmpty())
        return {};
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

bool Document::isChecked(int index, int item) const
{
    return value(index).checks.value(item, false);
}

void Document::setChecked(int index, int item, bool checked)
{
    Value v = value(index);
    // Also covers an index that is no field and kinds without check items, since their list is
    // empty and any item is out of range.
    if (item < 0 || item >= v.checks.size())
        return;
    v.checks[item] = checked;
    assign(index, std::move(v));
}

bool Document::anyChecked(int index) const
{
    return value(index).checks.contains(true);
}

int Document::selectedIndex(int index) const
{
    return value(index).selected;
}

bool Document::setSelectedIndex(int index, int selected)
{
    if (!isField(index) || selected < -1 || selected >= itemCount(index))
        return false;
    Value v = value(index);
    v.selected = selected;
    assign(index, std::move(v));
    // True means that the index was accepted, even when it was selected already and no signal went
    // out.
    return true;
}

QString Document::selectedItem(int index) const
{
    return isField(index) ? info(index).items.value(selectedIndex(index)) : QString();
}

int Document::chosenItem(int index) const
{
    // The match is exact and case-sensitive, and the first of equal items wins. Typed text that is
    // not in the list gives -1.
    return isField(index) ? static_cast<int>(info(index).items.indexOf(text(index))) : -1;
}

void Document::chooseItem(int index, int item)
{
    // A position outside the list yields an empty string, so it clears the combo just as -1 does.
    if (isField(index))
        setText(index, info(index).items.value(item));
}

void Document::setEnabled(int index, bool enabled)
{
    if (!isField(index) || m_enabled[static_cast<size_t>(index)] == enabled)
        return;
    m_enabled[static_cast<size_t>(index)] = enabled;
    emit enabledChanged(index, enabled);
}

void Document::clear()
{
    // Fields are emptied one by one and each change signals at once, so a listener can still see
    // old values in fields with a higher index. What it writes to those is emptied in turn; what
    // it writes to a lower index stays.
    for (int i = 0; i < fieldCount(); ++i)
        assign(i, emptyValue(i));
}

} // namespace terevin
