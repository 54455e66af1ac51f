#pragma once
// The scale the control shows positions (inputs) and values (outputs) in, chosen by its flags:
// percent (0 … 100), raw 8-bit (0 … 255) or raw 16-bit (0 … 65535, positions in steps of 257 so
// that each one names one of 256 inputs). The same mapping serves the control, which writes at
// the index of the current point, and whoever shows the values there.
//
// Index of a position, for a curve of 256 values:
//   percent, 8-bit curve   ⌊P × 255 / 100⌋
//   percent, 16-bit curve  ⌊⌊P × 65535 / 100⌋ / 257 + 0.5⌋
//   raw, 8-bit curve       P
//   raw, 16-bit curve      ⌊P / 257 + 0.5⌋
// (a raw position of the other scale is first brought to the curve's own); a curve of another
// length takes the same place in proportion, and the index always lies within the curve.

#include "bendwell/CurveTypes.h"

#include <vector>

namespace bendwell {

class CCurveScale
{
public:
    // The grid: 20 intervals, 21 knots.
    static constexpr int kGridIntervals = 20;

    enum Kind
    {
        Percent,
        Raw8,
        Raw16
    };

    CCurveScale() = default;
    explicit CCurveScale(Kind kind) : m_kind(kind) {}
    // CCS_RAW16, else CCS_RAW8, else percent.
    static CCurveScale FromFlags(unsigned flags);

    Kind GetKind() const { return m_kind; }
    bool IsPercent() const { return m_kind == Percent; }
    // 100, 255 or 65535.
    int GetMax() const;
    // The distance between neighbouring positions (and one value step of the keys): 257 on
    // the raw 16-bit scale, else 1.
    int GetStep() const;
    // The position brought into 0 … max and onto a step.
    int Snap(int position) const;
    // The grid's knot k (0 … 20), on a step: k × 5 %, or ⌊k / 20 × 255 + 0.5⌋ (× 257).
    int GridPosition(int k) const;
    std::vector<int> GridPositions() const;

    // The index of the value at a position; -1 for a curve without values.
    int IndexOfPosition(int position, std::uint32_t bits, std::uint32_t count) const;
    // A value shown in the scale: percent ⌊value / maximum × 100 + 0.5⌋, raw the value (of the
    // scale's own depth).
    int ScaleOfValue(std::int64_t value, std::uint32_t bits) const;
    // The value of a shown value: percent ⌊maximum × v / 100 + 0.5⌋, raw v; within 0 … maximum.
    std::int64_t ValueOfScale(int shown, std::uint32_t bits) const;

private:
    Kind m_kind = Percent;
};

} // namespace bendwell
