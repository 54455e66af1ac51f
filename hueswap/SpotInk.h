// A version 1 spot ink: a source colour, a mask of the channels that matter and a slot.
#pragma once

#include "Hueswap.h"

#include <cstdint>
#include <string>

namespace hueswap {

// Size of the packed spot ink record: source, mask, destination slot.
constexpr int HUESWAP_SPOT_INK_RECORD_SIZE = 12;

class HUESWAP_API CSpotInk
{
public:
    // Source colour, mask colour and destination slot 0.
    CSpotInk();
    // Copies the three values.
    CSpotInk(const CSpotInk& other);
    // Copies the three values.
    CSpotInk& operator=(const CSpotInk& other);
    virtual ~CSpotInk();

    // The source colour, one byte per channel.
    void SetSourceColor(std::uint32_t color);
    // The source colour.
    std::uint32_t GetSourceColor() const;
    // The mask: a byte of 0 marks a channel whose value does not matter to the duplicate checks.
    void SetMaskColor(std::uint32_t mask);
    // The mask colour.
    std::uint32_t GetMaskColor() const;
    // The slot the ink goes to.
    void SetDstSlot(std::int32_t slot);
    // The destination slot.
    std::int32_t GetDstSlot() const;

    // Zero-fills length bytes; when length is 12 or more, writes the packed record there:
    // source and mask most significant byte first, then the slot in the host's byte order.
    void GetDataBuffer(std::uint8_t* out, int length) const;

    // The version 1 file line name "_" index "=" source ":" mask ":" slot, then "\n".
    void GetSpotInkString(std::string& line, const char* name, int index) const;

protected:
    // Writes the value as four bytes, the most significant first.
    static void PackColorRef(std::uint8_t* out, std::uint32_t value);

private:
    std::uint32_t m_dwSourceColor = 0;
    std::uint32_t m_dwMaskColor = 0;
    std::int32_t m_nDstSlot = 0;
};

} // namespace hueswap
