#pragma once

#include <QString>

namespace terevin {

// What a reader or writer of a file reports: success, or why it failed and, for a reader that
// stopped inside its input, the line it stopped at (counted from 1).
struct IoResult {
    bool failed = false;
    int line = 0;
    QString reason; // the system's own reason, or what was wrong with the input

    bool ok() const { return !failed; }
    static IoResult success() { return {}; }
    static IoResult failure(const QString& reason, int line = 0) { return {true, line, reason}; }
};

} // namespace terevin
