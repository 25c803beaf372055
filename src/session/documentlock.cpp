#include "session/documentlock.h"

#include "text/atomicfile.h"
#include "text/fileidentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

std::unique_ptr<QLockFile> lockAt(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    // Never stale by age: the lock is held for the whole time the document is open. A lock of a
    // process that has ended on this computer is stale all the same, and tryLock takes it over.
    lock->setStaleLockTime(0);
    return lock;
}

// The lock named by the file's device and inode, in the user's runtime folder; empty where the
// system gives no such identity (or the file does not exist yet).
QString identityLockPathFor(const QString& documentPath)
{
    const std::optional<FileIdentity> identity = fileIdentity(documentPath);
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!identity || runtime.isEmpty())
        return {};
    const QString folder = runtime + u"/terevin-documents"_s;
    if (!makeFolders(folder).ok())
        return {};
    return folder + u"/%1-%2.lock"_s.arg(identity->device).arg(identity->inode);
}

// A lock whose file is no longer this instance's is never unlocked: QLockFile would remove the
// file, which may be another instance's lock by now. It is kept, unused, until the process ends.
void abandon(std::unique_ptr<QLockFile> lock)
{
    static auto* abandoned = new std::vector<std::unique_ptr<QLockFile>>;
    abandoned->push_back(std::move(lock));
}

enum class Claim { Taken, HeldElsewhere, Unavailable };

// Takes the lock file at path, or says who has it.
Claim claim(std::unique_ptr<QLockFile>& lock, const QString& path, DocumentLock::Holder* holder)
{
    lock = lockAt(path);
    if (lock->tryLock(0))
        return Claim::Taken;
    // No right to write beside the file, or something that is no lock in the lock's place: the
    // document is open without a lock.
    qint64 pid = 0;
    QString host;
    QString appName;
    const bool held = lock->error() == QLockFile::LockFailedError && lock->getLockInfo(&pid, &host, &appName);
    lock.reset();
    if (!held)
        return Claim::Unavailable;
    if (holder) {
        holder->host = host;
        holder->user = QFileInfo(path).owner();
    }
    return Claim::HeldElsewhere;
}

// Whether the lock file at the lock's path is still the one this instance wrote.
bool stillOurs(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString appName;
    return lock.getLockInfo(&pid, &host, &appName) && pid == QCoreApplication::applicationPid() &&
           (host.isEmpty() || host == QSysInfo::machineHostName());
}

} // namespace

DocumentLock::DocumentLock() = default;
DocumentLock::~DocumentLock() = default;
DocumentLock::DocumentLock(DocumentLock&&) noexcept = default;
DocumentLock& DocumentLock::operator=(DocumentLock&&) noexcept = default;

QString DocumentLock::lockPathFor(const QString& documentPath)
{
    const QFileInfo info(documentPath);
    // A file that does not exist yet (the first save) is named by its folder's canonical path.
    QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty()) {
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        canonical = (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
    }
    const QFileInfo real(canonical);
    return real.dir().filePath(u'.' + real.fileName() + u".lock"_s);
}

DocumentLock::Outcome DocumentLock::take(const QString& documentPath, Holder* holder)
{
    release();
    if (claim(m_nameLock, lockPathFor(documentPath), holder) == Claim::HeldElsewhere) {
        release();
        return Outcome::HeldElsewhere;
    }
    const QString identityPath = identityLockPathFor(documentPath);
    if (!identityPath.isEmpty() && claim(m_identityLock, identityPath, holder) == Claim::HeldElsewhere) {
        release();
        return Outcome::HeldElsewhere;
    }
    if (!isHeld())
        return Outcome::Unavailable;
    m_documentPath = documentPath;
    m_identityPath = m_identityLock ? identityPath : QString();
    return Outcome::Taken;
}

DocumentLock::Outcome DocumentLock::confirm(Holder* holder)
{
    if (!m_nameLock || stillOurs(*m_nameLock))
        return isHeld() ? Outcome::Taken : Outcome::Unavailable;
    // Gone: taken again, unless another instance has taken it meanwhile.
    const QString path = m_nameLock->fileName();
    abandon(std::move(m_nameLock));
    const Claim again = claim(m_nameLock, path, holder);
    if (again == Claim::HeldElsewhere) {
        release();
        return Outcome::HeldElsewhere;
    }
    return isHeld() ? Outcome::Taken : Outcome::Unavailable;
}

void DocumentLock::followReplacedFile()
{
    if (m_documentPath.isEmpty())
        return;
    const QString identityPath = identityLockPathFor(m_documentPath);
    if (identityPath == m_identityPath)
        return;
    std::unique_ptr<QLockFile> previous = std::move(m_identityLock);
    if (claim(m_identityLock, identityPath, nullptr) == Claim::Taken)
        m_identityPath = identityPath;
    else
        m_identityPath.clear();
    previous.reset();
}

bool DocumentLock::isHeldElsewhere(const QString& documentPath, Holder* holder)
{
    DocumentLock probe; // let go at once when it could be taken
    return probe.take(documentPath, holder) == Outcome::HeldElsewhere;
}

void DocumentLock::release()
{
    m_nameLock.reset(); // QLockFile removes its file
    m_identityLock.reset();
    m_documentPath.clear();
    m_identityPath.clear();
}

} // namespace terevin
