// The box over the window while the print engine works: it shows what the job reports, and the
// user can stop the job, with "Przerwij" or Escape, but not close the box. With
// TEREVIN_SCREENSHOTS naming a directory, the box is pictured there.
#include "app/busybox.h"

#include "support/testenvironment.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// A job that reports a step and runs until it is stopped (at most 20 s).
void untilStopped(JobProgress& progress, bool* stopped)
{
    progress.report({u"stopki stron"_s, 40});
    QElapsedTimer running;
    running.start();
    while (!progress.isCancelled() && running.elapsed() < 20000)
        QThread::msleep(10);
    *stopped = progress.isCancelled();
}

// Once the box is shown, calls act on it.
void whenShown(QWidget& window, const std::function<void(QDialog&)>& act)
{
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, act] {
        auto* box = window.findChild<QDialog*>(u"BusyBox"_s);
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(*box);
    });
    poll->start(20);
}

} // namespace

class TestBusyBox : public QObject {
    Q_OBJECT
private slots:
    void showsTheProgressAndStops();
    void escapeStopsAndCloseDoesNot();
};

void TestBusyBox::showsTheProgressAndStops()
{
    QWidget window;
    window.show();
    QString shownStep;
    int shownPercent = -1;
    whenShown(window, [&](QDialog& box) {
        QTRY_COMPARE(box.findChild<QLabel*>(u"BusyStep"_s)->text(), u"Stopki stron"_s);
        shownStep = box.findChild<QLabel*>(u"BusyStep"_s)->text();
        shownPercent = box.findChild<QProgressBar*>(u"BusyProgress"_s)->value();
        if (const QString shots = qEnvironmentVariable("TEREVIN_SCREENSHOTS"); !shots.isEmpty()) {
            QDir().mkpath(shots);
            box.grab().save(shots + u"/busybox.png"_s);
        }
        QTest::mouseClick(box.findChild<QPushButton*>(u"BusyCancel"_s), Qt::LeftButton);
    });
    bool stopped = false;
    QElapsedTimer took;
    took.start();
    runInBusyBox(&window, u"Tworzenie pliku PDF: Karta wypadku..."_s,
                 [&](JobProgress& progress) { untilStopped(progress, &stopped); });
    QVERIFY(stopped);
    QVERIFY2(took.elapsed() < 5000, qPrintable(QString::number(took.elapsed())));
    QCOMPARE(shownStep, u"Stopki stron"_s);
    QCOMPARE(shownPercent, 40);
    QVERIFY(!window.findChild<QDialog*>(u"BusyBox"_s));
}

void TestBusyBox::escapeStopsAndCloseDoesNot()
{
    QWidget window;
    window.show();
    bool stayedOpen = false;
    whenShown(window, [&](QDialog& box) {
        box.close();
        stayedOpen = box.isVisible();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    bool stopped = false;
    runInBusyBox(&window, u"Drukowanie: Karta wypadku..."_s,
                 [&](JobProgress& progress) { untilStopped(progress, &stopped); });
    QVERIFY(stayedOpen);
    QVERIFY(stopped);
}

int main(int argc, char** argv)
{
    terevin::test::TestEnvironment environment;
    QApplication app(argc, argv);
    TestBusyBox test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_busybox.moc"
