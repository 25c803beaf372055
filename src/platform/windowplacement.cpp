#include "platform/windowplacement.h"

#include "text/atomicfile.h"
#include "text/boundedfile.h"
#include "text/linereader.h"

#include <QFile>
#include <QFileInfo>

namespace terevin::WindowPlacementFile {

namespace {

constexpr char Geometry[] = "geometry ";
constexpr char Splitter[] = "splitter ";

// The state after the key, or nothing when the line is not that key's.
QByteArray stateAfter(const QByteArray& line, const char* key)
{
    if (!line.startsWith(key))
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(line.mid(qsizetype(qstrlen(key))).trimmed(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

} // namespace

WindowPlacement read(const QString& path)
{
    QFile file(path);
    if (!openBounded(file, MaxBytes).ok())
        return {};
    LineReader in(file, {MaxBytes, MaxBytes});
    WindowPlacement placement;
    placement.geometry = in.atEnd() ? QByteArray() : stateAfter(in.next().toUtf8(), Geometry);
    placement.splitter = in.atEnd() ? QByteArray() : stateAfter(in.next().toUtf8(), Splitter);
    if (placement.geometry.isEmpty())
        return {};
    return placement;
}

IoResult write(const QString& path, const WindowPlacement& placement)
{
    if (const IoResult folder = makeFolders(QFileInfo(path).absolutePath()); !folder.ok())
        return folder;
    const QByteArray bytes =
        Geometry + placement.geometry.toBase64() + "\r\n" + Splitter + placement.splitter.toBase64() + "\r\n";
    return writeFileUnlessSame(path, bytes);
}

} // namespace terevin::WindowPlacementFile
