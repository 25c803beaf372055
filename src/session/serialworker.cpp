#include "session/serialworker.h"

namespace terevin {

SerialWorker::SerialWorker() = default;

SerialWorker::~SerialWorker()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_changed.wakeAll();
    }
    if (m_thread)
        m_thread->wait(); // it does what it was given first
}

// The thread starts with the first job: a run that never has one costs no thread.
void SerialWorker::runNewest(Job job)
{
    QMutexLocker lock(&m_mutex);
    m_waiting = std::move(job);
    if (!m_thread) {
        m_thread.reset(QThread::create([this] { work(); }));
        m_thread->start();
    }
    m_changed.wakeAll();
}

void SerialWorker::dropWaitingAndWait()
{
    QMutexLocker lock(&m_mutex);
    m_waiting = nullptr;
    while (m_running)
        m_changed.wait(&m_mutex);
}

void SerialWorker::waitForDone()
{
    QMutexLocker lock(&m_mutex);
    while (m_waiting || m_running)
        m_changed.wait(&m_mutex);
}

void SerialWorker::work()
{
    QMutexLocker lock(&m_mutex);
    for (;;) {
        while (!m_waiting && !m_stopping)
            m_changed.wait(&m_mutex);
        if (!m_waiting)
            return; // stopping, and nothing left to do
        Job job = std::exchange(m_waiting, nullptr);
        m_running = true;
        lock.unlock();
        job();
        lock.relock();
        m_running = false;
        m_changed.wakeAll();
    }
}

} // namespace terevin
