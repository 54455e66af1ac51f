/*
 * Reads the 16-bit entries of a curve block into doubles and writes them back into the same block.
 * Attach has to succeed before WriteToTagData, and the entry count found then caps how many values
 * can be written.
 */
#include "icc/CurveEntry.h"

#include "icc/IccNumber.h"

void CCurveEntry::Clear()
{
    m_aValues.clear();
    m_nCount = 0;
    CTagDataEntry::Clear();
}

bool CCurveEntry::Attach(CTagData* data)
{
    if (!AttachBlock(data, 12))
        return false;
    const uint8_t* block = data->GetBytes();
    const uint32_t count = icc::ReadU32(block + 8);
    // Computed in 64 bits because a huge count would wrap in 32: 0x80000000 entries would come out
    // as 12 bytes and pass.
    if (12 + 2 * uint64_t(count) > data->GetSize())
        return Refuse();
    m_nCount = static_cast<int>(count);
    m_aValues.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        m_aValues[i] = icc::ReadU16(block + 12 + 2 * i);
    m_strTypeName = QStringLiteral("Curve");
    return true;
}

bool CCurveEntry::WriteToTagData()
{
    // In place: more values than were read would run past the block.
    if (!m_pTagData || !m_pTagData->GetData() || m_aValues.size() > size_t(m_nCount))
        return false;
    uint8_t* block = m_pTagData->GetData();
    icc::WriteU32(block + 8, static_cast<uint32_t>(m_aValues.size()));
    for (size_t i = 0; i < m_aValues.size(); ++i) {
        unsigned v = 0;
        if (!icc::TruncToUnsigned(m_aValues[i], 0xFFFF, &v))
            return false;
        icc::WriteU16(block + 12 + 2 * i, static_cast<uint16_t>(v));
    }
    m_pTagData->SetModified(true);
    return true;
}
