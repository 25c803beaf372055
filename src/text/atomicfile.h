#pragma once

#include "text/ioresult.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

namespace terevin {

// Replaces the file at path as a whole or not at all: the bytes go to a temporary file beside
// it, which is renamed over it only when every byte has reached the disk. A failure (no room,
// no right to write) leaves the old file as it was and gives the system's reason.
IoResult writeFileAtomically(const QString& path, const QByteArray& bytes);

// The same, unless the file already holds exactly these bytes: then it stays as it is, and
// nothing waits for the disk (the options and the window's place, written at every close).
IoResult writeFileUnlessSame(const QString& path, const QByteArray& bytes);

// The same as writeFileAtomically, for content written piece by piece: produce writes into the device and returns
// false when it cannot go on (its own reason, if any, in *reason).
IoResult writeFileAtomically(const QString& path, const std::function<bool(QIODevice&, QString* reason)>& produce);

// Creates the folder with every missing folder above it (the program's own folders: options,
// recovery copies, desktop files); a failure gives the system's reason, such as the missing
// right to write in the home folder.
IoResult makeFolders(const QString& path);

} // namespace terevin
