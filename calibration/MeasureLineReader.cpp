#include "calibration/MeasureLineReader.h"

#include <QBuffer>
#include <QFileDevice>

namespace {

constexpr qsizetype kChunkSize = 64 * 1024;

} // namespace

CMeasureLineReader::CMeasureLineReader(QIODevice& device) : m_device(device)
{
    // A memory block is scanned in place rather than copied chunk by chunk.
    if (auto* buffer = qobject_cast<QBuffer*>(&device)) {
        m_bMemory = true;
        m_data = buffer->data().constData();
        m_size = buffer->data().size();
        m_pos = buffer->pos();
    }
}

QString CMeasureLineReader::GetPath() const
{
    if (auto* file = qobject_cast<QFileDevice*>(&m_device))
        return file->fileName();
    return {};
}

qint64 CMeasureLineReader::GetSize() const
{
    return m_bMemory ? m_size : (m_device.isSequential() ? -1 : m_device.size());
}

bool CMeasureLineReader::Rewind()
{
    m_bError = false;
    if (!m_device.seek(0)) {
        m_bError = true;
        return false;
    }
    m_pos = 0;
    if (!m_bMemory) {
        m_size = 0;
        m_data = nullptr;
    }
    return true;
}

bool CMeasureLineReader::Fill()
{
    if (m_bMemory || m_bError)
        return false;
    m_chunk.resize(kChunkSize);
    const qint64 got = m_device.read(m_chunk.data(), kChunkSize);
    if (got < 0) {
        m_bError = true;
        return false;
    }
    m_data = m_chunk.constData();
    m_size = static_cast<qsizetype>(got);
    m_pos = 0;
    return got > 0;
}

bool CMeasureLineReader::ReadLine(QByteArray& line)
{
    line.resize(0); // keeps the buffer for the next line
    bool any = false;
    for (;;) {
        if (m_pos >= m_size && !Fill())
            break;
        const char* begin = m_data + m_pos;
        const char* end = m_data + m_size;
        const char* p = begin;
        while (p < end && *p != '\r' && *p != '\n')
            ++p;
        if (p > begin) {
            line.append(begin, p - begin);
            any = true;
        }
        m_pos = p - m_data;
        if (p == end)
            continue;
        any = true;
        ++m_pos;
        if (*p == '\r') {
            // CR LF is one line end; any other byte after a CR starts the next line.
            if (m_pos >= m_size)
                Fill();
            if (m_pos < m_size && m_data[m_pos] == '\n')
                ++m_pos;
        }
        break;
    }
    if (m_bError)
        return false;
    char* d = line.data();
    for (qsizetype i = 0, n = line.size(); i < n; ++i) {
        if (d[i] >= 'a' && d[i] <= 'z')
            d[i] = static_cast<char>(d[i] - ('a' - 'A'));
    }
    return any;
}
