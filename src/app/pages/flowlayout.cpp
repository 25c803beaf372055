/*
 * Breaks a sequence of widgets and single words into rows, as text is broken into lines. One
 * routine, arrange, does both the measuring and the placing, so the height reported for a width
 * matches the rows later set out at that width. heightForWidth runs it without moving anything,
 * and setGeometry runs it again to apply the result. A run of words is one entry in the list, but
 * its words are measured and wrapped separately.
 */
#include "app/pages/flowlayout.h"

#include "app/pages/wordrun.h"

#include <QWidget>

namespace terevin {

namespace {
constexpr int Gap = 5;
constexpr int RowGap = 4;
constexpr int MinimumFill = 140; // narrower than this, a filling field goes to the next row
} // namespace

FlowLayout::FlowLayout(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items but not the widgets in them, which belong to their parent widget.
    for (const Entry& e : std::as_const(m_items))
        delete e.item;
}

void FlowLayout::addWidget(QWidget* widget, Placement placement)
{
    addChildWidget(widget);
    // The caching item: the flow asks each piece for its size many times over.
    m_items << Entry{new QWidgetItemV2(widget), placement};
    invalidate();
}

void FlowLayout::addWords(WordRun* words)
{
    addChildWidget(words);
    m_items << Entry{new QWidgetItemV2(words), {}, words};
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items << Entry{item, {}};
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index).item : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // Ownership of the item passes to the caller.
    return m_items.takeAt(index).item;
}

// Returns the height used within rect, whose own height is not read. Pieces are held in row until
// it is full, because their vertical positions depend on the tallest piece, which may come last.
int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    struct Placed {
        const Entry* entry;
        qsizetype word; // the word of a run, or -1 for the entry's item
        QRect geometry;
        bool singleLine;
    };
    QList<Placed> row;
    int x = rect.x();
    int y = rect.y();
    int rowHeight = 0;
    int lineHeight = 0; // the height of the row's single-line items: words, edits, combos

    const auto finishRow = [&] {
        for (Placed& p : row) {
            QRect g = p.geometry;
            // Bottom takes precedence over centring. In a row 60 high, a bottom item 20 high
            // starts 40 down; with a line height of 24, a word 16 high starts 4 down. Other pieces
            // stay at the top.
            if (p.entry->placement.bottom)
                g.moveTop(y + rowHeight - g.height());
            else if (p.singleLine)
                g.moveTop(y + (lineHeight - g.height()) / 2);
            if (apply && p.word >= 0)
                p.entry->words->place(p.word, g);
            else if (apply)
                p.entry->item->setGeometry(g);
        }
        row.clear();
    };

    const auto add = [&](const Entry& e, qsizetype word) {
        QLayoutItem* item = e.item;
        const QSize wordSize = word >= 0 ? e.words->wordSize(word) : QSize();
        const int right = rect.right() + 1;
        const int available = rect.width();
        const int preferred = word >= 0 ? wordSize.width() : item->sizeHint().width();
        const int minimum = qMin(word >= 0 ? wordSize.width() : item->minimumSize().width(), available);
        // For a filling item this is only the width needed to stay in the row. With a small
        // minimum and 600 available, one starting at 450 stays and gets 150; one starting at 470
        // would reach 610, so it wraps and gets all 600.
        int width = e.placement.fill ? qMax(minimum, MinimumFill) : qMin(qMax(preferred, minimum), available);
        // The first piece of a row never wraps, however wide, or it would leave an empty row above
        // it.
        if (x > rect.x() && x + width > right) {
            finishRow();
            y += rowHeight + RowGap;
            x = rect.x();
            rowHeight = 0;
            lineHeight = 0;
        }
        if (e.placement.fill)
            width = qMax(qMin(minimum, available), right - x);
        // Asked only now, as the height of a wrapping item depends on its final width.
        const bool wraps = word < 0 && item->hasHeightForWidth();
        const int height = word >= 0 ? wordSize.height()
                           : wraps   ? item->heightForWidth(width)
                                     : item->sizeHint().height();
        const bool singleLine = !wraps && height < 40;
        row << Placed{&e, word, QRect(x, y, width, height), singleLine};
        rowHeight = qMax(rowHeight, height);
        if (singleLine)
            lineHeight = qMax(lineHeight, height);
        x += width + Gap;
    };

    for (const Entry& e : m_items) {
        if (e.item->isEmpty())
            continue; // hidden widgets take no room
        if (e.words) {
            for (qsizetype w = 0; w < e.words->wordCount(); ++w)
                add(e, w);
        } else {
            add(e, -1);
        }
    }
    // The last row is still pending here. finishRow leaves rowHeight alone, so the sum returned
    // below includes that row; with nothing visible it is 0.
    finishRow();
    if (apply) {
        for (const Entry& e : m_items) {
            if (e.words && !e.item->isEmpty())
                e.words->placed();
        }
    }
    return y + rowHeight - rect.y();
}

int FlowLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return arrange(QRect(0, 0, width - m.left() - m.right(), 0), false) + m.top() + m.bottom();
}

QSize FlowLayout::sizeHint() const
{
    int width = 0;
    for (const Entry& e : m_items) {
        if (e.item->isEmpty())
            continue;
        if (e.words) {
            for (qsizetype w = 0; w < e.words->wordCount(); ++w)
                width += e.words->wordSize(w).width() + Gap;
        } else {
            width += e.item->sizeHint().width() + Gap;
        }
    }
    // The hint is everything in one row, up to 600 wide; longer content is measured wrapped at
    // that width.
    width = qMin(width, 600);
    return {width, heightForWidth(width)};
}

QSize FlowLayout::minimumSize() const
{
    // The widest single piece decides, since everything else can wrap. The height stays 0 because
    // it depends on the width and comes from heightForWidth.
    int width = 0;
    for (const Entry& e : m_items) {
        if (e.item->isEmpty())
            continue;
        if (e.words) {
            for (qsizetype w = 0; w < e.words->wordCount(); ++w)
                width = qMax(width, e.words->wordSize(w).width());
        } else {
            width = qMax(width, e.item->minimumSize().width());
        }
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), 0};
}

void FlowLayout::setGeometry(const QRect& rect)
{
    // Must come first: it stores the rectangle from which contentsRect is derived.
    QLayout::setGeometry(rect);
    arrange(contentsRect(), true);
}

} // namespace terevin
