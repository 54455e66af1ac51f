/*
 * Keeps two colour values and a slot number, and writes them out as a 12-byte record or a line of
 * text. Both outputs read the current fields without changing them, so the setters can be called
 * in any order beforehand.
 */
#include "SpotInk.h"

#include <cstring>

namespace hueswap {

CSpotInk::CSpotInk() = default;
CSpotInk::CSpotInk(const CSpotInk& other) = default;
CSpotInk& CSpotInk::operator=(const CSpotInk& other) = default;
CSpotInk::~CSpotInk() = default;

void CSpotInk::SetSourceColor(std::uint32_t color)
{
    m_dwSourceColor = color;
}

std::uint32_t CSpotInk::GetSourceColor() const
{
    return m_dwSourceColor;
}

void CSpotInk::SetMaskColor(std::uint32_t mask)
{
    m_dwMaskColor = mask;
}

std::uint32_t CSpotInk::GetMaskColor() const
{
    return m_dwMaskColor;
}

void CSpotInk::SetDstSlot(std::int32_t slot)
{
    m_nDstSlot = slot;
}

std::int32_t CSpotInk::GetDstSlot() const
{
    return m_nDstSlot;
}

void CSpotInk::PackColorRef(std::uint8_t* out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

void CSpotInk::GetDataBuffer(std::uint8_t* out, int length) const
{
    if (!out || length <= 0)
        return;
    std::memset(out, 0, static_cast<std::size_t>(length));
    // A shorter buffer is left all zeros rather than given a partial record.
    if (length < HUESWAP_SPOT_INK_RECORD_SIZE)
        return;
    PackColorRef(out, m_dwSourceColor);
    PackColorRef(out + 4, m_dwMaskColor);
    // Bytes 8 to 11 are a raw copy, so unlike the colours their order depends on the host.
    std::memcpy(out + 8, &m_nDstSlot, sizeof m_nDstSlot);
}

void CSpotInk::GetSpotInkString(std::string& line, const char* name, int index) const
{
    // Both colours print as signed 32-bit decimals: a mask of 0xFFFFFF00 appears as -256.
    line = std::string(name ? name : "") + "_" + std::to_string(index) + "=" +
           std::to_string(static_cast<std::int32_t>(m_dwSourceColor)) + ":" +
           std::to_string(static_cast<std::int32_t>(m_dwMaskColor)) + ":" + std::to_string(m_nDstSlot) + "\n";
}

} // namespace hueswap
