// Pictures of what the user sees, for looking at: every tab at the default window size, top
// and bottom. Written when TEREVIN_SCREENSHOTS names a directory; otherwise the pages are only
// laid out and scrolled, which still catches a page that cannot be built or shown.
#include "app/pages/formpages.h"
#include "app/printhelpdialog.h"
#include "support/guifixture.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

class TestScreenshots : public QObject {
    Q_OBJECT
private slots:
    void everyTab();
};

void TestScreenshots::everyTab()
{
    test::GuiFixture gui;
    MainWindow& window = gui.start();
    const QString dir = qEnvironmentVariable("TEREVIN_SCREENSHOTS");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    gui.setWorksheetVisible(Tab::Circumstances, true);
    gui.setWorksheetVisible(Tab::Causes, true);
    for (int t = 0; t < TabCount; ++t) {
        gui.setActiveTab(Tab(t));
        QApplication::processEvents();
        QScrollArea* scroll = gui.pages().scrollBox(Tab(t));
        QScrollBar* bar = scroll->verticalScrollBar();
        int shot = 0;
        for (int y = 0;; y += scroll->viewport()->height() - 40) {
            bar->setValue(y);
            QApplication::processEvents();
            if (!dir.isEmpty())
                window.grab().save(u"%1/tab%2-%3.png"_s.arg(dir).arg(t).arg(shot, 2, 10, QChar(u'0')));
            ++shot;
            if (bar->value() >= bar->maximum() || shot > 40)
                break;
        }
        QVERIFY(shot >= 1);
    }
    if (!dir.isEmpty()) {
        // The panel showing a code list, and the print help.
        gui.session().silenceAll(true);
        gui.setActiveTab(Tab::Statistical);
        QWidget* code = gui.field(u"object009"_s);
        gui.pages().scrollBox(Tab::Statistical)->ensureWidgetVisible(code);
        QTest::mouseClick(code, Qt::LeftButton, {}, QPoint(4, 4));
        QApplication::processEvents();
        window.grab().save(dir + u"/panel-code-list.png"_s);
        gui.printHelpDialog().showDialog();
        QApplication::processEvents();
        gui.printHelpDialog().grab().save(dir + u"/print-help.png"_s);
        gui.printHelpDialog().hide();
        gui.setActiveTab(Tab::Circumstances);
        for (QTabWidget* group : gui.pages().groups())
            group->setCurrentIndex(1);
        QApplication::processEvents();
        QScrollBar* bar = gui.pages().scrollBox(Tab::Circumstances)->verticalScrollBar();
        int shot = 0;
        for (int y = 0;; y += gui.pages().scrollBox(Tab::Circumstances)->viewport()->height() - 40) {
            bar->setValue(y);
            QApplication::processEvents();
            window.grab().save(u"%1/tab3-completion-%2.png"_s.arg(dir).arg(shot++, 2, 10, QChar(u'0')));
            if (bar->value() >= bar->maximum() || shot > 60)
                break;
        }
    }
}

TEREVIN_GUI_TEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
