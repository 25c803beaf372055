// The steps of the user's work on a document whose memo is long: a click into the memo, leaving
// a field with Tab after a change, saving with Ctrl+S.
#include "editorchild.h"

#include "session/session.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bench {

namespace {

// The field the steps leave the memo for: a one-line edit before the card's circumstances.
const QString SmallField = u"object331"_s;

// Brings the tab and the part of its page that hold the widget into view, as the user would.
void reveal(EditorRun& editor, QWidget* widget)
{
    auto* tabs = editor.find<QTabWidget>(u"PageControl1"_s);
    for (int t = 0; t < tabs->count(); ++t) {
        if (tabs->widget(t)->isAncestorOf(widget)) {
            tabs->setTabVisible(t, true);
            tabs->setCurrentIndex(t);
        }
    }
    settle();
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            scroll->ensureWidgetVisible(widget, 10, 10);
            break;
        }
    }
    settle();
}

// The first one-line edit of a field on the page that holds the widget.
QLineEdit* editBeside(EditorRun& editor, QWidget* widget)
{
    QWidget* page = widget;
    while (page->parentWidget() && !qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget()))
        page = page->parentWidget();
    for (auto* edit : page->findChildren<QLineEdit*>()) {
        if (edit->objectName().startsWith(u"object"))
            return edit;
    }
    return editor.find<QLineEdit>(SmallField);
}

void click(QWidget* widget)
{
    QWidget* target = widget;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        target = memo->viewport();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, 8));
}

double timed(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    settle();
    return timer.nsecsElapsed() / 1e6;
}

QString memoryLine(const Memory& before, const Memory& after)
{
    return u"memory|%1|%2|%3|%4"_s.arg(before.resident).arg(after.resident).arg(before.peak).arg(after.peak);
}

// The recovery copy of this run as it stands: its size and time, to see a newer one come.
QString copyState(const QString& dir)
{
    const QFileInfoList copies = QDir(dir).entryInfoList({u"kopia-*.qbt"_s}, QDir::Files);
    if (copies.isEmpty())
        return {};
    const QFileInfo& copy = copies.first();
    return u"%1/%2"_s.arg(copy.size()).arg(copy.lastModified().toMSecsSinceEpoch());
}

// Waits until the copy the step asked for is on the disk, so that the next step is timed alone.
void waitForCopy(const QString& dir, const QString& before)
{
    QElapsedTimer waited;
    waited.start();
    while (copyState(dir) == before && waited.elapsed() < 60'000)
        QTest::qWait(5);
}

struct Opened {
    QPlainTextEdit* memo = nullptr;
    QLineEdit* field = nullptr;
};

Opened open(EditorRun& editor, const QString& memoName)
{
    showAndSettle(editor.window());
    Opened o;
    o.memo = editor.find<QPlainTextEdit>(memoName);
    if (o.memo)
        o.field = editBeside(editor, o.memo);
    if (o.memo && o.field)
        reveal(editor, o.memo);
    return o;
}

// Count times: a letter typed at the end of the one-line field and then the step, a letter typed at
// the end of the memo and then the step.
void changeEachInTurn(const Opened& o, int count, const std::function<void(const QString&, QWidget*)>& step)
{
    for (int i = 0; i < count; ++i) {
        o.field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(o.field, Qt::Key_End); // the focus by Tab selected the text
        QTest::keyClick(o.field, Qt::Key_X);
        settle();
        step(u"field"_s, o.field);
        o.memo->setFocus(Qt::MouseFocusReason);
        o.memo->moveCursor(QTextCursor::End);
        QTest::keyClick(o.memo, Qt::Key_Y);
        settle();
        step(u"memo"_s, o.memo);
    }
}

} // namespace

int clickIntoMemo(const QString& dataDir, const QString& document, const QString& memoName, int count,
                  const QString& out)
{
    EditorRun editor(dataDir, document);
    const Opened o = open(editor, memoName);
    if (!o.memo || !o.field)
        return 1;
    QStringList lines;
    const Memory before = memoryNow();
    for (int i = 0; i < count; ++i) {
        click(o.field);
        settle();
        lines << u"into|%1"_s.arg(timed([&] { click(o.memo); }));
        lines << u"again|%1"_s.arg(timed([&] { click(o.memo); }));
    }
    lines << memoryLine(before, memoryNow());
    return writeLines(out, lines) ? 0 : 1;
}

int tabOutAfterChange(const QString& dataDir, const QString& document, int count, const QString& out)
{
    EditorRun editor(dataDir, document, EditorRun::Copies::Aside);
    const Opened o = open(editor, u"object232"_s);
    if (!o.memo || !o.field)
        return 1;
    QStringList lines;
    const Memory before = memoryNow();
    changeEachInTurn(o, count, [&](const QString& label, QWidget* field) {
        const QString copy = copyState(editor.recoveryDir());
        lines << u"%1|%2"_s.arg(label).arg(timed([&] { QTest::keyClick(field, Qt::Key_Tab); }));
        waitForCopy(editor.recoveryDir(), copy);
    });
    lines << memoryLine(before, memoryNow());
    return writeLines(out, lines) ? 0 : 1;
}

int saveWithCtrlS(const QString& dataDir, const QString& document, int count, const QString& out)
{
    EditorRun editor(dataDir, document, EditorRun::Copies::Aside);
    const Opened o = open(editor, u"object232"_s);
    if (!o.memo || !o.field)
        return 1;
    QStringList lines;
    const Memory before = memoryNow();
    changeEachInTurn(o, count, [&](const QString& label, QWidget* field) {
        lines << u"%1|%2"_s.arg(label).arg(timed([&] { QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier); }));
    });
    lines << memoryLine(before, memoryNow());
    if (editor.session().isModified())
        return 1; // a save that did not happen times nothing
    return writeLines(out, lines) ? 0 : 1;
}

} // namespace bench
