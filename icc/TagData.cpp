#include "icc/TagData.h"

void CTagData::SetData(std::unique_ptr<uint8_t[]>&& data, uint32_t size)
{
    if (m_pData)
        return;
    m_pData = std::move(data);
    m_dwSize = m_pData ? size : 0;
}

void CTagData::FreeData()
{
    m_pData.reset();
    m_dwSize = 0;
}
