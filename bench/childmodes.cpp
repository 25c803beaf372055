#include "childmodes.h"

#include "editorchild.h"
#include "pluginmirror.h"
#include "quitwhenshown.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace bench {

namespace {

// A line of a memo as people write them, with a few letters outside ASCII.
QByteArray memoLine(int i)
{
    return "Pracownik " + QByteArray::number(i) +
           " przenosi\xc5\x82 skrzyni\xc4\x99 z cz\xc4\x99\xc5\x9b"
           "ciami po mokrej posadzce hali produkcyjnej nr 3.";
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The empty document with the memo given the number of lines, and the memo's text alone.
int makeDocument(const QString& dir, int lines, const QString& memoName)
{
    QFile base(QString::fromUtf8(TEREVIN_EMPTY_DOCUMENT));
    if (!base.open(QIODevice::ReadOnly))
        return 1;
    QByteArray qbt = base.readAll();
    const QByteArray record = "\r\n" + memoName.toLatin1() + "\r\n0\r\n";
    const qsizetype at = qbt.indexOf(record);
    if (at < 0)
        return 1;
    QByteArray memo;
    QByteArray text;
    memo.reserve(qsizetype(lines) * 90);
    text.reserve(qsizetype(lines) * 90);
    for (int i = 0; i < lines; ++i) {
        const QByteArray line = memoLine(i + 1);
        memo += line + "\r\n";
        text += line + (i + 1 < lines ? "\n" : "");
    }
    qbt.replace(at + record.size() - 3, 3, QByteArray::number(lines) + "\r\n" + memo);
    return writeFile(documentPath(dir, lines, memoName), qbt) && writeFile(memoTextPath(dir, lines), text) ? 0 : 1;
}

// A hints file of 1,000 hints of 1,000 lines each.
int makeBigHints(const QString& dir)
{
    QDir().mkpath(bigHintsDir(dir));
    QByteArray hints;
    hints.reserve(1000 * 1000 * 60);
    for (int h = 1; h <= 1000; ++h) {
        hints += "hint\n" + QByteArray::number(h) + "\n";
        for (int l = 1; l <= 1000; ++l)
            hints += "Wyja\xc5\x9bnienie " + QByteArray::number(h) + "." + QByteArray::number(l) +
                     ": co wpisa\xc4\x87 w tym polu formularza.\n";
    }
    return writeFile(bigHintsDir(dir) + u"/hints.txt"_s, hints) ? 0 : 1;
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Reads the file and writes the same bytes to another; durably through QSaveFile, as the export
// writes its pages: the bytes reach the disk before the file takes the name.
int copyBytes(const QString& from, const QString& to, bool durably)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = in.readAll();
    if (durably) {
        QSaveFile out(to);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit() ? 0 : 1;
    }
    QFile out(to);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() ? 0 : 1;
}

// The first switch to each tab but the first, which start-up shows: the worksheets are made
// visible as clicking their memos would, then each tab is chosen once.
int firstTabSwitches(const QString& dataDir, const QString& out)
{
    EditorRun editor(dataDir);
    showAndSettle(editor.window());
    auto* tabs = editor.find<QTabWidget>(u"PageControl1"_s);
    for (int t = 0; t < tabs->count(); ++t)
        tabs->setTabVisible(t, true);
    settle();
    QStringList lines;
    for (int t = 1; t < tabs->count(); ++t) {
        QElapsedTimer timer;
        timer.start();
        tabs->setCurrentIndex(t);
        settle();
        lines << u"%1 (%2)|%3"_s.arg(tabs->widget(t)->objectName(), tabs->tabText(t)).arg(timer.nsecsElapsed() / 1e6);
    }
    return writeLines(out, lines) ? 0 : 1;
}

// Keystrokes at the end of a memo, each with what it causes until the screen is painted.
int typeAtTheEnd(QPlainTextEdit* memo, int count, const QString& out)
{
    memo->setFocus(Qt::MouseFocusReason);
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Space); // a new word, which the spelling check looks up at every key
    settle();
    QStringList lines;
    for (int i = -3; i < count; ++i) { // the first few warm up
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(memo, Qt::Key_A);
        settle();
        if (i >= 0)
            lines << QString::number(timer.nsecsElapsed() / 1e6);
    }
    return writeLines(out, lines) ? 0 : 1;
}

// In the editor's memo, with the document open.
int keystrokes(const QString& dataDir, const QString& document, int count, const QString& out)
{
    EditorRun editor(dataDir, document);
    showAndSettle(editor.window());
    auto* memo = editor.find<QPlainTextEdit>(QString::fromUtf16(MemoName));
    return memo && editor.waitForSpelling() ? typeAtTheEnd(memo, count, out) : 1;
}

// In a bare QPlainTextEdit holding the same text, about as large as the editor's memo: Qt's own
// cost of the keystroke.
int bareKeystrokes(const QString& text, int count, const QString& out)
{
    QMainWindow window;
    auto* memo = new QPlainTextEdit;
    memo->setFixedSize(500, 64);
    window.setCentralWidget(memo);
    memo->setPlainText(readText(text));
    showAndSettle(window);
    return typeAtTheEnd(memo, count, out);
}

} // namespace

QString documentPath(const QString& dir, int lines, const QString& memo)
{
    return u"%1/%2-%3.qbt"_s.arg(dir, memo).arg(lines);
}

QString memoTextPath(const QString& dir, int lines)
{
    return u"%1/memo-%2.txt"_s.arg(dir).arg(lines);
}

QString bigHintsDir(const QString& dir)
{
    return dir + u"/big-hints"_s;
}

int runChild(int argc, char* argv[], const QStringList& args)
{
    const QString mode = args.value(0);
    if (mode.startsWith(u"register"))
        return runRegisterChild(argc, argv, args);
    if (mode == u"copy" || mode == u"savefile")
        return copyBytes(args.value(1), args.value(2), mode == u"savefile");
    if (mode == u"document")
        return makeDocument(args.value(1), args.value(2).toInt(), args.value(3));
    if (mode == u"hints")
        return makeBigHints(args.value(1));

    usePluginMirror();
    QApplication app(argc, argv);
    if (mode == u"window") {
        EditorRun editor(args.value(1), args.value(2));
        const int status = showAndQuit(editor.window());
        editor.end();
        return status;
    }
    if (mode == u"plaintext") {
        QMainWindow window;
        auto* edit = new QPlainTextEdit;
        window.setCentralWidget(edit);
        edit->setPlainText(readText(args.value(1)));
        return showAndQuit(window);
    }
    if (mode == u"tabs")
        return firstTabSwitches(args.value(1), args.value(2));
    if (mode == u"keys")
        return keystrokes(args.value(1), args.value(2), args.value(3).toInt(), args.value(4));
    if (mode == u"barekeys")
        return bareKeystrokes(args.value(1), args.value(2).toInt(), args.value(3));
    if (mode == u"click")
        return clickIntoMemo(args.value(1), args.value(2), args.value(3), args.value(4).toInt(), args.value(5));
    if (mode == u"tabout")
        return tabOutAfterChange(args.value(1), args.value(2), args.value(3).toInt(), args.value(4));
    if (mode == u"save")
        return saveWithCtrlS(args.value(1), args.value(2), args.value(3).toInt(), args.value(4));
    return 2;
}

int dumpLayout(int argc, char* argv[], const QString& out)
{
    QApplication app(argc, argv);
    EditorRun editor(QString::fromUtf8(TEREVIN_BIN_DIR));
    QMainWindow& window = editor.window();
    showAndSettle(window);
    auto* tabs = editor.find<QTabWidget>(u"PageControl1"_s);
    for (int t = 0; t < tabs->count(); ++t)
        tabs->setTabVisible(t, true);

    const auto insidePage = [&](const QWidget* w) {
        for (int t = 0; t < tabs->count(); ++t) {
            if (tabs->widget(t)->isAncestorOf(w))
                return true;
        }
        return false;
    };
    QStringList lines;
    const auto dump = [&](const QString& view, QWidget* root) {
        // Names repeat in places (the items of a group); the order of creation tells them apart.
        std::map<QString, int> seen;
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_") || w->window() != &window)
                continue;
            if (root == &window && insidePage(w))
                continue; // dumped with its tab, once the tab is shown
            const QPoint at = w->mapTo(&window, QPoint(0, 0));
            const int n = seen[w->objectName()]++;
            lines << u"%1 %2#%3 %4 %5,%6 %7x%8 %9"_s.arg(view, w->objectName())
                         .arg(n)
                         .arg(QString::fromLatin1(w->metaObject()->className()))
                         .arg(at.x())
                         .arg(at.y())
                         .arg(w->width())
                         .arg(w->height())
                         .arg(w->isVisibleTo(&window) ? u"shown"_s : u"hidden"_s);
            if (root == &window) // how the window's parts negotiate their sizes
                lines << u"%1 %2#%3 hints %4x%5 min %6x%7"_s.arg(view, w->objectName())
                             .arg(n)
                             .arg(w->sizeHint().width())
                             .arg(w->sizeHint().height())
                             .arg(w->minimumSizeHint().width())
                             .arg(w->minimumSizeHint().height());
        }
        for (auto* scroll : root->findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly))
            lines << u"%1 %2 scroll range %3"_s.arg(view, scroll->objectName())
                         .arg(scroll->verticalScrollBar()->maximum());
    };
    // The order Tab takes through the window: every widget that takes the focus by Tab, named by
    // its own name or by its nearest named ancestor and its class.
    const auto focusChain = [&](const QString& when) {
        const auto label = [](const QWidget* w) {
            QStringList path;
            for (; w && (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_")); w = w->parentWidget())
                path.prepend(QString::fromLatin1(w->metaObject()->className()));
            if (w)
                path.prepend(w->objectName());
            return path.join(u'/');
        };
        int n = 0;
        for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
            if (w->focusPolicy() & Qt::TabFocus)
                lines << u"focus %1 %2 %3"_s.arg(when).arg(n++, 4, 10, QChar(u'0')).arg(label(w));
        }
    };
    focusChain(u"start"_s);
    dump(u"window"_s, &window);
    for (int t = 0; t < tabs->count(); ++t) {
        tabs->setCurrentIndex(t);
        settle();
        dump(tabs->widget(t)->objectName(), tabs->widget(t));
    }
    // The circumstance groups' second pages, the completion of each group.
    QWidget* circumstances = tabs->widget(3);
    tabs->setCurrentIndex(3);
    for (auto* group : circumstances->findChildren<QTabWidget*>())
        group->setCurrentIndex(1);
    settle();
    dump(circumstances->objectName() + u"-completion"_s, circumstances);
    tabs->setCurrentIndex(0);
    settle();
    focusChain(u"shown"_s);
    std::sort(lines.begin(), lines.end());
    return writeLines(out, lines) ? 0 : 1;
}

} // namespace bench
