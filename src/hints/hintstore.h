#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <vector>

namespace terevin {

// The hints of the hint panel, by hint number 1…1000, each at most 1000 lines. The store keeps
// the file's bytes and where each hint's lines lie in them, and decodes a hint's lines when
// they are asked for, so that a big hints file costs little more at start-up than its reading.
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
    QStringList lines(int number) const;
    int lineCount(int number) const { return contains(number) ? block(number).lines : 0; }
    bool contains(int number) const { return number >= 1 && number <= MaxNumber && block(number).defined; }
    int count() const { return m_count; }

    // Reads the blocks of a hints file: a line "hint", the number on the next non-blank line
    // (the rest of that line ignored), then the hint's lines up to the next "hint" line. A later
    // block of the same number replaces the earlier one. What cannot be placed is skipped and
    // listed in the problems; the rest is kept. A line longer than MaxLineBytes is skipped, and
    // reading stops after MaxFileBytes.
    static HintStore read(QIODevice& device, QList<Problem>* problems = nullptr);

    // How start-up reports the problems, with their line numbers.
    static QString describe(const QList<Problem>& problems);

private:
    // The bytes of a hint's lines in the file: from begin to the end of its last line kept.
    // Lines too long or beyond the thousandth are skipped in there when it is read again.
    struct Block {
        qsizetype begin = 0;
        qsizetype end = 0;
        int lines = 0;
        bool defined = false;
    };
    const Block& block(int number) const { return m_blocks[static_cast<size_t>(number)]; }

    QByteArray m_bytes;
    std::vector<Block> m_blocks = std::vector<Block>(MaxNumber + 1);
    int m_count = 0;
};

} // namespace terevin
