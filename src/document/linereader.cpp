#include "document/linereader.h"

namespace terevin {

namespace {
constexpr qint64 ChunkSize = 64 * 1024;
}

LineReader::LineReader(QIODevice& device)
    : m_device(device)
{
    fill();
    if (m_buffer.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
}

// Keeps at least one unread byte in the buffer unless the device is exhausted.
bool LineReader::fill()
{
    if (m_pos < m_buffer.size())
        return true;
    m_buffer = m_device.read(ChunkSize);
    m_pos = 0;
    return !m_buffer.isEmpty();
}

bool LineReader::atEnd()
{
    return !fill();
}

QString LineReader::next()
{
    QByteArray line;
    while (fill()) {
        const char* data = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        qsizetype end = m_pos;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        line.append(data + m_pos, end - m_pos);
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
    return QString::fromUtf8(line);
}

} // namespace terevin
