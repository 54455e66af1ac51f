/*
 * Converts between curve maxima and the percent rows of an ink-limit page, in both directions.
 * Load turns maxima into row percents, Sum and DividedValue do the arithmetic on rows and totals,
 * and Store turns the percents back into maxima and rebuilds the curve points as ramps. No state
 * is kept: curves and rows belong to the caller, and kFollowers decides for both directions which
 * inks have a row.
 */
#include "calibration/curves/InkLimitValues.h"

#include "tintcore/CurveData.h"

#include <algorithm>

namespace {

constexpr long kFull = 255;

// Light and special inks and the ink whose row they follow.
constexpr std::pair<int, int> kFollowers[] = {{5, 1}, {6, 2}, {12, 4}, {17, 4}, {14, 10}, {16, 3}};

// The row of the ink, or null.
template <typename Rows> auto FindRow(Rows& rows, int inkId) -> decltype(&rows.front())
{
    const auto row =
        std::find_if(rows.begin(), rows.end(), [inkId](const auto& r) { return r.nInkID == inkId; });
    return row == rows.end() ? nullptr : &*row;
}

// The lower bound is 1, so a point after the first is never 0, even on a ramp to limit 0.
long Bounded(long value)
{
    return std::clamp(value, 1L, kFull);
}

} // namespace

bool CInkLimitValues::HasRow(int inkId)
{
    return std::none_of(std::begin(kFollowers), std::end(kFollowers),
                        [inkId](const auto& follower) { return follower.first == inkId; });
}

int CInkLimitValues::RowInkOf(int curveInkId)
{
    // Id 261 (0x105) becomes 5 here and so follows ink 1.
    const int id = curveInkId & 0xFF;
    if (id == kAlwaysFull)
        return -1;
    for (const auto& [follower, leader] : kFollowers)
        if (follower == id)
            return leader;
    return id;
}

int CInkLimitValues::PercentOfMax(long maximum)
{
    // Percents survive the way to a maximum and back, but maxima may not: 127 shows as 50, which
    // is stored as 128.
    return int(double(maximum) * 100 / kFull + 0.5);
}

long CInkLimitValues::MaxOfPercent(int percent)
{
    return std::min(long(double(percent) * kFull / 100 + 0.5), kFull);
}

// With limit 100 and 4 points this gives 0, 33, 66, 100. A count of 1 never divides by zero,
// because point 0 is set without the division.
std::vector<long> CInkLimitValues::NormalPoints(long limit, int count)
{
    std::vector<long> points;
    for (int k = 0; k < count; ++k)
        points.push_back(k == 0 ? 0 : Bounded(limit * k / (count - 1)));
    return points;
}

// Rounds where NormalPoints cuts: limit 100 and 4 points give 0, 33, 67, 100.
std::vector<long> CInkLimitValues::VariablePoints(long limit, int count)
{
    std::vector<long> points;
    const double step = count > 1 ? double(limit) / (count - 1) : 0.0;
    for (int k = 0; k < count; ++k)
        points.push_back(k == 0 ? 0 : Bounded(long(k * step + 0.5)));
    return points;
}

CInkLimitValues::Totals CInkLimitValues::Sum(const std::vector<Row>& rows)
{
    Totals totals;
    for (const Row& row : rows) {
        // The cut happens inside the loop, so fractions don't add up: two rows of 33.5 give 33,
        // then 66, not 67.
        totals.nCMYK = int(totals.nCMYK + row.fValue);
        if (row.nInkID != kBlack)
            totals.nCMY = int(totals.nCMY + row.fValue);
    }
    return totals;
}

int CInkLimitValues::DividedValue(int total)
{
    // A total of 200 gives 67 per row.
    return int(total / 3.0 + 0.5);
}

QString CInkLimitValues::TotalText(int total)
{
    return QString::asprintf("%4d%%", total);
}

void CInkLimitValues::Load(const tintcore::CCurveData& curves, std::vector<Row>& rows, bool variable)
{
    for (int c = 0; c < curves.GetCount(); ++c) {
        const tintcore::CCurveDataEntry* curve = curves.GetAt(c);
        if (!HasRow(curve->GetInkID()))
            continue;
        if (variable && curve->GetExtendInfo() != kLargeDot)
            continue;
        Row* row = FindRow(rows, curve->GetInkID());
        if (!row)
            return;
        // If several curves match one row, the last one read sets its value.
        row->fValue = PercentOfMax(curve->GetMax());
    }
}

void CInkLimitValues::Store(tintcore::CCurveData& curves, const std::vector<Row>& rows, bool variable)
{
    for (int c = 0; c < curves.GetCount(); ++c) {
        tintcore::CCurveDataEntry* curve = curves.GetAt(c);
        const int rowInk = RowInkOf(curve->GetInkID());
        // Stays at full when RowInkOf gives -1.
        long limit = kFull;
        if (rowInk >= 0) {
            const Row* row = FindRow(rows, rowInk);
            if (!row)
                continue; // an ink the page does not show keeps what it has
            // The row's fraction is dropped first: 79.9 counts as 79 and gives 201.
            limit = MaxOfPercent(int(row->fValue));
        }
        curve->SetMax(limit);
        curve->SetMin(0);
        const int count = curve->GetPointCount();
        // Both builders return exactly count points, which the loop below relies on. Unlike Load,
        // Store doesn't filter by dot size, so the curves of an ink share its limit.
        const std::vector<long> points = variable ? VariablePoints(limit, count) : NormalPoints(limit, count);
        for (int k = 0; k < count; ++k)
            curve->SetPoint(k, points[size_t(k)]);
    }
}
