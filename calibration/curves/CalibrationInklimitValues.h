#pragma once
// The rules of the calibration ink-limit page without widgets. The page shows one row per ink
// (light and special inks follow their dark ink's row, CInkLimitValues::HasRow) with the whole
// limit of the calibration ink-limit entry in percent, writes typed rows back as straight
// ramps, and computes new limits from a measured chart against the calibration's basis:
//
//   shown percent   ⌊maximum / scale × 100 + 0.5⌋           scale 255 (8-bit) or 65535
//   limit           ⌊percent × scale / 100 + 0.5⌋, ≤ scale    (80 % of 16 bits → 52428)
//   points          point 0 = 0, point j = j × limit / (n − 1) (integers), ≤ scale, ≥ 1
//
// Only the whole-limit curves (extend information 12) take part.

#include "calibration/curves/InkLimitValues.h"

#include <cstdint>
#include <vector>

namespace tintcore {
class CCurveData;
class CCurveDataEntry;
} // namespace tintcore

class CCalibrationInklimitValues
{
public:
    static constexpr int kWholeLimit = 12;
    using Row = CInkLimitValues::Row;

    // The chart measured and the chart of the basis: 39 and 10 in the sibling tool's
    // installation (code 10), 17 and 17 for hi-fi ink set A, 22 and 22 for B, else 10 and 10.
    struct Charts
    {
        int measured = 10;
        int basis = 10;
        bool operator==(const Charts&) const = default;
    };
    static Charts ChartsFor(int installCode, bool hiFiA, bool hiFiB);

    // 255 for 8-bit curves, 65535 otherwise.
    static long Scale(const tintcore::CCurveDataEntry& curve);
    static int PercentOfMax(long maximum, long scale);
    // The curve a straight ramp to the limit of the percent: maximum, minimum 0 and its points.
    static void WriteRamp(tintcore::CCurveDataEntry& curve, int percent);

    // The rows' values from the whole-limit curves in stored order: a curve of a light or
    // special ink is skipped, the first curve without a row ends the reading.
    static void Load(const tintcore::CCurveData& curves, std::vector<Row>& rows);
    // Each whole-limit curve a ramp to its row's value (through the mapping; ink 129 always
    // 100 %, the whole number of the row). A curve whose ink has no row keeps its limit and
    // points: an entry may carry inks the page does not show.
    static void Store(tintcore::CCurveData& curves, const std::vector<Row>& rows);

    // The ink ids whose whole limits a computation adjusts, in order: the first of 1, 2, 3, 4,
    // 7, 8 for that many inks that are not light inks (at most six).
    static std::vector<int> ComputedInks(int darkInks);

    // Head mode: the history's children computed, 1 .. count − 1 except the target head's
    // (target + 1), and the patches of child i in the measurement of every head's chart.
    static std::vector<int> HeadChildren(int childCount, int targetHead);
    static constexpr int kPatchesPerHead = 285;
    struct PatchRange
    {
        int first = 0;
        int last = 0; // the first patch of the next head
        bool operator==(const PatchRange&) const = default;
    };
    static PatchRange HeadPatches(int child);

    // Of two messages that end a step over several heads, the one to report: a missing part
    // (6242) before a target too far (7113) before success (6282).
    static unsigned WorseMessage(unsigned a, unsigned b);
};
