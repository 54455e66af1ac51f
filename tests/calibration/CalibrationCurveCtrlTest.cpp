/*
 * Runs CCalibrationCurveCtrl on small curve sets and compares the points it stores with values
 * worked out beforehand. RowForInk picks the input row for an ink, ConvertLevel scales a 32-bit
 * level to the bit depth of the curves, and WriteCurves combines new levels with the old curves in
 * place. ConvertLevel is tested alone first and then supplies expected values for the later tests.
 * WriteCurves returns 1 on success; a failure has its own code and must leave the curves
 * untouched.
 */
#include "calibration/CalibrationCurveCtrl.h"

#include "CalibrationTestUtil.h"

#include <gtest/gtest.h>

using caltest::IdentityCurves;
using caltest::Points;

namespace {

// Builds one rising ramp per row and divides row r by r + 1, so that swapped rows show in the
// values. With the default top, row 0 ends at 4294967295 and row 1 at 2147483647. n must be at
// least 2, because n - 1 is a divisor.
std::vector<uint32_t> Ramps(uint32_t rows, uint32_t n, uint32_t top = 4294967295u)
{
    std::vector<uint32_t> out(rows * n);
    // The product is taken in double because top * i would overflow 32 bits.
    for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t i = 0; i < n; ++i)
            out[r * n + i] = static_cast<uint32_t>(double(top) * i / (n - 1)) / (r + 1);
    return out;
}

TEST(CalibrationCurveCtrl, RowOrderFollowsTheInkIds)
{
    struct Case
    {
        uint32_t count;
        std::vector<int> ids;
        std::vector<int> rows; // empty: refused
    };
    const Case cases[] = {
        {4, {4, 1, 2, 3}, {3, 0, 1, 2}},
        {4, {10, 2, 3, 4}, {0, 1, 2, 3}},
        {4, {1, 2, 9, 4}, {0, 1, 2, 3}},
        {5, {1, 2, 3, 4, 8}, {0, 1, 2, 3, 4}},
        {5, {1, 2, 3, 7, 8}, {}},
        {5, {1, 10, 3, 4, 7}, {}},
        {5, {1, 2, 3, 4, 9}, {}},
        {6, {1, 2, 3, 4, 7, 8}, {0, 1, 2, 3, 4, 5}},
        {7, {1, 2, 3, 4, 5, 7, 8}, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        bool refused = false;
        // Each call receives the rows handed out so far, so got must grow before the next ink is
        // asked for.
        for (size_t i = 0; i < c.ids.size(); ++i) {
            const int r = CCalibrationCurveCtrl::RowForInk(c.ids[i], int(i), c.count, got.data(), int(got.size()));
            if (r < 0) {
                refused = true;
                break;
            }
            got.push_back(r);
        }
        // A refusal stops the walk with fewer rows than inks, so an unexpected one also fails the
        // comparison in the else branch.
        if (c.rows.empty())
            EXPECT_TRUE(refused) << c.count;
        else
            EXPECT_EQ(got, c.rows) << c.count;
    }
}

TEST(CalibrationCurveCtrl, LevelConversionNeverTurnsInkIntoNone)
{
    EXPECT_EQ(CCalibrationCurveCtrl::ConvertLevel(0, 8), 0u);
    // One 8-bit step is 4294967295 / 255 = 16843009. A level just below it still gives 1, since
    // only level 0 may become 0.
    EXPECT_EQ(CCalibrationCurveCtrl::ConvertLevel(16843009u, 8), 1u);
    EXPECT_EQ(CCalibrationCurveCtrl::ConvertLevel(16843008u, 8), 1u);
    EXPECT_EQ(CCalibrationCurveCtrl::ConvertLevel(4294967295u, 8), 255u);
    // The 16-bit step is 65537, so this level is again one short of a step.
    EXPECT_EQ(CCalibrationCurveCtrl::ConvertLevel(65536u, 16), 1u);
    EXPECT_EQ(CCalibrationCurveCtrl::ConvertLevel(65537u * 300, 16), 300u);
    EXPECT_EQ(CCalibrationCurveCtrl::ConvertLevel(4294967295u, 16), 65535u);
    EXPECT_EQ(CCalibrationCurveCtrl::ConvertLevel(123456789u, 32), 123456789u);
}

TEST(CalibrationCurveCtrl, AnIdentityOldCurveLeavesTheNewCurveAsItIs)
{
    for (int type : {1, 2, 4}) {
        SCOPED_TRACE(type);
        const uint32_t n = 256;
        auto curves = IdentityCurves(type, {1, 2, 3, 4}, n);
        const auto out = Ramps(4, n);
        ASSERT_EQ(CCalibrationCurveCtrl().WriteCurves(n, type * 8, 4, 1, out.data(), curves.get()), 1u);
        for (int r = 0; r < 4; ++r) {
            const auto pts = Points(curves->GetAt(r));
            for (uint32_t i = 0; i < n; ++i) {
                const uint32_t want = CCalibrationCurveCtrl::ConvertLevel(out[r * n + i], type * 8);
                // 32-bit points are signed bit patterns: level 4294967295 is stored as -1, and the
                // cast through int32_t restores it whatever the width of long.
                const uint32_t got = type == 4 ? static_cast<uint32_t>(static_cast<int32_t>(pts[i])) : uint32_t(pts[i]);
                // 32-bit identity points are multiples of the step, so interpolation may lose 1.
                EXPECT_NEAR(double(got), double(want), type == 4 ? 1.0 : 0.0) << r << ' ' << i;
            }
            EXPECT_EQ(curves->GetAt(r)->GetMax(), pts[n - 1]);
        }
    }
}

TEST(CalibrationCurveCtrl, SixteenBitCompositionInterpolatesTheOldCurve)
{
    // Old curve: half of the identity. The new value 300 lies at 300 / 257 = c 1, rem 43.
    const uint32_t n = 256;
    auto curves = IdentityCurves(2, {1, 2, 3, 4}, n);
    for (int i = 0; i < int(n); ++i)
        curves->GetAt(0)->SetPoint(i, 128L * i);
    std::vector<uint32_t> out(4 * n, 0);
    out[n - 1] = out[2 * n - 1] = out[3 * n - 1] = out[4 * n - 1] = 4294967295u;
    out[5] = 300u * 65537u;
    ASSERT_EQ(CCalibrationCurveCtrl().WriteCurves(n, 16, 4, 1, out.data(), curves.get()), 1u);
    long v = 0;
    curves->GetAt(0)->GetPoint(5, v);
    // The neighbours old[1] = 128 and old[2] = 256 are weighted by distance: (214 * 128 + 43 *
    // 256) / 257 = 149.4, cut to 149.
    EXPECT_EQ(v, static_cast<long>((257.0 - 43) * 128 / 257 + 43.0 / 257 * 256));
    curves->GetAt(0)->GetPoint(int(n - 1), v);
    EXPECT_EQ(v, 128L * 255); // 65535 uses old[255] only
}

TEST(CalibrationCurveCtrl, GrayBalanceStraightensBlackOnly)
{
    const uint32_t n = 256; // 255 divides 65535: the identity composes exactly
    auto curves = IdentityCurves(2, {1, 2, 3, 4}, n);
    const auto out = Ramps(4, n, 3000000000u);
    ASSERT_EQ(CCalibrationCurveCtrl().WriteCurves(n, 16, 4, 3, out.data(), curves.get()), 1u);
    const auto k = Points(curves->GetAt(3));
    const long max = curves->GetAt(3)->GetMax();
    // Row 3 ends at 750000000, about 11444 in 16 bits, so the whole-number step is 11444 / 255 =
    // 44 and point i is 44 * i. The last point is checked apart because it holds the maximum
    // itself, not 44 * 255 = 11220.
    for (uint32_t i = 1; i + 1 < n; ++i)
        EXPECT_EQ(k[i], long(i) * (max / long(n - 1)));
    EXPECT_EQ(k[n - 1], max);
    // Cyan keeps its computed shape (row 0 was not divided).
    EXPECT_EQ(Points(curves->GetAt(0))[100], long(CCalibrationCurveCtrl::ConvertLevel(out[100], 16)));
}

TEST(CalibrationCurveCtrl, GrayBalanceWithSixInksKeepsTheFirstCyanMagentaAndYellow)
{
    const uint32_t n = 9;
    auto curves = IdentityCurves(2, {7, 1, 2, 3, 4, 8}, n);
    std::vector<uint32_t> out(6 * n);
    for (uint32_t r = 0; r < 6; ++r)
        for (uint32_t i = 0; i < n; ++i)
            out[r * n + i] = i == n - 1 ? 4294967295u : (i * i) * 40000000u;
    ASSERT_EQ(CCalibrationCurveCtrl().WriteCurves(n, 16, 6, 3, out.data(), curves.get()), 1u);
    // This is about 2441, while a straight curve has 2 * 8191 = 16382 at the same point, so the
    // two shapes cannot be confused.
    const long bent = long(CCalibrationCurveCtrl::ConvertLevel(4 * 40000000u, 16));
    for (int e : {1, 2, 3})
        EXPECT_EQ(Points(curves->GetAt(e))[2], bent) << e;
    // These entries carry the ink ids 7, 4 and 8.
    for (int e : {0, 4, 5})
        EXPECT_EQ(Points(curves->GetAt(e))[2], 2 * (65535 / 8)) << e;
}

TEST(CalibrationCurveCtrl, AFailureLeavesTheCallersCurvesUnchanged)
{
    const uint32_t n = 9;
    auto curves = IdentityCurves(2, {1, 2, 3, 7, 8}, n);
    const tintcore::CCurveData before(*curves);
    const auto out = Ramps(5, n, 2000000000u);
    EXPECT_EQ(CCalibrationCurveCtrl().WriteCurves(n, 16, 5, 1, out.data(), curves.get()), 0x02010300u);
    EXPECT_TRUE(*curves == before);
    // The refused inks are still present, yet another code is expected: the depth of 12 is judged
    // before the inks.
    EXPECT_EQ(CCalibrationCurveCtrl().WriteCurves(n, 12, 5, 1, out.data(), curves.get()), 0x02010400u);
    EXPECT_TRUE(*curves == before);
}

} // namespace
