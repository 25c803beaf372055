#include "session/recoverycopy.h"

#include "document/documentfile.h"
#include "text/atomicfile.h"
#include "text/boundedfile.h"
#include "text/fileidentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QTemporaryFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// A copy "kopia-<pid>-<ms>" is the document file <id>.qbt, its description <id>.json and the
// run's lock <id>.lock.
const QString Prefix = u"kopia-"_s;
constexpr qint64 MaxInfoBytes = 64 * 1024;

QString pathWith(const QString& copyPath, const QString& suffix)
{
    QString path = copyPath;
    path.chop(4); // ".qbt"
    return path + suffix;
}

std::unique_ptr<QLockFile> runLock(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0); // held for the whole run; stale only when its process has ended
    return lock;
}

// Why nothing can be written into the folder now (a full disk), or nothing when it can.
QString whyUnwritable(const QString& directory)
{
    QTemporaryFile probe(QDir(directory).filePath(u".zapis-XXXXXX"_s));
    if (probe.open() && probe.write("\n", 1) == 1 && probe.flush())
        return {};
    return probe.errorString().isEmpty() ? u"nie można zapisać w katalogu kopii"_s : probe.errorString();
}

} // namespace

RecoveryCopy::RecoveryCopy(const QString& directory)
    : m_directory(directory)
{
    makeFolders(directory); // its failure is told by the first copy that cannot be written
    const QString id = Prefix + QString::number(QCoreApplication::applicationPid()) + u'-' +
                       QString::number(QDateTime::currentMSecsSinceEpoch());
    m_copyPath = QDir(directory).filePath(id + u".qbt"_s);
    m_infoPath = pathWith(m_copyPath, u".json"_s);
    m_lock = runLock(pathWith(m_copyPath, u".lock"_s));
    if (!m_lock->tryLock(0))
        m_lock.reset(); // the copies still work; a later run will offer them when this one ended
}

RecoveryCopy::~RecoveryCopy() = default;

IoResult RecoveryCopy::write(const DocumentSnapshot& snapshot, const QString& originalPath,
                             DocumentFile::EncodedMemos* encoded)
{
    // Made again when a cleaning removed it while the program ran.
    if (const IoResult folder = makeFolders(m_directory); !folder.ok())
        return folder;
    if (const IoResult copy = DocumentFile::save(m_copyPath, snapshot, encoded); !copy.ok())
        return copy;
    const QJsonObject info = describe(originalPath, QDateTime::currentDateTime());
    return writeFileAtomically(m_infoPath, QJsonDocument(info).toJson());
}

void RecoveryCopy::discard()
{
    QFile::remove(m_infoPath);
    QFile::remove(m_copyPath);
}

QList<LeftBehindCopy> RecoveryCopy::leftBehind(const QString& directory, QList<LeftBehindCopy>* waiting)
{
    QList<LeftBehindCopy> found;
    const QDir dir(directory);
    // The lock of a run that ended without a copy to leave (killed with nothing unsaved) goes.
    for (const QString& name : dir.entryList({Prefix + u"*.lock"_s}, QDir::Files)) {
        const QString lockPath = dir.filePath(name);
        QString copyPath = lockPath;
        copyPath.chop(5); // ".lock"
        if (!QFileInfo::exists(copyPath + u".qbt"_s))
            runLock(lockPath)->tryLock(0); // taken when stale, and gone when released
    }
    for (const QString& name : dir.entryList({Prefix + u"*.qbt"_s}, QDir::Files)) {
        LeftBehindCopy copy;
        copy.copyPath = dir.filePath(name);
        std::shared_ptr<QLockFile> lock = runLock(pathWith(copy.copyPath, u".lock"_s));
        if (lock->tryLock(0)) {
            copy.lock = std::move(lock);
        } else {
            // Held by its run, which goes on (or it is this run's own) - or its run ended, but no
            // lock can be written now (a full disk): then the copy waits for a later start.
            copy.waitsBecause = lock->error() == QLockFile::LockFailedError ? whyUnwritable(directory)
                                                                            : u"nie można zapisać blokady kopii"_s;
            if (copy.waitsBecause.isEmpty() || !waiting)
                continue;
        }
        QFile infoFile(pathWith(copy.copyPath, u".json"_s));
        if (openBounded(infoFile, MaxInfoBytes).ok())
            takeDescription(QJsonDocument::fromJson(infoFile.readAll()).object(), copy);
        if (!copy.written.isValid())
            copy.written = QFileInfo(copy.copyPath).lastModified();
        (copy.waitsBecause.isEmpty() ? found : *waiting) << copy;
    }
    std::sort(found.begin(), found.end(),
              [](const LeftBehindCopy& a, const LeftBehindCopy& b) { return a.written > b.written; });
    return found;
}

QJsonObject RecoveryCopy::describe(const QString& originalPath, const QDateTime& written)
{
    QJsonObject info;
    info.insert(u"original"_s, originalPath);
    info.insert(u"written"_s, written.toString(Qt::ISODateWithMs));
    const QFileInfo file(originalPath);
    if (originalPath.isEmpty() || !file.isFile())
        return info;
    QJsonObject state;
    if (const std::optional<FileIdentity> identity = fileIdentity(originalPath)) {
        // As text: a JSON number does not hold every 64-bit value.
        state.insert(u"device"_s, QString::number(identity->device));
        state.insert(u"inode"_s, QString::number(identity->inode));
    }
    state.insert(u"size"_s, QString::number(file.size()));
    state.insert(u"modified"_s, file.lastModified().toUTC().toString(Qt::ISODateWithMs));
    info.insert(u"originalFile"_s, state);
    return info;
}

void RecoveryCopy::takeDescription(const QJsonObject& info, LeftBehindCopy& copy)
{
    copy.originalPath = info.value(u"original"_s).toString();
    copy.written = QDateTime::fromString(info.value(u"written"_s).toString(), Qt::ISODateWithMs);
    // The file is the one it was when it has the same identity, size and time; a save replaces
    // it with a new file (another inode) and gives it a new time.
    const QJsonObject then = info.value(u"originalFile"_s).toObject();
    const QFileInfo now(copy.originalPath);
    if (then.isEmpty() || !now.isFile())
        return;
    QJsonObject current = describe(copy.originalPath, copy.written).value(u"originalFile"_s).toObject();
    if (!then.contains(u"device"_s)) {
        current.remove(u"device"_s);
        current.remove(u"inode"_s);
    }
    if (current != then)
        copy.originalSavedLater = now.lastModified();
}

IoResult RecoveryCopy::read(const LeftBehindCopy& copy, Document& document)
{
    return DocumentFile::load(copy.copyPath, document);
}

void RecoveryCopy::remove(const LeftBehindCopy& copy)
{
    QFile::remove(pathWith(copy.copyPath, u".json"_s));
    QFile::remove(copy.copyPath);
    if (copy.lock)
        copy.lock->unlock();
}

} // namespace terevin
