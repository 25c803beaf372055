#include "text/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// Why the file failed. A write cut short (a file size limit, a quota) leaves Qt without a reason
// of its own ("Unknown error"): then the system's error number of the failed write says it.
QString reasonOf(const QSaveFile& file, int writeError = 0)
{
    if (writeError != 0)
        return qt_error_string(writeError);
    return file.errorString().isEmpty() ? u"błąd zapisu"_s : file.errorString();
}

} // namespace

IoResult writeFileAtomically(const QString& path, const std::function<bool(QIODevice&, QString* reason)>& produce)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return IoResult::failure(reasonOf(file));
    QString reason;
    // The final flush must be checked before commit(): Qt 6.4 commits and reports success
    // even when that flush failed (a full disk), which would replace the file with a cut one.
    errno = 0;
    if (!produce(file, &reason) || !file.flush()) {
        if (reason.isEmpty())
            reason = reasonOf(file, errno);
        file.cancelWriting();
        return IoResult::failure(reason);
    }
    if (!file.commit())
        return IoResult::failure(reasonOf(file));
    return IoResult::success();
}

IoResult makeFolders(const QString& path)
{
    if (QFileInfo(path).isDir())
        return IoResult::success();
    errno = 0;
    if (QDir().mkpath(path))
        return IoResult::success();
    const int error = errno;
    return IoResult::failure(error != 0 ? qt_error_string(error) : u"nie można utworzyć katalogu"_s);
}

IoResult writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    return writeFileAtomically(path, [&](QIODevice& device, QString*) { return device.write(bytes) == bytes.size(); });
}

IoResult writeFileUnlessSame(const QString& path, const QByteArray& bytes)
{
    // Only a regular file is read: reading a pipe or a device put in its place could block.
    if (const QFileInfo info(path); info.isFile() && info.size() == bytes.size()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll() == bytes)
            return IoResult::success();
    }
    return writeFileAtomically(path, bytes);
}

} // namespace terevin
