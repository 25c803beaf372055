#pragma once

#include <QString>

namespace terevin {

// Whether two paths name one file on the disk: the same path once cleaned, the same canonical
// path (symbolic links resolved), or the same device and inode (a hard link, a bind mount, a
// share mounted twice). A path that names no existing file is the other only by its spelling.
bool isSameFile(const QString& first, const QString& second);

} // namespace terevin
