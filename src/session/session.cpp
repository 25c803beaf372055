#include "session/session.h"

#include "session/recoverykeeper.h"

namespace terevin {

Session::Session(QObject* parent)
    : QObject(parent)
{
    connect(&m_document, &Document::fieldChanged, this, &Session::fieldChanged);
}

Session::~Session() = default;

// Every field with a change event marks the documentation modified, whoever changed it; the
// reading of a file marks it clean again once it is read.
void Session::fieldChanged(int index)
{
    if (m_document.info(index).row->change != catalog::OnChange::None)
        setModified();
}

void Session::releaseFiles()
{
    m_recovery.reset(); // its lock goes; a copy of changes not saved stays for the next start
    m_lock.release();
}

void Session::close()
{
    emit closed();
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
    m_recovery = std::make_unique<RecoveryKeeper>(*this, directory, intervalMs);
    connect(m_recovery.get(), &RecoveryKeeper::failed, this, &Session::recoveryCopyFailed);
    connect(m_recovery.get(), &RecoveryKeeper::copyWritten, this, &Session::recoveryCopyWritten);
}

void Session::keepRecoveryCopy()
{
    if (m_recovery)
        m_recovery->writeIfChanged();
}

void Session::setFilePath(const QString& path)
{
    if (m_filePath == path)
        return;
    m_filePath = path;
    emit filePathChanged(path);
}

void Session::markSaved(const QString& path)
{
    setFilePath(path);
    markClean();
    emit saved(path);
}

void Session::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

} // namespace terevin
