#pragma once

#include <QLayout>
#include <QList>

namespace terevin {

class WordRun;

// Lays out a line of a page the way text runs: words, captions and fields left to right,
// going on at the left of the next row when the line is full. A filling item takes what is
// left of its row (a full-width edit); single-line items stand centred on the row's first
// line of text; an item marked bottom stands level with the bottom of its row.
class FlowLayout : public QLayout {
public:
    struct Placement {
        bool fill = false;
        bool bottom = false;
    };

    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addWidget(QWidget* widget, Placement placement);
    // Words that run on as text, each word a piece of the line.
    void addWords(WordRun* words);
    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        Placement placement;
        WordRun* words = nullptr;
    };
    int arrange(const QRect& rect, bool apply) const;

    QList<Entry> m_items;
};

} // namespace terevin
