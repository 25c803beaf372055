/*
 * Measures, places and paints a list of words as one widget. The line asks wordSize for each word,
 * hands back a rectangle through place, and calls placed once all are set; paintEvent then draws
 * from those rectangles. Words, sizes and places share one index.
 */
#include "app/pages/wordrun.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace terevin {

namespace {
// How a label lays out and draws one line of plain text.
constexpr int MeasureFlags = Qt::AlignLeft;
constexpr int DrawFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight;
constexpr int Unbounded = 2000;
} // namespace

WordRun::WordRun(const QStringList& words, QWidget* parent)
    : QWidget(parent)
    , m_words(words)
    , m_places(words.size())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(words.join(u' '));
}

QSize WordRun::wordSize(qsizetype word) const
{
    // Measured on first use, all words at once, and kept until changeEvent empties the list.
    if (m_sizes.isEmpty()) {
        const QFontMetrics metrics = fontMetrics();
        m_sizes.reserve(m_words.size());
        for (const QString& w : m_words)
            m_sizes << metrics.boundingRect(0, 0, Unbounded, Unbounded, MeasureFlags, w).size();
    }
    return m_sizes.at(word);
}

void WordRun::place(qsizetype word, const QRect& geometry)
{
    m_places[word] = geometry;
}

void WordRun::placed()
{
    QRect covered;
    for (const QRect& r : std::as_const(m_places))
        covered |= r;
    setGeometry(covered);
    // A word can move while the outer rectangle stays the same, so a repaint is asked for in any
    // case.
    update();
}

QSize WordRun::sizeHint() const
{
    QSize line;
    // The words side by side without the gaps between them, as high as the tallest.
    for (qsizetype i = 0; i < m_words.size(); ++i)
        line = QSize(line.width() + wordSize(i).width(), qMax(line.height(), wordSize(i).height()));
    return line;
}

void WordRun::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    for (qsizetype i = 0; i < m_words.size(); ++i) {
        // A label's own edges cut a letter that reaches past them; so do the word's.
        const QRect place = m_places.at(i).translated(-pos());
        painter.setClipRect(place);
        style()->drawItemText(&painter, place, DrawFlags, option.palette, isEnabled(), m_words.at(i), foregroundRole());
    }
}

void WordRun::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Both changes can alter the text's measurements, so the old sizes must go before the
        // layout asks again.
        m_sizes.clear();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

} // namespace terevin
