/*
 * Runs a register reading on a worker thread and hands its progress and result back to the
 * loader's thread as signals. start ends a running reading before it begins another; the worker
 * leaves its contents in m_contents, and the end of the thread leads to finish, which passes them
 * on. The worker uses members of the loader, which therefore has to outlive it.
 */
#include "register/registerloader.h"

#include <QMetaObject>
#include <QThread>

namespace terevin {

RegisterLoader::RegisterLoader(QObject* parent)
    : QObject(parent)
{}

RegisterLoader::~RegisterLoader()
{
    cancel();
    if (m_thread)
        m_thread->wait();
}

namespace {

// Thousands set apart by a blank, as the progress is written: "10 000".
QString grouped(int number)
{
    QString digits = QString::number(number);
    // The blanks go in from the right: 1234567 becomes "1234 567" at 4, then "1 234 567" at 1.
    for (qsizetype at = digits.size() - 3; at > 0 && digits.at(at - 1).isDigit(); at -= 3)
        digits.insert(at, u' ');
    return digits;
}

} // namespace

QString RegisterLoader::progressText(int done, int total)
{
    return QStringLiteral("Wczytano %1 z %2 %3")
        .arg(grouped(done), grouped(total), total == 1 ? QStringLiteral("dokumentu") : QStringLiteral("dokumentów"));
}

bool RegisterLoader::isRunning() const
{
    return m_thread != nullptr;
}

void RegisterLoader::cancel()
{
    m_cancel = true;
}

void RegisterLoader::start(const RegisterStore& store)
{
    if (m_thread) {
        // The reading that is replaced reports nothing more.
        m_thread->disconnect(this);
        cancel();
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        m_contents.reset();
    }
    // Lowered only once the old thread has ended; any earlier, that reading could miss its cancel
    // and run on.
    m_cancel = false;
    m_thread = QThread::create([this, store] {
        auto contents = std::make_unique<RegisterContents>(RegisterReading::read(
            store,
            [this](int done, int total) {
                // Queued to the loader's thread, the window's.
                QMetaObject::invokeMethod(
                    this, [this, done, total] { emit progressed(done, total); }, Qt::QueuedConnection);
            },
            &m_cancel));
        m_contents = std::move(contents);
    });
    connect(m_thread, &QThread::finished, this, [this, reading = ++m_reading] {
        if (reading == m_reading)
            finish();
    });
    m_thread->start();
}

void RegisterLoader::finish()
{
    QThread* thread = m_thread;
    m_thread = nullptr;
    thread->deleteLater();
    // A cancelled reading gets here too and emits what it has read until then.
    if (std::unique_ptr<RegisterContents> contents = std::move(m_contents))
        emit finished(*contents);
}

} // namespace terevin
