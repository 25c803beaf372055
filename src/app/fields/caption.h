#pragma once

#include <QLabel>

#include <array>

namespace terevin {

// A label of plain text that remembers what it measured. A page asks its labels for the same
// heights and widths many times over while it is laid out, and shaping the text again for each
// question is most of the cost of showing a page.
class Caption : public QLabel {
    Q_OBJECT
public:
    explicit Caption(const QString& text, QWidget* parent = nullptr);

    // The width of the text on one line.
    int textWidth() const;
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // What was measured holds for the text and settings it was measured with; a new text,
    // wrapping, alignment, indent or font measures afresh.
    struct Settings {
        QString text;
        bool wrap = false;
        Qt::Alignment alignment;
        int indent = 0;
        int margin = 0;
        bool operator==(const Settings&) const = default;
    };
    void checkSettings() const;
    void forget() const;

    struct Height {
        int width = -1;
        int height = 0;
    };
    mutable Settings m_measured;
    mutable int m_textWidth = -1;
    mutable std::array<Height, 4> m_heights{};
    mutable size_t m_next = 0;
};

} // namespace terevin
