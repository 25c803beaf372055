/*
 * Places the cursor and the selection itself for plain left presses, and hands the other presses
 * to QPlainTextEdit. A press first asks leftToQt; on false it moves the cursor and sets
 * m_selecting. That flag lets the move handler extend the selection and the release handler
 * publish it. A double click records its time and place, with which leftToQt compares the next
 * press.
 */
#include "app/fields/longtextedit.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextLayout>

namespace terevin {

bool LongTextEdit::leftToQt(const QMouseEvent* event) const
{
    // Shift is masked out and any other modifier remains, so Ctrl+Shift+click goes to Qt while
    // Shift+click does not.
    if (event->button() != Qt::LeftButton || (event->modifiers() & ~Qt::ShiftModifier))
        return true;
    const QPoint at = event->position().toPoint();
    // The third click of a triple click selects the paragraph.
    if (m_sinceDoubleClick.isValid() && m_sinceDoubleClick.elapsed() < QApplication::doubleClickInterval() &&
        (at - m_doubleClickAt).manhattanLength() < QApplication::startDragDistance())
        return true;
    const QTextCursor cursor = textCursor();
    if (const QTextLayout* layout = cursor.block().layout(); layout && !layout->preeditAreaText().isEmpty())
        return true;
    // A press into the selection may begin to drag it.
    if (cursor.hasSelection() && !(event->modifiers() & Qt::ShiftModifier)) {
        // Both ends count as inside: with 4 to 9 selected, presses at 4 and at 9 go to Qt, one at
        // 10 does not.
        const int position = cursorForPosition(at).position();
        if (position >= cursor.selectionStart() && position <= cursor.selectionEnd())
            return true;
    }
    return false;
}

void LongTextEdit::mousePressEvent(QMouseEvent* event)
{
    // Cleared before the choice, or the drag after a press given to Qt could be handled here as
    // well.
    m_selecting = false;
    if (leftToQt(event)) {
        QPlainTextEdit::mousePressEvent(event);
        return;
    }
    QTextCursor cursor = textCursor();
    const int position = cursorForPosition(event->position().toPoint()).position();
    // With the anchor at 3, a Shift press at 8 selects 3 to 8; without Shift the anchor moves too
    // and the selection is dropped.
    cursor.setPosition(position,
                       event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(cursor);
    m_selecting = true;
    event->accept();
}

void LongTextEdit::mouseMoveEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseMoveEvent(event); // it scrolls while the pointer is outside, moving here again
    if (!m_selecting || !(event->buttons() & Qt::LeftButton))
        return;
    QTextCursor cursor = textCursor();
    const int position = cursorForPosition(event->position().toPoint()).position();
    if (position == cursor.position())
        return;
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void LongTextEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    if (!m_selecting || event->button() != Qt::LeftButton)
        return;
    m_selecting = false;
    // What Qt does after selecting with the mouse: the selection goes to the X11 primary selection.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (textCursor().hasSelection() && clipboard->supportsSelection())
        clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
}

void LongTextEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The moves that follow belong to Qt, which selects by whole words after a double click; with
    // the flag left set they would select by character here.
    m_selecting = false;
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_sinceDoubleClick.start();
        m_doubleClickAt = event->position().toPoint();
    }
}

} // namespace terevin
