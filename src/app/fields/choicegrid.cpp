/*
 * Places buttons with wrapping captions in a grid that gives up columns as the page narrows.
 * ChoiceItem works out its own height for a width, and ChoiceGrid uses the items' size hints to
 * choose the columns and their heights to stack the rows. Measuring and placing share the same
 * arithmetic (captionWidth in the item, arrange in the grid), so the height reported for a width
 * matches what is later laid out. A change to a gap or width must therefore reach both uses.
 */
#include "app/fields/choicegrid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStyle>

namespace terevin {

namespace {

// The width a widget asks for; a fixed width wins over its size hint.
int preferredWidth(const QWidget* w)
{
    // With minimum and maximum both 80 and a hint of 120 the result is 80.
    return qBound(w->minimumWidth(), w->sizeHint().width(), w->maximumWidth());
}

constexpr int CaptionGap = 4;
constexpr int BesideGap = 6;
constexpr int ColumnGap = 18;
constexpr int RowGap = 3;
} // namespace

ChoiceItem::ChoiceItem(QAbstractButton* button, const QString& caption, QWidget* parent)
    : QWidget(parent)
    , m_button(button)
    , m_caption(new Caption(caption, this))
{
    m_button->setParent(this);
    m_caption->setWordWrap(true);
    // The label does not pass clicks on to its buddy, so eventFilter catches them here.
    m_caption->installEventFilter(this);
    m_caption->setBuddy(m_button);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ChoiceItem::addBeside(QWidget* widget)
{
    m_beside = widget;
    widget->setParent(this);
    // setParent hides a widget, so it has to be shown again.
    widget->show();
    updateGeometry();
}

// The caption gets its natural width or what the button and the neighbour leave, whichever is
// less, but at least 1. With a width of 200, a button of 16 and a neighbour of 50, 200 - 20 - 56 =
// 124 remain, and a longer text wraps there.
int ChoiceItem::captionWidth(int width) const
{
    const int buttonWidth = m_button->sizeHint().width() + CaptionGap;
    const int besideWidth = m_beside ? preferredWidth(m_beside) + BesideGap : 0;
    const int natural = m_caption->textWidth() + 2;
    return qMax(1, qMin(natural, width - buttonWidth - besideWidth));
}

QSize ChoiceItem::sizeHint() const
{
    const int buttonWidth = m_button->sizeHint().width() + CaptionGap;
    const int natural = m_caption->textWidth() + 2;
    const int besideWidth = m_beside ? preferredWidth(m_beside) + BesideGap : 0;
    const int width = buttonWidth + natural + besideWidth;
    return {width, heightForWidth(width)};
}

QSize ChoiceItem::minimumSizeHint() const
{
    const int buttonWidth = m_button->sizeHint().width() + CaptionGap;
    const int besideWidth = m_beside ? preferredWidth(m_beside) + BesideGap : 0;
    // 60 pixels are kept for the caption, however long its text; the height then allows for the
    // wrapping at that width.
    const int width = buttonWidth + 60 + besideWidth;
    return {width, heightForWidth(width)};
}

int ChoiceItem::heightForWidth(int width) const
{
    // An empty caption must not add a line's height, so the button or the neighbour decides.
    const int captionHeight = m_caption->text().isEmpty() ? 0 : m_caption->heightForWidth(captionWidth(width));
    int height = qMax(m_button->sizeHint().height(), captionHeight);
    if (m_beside)
        height = qMax(height, m_beside->sizeHint().height());
    return height;
}

void ChoiceItem::place(int width)
{
    const int buttonHeight = m_button->sizeHint().height();
    // One text line, not the caption's full height, sets the button's offset: a line of 20 and a
    // button of 14 give y = 3, and a button taller than the line stays at 0.
    const int lineHeight = m_caption->fontMetrics().height();
    const int height = this->height();
    // The button stands level with the caption's first line.
    m_button->setGeometry(0, qMax(0, (lineHeight - buttonHeight) / 2), m_button->sizeHint().width(), buttonHeight);
    const int captionX = m_button->sizeHint().width() + CaptionGap;
    const int captionW = captionWidth(width);
    m_caption->setGeometry(captionX, 0, captionW, m_caption->text().isEmpty() ? 0 : height);
    if (m_beside) {
        // The neighbour follows the end of the caption, not the right edge of the item, and is cut
        // to the width left over.
        const int x = captionX + captionW + BesideGap;
        const int besideHeight = m_beside->sizeHint().height();
        m_beside->setGeometry(x, 0, qMin(preferredWidth(m_beside), qMax(1, width - x)), qMin(height, besideHeight));
    }
}

void ChoiceItem::resizeEvent(QResizeEvent*)
{
    place(width());
}

bool ChoiceItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_caption && event->type() == QEvent::MouseButtonRelease && m_button->isEnabled()) {
        // The focus moves before the click, so the field left behind gets its focus-out before the
        // button changes state.
        m_button->setFocus(Qt::MouseFocusReason);
        m_button->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

ChoiceGrid::ChoiceGrid(int columns, QWidget* parent)
    : QLayout(parent)
    , m_columns(qMax(1, columns))
{
    setContentsMargins(0, 0, 0, 0);
}

ChoiceGrid::~ChoiceGrid()
{
    // A layout owns its items and must delete those not taken out; the widgets in widget items
    // belong to their parent.
    qDeleteAll(m_items);
}

void ChoiceGrid::addItem(QLayoutItem* item)
{
    m_items << item;
}

QLayoutItem* ChoiceGrid::takeAt(int index)
{
    // Callers empty a layout by taking items until null comes back. An item taken out belongs to
    // the caller.
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

// The widest arrangement that fits: the given number of columns, fewer if they are too wide.
ChoiceGrid::Plan ChoiceGrid::planFor(int columns, int width) const
{
    Plan p;
    p.columnWidths = QList<int>(columns, 0);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        // Items run in reading order, so item i stands in column i % columns, and the widest one
        // sets the column's width.
        int& w = p.columnWidths[i % columns];
        w = qMax(w, m_items[i]->sizeHint().width());
    }
    // A single column is the last resort and may not pass the given width, which makes long
    // captions wrap.
    if (columns == 1)
        p.columnWidths[0] = qMin(p.columnWidths[0], width);
    return p;
}

ChoiceGrid::Plan ChoiceGrid::plan(int width) const
{
    // Tries the most columns first, never more than there are items. With hints of 100 each, three
    // columns need 300 + 36 = 336; at a width of 250 that fails, and two columns at 218 are taken.
    for (int columns = qMin<int>(m_columns, qMax<qsizetype>(1, m_items.size())); columns > 1; --columns) {
        Plan p = planFor(columns, width);
        int total = ColumnGap * (columns - 1);
        for (int w : p.columnWidths)
            total += w;
        if (total <= width)
            return p;
    }
    return planFor(1, width);
}

// Walks the rows and returns their total height; the items are moved only when apply is set, so
// heightForWidth can ask without side effects.
int ChoiceGrid::arrange(const QRect& rect, bool apply) const
{
    const Plan p = plan(rect.width());
    const int columns = static_cast<int>(p.columnWidths.size());
    int y = rect.y();
    for (qsizetype row = 0; row * columns < m_items.size(); ++row) {
        int x = rect.x();
        int rowHeight = 0;
        for (int c = 0; c < columns && row * columns + c < m_items.size(); ++c) {
            QLayoutItem* item = m_items[row * columns + c];
            // An item with a neighbour beside it takes the rest of its row.
            int w = p.columnWidths[c];
            if (c == columns - 1 || row * columns + c == m_items.size() - 1)
                w = qMax(w, rect.right() + 1 - x);
            // QRect::right() is one less than x plus width, hence the + 1. In a width of 300 with
            // columns of 100 and 120, the second item starts at 118 and gets 182.
            w = qMin(w, rect.right() + 1 - x);
            const int h = item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height();
            if (apply)
                item->setGeometry(QRect(x, y, w, h));
            rowHeight = qMax(rowHeight, h);
            x += p.columnWidths[c] + ColumnGap;
        }
        y += rowHeight + RowGap;
    }
    // The gap added after the last row is taken off again: rows of 20 and 34 give 57.
    return m_items.isEmpty() ? 0 : y - rect.y() - RowGap;
}

int ChoiceGrid::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return arrange(QRect(0, 0, width - m.left() - m.right(), 0), false) + m.top() + m.bottom();
}

QSize ChoiceGrid::sizeHint() const
{
    // The huge width keeps a single column from being cut, so the hint is the room wanted without
    // wrapping.
    const Plan p = planFor(qMin<int>(m_columns, qMax<qsizetype>(1, m_items.size())), 100000);
    int width = ColumnGap * (static_cast<int>(p.columnWidths.size()) - 1);
    for (int w : p.columnWidths)
        width += w;
    const QMargins m = contentsMargins();
    width += m.left() + m.right();
    return {width, heightForWidth(width)};
}

QSize ChoiceGrid::minimumSize() const
{
    int width = 0;
    for (QLayoutItem* item : m_items)
        width = qMax(width, item->minimumSize().width());
    const QMargins m = contentsMargins();
    width += m.left() + m.right();
    return {width, heightForWidth(width)};
}

void ChoiceGrid::setGeometry(const QRect& rect)
{
    // The base class stores the rectangle that contentsRect() reads, so it must come first.
    QLayout::setGeometry(rect);
    arrange(contentsRect(), true);
}

} // namespace terevin
