/*
 * Keeps a long text as a list of strings and, beside it, running totals of its characters and line
 * breaks. replace() asks locate() for the pieces at both ends of an edit, joins what stays of them
 * with the new text and puts the result in their place; mid() starts from the same search. The
 * sizes of the pieces must add up to m_size.
 */
#include "text/piecedtext.h"

#include <algorithm>

namespace terevin {

namespace {

// Long enough that a text of a million lines has a few thousand pieces, short enough that
// rewriting one costs next to nothing.
constexpr qsizetype PieceSize = 16 * 1024;

// Cuts text into pieces of about PieceSize, never between the two halves of a surrogate pair.
void appendPieces(QList<QString>& pieces, QStringView text)
{
    while (!text.isEmpty()) {
        qsizetype cut = qMin(text.size(), PieceSize);
        // The pair then goes whole into the next piece, and this one has 16383 characters.
        if (cut < text.size() && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
            --cut;
        pieces << text.first(cut).toString();
        text = text.sliced(cut);
    }
}

qsizetype breaksIn(QStringView text)
{
    return std::count(text.begin(), text.end(), u'\n');
}

} // namespace

PiecedText::PiecedText(QStringView text)
    : m_size(text.size())
    , m_breaks(breaksIn(text))
{
    appendPieces(m_pieces, text);
}

std::pair<qsizetype, qsizetype> PiecedText::locate(qsizetype position) const
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < m_pieces.size(); ++i) {
        const qsizetype end = start + m_pieces.at(i).size();
        // The end of the text belongs to its last piece, so the return below the loop serves a
        // text without pieces.
        if (position <= end)
            return {i, position - start};
        start = end;
    }
    return {m_pieces.size(), 0};
}

void PiecedText::replace(qsizetype position, qsizetype removed, QStringView added)
{
    position = qBound<qsizetype>(0, position, m_size);
    removed = qBound<qsizetype>(0, removed, m_size - position);
    if (removed == 0 && added.isEmpty())
        return;
    const auto [first, offset] = locate(position);
    const auto [last, lastOffset] = locate(position + removed);
    // The touched pieces become one text, cut again into pieces.
    QString merged;
    if (first < m_pieces.size())
        merged = m_pieces.at(first).first(offset);
    merged += added;
    if (last < m_pieces.size())
        merged += QStringView(m_pieces.at(last)).sliced(lastOffset);
    // Without pieces this is min(0, -1) - 0 + 1 = 0: the first insertion removes nothing.
    const qsizetype touched = qMin(last, m_pieces.size() - 1) - first + 1;
    // Touched pieces are counted out whole and merged is counted in, so breaks in the kept ends
    // cancel out. This has to come before the pieces are removed.
    for (qsizetype i = first; i < first + touched; ++i)
        m_breaks -= breaksIn(m_pieces.at(i));
    m_breaks += breaksIn(merged);
    m_pieces.remove(first, qMax<qsizetype>(0, touched));
    QList<QString> renewed;
    // A merged text of 20000 characters stays one piece; one of 40000 becomes 16384, 16384 and
    // 7232.
    if (merged.size() <= 2 * PieceSize) {
        if (!merged.isEmpty())
            renewed << merged;
    } else {
        appendPieces(renewed, merged);
    }
    for (qsizetype i = 0; i < renewed.size(); ++i)
        m_pieces.insert(first + i, renewed.at(i));
    m_size += added.size() - removed;
}

QString PiecedText::mid(qsizetype position, qsizetype count) const
{
    position = qBound<qsizetype>(0, position, m_size);
    count = qBound<qsizetype>(0, count, m_size - position);
    QString out;
    out.reserve(count);
    auto [i, offset] = locate(position);
    // At a boundary offset equals the piece's size: the first round adds nothing and the next
    // begins at 0.
    for (; out.size() < count && i < m_pieces.size(); ++i, offset = 0)
        out +=
            QStringView(m_pieces.at(i)).sliced(offset).first(qMin(count - out.size(), m_pieces.at(i).size() - offset));
    return out;
}

QString PiecedText::toString() const
{
    if (m_pieces.size() == 1)
        return m_pieces.first();
    QString out;
    out.reserve(m_size);
    for (const QString& piece : m_pieces)
        out += piece;
    return out;
}

bool PiecedText::operator==(QStringView text) const
{
    if (text.size() != m_size)
        return false;
    for (const QString& piece : m_pieces) {
        if (text.first(piece.size()) != piece)
            return false;
        text = text.sliced(piece.size());
    }
    return true;
}

} // namespace terevin
