// How long one Tab takes in the editor's window, from the key to the window painted again: the
// focus moves, the focus ring follows, and the hint panel shows the hint or the code list of the
// field reached. Every field of the five tabs is stepped through, each page already shown once,
// and again with the panel left where it was, which is what Qt itself takes for the step. With
// the panel following, a step should stay within 5 ms.
#include "app/editor.h"
#include "app/fields/fieldevents.h"
#include "app/fields/fieldwidgets.h"
#include "app/hintpanel.h"
#include "app/mainwindow.h"
#include "app/pages/formpages.h"
#include "app/services.h"
#include "commands/prompts.h"
#include "session/session.h"
#include "support/silentprompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

double percentile(QList<double> times, double share)
{
    std::sort(times.begin(), times.end());
    return times.at(std::min<qsizetype>(times.size() - 1, qsizetype(share * double(times.size()))));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir options;
    test::SilentPrompts prompts; // no prompt comes while the user steps through the fields
    Services services;
    services.prompts = &prompts;
    services.paths = DataPaths(QString::fromUtf8(TEREVIN_BIN_DIR), options.path(), options.path());
    Editor editor(services);
    MainWindow& window = editor.window();
    FormPages& pages = *window.findChild<FormPages*>();
    HintPanel& panel = *window.findChild<HintPanel*>();
    auto* pageControl = window.findChild<QTabWidget*>(u"PageControl1"_s);
    const Document& document = editor.session().document();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return 1;
    editor.session().silenceAll(true);

    FieldEvents* events = window.findChild<FieldEvents*>();
    // Every field of a tab in turn, the time of each Tab; the slowest step's field in *slowestAt.
    const auto stepThrough = [&](Tab tab, QString* slowestAt) {
        pageControl->setTabVisible(int(Tab::Circumstances), true);
        pageControl->setTabVisible(int(Tab::Causes), true);
        pageControl->setCurrentIndex(int(tab));
        QApplication::processEvents();
        const std::vector<int>& fields = document.catalog().fieldsOf(tab);
        pages.view(fields.front())->focusTarget()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QList<double> steps;
        double slowest = -1;
        QElapsedTimer timer;
        for (size_t step = 0; step < fields.size() + 20; ++step) {
            QWidget* focused = QApplication::focusWidget();
            if (!focused || !pages.tabSheet(tab)->isAncestorOf(focused))
                break; // out of the page: the tab is done
            timer.start();
            QTest::keyClick(focused, Qt::Key_Tab);
            // What the step causes, until what it changed is painted.
            QApplication::processEvents();
            QApplication::processEvents();
            steps << double(timer.nsecsElapsed()) / 1e6;
            if (steps.last() > slowest && QApplication::focusWidget()) {
                slowest = steps.last();
                *slowestAt = QApplication::focusWidget()->objectName();
            }
        }
        return steps;
    };
    for (int t = 0; t < TabCount; ++t) { // every page shown and laid out once
        QString ignored;
        stepThrough(Tab(t), &ignored);
    }
    QList<double> following;
    QList<double> bare;
    out << u"One Tab through the fields, until the window is painted again (ms)\n"_s
        << u"                                        the panel following      the focus alone\n"_s
        << u"  tab                          steps  median   95% slowest   median   95% slowest\n"_s;
    for (int t = 0; t < TabCount; ++t) {
        QString slowestAt;
        const QList<double> steps = stepThrough(Tab(t), &slowestAt);
        QObject::disconnect(events, &FieldEvents::focusedByKeyboard, &panel, &HintPanel::followFocus);
        QString ignored;
        const QList<double> alone = stepThrough(Tab(t), &ignored);
        QObject::connect(events, &FieldEvents::focusedByKeyboard, &panel, &HintPanel::followFocus);
        following << steps;
        bare << alone;
        out << u"  %1 %2 %3 %4 %5 %6 %7 %8  (slowest at %9)\n"_s.arg(FormPages::caption(Tab(t)), -28)
                   .arg(steps.size(), 5)
                   .arg(percentile(steps, 0.5), 7, 'f', 2)
                   .arg(percentile(steps, 0.95), 5, 'f', 2)
                   .arg(percentile(steps, 1.0), 7, 'f', 2)
                   .arg(percentile(alone, 0.5), 8, 'f', 2)
                   .arg(percentile(alone, 0.95), 5, 'f', 2)
                   .arg(percentile(alone, 1.0), 7, 'f', 2)
                   .arg(slowestAt);
    }
    const double median = percentile(following, 0.5);
    const double most = percentile(following, 0.95);
    out << u"  all %1 steps: median %2 ms, 95% within %3 ms (limit 5 ms); the focus alone: %4 ms, %5 ms\n"_s
               .arg(following.size())
               .arg(median, 0, 'f', 2)
               .arg(most, 0, 'f', 2)
               .arg(percentile(bare, 0.5), 0, 'f', 2)
               .arg(percentile(bare, 0.95), 0, 'f', 2);
    return most <= 5.0 ? 0 : 1;
}
