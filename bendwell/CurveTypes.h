#pragma once
// The records the curve control works on. The value buffers belong to the caller (the
// profile's curve entries); the control reads and writes them in place and never frees them.

#include <cstdint>

namespace bendwell {

// A display colour as the profile data stores it: 0x00BBGGRR.
using COLORREF = std::uint32_t;

// A control point: input in index units of the curve, output in its value units.
struct tagCurvePoint
{
    std::int32_t nInput = 0;
    std::int32_t nOutput = 0;
};

// One curve, six fields in this order.
struct tagCurve
{
    COLORREF crColor = 0;
    std::uint32_t nBits = 8;  // 8, 16 or 32 bits per value
    std::uint32_t nCount = 0; // values in the buffer
    void* pValues = nullptr;  // uint8, uint16 or uint32 each
    std::uint32_t nPointCount = 0;
    tagCurvePoint* pPoints = nullptr;
};

// Control flags (Create): the scale of positions and values, and the editing of points
// between the grid's knots.
enum : unsigned
{
    CCS_GRID = 0x0001,         // draw the grid
    CCS_PERCENT = 0x0010,      // 0 … 100
    CCS_RAW8 = 0x0020,         // 0 … 255
    CCS_RAW16 = 0x0040,        // 0 … 65535
    CCS_INTERMEDIATE = 0x0100, // any position, not only the knots
};

// Initialize's mode: 1 also draws the reference curves behind the edited ones.
enum : int
{
    CURVE_MODE_EDITED = 0,
    CURVE_MODE_WITH_REFERENCE = 1,
};

// The largest value of a curve of that many bits (8 → 255, 16 → 65535, 32 → 4294967295).
std::int64_t MaxValueOfBits(std::uint32_t bits);
// A value of the record; 0 outside the buffer.
std::int64_t GetCurveValue(const tagCurve& curve, int index);
// Stores a value, brought into 0 … the maximum; nothing outside the buffer.
void SetCurveValue(tagCurve& curve, int index, std::int64_t value);

} // namespace bendwell
