/*
 * Feeds measured responses x and their levels y to CCalibrationSpline and checks the n samples
 * that come back. The samples lie at even steps of response, from 0 to the end of the cleaned-up
 * range, and a bisection finds the level for each inner one. End samples are therefore compared
 * exactly, inner ones within a tolerance. Dips, falling tails and falling scales are repaired
 * before sampling, which the expected x values reveal.
 */
#include "calibration/CalibrationSpline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Both weight sets sum to 1 and are symmetric, so even, collinear nodes stay put: 0.2 * 10 + 0.6 *
// 20 + 0.2 * 30 = 20.
const std::array<double, 3> kNone{0, 1, 0};
const std::array<double, 3> kSmooth{0.2, 0.6, 0.2};

struct Out
{
    uint32_t rc;
    std::vector<double> x, y;
};

// x and y must have equal lengths, since only the size of x is passed on.
Out Resample(std::vector<double> x, std::vector<double> y, int n, const std::array<double, 3>& w = kNone)
{
    Out o{0, std::vector<double>(n), std::vector<double>(n)};
    o.rc = CCalibrationSpline().Resample(x.data(), y.data(), o.x.data(), o.y.data(), static_cast<int>(x.size()), n, w);
    return o;
}

TEST(CalibrationSpline, TwoNodesGiveAStraightLineWhateverTheResponses)
{
    const Out o = Resample({5, 5}, {0, 1000}, 11);
    ASSERT_EQ(o.rc, 1u);
    for (int i = 0; i < 11; ++i)
        EXPECT_DOUBLE_EQ(o.y[i], 100.0 * i);
}

TEST(CalibrationSpline, FewerThanTwoNodesAreRefused)
{
    EXPECT_EQ(Resample({1}, {1}, 5).rc, 0x05010100u);
}

TEST(CalibrationSpline, CollinearEvenNodesSampleTheLineWithOrWithoutSmoothing)
{
    for (const auto& w : {kNone, kSmooth}) {
        const Out o = Resample({0, 10, 20, 30, 40}, {0, 1e8, 2e8, 3e8, 4e8}, 9, w);
        ASSERT_EQ(o.rc, 1u);
        for (int i = 0; i < 9; ++i) {
            EXPECT_NEAR(o.x[i], 5.0 * i, 1e-3);
            // A response error of 10 / 10000 = 0.001 at 1e7 levels per unit of response makes
            // 10000 levels.
            EXPECT_NEAR(o.y[i], 5e7 * i, 1e8 / 10000 + 1); // the bisection's tolerance, in levels
        }
    }
}

TEST(CalibrationSpline, DipsAreFilledOnAStraightLineAndATailRisesTwoPercent)
{
    // Responses 0, 10, 8, 9, 20 become 0, 10, 13 1/3, 16 2/3, 20: with levels on that line too,
    // the samples at responses 5, 10, 15 sit on a straight x = y curve.
    const Out a = Resample({0, 10, 8, 9, 20}, {0, 10, 13.0 + 1.0 / 3, 16.0 + 2.0 / 3, 20}, 5);
    ASSERT_EQ(a.rc, 1u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(a.x[i], 5.0 * i, 5e-3);
    // 0, 10, 8, 7 become 0, 10, 10.1, 10.2: the last sample is the raised end.
    const Out b = Resample({0, 10, 8, 7}, {0, 100, 200, 300}, 4);
    ASSERT_EQ(b.rc, 1u);
    // The end is the peak 10 raised by 2 percent; three even steps to it are 3.4 each.
    EXPECT_DOUBLE_EQ(b.x[3], 10.2);
    EXPECT_NEAR(b.x[1], 3.4, 1e-3);
    EXPECT_NEAR(b.x[2], 6.8, 1e-3);
}

TEST(CalibrationSpline, FallingResponsesAreTurnedAround)
{
    // L* falls from the white: M - L* rises from 0.
    const Out o = Resample({95, 70, 45, 20}, {0, 1e9, 2e9, 3e9}, 4);
    ASSERT_EQ(o.rc, 1u);
    // With M = 95 the responses become 0, 25, 50, 75, so the four samples fall on the nodes.
    EXPECT_DOUBLE_EQ(o.x[0], 0.0);
    EXPECT_DOUBLE_EQ(o.x[3], 75.0);
    EXPECT_DOUBLE_EQ(o.y[0], 0.0);
    EXPECT_NEAR(o.y[1], 1e9, 1e9 * 1e-4);
    EXPECT_DOUBLE_EQ(o.y[3], 3e9);
}

TEST(CalibrationSpline, InteriorLevelsBelowOneBecomeOne)
{
    const Out o = Resample({0, 1, 2, 3}, {0, 0, 0, 0}, 7);
    ASSERT_EQ(o.rc, 1u);
    EXPECT_DOUBLE_EQ(o.y[0], 0.0);
    // The end samples are outside the rule and outside this loop.
    for (int i = 1; i < 6; ++i)
        EXPECT_DOUBLE_EQ(o.y[i], 1.0);
}

TEST(CalibrationSpline, FlatStretchesEndTheBisection)
{
    // Equal neighbouring responses give an interval of tolerance 0; the sampling must still end.
    const Out o = Resample({0, 0, 0, 10}, {0, 5, 10, 20}, 256);
    ASSERT_EQ(o.rc, 1u);
    const Out flat = Resample({3, 3, 3, 3}, {0, 5, 10, 20}, 16);
    EXPECT_EQ(flat.rc, 1u);
}

TEST(CalibrationSpline, TwoHundredFiftySixSamplesFromTwentyOneNodesRise)
{
    std::vector<double> x, y;
    for (int k = 0; k <= 20; ++k) {
        x.push_back(k);
        y.push_back(4294967295.0 * k / 20);
    }
    const Out o = Resample(x, y, 256, kSmooth);
    ASSERT_EQ(o.rc, 1u);
    EXPECT_DOUBLE_EQ(o.x[0], 0.0);
    EXPECT_DOUBLE_EQ(o.x[255], 20.0);
    // Samples lie 20 / 255 = 0.078 apart, far more than the bisection's error, so a strict rise
    // can be demanded.
    for (int i = 1; i < 256; ++i)
        EXPECT_GT(o.x[i], o.x[i - 1]);
    EXPECT_NEAR(o.x[128], 20.0 * 128 / 255, 20.0 / 10000);
}

} // namespace
