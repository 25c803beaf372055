#pragma once

#include "text/ioresult.h"

#include <QFile>

namespace terevin {

// Only regular files of a bounded size are read: a pipe or a device would block the program or
// never end, and a file far larger than any real one would exhaust the memory.
enum class FileFit { Missing, Fits, Refused };
FileFit fileFit(const QString& path, qint64 maxBytes);

// Opens the file for reading when it fits; otherwise fails with the reason.
IoResult openBounded(QFile& file, qint64 maxBytes);

} // namespace terevin
