#include "session/recoverykeeper.h"

#include "session/session.h"

namespace terevin {

RecoveryKeeper::RecoveryKeeper(Session& session, const QString& directory, int intervalMs)
    : m_session(session)
    , m_copy(directory)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryKeeper::write);
    connect(&session.document(), &Document::fieldChanged, this, &RecoveryKeeper::fieldChanged);
    connect(&session, &Session::modifiedChanged, this, &RecoveryKeeper::modifiedChanged);
    connect(&session, &Session::documentReplaced, this, &RecoveryKeeper::documentReplaced);
    connect(&session, &Session::closed, this, &RecoveryKeeper::discard);
}

// The first change since the last copy starts the wait; later ones do not prolong it.
void RecoveryKeeper::fieldChanged()
{
    m_changedSinceCopy = true;
    if (!m_timer.isActive())
        m_timer.start();
}

void RecoveryKeeper::writeIfChanged()
{
    if (m_changedSinceCopy)
        write();
}

// A restored copy is the changes of this run now: they are copied under this run's name.
void RecoveryKeeper::documentReplaced()
{
    if (m_session.isModified())
        write();
}

void RecoveryKeeper::modifiedChanged(bool modified)
{
    if (!modified)
        discard(); // saved, renewed or replaced: nothing is left to recover
}

void RecoveryKeeper::write()
{
    m_timer.stop();
    if (!m_session.isModified())
        return;
    const IoResult written = m_copy.write(m_session.document(), m_session.filePath());
    if (!written.ok()) {
        emit failed(written.reason);
        return;
    }
    m_changedSinceCopy = false;
}

void RecoveryKeeper::discard()
{
    m_timer.stop();
    m_changedSinceCopy = false;
    m_copy.discard();
}

} // namespace terevin
