#include "watchdog.h"

#include <QCoreApplication>
#include <QFile>

#include <utility>

using namespace Qt::StringLiterals;

namespace terevin::render {

namespace {

constexpr int TickMs = 250;
// The same step reported again at most this often: enough to show that it moves.
constexpr int ReportEveryMs = 1000;

} // namespace

qint64 processorTime(qint64 pid)
{
    // Linux: /proc/<pid>/stat, where the 14th and 15th fields are the user and system time. The
    // name in the second field may hold blanks, so the fields are counted after its ")".
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.read(4096);
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return -1;
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return fields.at(11).toLongLong() + fields.at(12).toLongLong();
}

Watchdog::Watchdog(int limitMs, Report report, std::function<void()> expired, QObject* parent)
    : QObject(parent)
    , m_limitMs(limitMs)
    , m_report(std::move(report))
    , m_expired(std::move(expired))
{
    m_sinceProgress.start();
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &Watchdog::tick);
    m_timer.start();
}

void Watchdog::advance(int percent, const QString& text)
{
    m_sinceProgress.restart();
    m_watched = 0;
    const bool changed = percent != m_percent || text != m_text;
    if (!changed && m_sinceReport.isValid() && m_sinceReport.elapsed() < ReportEveryMs)
        return;
    m_percent = percent;
    m_text = text;
    m_sinceReport.start();
    m_report(percent, text);
}

void Watchdog::watchProcess(qint64 pid, const QString& text)
{
    advance(-1, text);
    m_watched = pid;
    m_processorTime = watchedTime();
}

// The watched process's time and the engine's own, which receives what the process sends it.
qint64 Watchdog::watchedTime() const
{
    const qint64 watched = processorTime(m_watched);
    const qint64 own = processorTime(QCoreApplication::applicationPid());
    return watched < 0 || own < 0 ? -1 : watched + own;
}

void Watchdog::stop()
{
    m_timer.stop();
}

void Watchdog::tick()
{
    if (m_watched > 0) {
        const qint64 used = watchedTime();
        // Where the system tells no processor time, the work cannot be seen: it is trusted to move.
        if (used < 0 || used != m_processorTime) {
            const qint64 watched = m_watched;
            advance(-1, m_text);
            m_watched = watched;
            m_processorTime = used;
        }
    }
    if (m_sinceProgress.elapsed() >= m_limitMs) {
        m_timer.stop();
        m_expired();
    }
}

} // namespace terevin::render
