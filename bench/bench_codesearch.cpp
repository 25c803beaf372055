// How long a keystroke in the code search takes on a list of 1,000 lines: the real code lines
// of the hints file, repeated under group headings. The search folds the lines once, when the
// list is shown, so a keystroke only compares; it should stay well under 5 ms. Then the same
// keystrokes typed into the hint panel's search line, until the list of matches is painted,
// with the lines unwrapped and wrapped.
#include "app/codesearchbox.h"
#include "hints/codesearch.h"
#include "hints/hintstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextStream>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

QString summary(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return u"median %1 ms, slowest %2 ms (limit 5 ms)"_s.arg(times.at(times.size() / 2), 0, 'f', 3)
        .arg(times.last(), 0, 'f', 3);
}

// Every keystroke of the queries typed into the panel's search line, each until the panel is
// painted again, and the Delete that empties the line between queries (the whole list again).
QList<double> typeIntoPanel(const QStringList& list, bool wrap)
{
    QWidget panel;
    auto* hint = new QPlainTextEdit(&panel);
    auto* combo = new QWidget(&panel);
    CodeSearchBox box(hint, &panel);
    auto* layout = new QVBoxLayout(&panel);
    layout->addWidget(box.searchLine());
    layout->addWidget(box.hintArea(), 1);
    box.setWrapping(wrap);
    hint->setPlainText(list.join(u'\n'));
    panel.resize(400, 600);
    panel.show();
    box.showList(combo, 0, list);
    QApplication::processEvents();

    QElapsedTimer timer;
    QList<double> keystrokes;
    for (int run = 0; run < 5; ++run) {
        for (const QString& query : {u"zlam kosc"_s, u"narzedzia reczne do ciecia"_s, u"a"_s, u"e o"_s, u"xyz"_s}) {
            const auto keystroke = [&](auto key, Qt::KeyboardModifiers modifiers = {}) {
                timer.restart();
                QTest::keyClick(box.searchLine(), key, modifiers);
                panel.repaint();
                keystrokes << timer.nsecsElapsed() / 1e6;
                QApplication::processEvents(); // the user reads between two keystrokes
            };
            for (QChar c : query)
                keystroke(c.toLatin1());
            QTest::keyClick(box.searchLine(), Qt::Key_A, Qt::ControlModifier);
            keystroke(Qt::Key_Delete);
        }
    }
    return keystrokes;
}

} // namespace

int main(int argc, char* argv[])
{
    // Runs where no screen is, and alike whatever screen there is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QFile file(QString::fromUtf8(TEREVIN_HINTS));
    if (!file.open(QIODevice::ReadOnly)) {
        out << u"cannot read %1\n"_s.arg(file.fileName());
        return 1;
    }
    const HintStore hints = HintStore::read(file);
    QStringList codeLines;
    for (int number = 1; number <= HintStore::MaxNumber; ++number) {
        for (const QString& line : hints.lines(number)) {
            if (!line.isEmpty() && !line.at(0).isLetter() && line.contains(u" - "_s))
                codeLines << line;
        }
    }
    if (codeLines.isEmpty()) {
        out << u"no code lines in %1\n"_s.arg(file.fileName());
        return 1;
    }
    QStringList list{u"Objaśnienie nad listą kodów."_s};
    while (list.size() < 1000) {
        if (list.size() % 25 == 1)
            list << u"Grupa %1: nagłówek grupy kodów"_s.arg(list.size() / 25);
        else
            list << codeLines.at((list.size() * 7) % codeLines.size());
    }

    QElapsedTimer timer;
    timer.start();
    const CodeSearch search(list);
    const double build = timer.nsecsElapsed() / 1e6;

    // Each query typed a character at a time, every prefix one keystroke, twenty times over.
    QList<double> keystrokes;
    for (int run = 0; run < 20; ++run) {
        for (const QString& query : {u"zlam kosc"_s, u"narzedzia reczne do ciecia"_s, u"ZŁAMANIA"_s, u"xyz"_s}) {
            for (qsizetype typed = 1; typed <= query.size(); ++typed) {
                timer.restart();
                const CodeSearch::Result result = search.search(QStringView(query).first(typed));
                keystrokes << timer.nsecsElapsed() / 1e6;
                if (result.lines.size() > list.size())
                    return 1;
            }
        }
    }
    out << u"code search, %1 lines: folded once in %2 ms\n"_s.arg(list.size()).arg(build, 0, 'f', 2);
    out << u"a keystroke: "_s << summary(keystrokes) << u'\n';
    bool fast = *std::max_element(keystrokes.begin(), keystrokes.end()) <= 5.0;
    for (bool wrap : {false, true}) {
        const QList<double> typed = typeIntoPanel(list, wrap);
        out << (wrap ? u"typed into the panel, lines wrapped: "_s : u"typed into the panel: "_s) << summary(typed)
            << u'\n';
        fast = fast && *std::max_element(typed.begin(), typed.end()) <= 5.0;
    }
    return fast ? 0 : 1;
}
