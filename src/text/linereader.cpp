#include "text/linereader.h"

namespace terevin {

namespace {
constexpr qint64 ChunkSize = 64 * 1024;
}

LineReader::LineReader(QIODevice& device, Limits limits)
    : m_device(device)
    , m_limits(limits)
    // Stateless: every line is decoded on its own; a byte-order mark that begins a line is kept.
    , m_decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom)
{
    fill();
    if (m_buffer.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
}

// Keeps at least one unread byte in the buffer unless the device is exhausted or too large.
bool LineReader::fill()
{
    if (m_pos < m_buffer.size())
        return true;
    if (m_tooLarge)
        return false;
    m_buffer = m_device.read(ChunkSize);
    m_pos = 0;
    m_bytesRead += m_buffer.size();
    if (m_bytesRead > m_limits.maxTotalBytes) {
        m_tooLarge = true;
        m_buffer.clear();
        return false;
    }
    return !m_buffer.isEmpty();
}

bool LineReader::atEnd()
{
    return !fill();
}

QString LineReader::next()
{
    QByteArray line;
    m_lineTooLong = false;
    while (fill()) {
        const char* data = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        qsizetype end = m_pos;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        const qint64 room = m_limits.maxLineBytes - line.size();
        const qsizetype piece = end - m_pos;
        if (piece > room) {
            m_lineTooLong = true;
            m_anyLineTooLong = true;
            line.append(data + m_pos, qsizetype(room));
        } else {
            line.append(data + m_pos, piece);
        }
        m_pos = end;
        if (end == size)
            continue; // the line goes on in the next chunk
        const char terminator = data[end];
        ++m_pos;
        if (terminator == '\r' && fill() && m_buffer.at(m_pos) == '\n')
            ++m_pos;
        break;
    }
    ++m_lineNumber;
    return m_decoder.decode(line);
}

} // namespace terevin
