/*
 * Ties the recovery copy to the document's unsaved state. A field change starts a single-shot
 * timer, its timeout writes the copy, and turning unmodified discards it. The setters return early
 * on an equal value, so their signals tell of real changes only. Until keepRecoveryCopies() has
 * run, no field change is watched and nothing is written.
 */
#include "session/session.h"

namespace terevin {

Session::Session(QObject* parent)
    : QObject(parent)
{
    m_recoveryTimer.setSingleShot(true);
    connect(&m_recoveryTimer, &QTimer::timeout, this, &Session::writeRecoveryCopy);
}

Session::~Session() = default;

// The timer stops first, so no write is due once the copy object is gone. Destroying that object
// frees its run lock but does not call discard(), so its files stay on disk.
void Session::releaseFiles()
{
    m_recoveryTimer.stop();
    m_recovery.reset();
    m_lock.release();
}

void Session::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    emit readOnlyChanged(readOnly);
}

void Session::keepRecoveryCopies(const QString& directory, int intervalMs)
{
    m_recovery = std::make_unique<RecoveryCopy>(directory);
    m_recoveryTimer.setInterval(intervalMs);
    connect(&m_document, &Document::fieldChanged, this, &Session::documentChanged, Qt::UniqueConnection);
}

// The first change since the last copy starts the wait; later ones do not prolong it.
void Session::documentChanged()
{
    m_changedSinceCopy = true;
    if (!m_recoveryTimer.isActive())
        m_recoveryTimer.start();
}

void Session::keepRecoveryCopy()
{
    if (m_changedSinceCopy)
        writeRecoveryCopy();
}

void Session::writeRecoveryCopy()
{
    m_recoveryTimer.stop();
    if (!m_recovery || !m_modified)
        return;
    const IoResult written = m_recovery->write(m_document, m_filePath);
    if (!written.ok()) {
        // m_changedSinceCopy stays set, so the next keepRecoveryCopy() tries again; the timer
        // itself waits for another field change.
        emit recoveryCopyFailed(written.reason);
        return;
    }
    m_changedSinceCopy = false;
}

void Session::dropRecoveryCopy()
{
    m_recoveryTimer.stop();
    m_changedSinceCopy = false;
    if (m_recovery)
        m_recovery->discard();
}

void Session::setFilePath(const QString& path)
{
    if (m_filePath == path)
        return;
    m_filePath = path;
    emit filePathChanged(path);
}

void Session::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    if (!modified)
        dropRecoveryCopy(); // saved, renewed or replaced: nothing is left to recover
    emit modifiedChanged(modified);
}

} // namespace terevin
