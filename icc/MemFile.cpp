#include "icc/MemFile.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

uint8_t* CMemFile::Reserve(size_t count)
{
    const uint64_t end = m_nPosition + count;
    m_nWrittenEnd = std::max(m_nWrittenEnd, m_pFixed && end > m_nFixedSize ? m_nWrittenEnd : end);
    if (m_pFixed) {
        if (end > m_nFixedSize)
            throw std::length_error("memory file cannot grow");
        uint8_t* p = m_pFixed + m_nPosition;
        m_nPosition = end;
        return p;
    }
    if (end > m_aGrowing.size())
        m_aGrowing.resize(end);
    uint8_t* p = m_aGrowing.data() + m_nPosition;
    m_nPosition = end;
    return p;
}

void CMemFile::Write(const void* data, size_t count)
{
    if (count == 0)
        return;
    std::memcpy(Reserve(count), data, count);
}

void CMemFile::WriteZeros(size_t count)
{
    if (count == 0)
        return;
    std::memset(Reserve(count), 0, count);
}
