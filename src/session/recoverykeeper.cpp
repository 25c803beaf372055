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
    m_changedSinceCopy = false;
    m_worker.runNewest([this, snapshot = m_session.document().snapshot(), original = m_session.filePath()] {
        DocumentFile::EncodedMemos encoded;
        const IoResult written = m_copy.write(snapshot, original, &encoded);
        QMetaObject::invokeMethod(
            this,
            [this, written, revisions = snapshot.revisions, encoded = std::move(encoded)]() mutable {
                copyDone(written, revisions, std::move(encoded));
            },
            Qt::QueuedConnection);
    });
}

// The memos keep what the copy made of them, so the next copy and the next save write the text
// that did not change as it is.
void RecoveryKeeper::keepBytes(const std::vector<quint64>& revisions, DocumentFile::EncodedMemos encoded)
{
    DocumentFile::keepEncoded(m_session.document(), revisions, std::move(encoded));
}

void RecoveryKeeper::copyDone(const IoResult& written, const std::vector<quint64>& revisions,
                              DocumentFile::EncodedMemos encoded)
{
    keepBytes(revisions, std::move(encoded));
    if (!written.ok()) {
        m_changedSinceCopy = true; // the next field left tries again
        emit failed(written.reason);
        return;
    }
    emit copyWritten();
}

// At once, here: a copy of changes given up or saved is not left for a moment to a crash. The
// copy being written is finished first; the ones still waiting go.
void RecoveryKeeper::discard()
{
    m_timer.stop();
    m_changedSinceCopy = false;
    m_worker.dropWaitingAndWait();
    m_copy.discard();
}

} // namespace terevin
