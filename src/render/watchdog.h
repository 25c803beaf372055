#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace terevin::render {

// Gives up a step of the engine that has made no progress for a while, however long the step
// takes as a whole: a page that never loads or a renderer that stopped must not hold the user,
// a long document that keeps moving must not be cut. The step reports each sign of progress;
// a process whose processor time grows (the browser engine's renderer, while it lays out and
// prints the pages) is making some too. Every sign is passed on to the caller, a few a second.
class Watchdog : public QObject {
public:
    using Report = std::function<void(int percent, const QString& text)>;

    Watchdog(int limitMs, Report report, std::function<void()> expired, QObject* parent = nullptr);

    void advance(int percent, const QString& text);
    // From now on, the process's work is progress of text, until the next advance().
    void watchProcess(qint64 pid, const QString& text);
    void stop();

private:
    void tick();
    qint64 watchedTime() const;

    int m_limitMs;
    Report m_report;
    std::function<void()> m_expired;
    QTimer m_timer;
    QElapsedTimer m_sinceProgress;
    QElapsedTimer m_sinceReport;
    int m_percent = -2;
    QString m_text;
    qint64 m_watched = 0;
    qint64 m_processorTime = -1;
};

// The processor time that a process has used so far, in the system's ticks; -1 where the system
// does not tell it.
qint64 processorTime(qint64 pid);

} // namespace terevin::render
