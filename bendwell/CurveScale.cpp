/*
 * Converts between the numbers shown to the operator and a curve's own indexes and values. A
 * position is clamped to the scale, placed among 256 inputs and then stretched to the curve's
 * length. Values go both ways, through ScaleOfValue and ValueOfScale, by the ratio of the two
 * maxima. An object holds only its kind, so the calls need no order.
 */
#include "bendwell/CurveScale.h"

#include <algorithm>
#include <cmath>

namespace bendwell {

namespace {

// A raw value of one depth in another depth's units, rounded.
std::int64_t Rescale(std::int64_t value, std::int64_t fromMax, std::int64_t toMax)
{
    if (fromMax == toMax || fromMax <= 0)
        return value;
    return std::llround(double(value) * double(toMax) / double(fromMax));
}

} // namespace

CCurveScale CCurveScale::FromFlags(unsigned flags)
{
    if (flags & CCS_RAW16)
        return CCurveScale(Raw16);
    if (flags & CCS_RAW8)
        return CCurveScale(Raw8);
    return CCurveScale(Percent);
}

int CCurveScale::GetMax() const
{
    switch (m_kind) {
    case Raw8:
        return 255;
    case Raw16:
        return 65535;
    default:
        return 100;
    }
}

int CCurveScale::GetStep() const
{
    return m_kind == Raw16 ? 257 : 1;
}

int CCurveScale::Snap(int position) const
{
    const int step = GetStep();
    position = std::clamp(position, 0, GetMax());
    // Half a step is added to reach the nearest one: on the raw 16-bit scale 300 gives 257 and 400
    // gives 514. The maximum is 255 × 257, itself a step, so the result stays within it.
    return (position + step / 2) / step * step;
}

int CCurveScale::GridPosition(int k) const
{
    k = std::clamp(k, 0, kGridIntervals);
    if (m_kind == Percent)
        return k * 100 / kGridIntervals;
    const int level = int(double(k) / kGridIntervals * 255 + 0.5);
    return level * GetStep();
}

std::vector<int> CCurveScale::GridPositions() const
{
    std::vector<int> positions;
    for (int k = 0; k <= kGridIntervals; ++k)
        positions.push_back(GridPosition(k));
    return positions;
}

int CCurveScale::IndexOfPosition(int position, std::uint32_t bits, std::uint32_t count) const
{
    if (count == 0)
        return -1;
    position = std::clamp(position, 0, GetMax());
    std::int64_t index256;
    if (bits == 16) {
        // The depth matters even in percent: position 3 gives 1966 and then index 8 on a 16-bit
        // curve, but index 7 on an 8-bit one.
        const std::int64_t level16 =
            m_kind == Percent ? std::int64_t(position) * 65535 / 100 : Rescale(position, GetMax(), 65535);
        index256 = std::int64_t(double(level16) / 257 + 0.5);
    } else {
        index256 = m_kind == Percent ? std::int64_t(position) * 255 / 100 : Rescale(position, GetMax(), 255);
    }
    std::int64_t index = index256;
    // Index 127 of 256 becomes index 509 in a curve of 1024 values.
    if (count != 256)
        index = std::llround(double(index256) * double(count - 1) / 255.0);
    return int(std::clamp<std::int64_t>(index, 0, std::int64_t(count) - 1));
}

int CCurveScale::ScaleOfValue(std::int64_t value, std::uint32_t bits) const
{
    const std::int64_t maximum = MaxValueOfBits(bits);
    if (m_kind == Percent)
        return int(double(value) / double(maximum) * 100 + 0.5);
    return int(Rescale(value, maximum, GetMax()));
}

std::int64_t CCurveScale::ValueOfScale(int shown, std::uint32_t bits) const
{
    const std::int64_t maximum = MaxValueOfBits(bits);
    std::int64_t value;
    // 50 percent of 255 is 127.5, stored as 128, which ScaleOfValue shows as 50 again. The clamp
    // below covers shown values outside the scale.
    if (m_kind == Percent)
        value = std::int64_t(double(maximum) * shown / 100 + 0.5);
    else
        value = Rescale(shown, GetMax(), maximum);
    return std::clamp<std::int64_t>(value, 0, maximum);
}

} // namespace bendwell
