/*
 * Reads an 8-bit lookup table tag, whose tables have a fixed 256 entries and no stored counts, and
 * writes the edited numbers back over the same block.
 */
#include "icc/LUT8Entry.h"

namespace {
constexpr uint32_t kTablesAt = 48;
}

bool CLUT8Entry::Attach(CTagData* data)
{
    if (!AttachBlock(data, kTablesAt))
        return false;
    if (!ReadLut(1, 256, 256, kTablesAt))
        return Refuse();
    m_strTypeName = QStringLiteral("Lut8");
    return true;
}

bool CLUT8Entry::WriteToTagData()
{
    // The block is rewritten in place: tables and cells must keep the lengths they were read with.
    if (!m_pTagData || !m_pTagData->GetData() || m_nInputEntries != 256 || m_nOutputEntries != 256
        || !HasConsistentLayout() || RequiredSize(kTablesAt) > m_pTagData->GetSize())
        return false;
    return WriteLut(m_pTagData->GetData(), kTablesAt);
}

void CLUT8Entry::SetClutCell(int index, const ClutCell* cell)
{
    const auto* bytes = cell ? std::get_if<std::vector<uint8_t>>(cell) : nullptr;
    if (!bytes || bytes->size() != size_t(m_nOutputChannels))
        return;
    // Each byte is widened to the 16-bit words the CLUT is held in, without scaling: 255 stays
    // 255, not 65535.
    uint16_t* target = GetClutCell(index);
    for (size_t i = 0; i < bytes->size(); ++i)
        target[i] = (*bytes)[i];
}
