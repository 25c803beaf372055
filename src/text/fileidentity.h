#pragma once

#include <QString>

#include <optional>

namespace terevin {

// Whether two paths name one file on the disk: the same path once cleaned, the same canonical
// path (symbolic links resolved), or the same device and inode (a hard link, a bind mount, a
// share mounted twice). A path that names no existing file is the other only by its spelling.
bool isSameFile(const QString& first, const QString& second);

// What names a file on the disk whatever path leads to it: its device and inode. None for a path
// that names no file, or where the system has no such numbers.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> fileIdentity(const QString& path);

} // namespace terevin
