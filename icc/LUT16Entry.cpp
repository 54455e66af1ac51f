/*
 * Reads a 16-bit lookup table tag into the model of CLUTEntry and writes it back, first exchanging
 * the block for one of another size when the editable entry counts call for it.
 */
#include "icc/LUT16Entry.h"

#include "icc/IccNumber.h"

namespace {
constexpr uint32_t kTablesAt = 52;
}

bool CLUT16Entry::Attach(CTagData* data)
{
    if (!AttachBlock(data, kTablesAt))
        return false;
    if (!ReadLut(2, icc::ReadU16(data->GetBytes() + 48), icc::ReadU16(data->GetBytes() + 50), kTablesAt))
        return Refuse();
    m_strTypeName = QStringLiteral("Lut16");
    return true;
}

bool CLUT16Entry::WriteToTagData()
{
    if (!m_pTagData || !m_pTagData->GetData() || !HasConsistentLayout())
        return false;
    // Three inputs and three outputs with 256 entries each and 17 grid points need 52 + (768 +
    // 14739 + 768) × 2 = 32602 bytes.
    const uint64_t required = RequiredSize(kTablesAt);
    if (required > UINT32_MAX)
        return false;
    uint8_t* block = m_pTagData->GetData();
    if (required != m_pTagData->GetSize())
        block = ReplaceBlock(static_cast<uint32_t>(required), 8);
    return WriteLut(block, kTablesAt);
}

void CLUT16Entry::SetClutCell(int index, const ClutCell* cell)
{
    const auto* words = cell ? std::get_if<std::vector<uint16_t>>(cell) : nullptr;
    if (!words || words->size() != size_t(m_nOutputChannels))
        return;
    uint16_t* target = GetClutCell(index);
    std::copy(words->begin(), words->end(), target);
}
