// The window at 2× scaling on a small screen: every tab can be brought into the tab bar and seen
// whole, also with a style that would rather widen the tab bar than scroll it.
#include "app/pages/formpages.h"
#include "support/guifixture.h"

#include <QApplication>
#include <QDir>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// A style that prefers tabs without scroll buttons, as some desktops' styles do.
class NoArrowsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_TabBar_PreferNoArrows)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

class TestScaled : public QObject {
    Q_OBJECT
private slots:
    void everyTabComesIntoSight_data();
    void everyTabComesIntoSight();
};

void TestScaled::everyTabComesIntoSight_data()
{
    QTest::addColumn<bool>("noArrows");
    QTest::newRow("the program's style") << false;
    QTest::newRow("a style without scroll buttons") << true;
}

void TestScaled::everyTabComesIntoSight()
{
    QFETCH(bool, noArrows);
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    if (noArrows)
        QApplication::setStyle(new NoArrowsStyle);
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.setWorksheetVisible(Tab::Circumstances, true);
    gui.setWorksheetVisible(Tab::Causes, true);
    // A screen of 1366 pixels across at 2×: the tabs never make the window wider than it.
    w.resize(640, 420);
    QApplication::processEvents();
    QTabBar* bar = gui.pageControl()->tabBar();
    for (int t = 0; t < TabCount; ++t) {
        gui.setActiveTab(Tab(t));
        QApplication::processEvents();
        QCOMPARE(w.width(), 640);
        QVERIFY(w.rect().contains(QRect(bar->mapTo(&w, QPoint(0, 0)), bar->size())));
        const QRect tab = bar->tabRect(t);
        QVERIFY2(tab.width() >= bar->fontMetrics().horizontalAdvance(FormPages::caption(Tab(t))),
                 qPrintable(FormPages::caption(Tab(t)) + u" is cut"_s));
        // In sight: within the bar, clear of its scroll buttons.
        QRect free = bar->rect();
        for (QWidget* button : bar->findChildren<QWidget*>()) {
            if (button->isVisible() && button->x() > bar->width() / 2)
                free.setRight(std::min(free.right(), button->x() - 1));
        }
        QVERIFY2(free.contains(tab), qPrintable(FormPages::caption(Tab(t))));
    }
    if (const QString dir = qEnvironmentVariable("TEREVIN_SCREENSHOTS"); !dir.isEmpty() && !noArrows) {
        QDir().mkpath(dir);
        gui.setActiveTab(Tab::Causes);
        QApplication::processEvents();
        w.grab().save(dir + u"/scaled-2x-causes.png"_s);
    }
    if (noArrows)
        QApplication::setStyle(QString());
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    terevin::test::TestEnvironment environment;
    QApplication app(argc, argv);
    app.setApplicationName(u"Terevin"_s);
    TestScaled tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_scaled.moc"
