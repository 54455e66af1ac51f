#include "calibration/CalibrationCore.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr uint32_t F = 4294967295u;

struct Row
{
    std::vector<double> lab;
    std::vector<double> dev;
};

tagPatchTable Table(const std::vector<Row>& rows, int channels)
{
    tagPatchTable t;
    t.channelCount = channels;
    for (const Row& r : rows) {
        t.labRows.push_back(r.lab);
        t.deviceRows.push_back(r.dev);
    }
    t.rowCount = static_cast<uint32_t>(rows.size() + 1);
    return t;
}

tagLocalDataRoom Room(int mode, uint32_t curves, uint32_t n)
{
    tagLocalDataRoom room;
    room.mode = mode;
    room.curveCount = curves;
    room.pointCount = n;
    room.flags.assign(curves, 0);
    room.output.assign(curves * n, 0);
    return room;
}

TEST(CalibrationCore, PercentToLevelBoundaries)
{
    EXPECT_EQ(CCalibrationEntrance::PercentToLevel(100.0), F);
    EXPECT_EQ(CCalibrationEntrance::PercentToLevel(99.991), F);
    EXPECT_EQ(CCalibrationEntrance::PercentToLevel(99.99), static_cast<uint32_t>(99.99 / 100 * 4294967295.0));
    EXPECT_EQ(CCalibrationEntrance::PercentToLevel(50.0), 2147483647u);
    EXPECT_EQ(CCalibrationEntrance::PercentToLevel(0.01), 429496u);
    EXPECT_EQ(CCalibrationEntrance::PercentToLevel(0.00999), 0u);
}

TEST(CalibrationCore, NearestPointOnTheMeasuredPath)
{
    const tagPatchTable t = Table({{{90, 0, 0}, {0}}, {{70, 0, 0}, {50}}, {{50, 0, 0}, {100}}, {{70, 0, 0}, {80}}}, 1);
    std::vector<double> found;
    const double onVertex[3] = {70, 0, 0};
    EXPECT_DOUBLE_EQ(CCalibrationCore::NearestOnPath(t, {0, 1, 2}, onVertex, found), 0.0);
    EXPECT_DOUBLE_EQ(found[0], 50.0);
    const double beyond[3] = {40, 0, 0};
    EXPECT_DOUBLE_EQ(CCalibrationCore::NearestOnPath(t, {0, 1, 2}, beyond, found), 10.0);
    EXPECT_DOUBLE_EQ(found[0], 100.0);
    const double between[3] = {60, 3, 4};
    EXPECT_DOUBLE_EQ(CCalibrationCore::NearestOnPath(t, {0, 1, 2}, between, found), 5.0);
    EXPECT_DOUBLE_EQ(found[0], 75.0);
    // The path turns back to L* 70: both segments are 5 away from T; the earlier one wins.
    EXPECT_DOUBLE_EQ(CCalibrationCore::NearestOnPath(t, {0, 1, 2, 3}, between, found), 5.0);
    EXPECT_DOUBLE_EQ(found[0], 75.0);
    found.assign(1, 33);
    EXPECT_DOUBLE_EQ(CCalibrationCore::NearestOnPath(t, {}, between, found), 10000.0);
    EXPECT_DOUBLE_EQ(found[0], 33.0);
}

TEST(CalibrationCore, LinearizationNodesByDistanceOrLightness)
{
    // White, then two cyan steps each 50 from the one before; one magenta, yellow, black step
    // is enough for the search.
    std::vector<Row> rows{{{90, 0, 0}, {0, 0, 0, 0}},
                          {{90, -30, -40}, {50, 0, 0, 0}},
                          {{90, -60, -80}, {100, 0, 0, 0}},
                          {{80, 0, 0}, {0, 40, 0, 0}},
                          {{60, 0, 0}, {0, 90, 0, 0}},
                          {{90, 0, 0}, {0, 0, 50, 0}},
                          {{90, 0, 0}, {0, 0, 100, 0}},
                          {{50, 0, 0}, {0, 0, 0, 100}},
                          {{20, 0, 0}, {0, 0, 0, 30}}};
    tagLocalDataRoom room = Room(1, 4, 16);
    room.current = Table(rows, 4);
    room.current.indexList = {0, 1, 2, -1, 0, 3, 4, -1, 0, 5, 6, -1, 0, 8, 7, -1};
    room.flags = {0, 1, 0, 1};
    std::vector<uint32_t> counts{3, 3, 3, 3};
    std::vector<double> nodes(12);
    ASSERT_EQ(CCalibrationCore().SearchTargets(room, counts, nodes), 1u);
    EXPECT_EQ(std::vector<double>(nodes.begin(), nodes.begin() + 3), (std::vector<double>{0, 50, 100}));
    EXPECT_EQ(std::vector<double>(nodes.begin() + 3, nodes.begin() + 6), (std::vector<double>{90, 80, 60}));
    EXPECT_EQ(std::vector<double>(nodes.begin() + 6, nodes.begin() + 9), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(room.output[0], 0u);
    EXPECT_EQ(room.output[1], 2147483647u);
    EXPECT_EQ(room.output[2], F);
    EXPECT_EQ(room.output[16 + 1], CCalibrationEntrance::PercentToLevel(40));
    EXPECT_EQ(room.output[48 + 1], CCalibrationEntrance::PercentToLevel(30));
}

TEST(CalibrationCore, InkLimitTakesTheMeanOfTheWindowsThatHoldTheInk)
{
    // Three windows of three rows around the overprints M+Y, C+Y, C+M; the target colours lie
    // on the paths at known device values.
    std::vector<Row> rows{{{95, 0, 0}, {0, 0, 0, 0}},
                          {{60, 0, 0}, {0, 80, 80, 0}},  {{50, 0, 0}, {0, 100, 100, 0}}, {{40, 0, 0}, {0, 100, 100, 0}},
                          {{60, 0, 0}, {80, 0, 80, 0}},  {{50, 0, 0}, {100, 0, 100, 0}}, {{40, 0, 0}, {100, 0, 100, 0}},
                          {{60, 0, 0}, {80, 80, 0, 0}},  {{50, 0, 0}, {100, 100, 0, 0}}, {{40, 0, 0}, {100, 100, 0, 0}}};
    rows[9].dev = {100, 100, 0.005, 0}; // yellow below 0.01 % here: left out of the mean
    tagLocalDataRoom room = Room(6, 4, 16);
    room.current = Table(rows, 4);
    room.current.indexList = {1, 2, 3, -1, 4, 5, 6, -1, 7, 8, 9, -1};
    std::vector<Row> target = rows;
    target[2].lab = {55, 0, 0};  // M+Y window: halfway from 80 to 100
    target[5].lab = {40, 0, 0};  // C+Y window: the last row
    target[8].lab = {40, 0, 20}; // C+M window: 20 away from its last row: a warning
    room.target = Table(target, 4);
    room.target.indexList = {2, -1, 5, -1, 8, -1};
    std::vector<uint32_t> counts{2, 2, 2, 2};
    std::vector<double> nodes(8);
    EXPECT_EQ(CCalibrationCore().SearchTargets(room, counts, nodes), 0x80010100u);
    const double c = (100.0 / 100 * 4294967295.0 + 4294967295.0) / 2; // C+Y 100, C+M 100
    EXPECT_EQ(room.output[16 + 1], static_cast<uint32_t>((90.0 / 100 * 4294967295.0 + F) / 2)); // M: 90 and 100
    EXPECT_EQ(room.output[1], static_cast<uint32_t>(c));
    EXPECT_EQ(room.output[32 + 1], static_cast<uint32_t>((90.0 / 100 * 4294967295.0 + F) / 2)); // Y: 90, 100, not 0.005
    EXPECT_EQ(room.output[48 + 1], F); // black takes part in no window
    EXPECT_EQ(nodes, (std::vector<double>{0, 1, 0, 1, 0, 1, 0, 1}));
}

// A 2x2 grid of gray patches at level 50 around a*b* (0, 0) and one patch at 100.
std::vector<Row> GrayRows()
{
    return {{{95, 0, 0}, {0, 0, 0, 0}},
            {{60, -2, 2}, {50, 50, 40, 0}},
            {{60, 2, 2}, {50, 40, 50, 0}},
            {{60, 2, -2}, {40, 50, 50, 0}},
            {{60, -2, -2}, {50, 50, 50, 0}},
            {{20, 0, 0}, {100, 100, 100, 0}},
            {{55, 0, 0}, {0, 0, 0, 50}},
            {{10, 0, 0}, {0, 0, 0, 100}}};
}

TEST(CalibrationCore, GrayBalanceInterpolatesTheGridAroundTheTarget)
{
    tagLocalDataRoom room = Room(3, 4, 16);
    room.current = Table(GrayRows(), 4);
    room.current.indexList = {0, -1, 1, 2, 3, 4, -1, 5, -1};
    std::vector<uint32_t> counts{3, 3, 3, 3};
    std::vector<double> nodes(12);
    ASSERT_EQ(CCalibrationCore().SearchTargets(room, counts, nodes), 1u);
    // Bilinear mix of the four: C (50+50+40+50)/4, M and Y (45+50)/2 ... all 47.5.
    for (uint32_t c = 0; c < 3; ++c) {
        EXPECT_DOUBLE_EQ(nodes[c * 3], 95.0);
        EXPECT_DOUBLE_EQ(nodes[c * 3 + 1], 60.0);
        EXPECT_DOUBLE_EQ(nodes[c * 3 + 2], 20.0);
        EXPECT_EQ(room.output[c * 16 + 1], CCalibrationEntrance::PercentToLevel(47.5));
        EXPECT_EQ(room.output[c * 16 + 2], F);
    }
}

TEST(CalibrationCore, GrayBalanceWithoutAGrayMaximumFails)
{
    auto rows = GrayRows();
    rows[5].dev = {100, 100, 99, 0};
    tagLocalDataRoom room = Room(3, 4, 16);
    room.current = Table(rows, 4);
    room.current.indexList = {0, -1, 1, 2, 3, 4, -1, 5, -1};
    std::vector<uint32_t> counts{3, 3, 3, 3};
    std::vector<double> nodes(12);
    EXPECT_EQ(CCalibrationCore().SearchTargets(room, counts, nodes), 0x04080100u);
    room.flags = {1, 1, 0, 0}; // neutral end: no gray maximum needed
    EXPECT_NE(CCalibrationCore().SearchTargets(room, counts, nodes), 0x04080100u);
}

TEST(CalibrationCore, InterpolationFallbacks)
{
    auto cand = [](double a, double b, double c) {
        CCalibrationCore::Candidate x;
        x.lab[0] = 50;
        x.lab[1] = a;
        x.lab[2] = b;
        x.dev[0] = c;
        x.valid = true;
        return x;
    };
    const double t[3] = {50, 0, 0};
    // Regular grid: bilinear.
    const auto q0 = cand(-1, 1, 0), q1 = cand(3, 1, 40), q2 = cand(3, -3, 80), q3 = cand(-1, -3, 20);
    const CCalibrationCore::Candidate* n4[4] = {&q0, &q1, &q2, &q3};
    const CCalibrationCore::Candidate* none[4] = {};
    const auto r4 = CCalibrationCore::Interpolate(n4, none, t);
    const double upper = 0.75 * 0 + 0.25 * 40, lower = 0.75 * 20 + 0.25 * 80;
    EXPECT_NEAR(r4.dev[0], 0.75 * upper + 0.25 * lower, 1e-12);
    // One quadrant: the nearest patch.
    const CCalibrationCore::Candidate* n1[4] = {nullptr, &q1, nullptr, nullptr};
    EXPECT_DOUBLE_EQ(CCalibrationCore::Interpolate(n1, none, t).dev[0], 40.0);
    // Three quadrants with T outside their triangle: the line between the empty quadrant's
    // neighbours (q0 and q2 around an empty q1) passes below T, so the fallbacks end on the
    // two-point foot between them; a vertical pair is skipped, never divided by.
    const auto a0 = cand(-4, 1, 10), a2 = cand(1, -4, 60), a3 = cand(-5, -5, 90);
    const CCalibrationCore::Candidate* n3[4] = {&a0, nullptr, &a2, &a3};
    const auto r3 = CCalibrationCore::Interpolate(n3, none, t);
    ASSERT_TRUE(r3.valid);
    EXPECT_NEAR(r3.dev[0], 35.0, 1e-9); // foot of T on a0-a2 at (-1.5, -1.5), halfway
    const auto v0 = cand(0, 2, 10), v3 = cand(0, -2, 30);
    const CCalibrationCore::Candidate* n2[4] = {&v0, nullptr, nullptr, &v3};
    const auto r2 = CCalibrationCore::Interpolate(n2, none, t);
    EXPECT_DOUBLE_EQ(r2.dev[0], 10.0); // no valid segment: the nearest (the first of equals)
}

TEST(CalibrationCore, CalibrationGrayBalanceBracketsInLightness)
{
    tagLocalDataRoom room = Room(7, 4, 16);
    room.current = Table(GrayRows(), 4);
    room.current.indexList = {0, -1, 1, 2, 3, 4, -1, 5, -1};
    // Target: white, a level-50 gray lighter than the current one (65 against 60) and the
    // level-100 gray as measured now.
    room.target = Table({{{95, 0, 0}, {0, 0, 0, 0}}, {{65, 0, 0}, {50, 50, 50, 0}}, {{20, 0, 0}, {100, 100, 100, 0}}}, 4);
    room.target.indexList = {0, -1, 1, 2, -1};
    std::vector<uint32_t> counts{3, 3, 3, 3};
    std::vector<double> nodes(12);
    ASSERT_EQ(CCalibrationCore().SearchTargets(room, counts, nodes), 1u);
    // Too dark at 50 and nothing lighter below: the light end is the white with no ink.
    const double share = 47.5 * (95.0 - 65) / (95.0 - 60);
    for (uint32_t c = 0; c < 3; ++c) {
        EXPECT_DOUBLE_EQ(nodes[c * 3 + 1], 50.0);
        EXPECT_DOUBLE_EQ(nodes[c * 3 + 2], 100.0);
        EXPECT_EQ(room.output[c * 16 + 1], CCalibrationEntrance::PercentToLevel(share));
        EXPECT_EQ(room.output[c * 16 + 2], F);
    }
}

TEST(CalibrationCore, DispatchRefusesDisabledModes)
{
    tagLocalDataRoom room = Room(2, 4, 16);
    std::vector<uint32_t> counts(4, 2);
    std::vector<double> nodes(8);
    EXPECT_EQ(CCalibrationCore().SearchTargets(room, counts, nodes), 0x04030100u);
    room.mode = 4;
    EXPECT_EQ(CCalibrationCore().SearchTargets(room, counts, nodes), 0x04050100u);
    room.mode = 9;
    EXPECT_EQ(CCalibrationCore().SearchTargets(room, counts, nodes), 0x04010100u);
}

} // namespace
