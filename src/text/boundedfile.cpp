/*
 * Checks that a path is a regular file within a size limit before it is opened for reading.
 */
#include "text/boundedfile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace terevin {

FileFit fileFit(const QString& path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        return FileFit::Missing;
    return info.isFile() && info.size() <= maxBytes ? FileFit::Fits : FileFit::Refused;
}

IoResult openBounded(QFile& file, qint64 maxBytes)
{
    // A missing file passes here, so that open() fails on it and gives the system's reason.
    if (fileFit(file.fileName(), maxBytes) == FileFit::Refused)
        return IoResult::failure(u"plik jest za duży lub nie jest zwykłym plikiem"_s);
    if (!file.open(QIODevice::ReadOnly))
        return IoResult::failure(file.errorString());
    return IoResult::success();
}

} // namespace terevin
