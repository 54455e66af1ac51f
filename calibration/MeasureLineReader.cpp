#include "calibration/MeasureLineReader.h"

#include <QBuffer>
#include <QFileDevice>

#include <cstdint>
#include <cstring>

namespace {

constexpr qsizetype kChunkSize = 64 * 1024;

// ASCII a-z to capitals, eight bytes at a time; bytes of 0x80 and above stay as they are.
void ToUpperAscii(char* d, qsizetype n)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, d + i, 8);
        const std::uint64_t low7 = x & (0x7F * ones);
        const std::uint64_t atLeastA = low7 + (0x80 - 'a') * ones;  // top bit: byte >= 'a'
        const std::uint64_t aboveZ = low7 + (0x80 - 'z' - 1) * ones; // top bit: byte > 'z'
        const std::uint64_t lower = atLeastA & ~aboveZ & ~x & (0x80 * ones);
        x -= lower >> 2; // 0x20 from each small letter
        std::memcpy(d + i, &x, 8);
    }
    for (; i < n; ++i) {
        if (d[i] >= 'a' && d[i] <= 'z')
            d[i] = static_cast<char>(d[i] - ('a' - 'A'));
    }
}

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
        // Two library scans beat one byte loop that tests for both ends.
        const char* p = static_cast<const char*>(std::memchr(begin, '\n', static_cast<size_t>(end - begin)));
        if (!p)
            p = end;
        if (const void* r = std::memchr(begin, '\r', static_cast<size_t>(p - begin)))
            p = static_cast<const char*>(r);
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
    ToUpperAscii(line.data(), line.size());
    return any;
}
