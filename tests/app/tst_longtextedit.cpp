// The memo's editor takes the plain presses of the mouse itself, so that a click costs the same
// however long the text is. Each way of clicking and selecting with the mouse gives what Qt's own
// editor gives for the same events.
#include "app/fields/longtextedit.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>

using namespace Qt::StringLiterals;
using namespace terevin;

// Plays the same mouse events into a plain QPlainTextEdit and into a LongTextEdit holding the same
// text, then compares the two cursors. Each data row is a list of steps that name a line and a
// column; play() has pointOf() turn these into viewport points for the editor at hand and sends
// the events through QTest. Qt's editor supplies the expected result, so no row spells out a
// selection.
class TestLongTextEdit : public QObject {
    Q_OBJECT
private slots:
    void mouseAsInQtsEditor_data();
    void mouseAsInQtsEditor();
};

namespace {

struct Step {
    enum Kind { Press, Move, Release, DoubleClick } kind;
    int line;   // of the text, from 0
    int column; // in characters
    Qt::KeyboardModifiers modifiers = {};
};
using Steps = QList<Step>;

// The point of a character in the editor's viewport.
QPoint pointOf(QPlainTextEdit& editor, int line, int column)
{
    QTextCursor at(editor.document()->findBlockByNumber(line));
    // The cursor starts at column 0 of the block. A column beyond the end of the line would run on
    // into the next block, so steps must stay within their line.
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    const QRect rect = editor.cursorRect(at);
    return QPoint(rect.left() + 1, rect.center().y());
}

void play(QPlainTextEdit& editor, const Steps& steps)
{
    QWidget* viewport = editor.viewport();
    for (const Step& step : steps) {
        // Worked out for each step from the editor that receives it, since an earlier step may
        // have scrolled the view.
        const QPoint at = pointOf(editor, step.line, step.column);
        switch (step.kind) {
        case Step::Press:
            QTest::mousePress(viewport, Qt::LeftButton, step.modifiers, at);
            break;
        case Step::Move:
            // The step's modifiers are not passed on for a move.
            QTest::mouseMove(viewport, at);
            break;
        case Step::Release:
            QTest::mouseRelease(viewport, Qt::LeftButton, step.modifiers, at);
            break;
        case Step::DoubleClick:
            QTest::mouseDClick(viewport, Qt::LeftButton, step.modifiers, at);
            break;
        }
    }
}

} // namespace

void TestLongTextEdit::mouseAsInQtsEditor_data()
{
    QTest::addColumn<Steps>("steps");
    using S = Step;
    QTest::newRow("click") << Steps{{S::Press, 1, 3}, {S::Release, 1, 3}};
    QTest::newRow("click, Shift+click") << Steps{{S::Press, 0, 2},
                                                 {S::Release, 0, 2},
                                                 {S::Press, 2, 5, Qt::ShiftModifier},
                                                 {S::Release, 2, 5, Qt::ShiftModifier}};
    QTest::newRow("drag down") << Steps{{S::Press, 0, 4}, {S::Move, 1, 2}, {S::Move, 2, 6}, {S::Release, 2, 6}};
    QTest::newRow("drag back") << Steps{{S::Press, 2, 6}, {S::Move, 1, 1}, {S::Release, 1, 1}};
    QTest::newRow("double click") << Steps{{S::DoubleClick, 1, 6}};
    QTest::newRow("triple click") << Steps{{S::DoubleClick, 1, 6}, {S::Press, 1, 6}, {S::Release, 1, 6}};
    // Column 4 lies inside the selected 1 to 9, where a press could begin dragging the text; the
    // release without a move makes it a click.
    QTest::newRow("press into the selection")
        << Steps{{S::Press, 0, 1}, {S::Move, 0, 9}, {S::Release, 0, 9}, {S::Press, 0, 4}, {S::Release, 0, 4}};
    QTest::newRow("Ctrl+click") << Steps{{S::Press, 2, 3, Qt::ControlModifier},
                                         {S::Release, 2, 3, Qt::ControlModifier}};
}

void TestLongTextEdit::mouseAsInQtsEditor()
{
    QFETCH(Steps, steps);
    const QString text = u"Pierwszy wiersz tekstu\nDrugi wiersz, żółć\nTrzeci i ostatni\n"_s;
    QPlainTextEdit qts;
    LongTextEdit ours;
    for (QPlainTextEdit* editor : {&qts, static_cast<QPlainTextEdit*>(&ours)}) {
        editor->resize(400, 200);
        editor->setPlainText(text);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        play(*editor, steps);
        QApplication::processEvents();
    }
    QCOMPARE(ours.textCursor().anchor(), qts.textCursor().anchor());
    QCOMPARE(ours.textCursor().position(), qts.textCursor().position());
    QCOMPARE(ours.toPlainText(), text);
}

QTEST_MAIN(TestLongTextEdit)
#include "tst_longtextedit.moc"
