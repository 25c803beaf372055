#include "app/busybox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// How often the box shows the job's progress anew.
constexpr int RefreshMs = 200;
// A step that has gone on this long shows its time.
constexpr qint64 ShowTimeAfterMs = 3000;

// A box that only the end of the job closes: Escape and "Przerwij" ask the job to stop, the
// window's close button does nothing.
class BusyBox : public QDialog {
public:
    BusyBox(const QString& text, JobProgress& progress, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
        , m_progress(progress)
    {
        setObjectName(u"BusyBox"_s);
        setWindowTitle(u"Terevin"_s);
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(text);
        label->setObjectName(u"BusyText"_s);
        layout->addWidget(label);
        m_step = new QLabel;
        m_step->setObjectName(u"BusyStep"_s);
        layout->addWidget(m_step);
        m_bar = new QProgressBar;
        m_bar->setObjectName(u"BusyProgress"_s);
        m_bar->setRange(0, 0); // until the job says how far it is
        m_bar->setTextVisible(false);
        layout->addWidget(m_bar);
        m_cancel = new QPushButton(u"Przerwij"_s);
        m_cancel->setObjectName(u"BusyCancel"_s);
        connect(m_cancel, &QPushButton::clicked, this, &BusyBox::reject);
        layout->addWidget(m_cancel, 0, Qt::AlignRight);
        setMinimumWidth(360);
        m_stepTime.start();
        connect(&m_refresh, &QTimer::timeout, this, &BusyBox::showProgress);
        m_refresh.start(RefreshMs);
    }

    void reject() override
    {
        m_progress.cancel();
        m_cancel->setEnabled(false);
        m_step->setText(u"Przerywanie..."_s);
    }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }

private:
    void showProgress()
    {
        if (m_progress.isCancelled())
            return;
        const JobProgress::Step step = m_progress.current();
        if (step.text != m_shown.text) {
            m_stepTime.restart();
            m_shown.text = step.text;
        }
        QString line = step.text;
        if (!line.isEmpty())
            line[0] = line.at(0).toUpper(); // the engine names its steps in lower case
        if (!line.isEmpty() && m_stepTime.elapsed() >= ShowTimeAfterMs)
            line += u" (%1 s)"_s.arg(m_stepTime.elapsed() / 1000);
        m_step->setText(line);
        if (step.percent >= 0) {
            m_bar->setRange(0, 100);
            m_bar->setValue(step.percent);
        } else {
            m_bar->setRange(0, 0);
        }
    }

    JobProgress& m_progress;
    QLabel* m_step;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    QTimer m_refresh;
    QElapsedTimer m_stepTime;
    JobProgress::Step m_shown;
};

} // namespace

void runInBusyBox(QWidget* window, const QString& text, const std::function<void(JobProgress&)>& job)
{
    JobProgress progress;
    BusyBox box(text, progress, window);
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create([&] { job(progress); }));
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    box.show();
    worker->start();
    loop.exec();
    // The loop also ends when the application quits; the job is told to stop and waited for.
    if (worker->isRunning())
        progress.cancel();
    worker->wait();
    box.hide();
    QApplication::restoreOverrideCursor();
}

} // namespace terevin
