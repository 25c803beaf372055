#include "app/fields/caption.h"

#include <QEvent>

namespace terevin {

Caption::Caption(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}

void Caption::checkSettings() const
{
    Settings now{text(), wordWrap(), alignment(), indent(), margin()};
    if (now == m_measured)
        return;
    m_measured = std::move(now);
    forget();
}

void Caption::forget() const
{
    m_textWidth = -1;
    m_heights.fill({});
}

int Caption::textWidth() const
{
    checkSettings();
    if (m_textWidth < 0)
        m_textWidth = fontMetrics().horizontalAdvance(text());
    return m_textWidth;
}

int Caption::heightForWidth(int width) const
{
    checkSettings();
    for (const Height& h : m_heights) {
        if (h.width == width)
            return h.height;
    }
    const int height = QLabel::heightForWidth(width);
    m_heights[m_next] = {width, height};
    m_next = (m_next + 1) % m_heights.size();
    return height;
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
