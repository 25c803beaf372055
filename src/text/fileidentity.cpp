#include "text/fileidentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace terevin {

namespace {

// The device and inode of an existing file; Qt has no call for them.
bool sameDeviceAndInode(const QString& first, const QString& second)
{
#ifdef Q_OS_UNIX
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
#else
    Q_UNUSED(first);
    Q_UNUSED(second);
    return false;
#endif
}

} // namespace

bool isSameFile(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    const QFileInfo a(first);
    const QFileInfo b(second);
    if (QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath()))
        return true;
    const QString canonical = a.canonicalFilePath();
    if (!canonical.isEmpty() && canonical == b.canonicalFilePath())
        return true;
    return sameDeviceAndInode(first, second);
}

} // namespace terevin
