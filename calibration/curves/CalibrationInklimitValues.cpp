/*
 * Converts between whole-limit curves and percent rows, and holds the fixed choices of a limit
 * computation: charts, inks, head patches and the order of messages. Load goes from curve maxima
 * to rows, Store from rows back to maxima and ramp points, both by way of Scale so that the
 * percent does not depend on the bit depth. No state is kept between calls; the caller's curves
 * and rows are changed in place.
 */
#include "calibration/curves/CalibrationInklimitValues.h"

#include "tintcore/CurveData.h"

#include <algorithm>

namespace {

constexpr int kInstallCodeZEP = 10;
constexpr int kComputedInks[] = {1, 2, 3, 4, 7, 8};
// Ordered from mildest to gravest, as Rank returns the position in this list.
constexpr unsigned kMessageRank[] = {6282, 7113, 6242};

const CCalibrationInklimitValues::Row* FindRow(const std::vector<CCalibrationInklimitValues::Row>& rows,
                                               int inkId)
{
    const auto row =
        std::find_if(rows.begin(), rows.end(), [inkId](const auto& r) { return r.nInkID == inkId; });
    return row == rows.end() ? nullptr : &*row;
}

int Rank(unsigned message)
{
    const auto* at = std::find(std::begin(kMessageRank), std::end(kMessageRank), message);
    // An unlisted message ranks below every listed one.
    return at == std::end(kMessageRank) ? -1 : int(at - std::begin(kMessageRank));
}

} // namespace

CCalibrationInklimitValues::Charts CCalibrationInklimitValues::ChartsFor(int installCode, bool hiFiA,
                                                                         bool hiFiB)
{
    // Tested first, so this install code wins over both hi-fi flags; below, set A wins over set B.
    if (installCode == kInstallCodeZEP)
        return {39, 10};
    if (hiFiA)
        return {17, 17};
    return hiFiB ? Charts{22, 22} : Charts{10, 10};
}

long CCalibrationInklimitValues::Scale(const tintcore::CCurveDataEntry& curve)
{
    return curve.GetDataType() == 1 ? 255 : 65535;
}

int CCalibrationInklimitValues::PercentOfMax(long maximum, long scale)
{
    // Adding 0.5 before the cut rounds to the nearest percent: 100 of 255 is 39.2 and gives 39.
    return int(double(maximum) / double(scale) * 100 + 0.5);
}

void CCalibrationInklimitValues::WriteRamp(tintcore::CCurveDataEntry& curve, int percent)
{
    const long scale = Scale(curve);
    // Rounding to whole percents means a maximum may not come back exactly: 39 % of 255 is 99.45
    // and gives 99, though 100 also reads as 39 %.
    const long limit = std::min(long(double(percent) * double(scale) / 100 + 0.5), scale);
    curve.SetMax(limit);
    curve.SetMin(0);
    const int count = curve.GetPointCount();
    // The division is in integers, so a low limit could give 0 past the first point; the clamp
    // lifts it to 1 (limit 2, five points, j = 1: 2 / 4 = 0, stored as 1). Point 0 is handled
    // apart, so a one-point curve never divides by zero.
    for (int j = 0; j < count; ++j)
        curve.SetPoint(j, j == 0 ? 0 : std::clamp(j * limit / (count - 1), 1L, scale));
}

void CCalibrationInklimitValues::Load(const tintcore::CCurveData& curves, std::vector<Row>& rows)
{
    for (int c = 0; c < curves.GetCount(); ++c) {
        const tintcore::CCurveDataEntry* curve = curves.GetAt(c);
        if (curve->GetExtendInfo() != kWholeLimit || !CInkLimitValues::HasRow(curve->GetInkID()))
            continue;
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [curve](const Row& r) { return r.nInkID == curve->GetInkID(); });
        if (row == rows.end())
            return;
        row->fValue = PercentOfMax(curve->GetMax(), Scale(*curve));
    }
}

void CCalibrationInklimitValues::Store(tintcore::CCurveData& curves, const std::vector<Row>& rows)
{
    for (int c = 0; c < curves.GetCount(); ++c) {
        tintcore::CCurveDataEntry* curve = curves.GetAt(c);
        if (curve->GetExtendInfo() != kWholeLimit)
            continue;
        // Light and special inks take the value of their dark ink's row; a negative result leaves
        // the percent at 100.
        const int rowInk = CInkLimitValues::RowInkOf(curve->GetInkID());
        int percent = 100;
        if (rowInk >= 0) {
            const Row* row = FindRow(rows, rowInk);
            if (!row)
                continue;
            // The fraction is cut, not rounded: 79.9 is written as 79.
            percent = int(row->fValue);
        }
        WriteRamp(*curve, percent);
    }
}

std::vector<int> CCalibrationInklimitValues::ComputedInks(int darkInks)
{
    // A negative count gives an empty list; 5 gives 1, 2, 3, 4, 7.
    const int count = std::clamp(darkInks, 0, int(std::size(kComputedInks)));
    return std::vector<int>(std::begin(kComputedInks), std::begin(kComputedInks) + count);
}

std::vector<int> CCalibrationInklimitValues::HeadChildren(int childCount, int targetHead)
{
    std::vector<int> children;
    // Child 0 is never listed. With five children and target head 1, child 2 drops out and 1, 3, 4
    // remain.
    for (int i = 1; i < childCount; ++i)
        if (i != targetHead + 1)
            children.push_back(i);
    return children;
}

CCalibrationInklimitValues::PatchRange CCalibrationInklimitValues::HeadPatches(int child)
{
    // Patches count from 1 and the end is exclusive: child 1 has 1 up to 286, child 2 starts at
    // 286.
    const int first = 1 + kPatchesPerHead * (child - 1);
    return {first, first + kPatchesPerHead};
}

unsigned CCalibrationInklimitValues::WorseMessage(unsigned a, unsigned b)
{
    // On equal rank the first message stays.
    return Rank(b) > Rank(a) ? b : a;
}
