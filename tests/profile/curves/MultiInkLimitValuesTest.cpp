/*
 * Checks how ink limit curves become rows of whole percentages and are written back. The fixture
 * holds five curves and three inks; the tests load curves into the rows, and most then edit a row
 * or store the result. Kind 12 curves carry an ink's whole limit and kind 14 curves its tertiary
 * limit, which is relative to the whole in a curve but absolute in a row. The ratio between the
 * two links both forms and has to survive edits, rounding and a whole of zero.
 */
#include "profile/curves/LimitArithmetic.h"
#include "profile/curves/MultiInkLimitValues.h"
#include "tintcore/CurveData.h"

#include <gtest/gtest.h>

namespace {

using namespace tintcore;

// A 16-bit limit curve of count points.
CCurveDataEntry* LimitCurve(int inkId, int kind, long maximum, int count = 256)
{
    CCurveDataEntry* curve = CCurveDataEntry::CreateCurveDataEntry(CURVE_16BIT);
    curve->SetInkID(inkId);
    curve->SetExtendInfo(kind);
    curve->SetMax(maximum);
    curve->SetMin(0);
    // Points rise in steps of 257, so point 255 is 255 x 257 = 65535. They ignore maximum, which
    // lets a test see whether Store rewrote them.
    for (int i = 0; i < count; ++i)
        curve->AddPoint(257L * (i % 256));
    return curve;
}

struct MultiInkLimitValuesTest : ::testing::Test
{
    CCurveData curves;
    CMultiInkLimitValues values;

    MultiInkLimitValuesTest()
    {
        curves.AddTail(LimitCurve(1, 12, 52428));  // cyan 80 %
        curves.AddTail(LimitCurve(2, 12, 65535));  // magenta 100 %
        curves.AddTail(LimitCurve(1, 14, 32768));  // cyan 50 % of its whole limit
        curves.AddTail(LimitCurve(0x102, 14, 0));  // magenta (low byte) 0 %
        curves.AddTail(LimitCurve(5, 12, 100));    // light cyan: no rows
        values.SetInks({1, 2, 3});
    }
    // The id must be one given to SetInks, because FindInk returns null for others, such as 5.
    const CMultiInkLimitValues::Ink& Ink(int id) const { return *values.FindInk(id); }
};

TEST_F(MultiInkLimitValuesTest, LoadMakesTertiaryAbsolute)
{
    values.Load(curves);
    EXPECT_EQ(Ink(1).fWhole, 80);
    EXPECT_EQ(Ink(1).fTertiary, 40);
    EXPECT_EQ(Ink(1).fTertiaryMax, 80);
    EXPECT_DOUBLE_EQ(values.GetRatio(1), 0.5);
    EXPECT_EQ(Ink(2).fWhole, 100);
    EXPECT_EQ(Ink(2).fTertiary, 0);
    EXPECT_DOUBLE_EQ(values.GetRatio(2), 0.0);
    // An ink without curves keeps its rows: 100 %, tertiary equal to the whole.
    EXPECT_EQ(Ink(3).fWhole, 100);
    EXPECT_EQ(Ink(3).fTertiary, 100);
    EXPECT_DOUBLE_EQ(values.GetRatio(3), 1.0);
    EXPECT_EQ(values.FindInk(5), nullptr);
}

TEST_F(MultiInkLimitValuesTest, StoreWritesMaximaAndPoints)
{
    values.Load(curves);
    values.OnWholeEdited(1, 60);
    values.Store(curves);
    const CCurveDataEntry* whole = curves.GetAt(0);
    // 65535 x 0.6 = 39321. Point 1 of 256 lies at 1/255 of that, 154.2, and is stored as 154.
    EXPECT_EQ(whole->GetMax(), 39321);
    long p = -1;
    whole->GetPoint(255, p);
    EXPECT_EQ(p, 39321);
    whole->GetPoint(1, p);
    EXPECT_EQ(p, 154);
    const CCurveDataEntry* tertiary = curves.GetAt(2);
    EXPECT_EQ(tertiary->GetMax(), CLimitArithmetic::MaxOfPercent(50)) << "30 of 60: still half";
    tertiary->GetPoint(0, p);
    EXPECT_EQ(p, 0);
    EXPECT_EQ(curves.GetAt(3)->GetMax(), 0);
    curves.GetAt(3)->GetPoint(10, p);
    EXPECT_EQ(p, 1) << "a zero limit's points are at least 1";
    EXPECT_EQ(curves.GetAt(4)->GetMax(), 100) << "no rows: untouched";
}

TEST_F(MultiInkLimitValuesTest, LoadAndStoreSettle)
{
    // 12345 is about 18.8 % and 23456 about 35.8 %, so the first round trip moves both to whole
    // percentages. The snapshot is taken after it, and further trips must change nothing.
    curves.GetAt(0)->SetMax(12345);
    curves.GetAt(2)->SetMax(23456);
    values.Load(curves);
    values.Store(curves);
    const CCurveData once = curves;
    for (int i = 0; i < 3; ++i) {
        values.Load(curves);
        values.Store(curves);
    }
    EXPECT_TRUE(curves == once);
    // Untouched defaults stay at 100 %.
    CCurveData defaults;
    defaults.AddTail(LimitCurve(3, 12, 65535));
    defaults.AddTail(LimitCurve(3, 14, 65535));
    const CCurveData before = defaults;
    values.Load(defaults);
    values.Store(defaults);
    EXPECT_TRUE(defaults == before);
}

TEST_F(MultiInkLimitValuesTest, EditsKeepTheRatio)
{
    values.Load(curves);
    values.OnWholeEdited(1, 60);
    EXPECT_EQ(Ink(1).fTertiary, 30) << "60 x 0.505";
    EXPECT_EQ(Ink(1).fTertiaryMax, 60) << "never above the whole";
    // 45 of 60 makes the ratio 0.75, so raising the whole to 80 gives 80 x 0.75 = 60.
    values.OnTertiaryEdited(1, 45);
    EXPECT_DOUBLE_EQ(values.GetRatio(1), 0.75);
    values.OnWholeEdited(1, 80);
    EXPECT_EQ(Ink(1).fTertiary, 60);

    values.SetTertiaryAmount(300);
    EXPECT_EQ(Ink(1).fTertiary, 80);
    EXPECT_DOUBLE_EQ(values.GetRatio(1), 1.0);
    // 100 of 300 counts as 0.33, not as an exact third: cyan gets 80 x 0.33 = 26.4, kept as 26,
    // and magenta 33.
    values.SetTertiaryAmount(100);
    EXPECT_EQ(Ink(1).fTertiary, 26);
    EXPECT_EQ(Ink(2).fTertiary, 33);
    EXPECT_DOUBLE_EQ(values.GetRatio(2), 0.33);

    values.OnWholeEdited(9, 50); // no such ink
    EXPECT_FALSE(values.HasRatio(9));
}

TEST_F(MultiInkLimitValuesTest, WholeOfZeroDividesByNothing)
{
    values.Load(curves);
    values.OnWholeEdited(1, 0);
    EXPECT_EQ(Ink(1).fTertiary, 0);
    EXPECT_EQ(Ink(1).fTertiaryMax, 0);
    // The ratio would be 0 / 0 here; it is defined as 0 instead.
    values.OnTertiaryEdited(1, 0);
    EXPECT_DOUBLE_EQ(values.GetRatio(1), 0.0);
    values.SetTertiaryAmount(300);
    EXPECT_EQ(Ink(1).fTertiary, 0);
    values.Store(curves);
    EXPECT_EQ(curves.GetAt(0)->GetMax(), 0);
    EXPECT_EQ(curves.GetAt(2)->GetMax(), 0);
    values.Load(curves);
    EXPECT_DOUBLE_EQ(values.GetRatio(1), 0.0);
}

// A point's value follows from its index over the last index, a divisor that does not exist for an
// empty curve and is 0 for a single point. With two points the last one takes the full maximum,
// 52428, although it started at 257.
TEST_F(MultiInkLimitValuesTest, ShortCurves)
{
    CCurveData shortCurves;
    shortCurves.AddTail(LimitCurve(1, 12, 52428, 0));
    shortCurves.AddTail(LimitCurve(2, 12, 52428, 1));
    shortCurves.AddTail(LimitCurve(3, 12, 52428, 2));
    values.Load(shortCurves);
    values.Store(shortCurves);
    EXPECT_EQ(shortCurves.GetAt(0)->GetPointCount(), 0);
    ASSERT_EQ(shortCurves.GetAt(1)->GetPointCount(), 1);
    long p = -1;
    shortCurves.GetAt(1)->GetPoint(0, p);
    EXPECT_EQ(p, 0);
    shortCurves.GetAt(2)->GetPoint(1, p);
    EXPECT_EQ(p, 52428);
}

} // namespace
