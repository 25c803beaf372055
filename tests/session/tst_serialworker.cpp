// The worker that writes the recovery copies: its jobs run on a thread of their own, one at a time,
// and of those given while one runs only the newest follows it.
#include "session/serialworker.h"

#include <QMutex>
#include <QSemaphore>
#include <QTest>

#include <memory>
#include <thread>

using namespace terevin;

class TestSerialWorker : public QObject {
    Q_OBJECT
private slots:
    void jobsRunOffTheCallersThread();
    void onlyTheNewestWaitingJobFollows();
    void droppingWaitsForTheJobBeingDone();
    void goingDoesWhatWasGiven();
};

namespace {

// What the jobs did, in order; each job may hold until the test lets it go on.
struct Log {
    QMutex mutex;
    QList<int> done;
    QSemaphore started;
    QSemaphore goOn;
    SerialWorker::Job job(int n, bool holds = false)
    {
        return [this, n, holds] {
            started.release();
            if (holds)
                goOn.acquire();
            QMutexLocker lock(&mutex);
            done << n;
        };
    }
    QList<int> taken()
    {
        QMutexLocker lock(&mutex);
        return done;
    }
};

} // namespace

void TestSerialWorker::jobsRunOffTheCallersThread()
{
    SerialWorker worker;
    QThread* ran = nullptr;
    worker.runNewest([&] { ran = QThread::currentThread(); });
    worker.waitForDone();
    QVERIFY(ran);
    QVERIFY(ran != QThread::currentThread());
}

void TestSerialWorker::onlyTheNewestWaitingJobFollows()
{
    Log log;
    SerialWorker worker;
    worker.runNewest(log.job(1, true));
    log.started.acquire(); // the first is being done
    for (int n = 2; n <= 4; ++n)
        worker.runNewest(log.job(n));
    log.goOn.release();
    worker.waitForDone();
    QCOMPARE(log.taken(), (QList<int>{1, 4}));
}

void TestSerialWorker::droppingWaitsForTheJobBeingDone()
{
    Log log;
    SerialWorker worker;
    worker.runNewest(log.job(1, true));
    log.started.acquire();
    worker.runNewest(log.job(2));
    std::thread later([&] {
        QThread::msleep(50);
        log.goOn.release();
    });
    worker.dropWaitingAndWait();
    QCOMPARE(log.taken(), QList<int>{1}); // done before it returned; the waiting one dropped
    later.join();
    worker.waitForDone();
    QCOMPARE(log.taken(), QList<int>{1});
}

void TestSerialWorker::goingDoesWhatWasGiven()
{
    Log log;
    {
        SerialWorker worker;
        worker.runNewest(log.job(1, true));
        log.started.acquire();
        worker.runNewest(log.job(2));
        log.goOn.release();
    }
    QCOMPARE(log.taken(), (QList<int>{1, 2}));
}

QTEST_GUILESS_MAIN(TestSerialWorker)
#include "tst_serialworker.moc"
