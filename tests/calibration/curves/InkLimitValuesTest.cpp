/*
 * Checks the conversion between ink-limit percentages and curve maxima on the 8-bit scale, and the
 * transfer between the rows of a page and a set of limit curves. Load turns curve maxima into row
 * percentages and Store writes row percentages back as maximum, minimum and points. Both find the
 * row through an ink mapping in which light inks share the row of their main ink. The last
 * argument of both selects between normal and variable-dot curves.
 */
#include "calibration/curves/InkLimitValues.h"
#include "tintcore/CurveData.h"

#include <gtest/gtest.h>

namespace {

using tintcore::CCurveData;
using tintcore::CCurveDataEntry;
using Row = CInkLimitValues::Row;

// Builds 8-bit limit curves with a linear 256-point ramp, where point i is i * maximum / 255, so
// the last point equals the maximum.
CCurveData LimitCurves(std::initializer_list<std::pair<int, int>> curves, long maximum = 255)
{
    CCurveData data;
    data.SetUsedType(1);
    for (const auto& [id, extend] : curves) {
        CCurveDataEntry* curve = CCurveDataEntry::CreateCurveDataEntry(1);
        curve->SetInkID(id);
        curve->SetExtendInfo(extend);
        curve->SetMax(maximum);
        // The odd minimum 7 is a marker: Store sets the minimum of a curve it writes to 0, so a
        // remaining 7 proves that the curve was left alone.
        curve->SetMin(7);
        for (int i = 0; i < 256; ++i)
            curve->AddPoint(i * maximum / 255);
        data.AddTail(curve);
    }
    return data;
}

// Starts from -1, which no ramp contains, so a read that delivers nothing cannot pass for a real
// value.
long Point(const CCurveDataEntry* curve, int index)
{
    long value = -1;
    curve->GetPoint(index, value);
    return value;
}

TEST(InkLimitValuesTest, PercentsMaximaAndPoints)
{
    // 80 * 255 / 100 is 204, and percentages above 100 stay at 255. In the other direction 230 *
    // 100 / 255 is 90.2, cut to 90.
    EXPECT_EQ(CInkLimitValues::MaxOfPercent(80), 204);
    EXPECT_EQ(CInkLimitValues::MaxOfPercent(100), 255);
    EXPECT_EQ(CInkLimitValues::MaxOfPercent(120), 255);
    EXPECT_EQ(CInkLimitValues::PercentOfMax(204), 80);
    EXPECT_EQ(CInkLimitValues::PercentOfMax(230), 90);

    // Point 1 of a 256-point ramp to 204: 0 raised to 1 (normal), 1.3 truncated (variable).
    const auto normal = CInkLimitValues::NormalPoints(204, 256);
    const auto variable = CInkLimitValues::VariablePoints(204, 256);
    EXPECT_EQ(normal[0], 0);
    EXPECT_EQ(normal[1], 1);
    EXPECT_EQ(variable[1], 1);
    EXPECT_EQ(normal[255], 204);
    EXPECT_EQ(variable[255], 204);
    // 204 * 128 / 255 is 102.4; adding a half for the variable curve gives 102.9, so both are cut
    // to 102.
    EXPECT_EQ(normal[128], 102);
    EXPECT_EQ(variable[128], 102);
    // With a maximum of 0 the points after the first are still raised to 1; only point 0 stays 0.
    EXPECT_EQ(CInkLimitValues::NormalPoints(0, 4), (std::vector<long>{0, 1, 1, 1}));
}

TEST(InkLimitValuesTest, TotalsAndDivide)
{
    // 250 / 3 is cut to 83, so three inks add up to 249 and not to the 250 entered. The text pads
    // the number to four places before the percent sign.
    const int each = CInkLimitValues::DividedValue(250);
    EXPECT_EQ(each, 83);
    EXPECT_EQ(CInkLimitValues::TotalText(each * 3), QStringLiteral(" 249%"));
    EXPECT_EQ(CInkLimitValues::TotalText(each * 4), QStringLiteral(" 332%"));
    EXPECT_EQ(CInkLimitValues::TotalText(CInkLimitValues::DividedValue(0) * 3), QStringLiteral("   0%"));
    // The running sum goes 80.6 to 80, 170.6 to 170, then 270, then 320.9 to 320. Cutting only at
    // the end would give 271 and 322.
    const auto totals = CInkLimitValues::Sum({{1, 80.6}, {2, 90.6}, {3, 100}, {4, 50.9}});
    EXPECT_EQ(totals.nCMY, 270) << "cut after every addition";
    EXPECT_EQ(totals.nCMYK, 320);
}

TEST(InkLimitValuesTest, StoreMapsLightInksAndLeavesInksWithoutARow)
{
    // Ink ids 1 to 6 show four rows; ink 5 follows 1, 6 follows 2; 129 is always 100 %;
    // ink 9 has no row (an imported curve, say) and keeps what it has.
    CCurveData curves = LimitCurves({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {129, 0}, {9, 0}}, 230);
    // The rows are deliberately different, so a light ink's maximum shows whose row it took: 60 %
    // gives 153 for ink 6, the value of ink 2.
    const std::vector<Row> rows = {{1, 80}, {2, 60}, {3, 100}, {4, 0}};
    CInkLimitValues::Store(curves, rows, false);
    const auto max = [&](int id) { return curves.FindInkIDEntry(id)->GetMax(); };
    EXPECT_EQ(max(1), 204);
    EXPECT_EQ(max(5), 204);
    EXPECT_EQ(max(6), 153);
    EXPECT_EQ(max(4), 0);
    EXPECT_EQ(Point(curves.FindInkIDEntry(4), 200), 1);
    EXPECT_EQ(max(129), 255);
    EXPECT_EQ(curves.FindInkIDEntry(1)->GetMin(), 0);
    EXPECT_EQ(max(9), 230);
    EXPECT_EQ(curves.FindInkIDEntry(9)->GetMin(), 7);
    EXPECT_EQ(Point(curves.FindInkIDEntry(9), 255), 230);
    EXPECT_FALSE(CInkLimitValues::HasRow(17));
    // Only the low byte selects the row: 0x10E is reduced to 14, which follows ink 10.
    EXPECT_EQ(CInkLimitValues::RowInkOf(0x100 | 14), 10) << "the low byte";
}

TEST(InkLimitValuesTest, LoadStopsAtTheFirstCurveWithoutARow)
{
    // A maximum of 204 reads as 80 %. Ink 5 has no row of its own but maps to ink 1, so it does
    // not end the reading, while ink 9 does, before ink 3 is reached.
    CCurveData curves = LimitCurves({{1, 0}, {5, 0}, {2, 0}, {9, 0}, {3, 0}}, 204);
    std::vector<Row> rows = {{1, 100}, {2, 100}, {3, 100}};
    CInkLimitValues::Load(curves, rows, false);
    EXPECT_EQ(rows[0].fValue, 80);
    EXPECT_EQ(rows[1].fValue, 80);
    EXPECT_EQ(rows[2].fValue, 100) << "after ink 9 nothing is read";

    // The variable page reads the large-dot curves only, and stores every dot size.
    CCurveData variable = LimitCurves({{1, 3}, {1, 4}, {1, 5}});
    // Only the large-dot curve, extend information 5, is lowered to 153, which is 60 %. Reading
    // either of the other two would give 100.
    variable.GetAt(2)->SetMax(153);
    rows = {{1, 100}};
    CInkLimitValues::Load(variable, rows, true);
    EXPECT_EQ(rows[0].fValue, 60);
    rows[0].fValue = 80;
    CInkLimitValues::Store(variable, rows, true);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(variable.GetAt(c)->GetMax(), 204);
}

} // namespace
