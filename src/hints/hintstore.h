#pragma once

#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>

namespace terevin {

// The hints of the hint panel, by hint number 1…1000, each at most 1000 lines.
// Only the hints the file defines are kept, each with its lines.
class HintStore {
public:
    static constexpr int MaxNumber = 1000;
    static constexpr int MaxLines = 1000;
    // Far above a real hints file; a larger one, or a longer line, is not one.
    static constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
    static constexpr qint64 MaxLineBytes = 64 * 1024;

    // Something in the hints file that could not be placed and was skipped.
    struct Problem {
        int line = 0; // line of the file, counted from 1
        enum class Kind { TextBeforeFirstHint, NotANumber, NumberOutOfRange, TooManyLines, LineTooLong } kind;
    };

    // The hint's lines; none for a number the file does not define.
    QStringList lines(int number) const { return m_hints.value(number); }
    int lineCount(int number) const { return static_cast<int>(m_hints.value(number).size()); }
    bool contains(int number) const { return m_hints.contains(number); }
    int count() const { return static_cast<int>(m_hints.size()); }

    // Reads the blocks of a hints file: a line "hint", the number on the next non-blank line
    // (the rest of that line ignored), then the hint's lines up to the next "hint" line. A later
    // block of the same number replaces the earlier one. What cannot be placed is skipped and
    // listed in the problems; the rest is kept. A line longer than MaxLineBytes is skipped, and
    // reading stops after MaxFileBytes.
    static HintStore read(QIODevice& device, QList<Problem>* problems = nullptr);

    // How start-up reports the problems, with their line numbers.
    static QString describe(const QList<Problem>& problems);

private:
    QHash<int, QStringList> m_hints;
};

} // namespace terevin
