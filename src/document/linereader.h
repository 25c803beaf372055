#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace terevin {

// Reads a text device line by line. A line ends at CR LF, at LF or at a lone CR, which is not
// kept; the text after the last line break, if any, is a last line. Reading past the end gives
// empty lines. Lines are decoded as UTF-8. A UTF-8 byte-order mark at the very start is skipped.
class LineReader {
public:
    explicit LineReader(QIODevice& device);

    bool atEnd();
    QString next();
    // The number of the line that next() returned last, counted from 1.
    int lineNumber() const { return m_lineNumber; }

private:
    bool fill();

    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    int m_lineNumber = 0;
};

} // namespace terevin
