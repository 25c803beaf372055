#pragma once

#include <QLabel>

#include <array>

namespace terevin {

// A label of plain text that remembers what it measured. A page asks its labels for the same
// heights and widths many times over while it is laid out, and shaping the text again for each
// question is most of the cost of showing a page. A caption that wraps measures as a label does,
// to the pixel, but shapes its text only for the line widths that its sizes need: a text that fits
// on a line is measured once for all of them.
class Caption : public QLabel {
    Q_OBJECT
public:
    explicit Caption(const QString& text, QWidget* parent = nullptr);

    // The width of the text on one line.
    int textWidth() const;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // What was measured holds for the text and settings it was measured with; a new text,
    // wrapping, alignment, indent, margin, size limits or font measures afresh.
    struct Settings {
        QString text;
        bool wrap = false;
        Qt::Alignment alignment;
        int indent = 0;
        int margin = 0;
        QSize minimum;
        QSize maximum;
        bool operator==(const Settings&) const = default;
    };
    void checkSettings() const;
    void forget() const;
    bool measuresItself() const;
    QSize sizeForWidth(int width) const;
    QSize textSize(int lineWidth) const;
    QSize layOutText(qreal lineWidth, qreal* naturalWidth) const;

    struct Height {
        int width = -1;
        int height = 0;
    };
    struct Measured {
        int lineWidth = 0;
        QSize size;
    };
    mutable Settings m_measured;
    mutable int m_textWidth = -1;
    mutable std::array<Height, 4> m_heights{};
    mutable size_t m_next = 0;
    // The text laid out on lines of given widths, and on one line: its natural width and size.
    mutable std::array<Measured, 6> m_texts{};
    mutable size_t m_nextText = 0;
    mutable qreal m_oneLineWidth = -1;
    mutable QSize m_oneLine;
    // Lines wider than this hold the text on one line; any line does for a word that cannot break.
    mutable qreal m_oneLineFitsIn = 0;
    mutable QSize m_sizeHint;
    mutable QSize m_minimumSizeHint;
};

} // namespace terevin
