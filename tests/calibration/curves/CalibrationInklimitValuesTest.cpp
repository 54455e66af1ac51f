#include "calibration/CalibrationResultMessages.h"
#include "calibration/curves/CalibrationInklimitValues.h"
#include "tintcore/CurveData.h"

#include <gtest/gtest.h>

namespace {

using tintcore::CCurveData;
using tintcore::CCurveDataEntry;
using Values = CCalibrationInklimitValues;
using Row = Values::Row;

// Limit curves of (ink id, extend information), 21 points each, ramps to the maximum.
CCurveData Curves(std::initializer_list<std::pair<int, int>> curves, int type = 2, long maximum = 65535)
{
    CCurveData data;
    data.SetUsedType(type);
    for (const auto& [id, extend] : curves) {
        CCurveDataEntry* curve = CCurveDataEntry::CreateCurveDataEntry(type);
        curve->SetInkID(id);
        curve->SetExtendInfo(extend);
        curve->SetMax(maximum);
        for (int i = 0; i < 21; ++i)
            curve->AddPoint(i * maximum / 20);
        data.AddTail(curve);
    }
    return data;
}

std::vector<long> Points(const CCurveDataEntry* curve)
{
    std::vector<long> points(size_t(curve->GetPointCount()));
    for (int i = 0; i < curve->GetPointCount(); ++i)
        curve->GetPoint(i, points[size_t(i)]);
    return points;
}

TEST(CalibrationInklimitValuesTest, PercentsAndRamps)
{
    EXPECT_EQ(Values::PercentOfMax(52428, 65535), 80) << "80.5 truncated";
    EXPECT_EQ(Values::PercentOfMax(204, 255), 80);
    EXPECT_EQ(Values::PercentOfMax(65535, 65535), 100);

    CCurveData curves = Curves({{1, 12}, {2, 12}});
    Values::WriteRamp(*curves.GetAt(0), 80);
    const CCurveDataEntry* eighty = curves.GetAt(0);
    EXPECT_EQ(eighty->GetMax(), 52428);
    EXPECT_EQ(eighty->GetMin(), 0);
    const std::vector<long> points = Points(eighty);
    for (int j = 0; j < 21; ++j)
        EXPECT_EQ(points[size_t(j)], j * 52428 / 20) << j; // 0, 2621, 5242, …
    EXPECT_EQ(points[1], 2621);
    EXPECT_EQ(points[2], 5242);

    // Zero: every point after the first is 1, so the ink is never switched off by a ramp of 0.
    Values::WriteRamp(*curves.GetAt(1), 0);
    std::vector<long> zero(21, 1);
    zero[0] = 0;
    EXPECT_EQ(curves.GetAt(1)->GetMax(), 0);
    EXPECT_EQ(Points(curves.GetAt(1)), zero);

    // 8-bit curves on their own scale; more than 100 % stays at the scale.
    CCurveData narrow = Curves({{3, 12}}, 1, 255);
    Values::WriteRamp(*narrow.GetAt(0), 120);
    EXPECT_EQ(narrow.GetAt(0)->GetMax(), 255);
    EXPECT_EQ(Points(narrow.GetAt(0)).back(), 255);
}

TEST(CalibrationInklimitValuesTest, RowsReadAndWriteTheWholeLimitsThroughTheInkMapping)
{
    // Whole limits (12) of C, light C, M, K, an extra ink 129 and a tertiary limit (14).
    CCurveData curves = Curves({{1, 12}, {5, 12}, {2, 12}, {4, 12}, {129, 12}, {1, 14}});
    curves.GetAt(0)->SetMax(52428);
    curves.GetAt(2)->SetMax(45875); // 70 %
    std::vector<Row> rows{{1, 100}, {2, 100}, {4, 100}};
    Values::Load(curves, rows);
    EXPECT_EQ(rows[0].fValue, 80);
    EXPECT_EQ(rows[1].fValue, 70);
    EXPECT_EQ(rows[2].fValue, 100);

    // The first whole-limit curve without a row ends the reading.
    std::vector<Row> noMagenta{{1, 100}, {4, 100}};
    Values::Load(curves, noMagenta);
    EXPECT_EQ(noMagenta[0].fValue, 80);
    EXPECT_EQ(noMagenta[1].fValue, 100) << "K comes after the magenta curve that has no row";

    // Writing: the light cyan follows cyan, 129 is always full, the tertiary curve is left.
    const long tertiary = curves.GetAt(5)->GetMax();
    Values::Store(curves, {{1, 50.7}, {2, 60}, {4, 90}});
    EXPECT_EQ(curves.GetAt(0)->GetMax(), 32768) << "50 % (the row's whole number)";
    EXPECT_EQ(curves.GetAt(1)->GetMax(), 32768) << "light cyan follows the cyan row";
    EXPECT_EQ(curves.GetAt(2)->GetMax(), 39321);
    EXPECT_EQ(curves.GetAt(3)->GetMax(), 58982);
    EXPECT_EQ(curves.GetAt(4)->GetMax(), 65535) << "ink 129";
    EXPECT_EQ(curves.GetAt(5)->GetMax(), tertiary);

    // A curve whose ink has no row keeps its limit and points.
    CCurveData extra = Curves({{1, 12}, {3, 12}});
    extra.GetAt(1)->SetMax(40000);
    const std::vector<long> before = Points(extra.GetAt(1));
    Values::Store(extra, {{1, 80}});
    EXPECT_EQ(extra.GetAt(0)->GetMax(), 52428);
    EXPECT_EQ(extra.GetAt(1)->GetMax(), 40000);
    EXPECT_EQ(Points(extra.GetAt(1)), before);

    // Each follower with the ink whose row it takes.
    const std::pair<int, int> followers[] = {{5, 1}, {6, 2}, {12, 4}, {17, 4}, {14, 10}, {16, 3}};
    for (const auto& [follower, leader] : followers) {
        CCurveData one = Curves({{follower, 12}});
        Values::Store(one, {{leader, 30}});
        EXPECT_EQ(one.GetAt(0)->GetMax(), 19661) << follower;
    }
}

TEST(CalibrationInklimitValuesTest, ChartsInksHeadsAndMessages)
{
    struct Case
    {
        int installCode;
        bool hiFiA, hiFiB;
        Values::Charts charts;
    };
    const Case cases[] = {{10, false, false, {39, 10}}, {10, true, false, {39, 10}},
                          {2, true, false, {17, 17}},   {2, false, true, {22, 22}},
                          {2, false, false, {10, 10}},  {0, false, false, {10, 10}}};
    for (const Case& c : cases)
        EXPECT_EQ(Values::ChartsFor(c.installCode, c.hiFiA, c.hiFiB), c.charts)
            << c.installCode << c.hiFiA << c.hiFiB;

    EXPECT_EQ(Values::ComputedInks(4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Values::ComputedInks(8), (std::vector<int>{1, 2, 3, 4, 7, 8})) << "at most six";
    EXPECT_TRUE(Values::ComputedInks(0).empty());

    // Three heads (children 1 .. 3 after the basis), target head 1: heads 0 and 2.
    EXPECT_EQ(Values::HeadChildren(4, 1), (std::vector<int>{1, 3}));
    EXPECT_EQ(Values::HeadPatches(1), (Values::PatchRange{1, 286}));
    EXPECT_EQ(Values::HeadPatches(3), (Values::PatchRange{571, 856}));

    // An earlier head's warning or missing part is not hidden by a later success.
    EXPECT_EQ(Values::WorseMessage(7113, 6282), 7113u);
    EXPECT_EQ(Values::WorseMessage(6282, 7113), 7113u);
    EXPECT_EQ(Values::WorseMessage(6242, 7113), 6242u);
    EXPECT_EQ(Values::WorseMessage(0, 6282), 6282u);

    // A computation's result: success and warnings keep the curves.
    EXPECT_EQ(calibration::CalibrationStepMessage(1), 6282u);
    EXPECT_EQ(calibration::CalibrationStepMessage(0x80010100), 7113u);
    EXPECT_EQ(calibration::CalibrationStepMessage(0x80000001), 6282u);
    EXPECT_EQ(calibration::CalibrationStepMessage(0x3011010), 0u) << "an error";
}

} // namespace
