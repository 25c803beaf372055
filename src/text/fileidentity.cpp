/*
 * Compares two paths by spelling, then by canonical path, and asks the system for device and inode
 * only when both differ.
 */
#include "text/fileidentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace terevin {

std::optional<FileIdentity> fileIdentity(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
#else
    Q_UNUSED(path);
    return std::nullopt;
#endif
}

bool isSameFile(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    const QFileInfo a(first);
    const QFileInfo b(second);
    if (QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath()))
        return true;
    const QString canonical = a.canonicalFilePath();
    // The canonical path of a missing file is empty, so without this check two missing files would
    // match.
    if (!canonical.isEmpty() && canonical == b.canonicalFilePath())
        return true;
    const std::optional<FileIdentity> identity = fileIdentity(first);
    // Two missing identities would compare equal, so the first must hold a value.
    return identity && identity == fileIdentity(second);
}

} // namespace terevin
