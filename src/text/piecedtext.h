#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace terevin {

// A long text held in pieces of a few thousand characters: an edit rewrites only the pieces it
// touches, and a copy of the whole shares every piece with the original (Qt's implicit sharing,
// safe to hand to another thread), so a text of millions of lines is copied in a moment and
// kept up to date at the cost of the edit alone.
class PiecedText {
public:
    PiecedText() = default;
    explicit PiecedText(QStringView text);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // How many line breaks ("\n") the text holds, kept up to date edit by edit.
    qsizetype lineBreaks() const { return m_breaks; }
    // Replaces `removed` characters from `position` on with `added`; both are clamped to the text.
    void replace(qsizetype position, qsizetype removed, QStringView added);
    // The text from position on, at most count characters.
    QString mid(qsizetype position, qsizetype count) const;
    QString toString() const;
    // The pieces in order; none is empty.
    const QList<QString>& pieces() const { return m_pieces; }

    bool operator==(QStringView text) const;

private:
    // The piece that holds position and where in it; at a boundary the piece before it.
    std::pair<qsizetype, qsizetype> locate(qsizetype position) const;

    QList<QString> m_pieces;
    qsizetype m_size = 0;
    qsizetype m_breaks = 0;
};

} // namespace terevin
