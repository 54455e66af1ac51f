/*
 * Holds a source colour with a list of ink densities and turns them into either a fixed-size
 * binary record or a line of text. The length of the density vector is the slot count, so Init
 * decides which later density writes take effect and how many values the text lists.
 */
#include "SlotColor.h"

#include <algorithm>
#include <cstring>

namespace hueswap {

CSlotColor::CSlotColor() = default;

CSlotColor::CSlotColor(int slotCount)
{
    Init(slotCount);
}

CSlotColor::CSlotColor(const CSlotColor& other) = default;
CSlotColor& CSlotColor::operator=(const CSlotColor& other) = default;
CSlotColor::~CSlotColor() = default;

void CSlotColor::Init(int slotCount)
{
    // The clamp comes before the cast because a negative count cast to size_t would become a huge
    // allocation.
    m_vecDensity.assign(static_cast<std::size_t>(std::max(slotCount, 0)), 0);
}

void CSlotColor::SetSourceColor(std::uint32_t color)
{
    m_dwSourceColor = color;
}

std::uint32_t CSlotColor::GetSourceColor() const
{
    return m_dwSourceColor;
}

void CSlotColor::SetInkDensity(int slot, std::uint8_t density)
{
    if (slot >= 0 && static_cast<std::size_t>(slot) < m_vecDensity.size())
        m_vecDensity[static_cast<std::size_t>(slot)] = density;
}

void CSlotColor::SetInkDensity(const std::uint8_t* densities)
{
    // The caller's array must hold at least the current slot count; null leaves the densities
    // unchanged.
    if (densities)
        std::copy(densities, densities + m_vecDensity.size(), m_vecDensity.begin());
}

std::uint8_t CSlotColor::GetInkDensity(int slot) const
{
    if (slot >= 0 && static_cast<std::size_t>(slot) < m_vecDensity.size())
        return m_vecDensity[static_cast<std::size_t>(slot)];
    return 0;
}

void CSlotColor::GetDataBuffer(std::uint8_t* out, int length) const
{
    if (!out || length <= 0)
        return;
    std::memset(out, 0, static_cast<std::size_t>(length));
    if (length < HUESWAP_SLOT_COLOR_RECORD_SIZE)
        return;
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(m_dwSourceColor >> (24 - 8 * i));
    // Division truncates, so density 50 packs as 12750 / 100 = 127; unused record slots keep the
    // zeros from memset.
    const std::size_t slots = std::min<std::size_t>(m_vecDensity.size(), HUESWAP_SLOT_COLOR_RECORD_SLOTS);
    // A density above 100 would overflow the byte; it packs as full.
    for (std::size_t i = 0; i < slots; ++i)
        out[4 + i] = static_cast<std::uint8_t>(std::min(m_vecDensity[i] * 255 / 100, 255));
}

void CSlotColor::GetSlotColorString(std::string& line, const char* name, int index) const
{
    // Replaces the caller's text. The colour prints as signed, so 0xFFFFFFFF becomes -1.
    line = std::string(name ? name : "") + "_" + std::to_string(index) + "=" +
           std::to_string(static_cast<std::int32_t>(m_dwSourceColor)) + ":";
    for (std::size_t i = 0; i < m_vecDensity.size(); ++i) {
        if (i)
            line += ',';
        line += std::to_string(m_vecDensity[i]);
    }
    line += '\n';
}

} // namespace hueswap
