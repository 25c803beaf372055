#include "app/fields/caption.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace terevin {

namespace {

// A text whose only place to break a line is between its words, if it has any: a text of letters
// and digits has none.
bool isOneWord(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace

Caption::Caption(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    // Plain text first, so that the label takes its text once.
    setTextFormat(Qt::PlainText);
    setText(text);
}

void Caption::checkSettings() const
{
    Settings now{text(), wordWrap(), alignment(), indent(), margin(), minimumSize(), maximumSize()};
    if (now == m_measured)
        return;
    m_measured = std::move(now);
    forget();
}

void Caption::forget() const
{
    m_textWidth = -1;
    m_heights.fill({});
    m_texts.fill({});
    m_oneLineWidth = -1;
    m_oneLineFitsIn = 0;
    m_oneLine = {};
    m_sizeHint = {};
    m_minimumSizeHint = {};
}

// A wrapping caption of a plain line of text, without frame, indent or mnemonic, measures itself;
// every other is measured by the label.
bool Caption::measuresItself() const
{
    const QString& t = m_measured.text;
    return m_measured.wrap && !t.isEmpty() && m_measured.indent < 0 && frameWidth() == 0 &&
           !(m_measured.alignment & Qt::AlignJustify) && !t.contains(u'\n') && !t.contains(u'\t') &&
           !t.contains(QChar::LineSeparator) && !(buddy() && t.contains(u'&'));
}

int Caption::textWidth() const
{
    checkSettings();
    if (m_textWidth < 0)
        m_textWidth = fontMetrics().horizontalAdvance(text());
    return m_textWidth;
}

// What the label's font metrics give as the bounding box of the wrapped text in a rectangle of the
// line width: the lines placed on whole pixels one leading apart, as wide as the widest line.
QSize Caption::layOutText(qreal lineWidth, qreal* naturalWidth) const
{
    const QFontMetricsF metrics(font());
    QTextLayout layout(m_measured.text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    const qreal leading = metrics.leading();
    qreal height = -leading;
    qreal width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(0, lineWidth));
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    if (naturalWidth)
        *naturalWidth = width;
    return QRectF(0, 0, width, height).toAlignedRect().size();
}

QSize Caption::textSize(int lineWidth) const
{
    // A text that fits on the line with room for the overhang of its last letter lies on one line,
    // as does a word that cannot be broken.
    if (m_oneLineWidth < 0) {
        m_oneLine = layOutText(QWIDGETSIZE_MAX, &m_oneLineWidth);
        m_oneLineFitsIn = isOneWord(m_measured.text) ? std::numeric_limits<qreal>::lowest()
                                                     : m_oneLineWidth + QFontMetricsF(font()).maxWidth();
    }
    if (m_oneLineFitsIn < lineWidth)
        return m_oneLine;
    for (const Measured& m : m_texts) {
        if (m.size.isValid() && m.lineWidth == lineWidth)
            return m.size;
    }
    const QSize size = layOutText(lineWidth, nullptr);
    m_texts[m_nextText] = {lineWidth, size};
    m_nextText = (m_nextText + 1) % m_texts.size();
    return size;
}

// The size of the caption for the given width, or for the width a label finds best when none
// is given: the text at eighty average letters, or at a half or a quarter of that when it would
// be a line or two of which the longest runs past that.
QSize Caption::sizeForWidth(int width) const
{
    if (minimumWidth() > 0)
        width = std::max(width, minimumWidth());
    const QMargins margins = contentsMargins();
    const QSize marginSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    const int extra = 2 * m_measured.margin;
    const QFontMetrics metrics = fontMetrics();
    const bool tryWidth = width < 0;
    if (tryWidth)
        width = std::min(metrics.averageCharWidth() * 80, maximumSize().width());
    width -= extra + marginSize.width();
    QSize text = textSize(width);
    if (tryWidth && text.height() < 4 * metrics.lineSpacing() && text.width() > width / 2)
        text = textSize(width / 2);
    if (tryWidth && text.height() < 2 * metrics.lineSpacing() && text.width() > width / 4)
        text = textSize(width / 4);
    return (text + QSize(extra, extra) + marginSize).expandedTo(minimumSize());
}

int Caption::heightForWidth(int width) const
{
    checkSettings();
    for (const Height& h : m_heights) {
        if (h.width == width)
            return h.height;
    }
    const int height = measuresItself() ? sizeForWidth(width).height() : QLabel::heightForWidth(width);
    m_heights[m_next] = {width, height};
    m_next = (m_next + 1) % m_heights.size();
    return height;
}

QSize Caption::sizeHint() const
{
    ensurePolished();
    checkSettings();
    if (!measuresItself())
        return QLabel::sizeHint();
    if (!m_sizeHint.isValid())
        m_sizeHint = sizeForWidth(-1);
    return m_sizeHint;
}

// As narrow as the longest word, as high as one line: any text on more lines is higher.
QSize Caption::minimumSizeHint() const
{
    ensurePolished();
    checkSettings();
    if (!measuresItself())
        return QLabel::minimumSizeHint();
    if (!m_minimumSizeHint.isValid())
        m_minimumSizeHint = QSize(sizeForWidth(0).width(), sizeForWidth(QWIDGETSIZE_MAX).height());
    return m_minimumSizeHint;
}

void Caption::changeEvent(QEvent* event)
{
    // Everything that changes how the text is shaped or framed.
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
        forget();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}

} // namespace terevin
