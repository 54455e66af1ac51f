/*
 * Keeps a file image in memory together with a write position. Write and WriteZeros get their
 * destination from Take, which checks or grows the space, advances the position and records the
 * furthest byte written.
 */
#include "icc/MemFile.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

void CMemFile::Reserve(uint64_t size)
{
    if (m_pFixed || size <= m_nCapacity)
        return;
    if (size > SIZE_MAX)
        throw std::length_error("memory file too large");
    std::unique_ptr<uint8_t[]> grown(new uint8_t[size]);
    if (m_nGrowingSize)
        std::memcpy(grown.get(), m_pGrowing.get(), m_nGrowingSize);
    m_pGrowing = std::move(grown);
    m_nCapacity = size;
}

uint8_t* CMemFile::Take(size_t count)
{
    const uint64_t end = m_nPosition + count;
    if (m_pFixed) {
        // The check comes before any member changes, so a refused write leaves the position where
        // it was.
        if (end > m_nFixedSize)
            throw std::length_error("memory file cannot grow");
        m_nWrittenEnd = std::max(m_nWrittenEnd, end);
        uint8_t* p = m_pFixed + m_nPosition;
        m_nPosition = end;
        return p;
    }
    // Growing by at least half keeps many small writes from copying each time: at capacity 100, a
    // write ending at 101 reserves 150.
    if (end > m_nCapacity)
        Reserve(std::max(end, m_nCapacity + m_nCapacity / 2));
    m_nGrowingSize = std::max(m_nGrowingSize, end);
    m_nWrittenEnd = std::max(m_nWrittenEnd, end);
    uint8_t* p = m_pGrowing.get() + m_nPosition;
    m_nPosition = end;
    return p;
}

void CMemFile::Write(const void* data, size_t count)
{
    if (count == 0)
        return;
    std::memcpy(Take(count), data, count);
}

void CMemFile::WriteZeros(size_t count)
{
    if (count == 0)
        return;
    std::memset(Take(count), 0, count);
}
