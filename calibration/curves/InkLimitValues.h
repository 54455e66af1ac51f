#pragma once
// The arithmetic of the ink-limit pages. A limit is a curve maximum of 0 to 255 (255 = 100 %:
// ink-limit entries are 8-bit in every profile version); the page shows it in percent, one row
// per ink. Light and special inks (ids 5, 6, 12, 14, 16, 17) have no row: their curves take the
// limit of the ink the mapping names; ink 129 is always at 100 %.
//
//   percent of a maximum    ⌊maximum × 100 / 255 + 0.5⌋        (204 → 80)
//   maximum of a percent    ⌊percent × 255 / 100 + 0.5⌋, ≤ 255 (80 → 204, 100 → 255)
//   points, normal page     point 0 = 0, point k = ⌊limit × k / (n − 1)⌋ (integers)
//   points, variable page   point 0 = 0, point k = ⌊k × (limit / (n − 1)) + 0.5⌋ (floating)
//   both within 1 … 255 from point 1 on
//   totals                  CMYK sums every row, CMY every row but black (ink 4), each sum cut
//                           to a whole number after every addition
//   divide                  each row = ⌊total / 3 + 0.5⌋; the totals shown are each × 3, × 4

#include <QString>
#include <vector>

namespace tintcore {
class CCurveData;
}

class CInkLimitValues
{
public:
    static constexpr int kAlwaysFull = 129;
    static constexpr int kBlack = 4;
    // Extend information of the curves whose limits the variable page shows (large dots).
    static constexpr int kLargeDot = 5;

    // One row: an ink and its limit in percent.
    struct Row
    {
        int nInkID = 0;
        double fValue = 100;
    };
    struct Totals
    {
        int nCMY = 0;
        int nCMYK = 0;
    };

    // Whether the ink has a row of its own.
    static bool HasRow(int inkId);
    // The ink whose row gives a curve its limit: the mapping for light and special inks, else
    // the ink itself; -1 for ink 129 (always 100 %). Only the low byte of an ink id counts.
    static int RowInkOf(int curveInkId);

    static int PercentOfMax(long maximum);
    static long MaxOfPercent(int percent);
    static std::vector<long> NormalPoints(long limit, int count);
    static std::vector<long> VariablePoints(long limit, int count);

    static Totals Sum(const std::vector<Row>& rows);
    static int DividedValue(int total);
    // "%4d%%".
    static QString TotalText(int total);

    // The rows' values from the curves in stored order: a curve of a light or special ink is
    // skipped, the first curve without a row ends the reading (the later rows keep their
    // values). Variable: only large-dot curves set rows, the others are skipped.
    static void Load(const tintcore::CCurveData& curves, std::vector<Row>& rows, bool variable);
    // Each curve's maximum from its row (through the mapping), minimum 0, and its points as a
    // ramp to that maximum. A curve whose ink has no row keeps its limit and points.
    static void Store(tintcore::CCurveData& curves, const std::vector<Row>& rows, bool variable);
};
