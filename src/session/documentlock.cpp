#include "session/documentlock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

using namespace Qt::StringLiterals;

namespace terevin {

DocumentLock::DocumentLock() = default;
DocumentLock::~DocumentLock() = default;
DocumentLock::DocumentLock(DocumentLock&&) noexcept = default;
DocumentLock& DocumentLock::operator=(DocumentLock&&) noexcept = default;

QString DocumentLock::lockPathFor(const QString& documentPath)
{
    const QFileInfo info(documentPath);
    return info.dir().filePath(u'.' + info.fileName() + u".lock"_s);
}

DocumentLock::Outcome DocumentLock::take(const QString& documentPath, Holder* holder)
{
    release();
    auto lock = std::make_unique<QLockFile>(lockPathFor(documentPath));
    // Never stale by age: the lock is held for the whole time the document is open. A lock of a
    // process that has ended on this computer is stale all the same, and tryLock takes it over.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        m_documentPath = documentPath;
        return Outcome::Taken;
    }
    // No right to write beside the file, or something that is no lock in the lock's place: the
    // document is open without a lock.
    qint64 pid = 0;
    QString host;
    QString appName;
    if (lock->error() != QLockFile::LockFailedError || !lock->getLockInfo(&pid, &host, &appName))
        return Outcome::Unavailable;
    if (holder) {
        holder->host = host;
        holder->user = QFileInfo(lockPathFor(documentPath)).owner();
    }
    return Outcome::HeldElsewhere;
}

bool DocumentLock::isHeldElsewhere(const QString& documentPath, Holder* holder)
{
    if (!QFileInfo::exists(lockPathFor(documentPath)))
        return false;
    DocumentLock probe; // let go at once when it could be taken
    return probe.take(documentPath, holder) == Outcome::HeldElsewhere;
}

void DocumentLock::release()
{
    m_lock.reset(); // QLockFile removes its file
    m_documentPath.clear();
}

} // namespace terevin
