#pragma once

#include <QFocusFrame>
#include <QList>
#include <QPointer>

namespace terevin {

// The frame around the control that has the keyboard in the window: a ring of two pixels a pixel
// outside it, in the palette's highlight colour where that stands out from the window by 3:1,
// else in a shade that does. A field's frame goes round the whole field (a date edit with its
// button, a group's item with its caption). It lies over the page in the scroll area's view, so
// it scrolls with the control and is cut where the control is, lets the mouse through, and
// assistive technology passes it by as the focus frame it is.
class FocusFrame : public QFocusFrame {
    Q_OBJECT
public:
    static constexpr int RingWidth = 2;
    static constexpr int Gap = 1;

    explicit FocusFrame(QWidget* window);

    // What the frame goes round now; null while the keyboard is elsewhere.
    QWidget* framed() const { return m_framed; }
    QColor colour() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* previous, QWidget* current);
    void frame(QWidget* control);
    void place();
    void stopWatching();

    QWidget* m_window;
    QPointer<QWidget> m_framed;
    QList<QPointer<QWidget>> m_watched; // the control and its parents up to the frame's own
};

} // namespace terevin
