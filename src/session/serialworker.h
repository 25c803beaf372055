#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <functional>
#include <memory>

namespace terevin {

// Runs jobs one at a time on a thread of its own, so that the thread that gives them (the
// window's) does not wait for the disk. The newest job stands for those still waiting, which are
// dropped: however many are given while one runs, only the newest follows it. Going, the worker
// waits for the job being done and the one waiting.
class SerialWorker {
public:
    using Job = std::function<void()>;

    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Drops the jobs that have not begun, and queues job.
    void runNewest(Job job);
    // Drops the jobs that have not begun, and returns once the one being done is.
    void dropWaitingAndWait();
    // Returns once every job given so far is done.
    void waitForDone();

private:
    void work();

    QMutex m_mutex;
    QWaitCondition m_changed;
    Job m_waiting;          // the job to be done next, if any
    bool m_running = false; // a job is being done
    bool m_stopping = false;
    std::unique_ptr<QThread> m_thread;
};

} // namespace terevin
