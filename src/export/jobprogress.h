#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <atomic>

namespace terevin {

// What a long job (the print engine's) tells the window that waits for it, how far it is, and
// what the window tells the job: that the user stopped it. The job reports from its thread, the
// window reads and cancels from its own.
class JobProgress {
public:
    struct Step {
        QString text;     // what is being done, e.g. "układanie i drukowanie stron"
        int percent = -1; // how much of it, or -1 when that is not known
    };

    void report(const Step& step)
    {
        const QMutexLocker lock(&m_mutex);
        m_step = step;
    }
    Step current() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_step;
    }
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }

private:
    mutable QMutex m_mutex;
    Step m_step;
    std::atomic_bool m_cancelled = false;
};

} // namespace terevin
