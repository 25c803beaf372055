#pragma once

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPoint>

namespace terevin {

// A plain text editor whose click costs the same however long its text is. Qt's own handling of
// a press looks at every paragraph for a list marker, which a plain text never has: 45 ms for a
// text of a million lines, at every click. The plain presses of the left button (a click, with
// Shift to extend the selection, and the drag that selects) are handled here as Qt handles them;
// the rare others (a press into the selection, which may start a drag, the third click of a
// triple click, a press while an input method composes) still go to Qt.
class LongTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool leftToQt(const QMouseEvent* event) const;

    bool m_selecting = false; // a press handled here, the button still down
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickAt;
};

} // namespace terevin
