#pragma once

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

// The integer at the start of each of the first three lines; any failure (no file, too few
// lines, a line that does not start with a number) gives three zeros.
Options read(const QString& path);
// Three lines, CR LF. Returns the system's reason on failure, an empty string on success.
QString write(const QString& path, const Options& options);

} // namespace OptionsFile
} // namespace terevin
