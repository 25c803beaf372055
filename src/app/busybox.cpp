#include "app/busybox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// A box that only the end of the job closes: neither Escape nor the window's close button.
class BusyBox : public QDialog {
public:
    BusyBox(const QString& text, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(u"BusyBox"_s);
        setWindowTitle(u"Terevin"_s);
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(text);
        label->setObjectName(u"BusyText"_s);
        layout->addWidget(label);
        auto* bar = new QProgressBar;
        bar->setRange(0, 0); // no figure to show: the engine does not report its progress
        bar->setTextVisible(false);
        layout->addWidget(bar);
        setMinimumWidth(320);
    }
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

void runInBusyBox(QWidget* window, const QString& text, const std::function<void()>& job)
{
    BusyBox box(text, window);
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create(job));
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    box.show();
    worker->start();
    loop.exec();
    // The loop also ends when the application quits; the job is still waited for.
    worker->wait();
    box.hide();
    QApplication::restoreOverrideCursor();
}

} // namespace terevin
