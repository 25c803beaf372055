#pragma once

#include <QString>

#include <optional>

namespace terevin {

// One line of a code list: the code exactly as a field holds it, and its wording.
struct CodeLine {
    QString code;
    QString wording;
};

// A code line is a code, the three characters " - " and a wording that is not blank. A code
// is "-" (no further cause), or digits, optionally after one blank (" 1") and optionally in
// dotted groups ("06.06"), optionally ending in one small letter ("3a"). Any other line — a
// title, a group heading, an explanation — is not a code line.
std::optional<CodeLine> parseCodeLine(const QString& line);

} // namespace terevin
