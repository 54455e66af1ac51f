/*
 * Reads and writes curve values of 8, 16 or 32 bits through one signed 64-bit type, which can hold
 * the largest unsigned 32-bit value. An unrecognised depth counts as 8 bits in all three
 * functions, so element width and range agree; a new depth must be added to each. An index outside
 * the curve reads as 0 and is not written.
 */
#include "bendwell/CurveTypes.h"

#include <algorithm>

namespace bendwell {

std::int64_t MaxValueOfBits(std::uint32_t bits)
{
    switch (bits) {
    case 16:
        return 0xFFFF;
    case 32:
        return 0xFFFFFFFFLL;
    default:
        return 0xFF;
    }
}

std::int64_t GetCurveValue(const tagCurve& curve, int index)
{
    if (!curve.pValues || index < 0 || std::uint32_t(index) >= curve.nCount)
        return 0;
    switch (curve.nBits) {
    case 16:
        return static_cast<const std::uint16_t*>(curve.pValues)[index];
    case 32:
        return static_cast<const std::uint32_t*>(curve.pValues)[index];
    default:
        return static_cast<const std::uint8_t*>(curve.pValues)[index];
    }
}

void SetCurveValue(tagCurve& curve, int index, std::int64_t value)
{
    if (!curve.pValues || index < 0 || std::uint32_t(index) >= curve.nCount)
        return;
    // Clamping must come before the narrowing casts, which would turn 300 into 44 on an 8-bit
    // curve.
    value = std::clamp<std::int64_t>(value, 0, MaxValueOfBits(curve.nBits));
    switch (curve.nBits) {
    case 16:
        static_cast<std::uint16_t*>(curve.pValues)[index] = std::uint16_t(value);
        break;
    case 32:
        static_cast<std::uint32_t*>(curve.pValues)[index] = std::uint32_t(value);
        break;
    default:
        static_cast<std::uint8_t*>(curve.pValues)[index] = std::uint8_t(value);
        break;
    }
}

} // namespace bendwell
