#include "text/linereader.h"

#include "text/utf8.h"

#include <cstring>

namespace terevin {

namespace {

constexpr qint64 ChunkSize = 64 * 1024;

} // namespace

LineReader::LineReader(QIODevice& device, Limits limits)
    : m_device(&device)
    , m_limits(limits)
    , m_decoder(lineDecoder())
{
    fill();
    if (m_buffer.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
}

LineReader::LineReader(QByteArrayView bytes, qint64 maxLineBytes)
    : m_device(nullptr)
    , m_limits{maxLineBytes, std::numeric_limits<qint64>::max()}
    , m_decoder(lineDecoder())
    , m_buffer(QByteArray::fromRawData(bytes.data(), bytes.size()))
    , m_bytesRead(bytes.size())
{}

// Keeps at least one unread byte in the buffer unless the device is exhausted or too large.
bool LineReader::fill()
{
    if (m_pos < m_buffer.size())
        return true;
    if (m_tooLarge || !m_device)
        return false;
    m_buffer = m_device->read(ChunkSize);
    m_pos = 0;
    m_nextLf = m_nextCr = -1;
    m_bytesRead += m_buffer.size();
    if (m_bytesRead > m_limits.maxTotalBytes) {
        m_tooLarge = true;
        m_buffer.clear();
        return false;
    }
    return !m_buffer.isEmpty();
}

qsizetype LineReader::lineBreakAt(qsizetype from)
{
    // memchr itself: a file of short lines asks this once for every line.
    const char* chunk = m_buffer.constData();
    const auto find = [&](char c) {
        const void* at = std::memchr(chunk + from, c, size_t(m_buffer.size() - from));
        return at ? static_cast<const char*>(at) - chunk : m_buffer.size();
    };
    if (m_nextLf < from)
        m_nextLf = find('\n');
    if (m_nextCr < from)
        m_nextCr = find('\r');
    return qMin(m_nextLf, m_nextCr);
}

qint64 LineReader::bytesLeft() const
{
    const qint64 buffered = m_buffer.size() - m_pos;
    if (!m_device || m_device->isSequential())
        return buffered;
    return buffered + qMax<qint64>(0, m_device->bytesAvailable());
}

bool LineReader::atEnd()
{
    return !fill();
}

QByteArrayView LineReader::nextBytes()
{
    m_lineTooLong = false;
    // Most lines lie whole in the buffer and end at LF.
    if (m_pos < m_buffer.size()) {
        const qsizetype end = lineBreakAt(m_pos);
        if (end < m_buffer.size() && m_buffer.constData()[end] == '\n' && end - m_pos <= m_limits.maxLineBytes) {
            const QByteArrayView line(m_buffer.constData() + m_pos, end - m_pos);
            m_pos = end + 1;
            ++m_lineNumber;
            return line;
        }
    }
    if (!m_line.isEmpty())
        m_line.clear();
    bool gathered = false; // the line began in an earlier chunk: its bytes are in m_line
    while (fill()) {
        const qsizetype end = lineBreakAt(m_pos);
        QByteArrayView piece(m_buffer.constData() + m_pos, end - m_pos);
        const qint64 room = m_limits.maxLineBytes - m_line.size();
        if (piece.size() > room) {
            m_lineTooLong = true;
            m_anyLineTooLong = true;
            piece.truncate(qsizetype(room));
        }
        m_pos = end;
        if (end == m_buffer.size()) {
            m_line.append(piece); // the line goes on in the next chunk
            gathered = true;
            continue;
        }
        const char terminator = m_buffer.at(end);
        ++m_pos;
        if (gathered || (terminator == '\r' && m_pos == m_buffer.size())) {
            // Kept apart from the buffer, which the next chunk replaces.
            m_line.append(piece);
            piece = m_line;
        }
        if (terminator == '\r' && fill() && m_buffer.at(m_pos) == '\n')
            ++m_pos;
        ++m_lineNumber;
        return piece;
    }
    ++m_lineNumber;
    return m_line;
}

int LineReader::appendLines(QByteArray& out, int count, bool* lastEmpty)
{
    int read = 0;
    while (read < count && !m_anyLineTooLong && fill()) {
        if (read > 0)
            out += '\n';
        // The whole lines in the buffer, each with "\n" for its line break; they take no more
        // room than they take in the buffer.
        const qsizetype at = out.size();
        out.resize(at + (m_buffer.size() - m_pos));
        const char* in = m_buffer.constData();
        char* o = out.data() + at;
        int lines = 0;
        while (read + lines < count) {
            const qsizetype end = lineBreakAt(m_pos);
            const bool cr = end < m_buffer.size() && in[end] == '\r';
            if (end == m_buffer.size() || end - m_pos > m_limits.maxLineBytes || (cr && end + 1 == m_buffer.size()))
                break; // a line that goes on in the next chunk, or one too long
            std::memcpy(o, in + m_pos, size_t(end - m_pos));
            o += end - m_pos;
            *o++ = '\n';
            *lastEmpty = end == m_pos;
            m_pos = end + (cr && in[end + 1] == '\n' ? 2 : 1);
            ++lines;
        }
        if (lines > 0) {
            out.resize(o - out.constData() - 1); // the last line's break
            m_lineNumber += lines;
            m_lineTooLong = false;
            read += lines;
            continue;
        }
        out.resize(at);
        const QByteArrayView line = nextBytes();
        out += line;
        *lastEmpty = line.isEmpty();
        ++read;
    }
    return read;
}

QString LineReader::next()
{
    return m_decoder.decode(nextBytes());
}

} // namespace terevin
