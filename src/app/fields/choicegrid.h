#pragma once

#include "app/fields/caption.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QWidget>

namespace terevin {

// One item of a check group or radio group, or a check box: the button and its caption,
// which wraps when the page is narrow. Clicking the caption clicks the button.
class ChoiceItem : public QWidget {
    Q_OBJECT
public:
    ChoiceItem(QAbstractButton* button, const QString& caption, QWidget* parent = nullptr);
    QAbstractButton* button() const { return m_button; }
    QLabel* caption() const { return m_caption; }

    // Another widget placed right of the caption (the edit beside an item "inne").
    void addBeside(QWidget* widget);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(int width);
    int captionWidth(int width) const;

    QAbstractButton* m_button;
    Caption* m_caption;
    QWidget* m_beside = nullptr;
};

// Lays out choice items in rows of up to the given number of columns, in reading order;
// when the page is too narrow for them, it uses fewer columns, and at last one column in
// which the captions wrap.
class ChoiceGrid : public QLayout {
public:
    explicit ChoiceGrid(int columns, QWidget* parent = nullptr);
    ~ChoiceGrid() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Plan {
        QList<int> columnWidths;
        int height = 0;
    };
    Plan plan(int width) const;
    Plan planFor(int columns, int width) const;
    int arrange(const QRect& rect, bool apply) const;

    int m_columns;
    QList<QLayoutItem*> m_items;
};

} // namespace terevin
