#include "icc/TagData.h"

#include <cstring>

uint8_t* CTagData::GetData() const
{
    if (m_pLent) {
        // Rows that shared a block in the source must not see each other's changes.
        m_pData.reset(new uint8_t[m_dwSize ? m_dwSize : 1]);
        std::memcpy(m_pData.get(), m_pLent, m_dwSize);
        m_pLent = nullptr;
    }
    return m_pData.get();
}

void CTagData::SetData(std::unique_ptr<uint8_t[]>&& data, uint32_t size)
{
    if (HasData())
        return;
    m_pData = std::move(data);
    m_dwSize = m_pData ? size : 0;
}

void CTagData::LendData(const uint8_t* bytes, uint32_t size)
{
    if (m_pData || !bytes)
        return;
    m_pLent = bytes;
    m_dwSize = size;
}

void CTagData::FreeData()
{
    m_pData.reset();
    m_pLent = nullptr;
    m_dwSize = 0;
}
