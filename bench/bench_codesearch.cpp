// How long a keystroke in the code search takes on a list of 1,000 lines: the real code lines
// of the hints file, repeated under group headings. The search folds the lines once, when the
// list is shown, so a keystroke only compares; it should stay well under 5 ms.
#include "hints/codesearch.h"
#include "hints/hintstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace terevin;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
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
    std::sort(keystrokes.begin(), keystrokes.end());
    out << u"code search, %1 lines: folded once in %2 ms\n"_s.arg(list.size()).arg(build, 0, 'f', 2);
    out << u"a keystroke: median %1 ms, slowest %2 ms (limit 5 ms)\n"_s
               .arg(keystrokes.at(keystrokes.size() / 2), 0, 'f', 3)
               .arg(keystrokes.last(), 0, 'f', 3);
    return keystrokes.last() <= 5.0 ? 0 : 1;
}
