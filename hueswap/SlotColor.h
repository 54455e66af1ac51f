// A version 1 slot colour: a source colour and one ink density per slot.
#pragma once

#include "Hueswap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hueswap {

// Size of the packed slot colour record: 4 bytes of source colour and room for 16 densities.
constexpr int HUESWAP_SLOT_COLOR_RECORD_SIZE = 20;
// Densities the packed slot colour record has room for; later slots are not packed.
constexpr int HUESWAP_SLOT_COLOR_RECORD_SLOTS = 16;

class HUESWAP_API CSlotColor
{
public:
    // Slot count 0, no densities, source colour 0.
    CSlotColor();
    // That many densities of 0, source colour 0 (a negative count holds none).
    explicit CSlotColor(int slotCount);
    // Copies source colour, slot count and densities.
    CSlotColor(const CSlotColor& other);
    // Copies source colour, slot count and densities.
    CSlotColor& operator=(const CSlotColor& other);
    virtual ~CSlotColor();

    // Sets the slot count and resets the densities to that many zeros; the source colour stays.
    void Init(int slotCount);

    // The source colour: one byte per channel, the most significant byte packed first.
    void SetSourceColor(std::uint32_t color);
    // The source colour.
    std::uint32_t GetSourceColor() const;

    // Sets the density of one slot (100 is full); a slot outside the count is ignored.
    void SetInkDensity(int slot, std::uint8_t density);
    // Copies slot-count densities from the caller's array.
    void SetInkDensity(const std::uint8_t* densities);
    // The density of one slot; 0 for a slot outside the count.
    std::uint8_t GetInkDensity(int slot) const;

    // Zero-fills length bytes; when length is 20 or more, writes the packed record there:
    // the source colour most significant byte first, then each density x 255 / 100 (at most
    // 255) for the first 16 slots.
    void GetDataBuffer(std::uint8_t* out, int length) const;

    // The version 1 file line name "_" index "=" source ":" densities joined by ",", then "\n".
    void GetSlotColorString(std::string& line, const char* name, int index) const;

private:
    std::uint32_t m_dwSourceColor = 0;
    std::vector<std::uint8_t> m_vecDensity;
};

} // namespace hueswap
