// The window comes back where the user left it: its size, its place and the splitter; the first
// start keeps the size the window has always had, and a file that is no placement changes nothing.
#include "support/guifixture.h"

#include <QFile>
#include <QScreen>
#include <QSplitter>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void firstStartKeepsTheSize();
    void nextStartComesBackAsLeft();
    void whatIsNoPlacementChangesNothing_data();
    void whatIsNoPlacementChangesNothing();
};

namespace {

// The window's client area at the first start, in logical pixels.
constexpr QSize FirstSize(941, 509);

QString windowFile(test::GuiFixture& gui)
{
    return gui.environment.path(u"bin/window"_s);
}

} // namespace

void TestWindowPlacement::firstStartKeepsTheSize()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    QCOMPARE(w.size(), FirstSize);
    QVERIFY(!QFile::exists(windowFile(gui)));
    QVERIFY(w.close());
    QVERIFY(QFile::exists(windowFile(gui)));
    QCOMPARE(QFile(gui.environment.path(u"bin/options"_s)).size(), qint64(9)); // the three options alone
}

void TestWindowPlacement::nextStartComesBackAsLeft()
{
    test::GuiFixture first;
    QList<int> sizes;
    QRect geometry;
    {
        MainWindow& w = first.start();
        const QRect screen = w.screen()->availableGeometry();
        w.setGeometry(QRect(screen.topLeft() + QPoint(40, 30), QSize(1000, 600)));
        auto* splitter = w.findChild<QSplitter*>(u"Splitter1"_s);
        splitter->setSizes({700, 295});
        QApplication::processEvents();
        sizes = splitter->sizes();
        geometry = w.geometry();
        QVERIFY(w.close());
    }
    test::GuiFixture second;
    QVERIFY(QFile::copy(windowFile(first), windowFile(second)));
    MainWindow& w = second.start();
    QCOMPARE(w.geometry(), geometry);
    QCOMPARE(w.findChild<QSplitter*>(u"Splitter1"_s)->sizes(), sizes);
}

void TestWindowPlacement::whatIsNoPlacementChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not Base64") << QByteArray("geometry ###\r\nsplitter ###\r\n");
    QTest::newRow("another file") << QByteArray("1\r\n0\r\n0\r\n");
    QTest::newRow("Base64 of nothing the toolkit saved") << QByteArray("geometry QUJD\r\nsplitter QUJD\r\n");
    QTest::newRow("too large") << QByteArray("geometry ") + QByteArray(8192, 'A') + "\r\n";
}

void TestWindowPlacement::whatIsNoPlacementChangesNothing()
{
    QFETCH(QByteArray, bytes);
    test::GuiFixture gui;
    QFile file(windowFile(gui));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    MainWindow& w = gui.start();
    QCOMPARE(w.size(), FirstSize);
    QVERIFY(gui.prompts.asked().isEmpty());
}

TEREVIN_GUI_TEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
