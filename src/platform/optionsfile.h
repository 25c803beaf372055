#pragma once

#include "text/ioresult.h"

#include <QString>

#include <array>

namespace terevin {

// OPCJA: the three options kept between runs.
//   1: export mode (1 all three forms, 0 the form of the active tab),
//   2: hide all informational messages, 3: wrap the lines of the hint panel.
struct Options {
    std::array<int, 3> OPCJA{0, 0, 0};

    int exportMode() const { return OPCJA[0]; }
    bool hideMessages() const { return OPCJA[1] == 1; }
    bool wrapHints() const { return OPCJA[2] == 1; }
    bool operator==(const Options&) const = default;
};

namespace OptionsFile {

// Three short lines: anything larger is not an options file.
constexpr qint64 MaxBytes = 4 * 1024;

// The integer at the start of each of the first three lines; anything else (no file, too few
// lines, a line that does not start with a number) gives three zeros. A file that is not a
// regular file or is larger than MaxBytes is refused: three zeros and a failure to report.
IoResult read(const QString& path, Options* options);
// Three lines, CR LF, replacing the file atomically.
IoResult write(const QString& path, const Options& options);

} // namespace OptionsFile
} // namespace terevin
