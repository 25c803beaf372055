#pragma once

#include "text/ioresult.h"

#include <QString>

namespace terevin {

// The three options kept between runs, as the options file has them, one number a line. A
// number other than those named below stands as it was read and is written back unchanged.
struct Options {
    int exportMode = 0;   // 1: "Utwórz HTML" exports all three forms; 0: the form of the active tab
    int hideMessages = 0; // 1: every informational message is hidden
    int wrapHints = 0;    // 1: the lines of the hint panel wrap

    bool exportsAllForms() const { return exportMode == 1; }
    bool hidesMessages() const { return hideMessages == 1; }
    bool wrapsHints() const { return wrapHints == 1; }
    bool operator==(const Options&) const = default;
};

namespace OptionsFile {

// Three short lines: anything larger is not an options file.
constexpr qint64 MaxBytes = 4 * 1024;

// The integer at the start of each of the first three lines; anything else (no file, too few
// lines, a line that does not start with a number) gives three zeros. A file that is not a
// regular file or is larger than MaxBytes is refused: three zeros and a failure to report.
IoResult read(const QString& path, Options* options);
// Three lines, CR LF, replacing the file atomically (a file that holds them already stays).
IoResult write(const QString& path, const Options& options);

} // namespace OptionsFile
} // namespace terevin
