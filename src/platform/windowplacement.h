#pragma once

#include "text/ioresult.h"

#include <QByteArray>
#include <QString>

namespace terevin {

// Where the window stood when the program last ended: its geometry (size, place, screen,
// maximised) and the splitter between the forms and the hint panel, as the toolkit saves them.
// Kept in the file "window" beside the options file, which keeps the three options alone.
struct WindowPlacement {
    QByteArray geometry;
    QByteArray splitter;

    bool isEmpty() const { return geometry.isEmpty(); }
    bool operator==(const WindowPlacement&) const = default;
};

namespace WindowPlacementFile {

constexpr qint64 MaxBytes = 4 * 1024;

// Two lines, "geometry" and "splitter", each followed by a blank and the state in Base64.
// Without a file, or with anything else in it, the placement is empty: the window opens at its
// first size. A file larger than MaxBytes or that is no regular file is refused the same way.
WindowPlacement read(const QString& path);
// Replaces the file atomically; a file that holds the same already stays.
IoResult write(const QString& path, const WindowPlacement& placement);

} // namespace WindowPlacementFile
} // namespace terevin
