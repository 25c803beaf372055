#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>

#include <limits>

namespace terevin {

// Reads a text device line by line. A line ends at CR LF, at LF or at a lone CR, which is not
// kept; the text after the last line break, if any, is a last line. Reading past the end gives
// empty lines. Lines are decoded as UTF-8 (lineDecoder()). A UTF-8 byte-order mark at the very
// start of the device is skipped; one at the start of a later line is text and stays.
//
// Limits keep a device that never ends (or a line that never ends) from exhausting the memory:
// the bytes of a line beyond maxLineBytes are dropped and the line is marked as too long, and
// after maxTotalBytes the device counts as ended and as too large.
class LineReader {
public:
    struct Limits {
        qint64 maxLineBytes = std::numeric_limits<qint64>::max();
        qint64 maxTotalBytes = std::numeric_limits<qint64>::max();
    };

    explicit LineReader(QIODevice& device)
        : LineReader(device, Limits{})
    {}
    LineReader(QIODevice& device, Limits limits);
    // The same over bytes in memory, which must outlive the reader; only maxLineBytes applies,
    // and no byte-order mark is skipped: the bytes may begin anywhere in a file.
    LineReader(QByteArrayView bytes, qint64 maxLineBytes);

    bool atEnd();
    QString next();
    // Up to count lines' bytes onto the end of out, undecoded, "\n" between them, as that many
    // nextBytes() would give them; the whole lines of a chunk go at once. Stops at the end of
    // the device and after a line that is too long. Returns how many lines it read; *lastEmpty
    // tells whether the last of them was empty.
    int appendLines(QByteArray& out, int count, bool* lastEmpty);
    // The next line's bytes, undecoded; valid until the reader is used again.
    QByteArrayView nextBytes();
    // The number of the line that next() returned last, counted from 1.
    int lineNumber() const { return m_lineNumber; }
    // How many bytes are left to read, as far as the device knows (0 when it cannot tell).
    qint64 bytesLeft() const;
    // The offset of the next unread byte from where the reader began.
    qint64 offset() const { return m_bytesRead - (m_buffer.size() - m_pos); }
    // The line next() returned last was longer than the limit and is cut.
    bool lastLineTooLong() const { return m_lineTooLong; }
    // Some line read so far was cut.
    bool anyLineTooLong() const { return m_anyLineTooLong; }
    // More than the total limit was read; the rest of the device is not.
    bool tooLarge() const { return m_tooLarge; }

private:
    bool fill();
    qsizetype lineBreakAt(qsizetype from);

    QIODevice* m_device;
    Limits m_limits;
    QStringDecoder m_decoder;
    QByteArray m_buffer;
    QByteArray m_line; // a line that goes on from one chunk into the next
    qsizetype m_pos = 0;
    // The next LF and CR at or after m_pos in the buffer (its size for none), found once per
    // chunk and line rather than once per byte.
    qsizetype m_nextLf = -1;
    qsizetype m_nextCr = -1;
    qint64 m_bytesRead = 0;
    int m_lineNumber = 0;
    bool m_lineTooLong = false;
    bool m_anyLineTooLong = false;
    bool m_tooLarge = false;
};

} // namespace terevin
