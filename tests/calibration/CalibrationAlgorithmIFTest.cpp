#include "calibration/CalibrationAlgorithmIF.h"

#include "calibration/MeasureCtrl.h"
#include "CalibrationTestUtil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace caltest;

namespace {

const std::vector<int> kCMYK{1, 2, 3, 4};

uint32_t Compute(int mode, const std::vector<Patch>& current, tintcore::CCurveData* curves,
             const std::vector<Patch>& target = {}, std::vector<int> flags = {}, tagLocalDataRoom* room = nullptr)
{
    const tagMeasureSource a = Memory(ChartText(current));
    const tagMeasureSource c = Memory(ChartText(target));
    flags.resize(curves->GetCount(), 0);
    CCalibrationAlgorithmIF facade;
    uint32_t rc = 0;
    switch (mode) {
    case 1: rc = facade.ExecuteLinearization(&a, &a, curves, flags.data()); break;
    case 3: rc = facade.ExecuteGrayBalance(&a, &a, curves, flags.data()); break;
    case 5: rc = facade.ExecuteCalibrationLinearization(&a, &a, &c, &c, curves, flags.data()); break;
    case 6: rc = facade.ExecuteCalibrationInkLimit(&a, &a, &c, &c, curves, flags.data()); break;
    case 7: rc = facade.ExecuteCalibrationGrayBalance(&a, &a, &c, &c, curves, flags.data()); break;
    default:
        rc = facade.Execute(&a, &a, target.empty() ? nullptr : &c, target.empty() ? nullptr : &c, curves,
                            flags.data(), mode, curves->GetUsedType() * 8);
    }
    if (room)
        *room = facade.GetLastWorkRecord();
    return rc;
}

double Cover16(const Printer& p, long value) { return p.Cover(value / 65535.0 * 100.0); }

TEST(CalibrationAlgorithmIF, ExecuteRefusals)
{
    const Printer p;
    const auto chart = LinearizationChart(p, 4, 4);
    const tagMeasureSource good = Memory(ChartText(chart));
    tagMeasureSource nullMem;
    nullMem.isMemory = 1;
    tagMeasureSource missing;
    missing.path = QStringLiteral("/nonexistent/chart.txt");
    struct Case
    {
        const char* name;
        int type, curves, n, mode, depth;
        const tagMeasureSource *a, *b, *c, *d;
        uint32_t code;
    };
    const Case cases[] = {
        {"type 3", 3, 4, 256, 1, 8, &good, &good, nullptr, nullptr, 0x01100100},
        {"16-bit data, depth 8", 2, 4, 256, 1, 8, &good, &good, nullptr, nullptr, 0x01100200},
        {"32-bit data, depth 16", 4, 4, 256, 1, 16, &good, &good, nullptr, nullptr, 0x01100300},
        {"no curves", 2, 0, 256, 1, 16, &good, &good, nullptr, nullptr, 0x010F0100},
        {"no points", 2, 4, 0, 1, 16, &good, &good, nullptr, nullptr, 0x010E0100},
        {"one point", 2, 4, 1, 1, 16, &good, &good, nullptr, nullptr, 0x010E0100},
        {"mode 8", 2, 4, 256, 8, 16, &good, &good, nullptr, nullptr, 0x01110100},
        {"mode 4", 2, 4, 256, 4, 16, &good, &good, nullptr, nullptr, 0x03030200},
        {"null A", 2, 4, 256, 1, 16, &nullMem, &good, nullptr, nullptr, 0x01090100},
        {"missing file A", 2, 4, 256, 1, 16, &missing, &good, nullptr, nullptr, 0x01090100},
        {"null B", 2, 4, 256, 1, 16, &good, &nullMem, nullptr, nullptr, 0x01090200},
        {"null C", 2, 4, 256, 5, 16, &good, &good, &nullMem, &good, 0x01090200},
        {"null D", 2, 4, 256, 5, 16, &good, &good, &good, &nullMem, 0x01090200},
        {"N 4096", 2, 4, 4096, 1, 16, &good, &good, nullptr, nullptr, 0x03030100},
        {"eight inks", 2, 8, 256, 1, 16, &good, &good, nullptr, nullptr, 0x03040100},
        {"seven inks, a four-ink chart", 2, 7, 256, 1, 16, &good, &good, nullptr, nullptr, 0x03060300},
        {"N 256", 2, 4, 256, 1, 16, &good, &good, nullptr, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> ids(c.curves);
        for (int i = 0; i < c.curves; ++i)
            ids[i] = i + 1;
        auto curves = IdentityCurves(c.type == 3 ? 2 : c.type, ids, c.n);
        curves->SetUsedType(c.type);
        const tintcore::CCurveData before(*curves);
        CCalibrationAlgorithmIF facade;
        EXPECT_EQ(facade.Execute(c.a, c.b, c.c, c.d, curves.get(), nullptr, c.mode, c.depth), c.code);
        if (c.code != 1) {
            EXPECT_TRUE(*curves == before);
        }
        if (c.mode == 8) {
            EXPECT_EQ(facade.GetLastWorkRecord().mode, 0);
        }
    }
    // The wrapper takes the depth from the data: the 16-bit data that failed above runs.
    auto curves = IdentityCurves(2, kCMYK, 256);
    EXPECT_EQ(CCalibrationAlgorithmIF().ExecuteLinearization(&good, &good, curves.get(), nullptr), 1u);
}

TEST(CalibrationAlgorithmIF, PipelineCutsTheDeviceSetBeforeItsSecondWhite)
{
    const Printer p;
    std::vector<Patch> chart = LinearizationChart(p, 4, 5); // 21 rows
    chart.pop_back();                                        // 20: white + 19 steps
    chart.push_back(p.Print({0, 0, 0, 0}));                  // the second white at row 21
    for (int i = 0; i < 10; ++i)
        chart.push_back(p.Print({10.0 * i, 0, 0, 0}));       // 31 rows
    const QByteArray device = ChartText(chart);
    auto lab = [&](size_t count) {
        std::vector<Patch> l(chart.begin(), chart.begin() + std::min(count, chart.size()));
        while (l.size() < count)
            l.push_back(chart.back());
        return Memory(ChartText(l));
    };
    const tagMeasureSource b = Memory(device);
    for (auto [count, code] : {std::pair<size_t, uint32_t>{32, 0x03050100}, {31, 1}, {15, 0x03090100}}) {
        SCOPED_TRACE(count);
        auto curves = IdentityCurves(2, kCMYK, 256);
        const tagMeasureSource a = lab(count);
        CCalibrationAlgorithmIF facade;
        EXPECT_EQ(facade.ExecuteLinearization(&a, &b, curves.get(), nullptr), code);
        if (code == 1) {
            EXPECT_EQ(facade.GetLastWorkRecord().current.rowCount, 21u);
            EXPECT_EQ(facade.GetLastWorkRecord().current.labRows.size(), 20u);
        }
    }
}

// Seven curves read their chart's seven-colour device values and compute; the curve writer has
// no ink-to-row order for seven curves and refuses them, leaving the curves as they were.
TEST(CalibrationAlgorithmIF, SevenCurvesComputeAndTheWriterRefusesThem)
{
    Printer p;
    p.solids = {{55, -37, -50}, {48, 74, -3}, {89, -5, 93}, {16, 0, 0}, {70, -20, -25}, {70, 40, -5}, {60, 60, 60}};
    const std::vector<Patch> chart = LinearizationChart(p, 7, 6);
    // The measurements: L*a*b* beside CMYK columns, as the measuring program writes them.
    std::vector<Patch> measured = chart;
    for (Patch& m : measured)
        m.dev.resize(4);
    const tagMeasureSource a = Memory(ChartText(measured));
    // The chart's reference data: 7CLR_1 ... 7CLR_7, read as ten times the file's numbers.
    std::vector<Patch> reference = chart;
    for (Patch& r : reference)
        for (double& v : r.dev)
            v /= 10;
    const tagMeasureSource b = Memory(ChartText(reference));
    std::vector<int> ids{1, 2, 3, 4, 7, 8, 9};
    auto curves = IdentityCurves(2, ids, 256);
    const tintcore::CCurveData before(*curves);
    CCalibrationAlgorithmIF facade;
    EXPECT_EQ(facade.ExecuteLinearization(&a, &b, curves.get(), nullptr), 0x02010300u);
    EXPECT_TRUE(*curves == before);
    const tagLocalDataRoom& room = facade.GetLastWorkRecord();
    EXPECT_EQ(room.current.channelCount, 7);
    ASSERT_EQ(room.current.deviceRows.size(), chart.size());
    EXPECT_EQ(room.current.deviceRows.back(), chart.back().dev);
    // Every curve was computed: the last point is full scale, the ramp's middle is not.
    for (uint32_t c = 0; c < 7; ++c) {
        EXPECT_EQ(room.output[c * room.pointCount + room.pointCount - 1], 4294967295u) << c;
        EXPECT_NE(room.output[c * room.pointCount + 128], 128u * (4294967295u / 255)) << c;
    }
}

TEST(CalibrationAlgorithmIF, ModePreparationRefusals)
{
    const Printer p;
    auto curves = IdentityCurves(2, kCMYK, 256);
    // Black has a single step.
    auto chart = LinearizationChart(p, 4, 3);
    chart.erase(chart.end() - 2, chart.end());
    EXPECT_EQ(Compute(1, chart, curves.get()), 0x030C0300u);
    // No white.
    auto noWhite = LinearizationChart(p, 4, 3);
    noWhite.erase(noWhite.begin());
    EXPECT_EQ(Compute(1, noWhite, curves.get()), 0x030C0200u);
    // Gray balance without a black step at 100.
    EXPECT_EQ(Compute(3, GrayBalanceChart(p, {30, 60, 90}), curves.get()), 0x030E0600u);
    // Calibration linearization needs 20 steps per ink before the target's white row.
    EXPECT_EQ(Compute(5, LinearizationChart(p, 4, 20), curves.get(), BasisChart(p, 4, 10)), 0x030C0300u);
    EXPECT_EQ(Compute(5, LinearizationChart(p, 4, 20), curves.get(), LinearizationChart(p, 4, 20)), 0x030C0300u);
}

// Solid overprints: three ramps of 10 rows after the white, each with its overprint in the
// middle (the pair runs 50 .. 100 and back down to 96), and a black patch at the end: the
// windows are 11 rows wide.
std::vector<Patch> InkLimitChart(const Printer& p)
{
    std::vector<Patch> chart{p.Print({0, 0, 0, 0})};
    const int pairs[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    for (const auto& pr : pairs)
        for (int k = 0; k < 10; ++k) {
            std::vector<double> dev(4, 0.0);
            const double v = k <= 5 ? 50.0 + 10 * k : 100.0 - (k - 5);
            dev[pr[0]] = dev[pr[1]] = v;
            chart.push_back(p.Print(dev));
        }
    chart.push_back(p.Print({0, 0, 0, 50}));
    return chart;
}

TEST(CalibrationAlgorithmIF, InkLimitDrawsAStraightLineToTheLimit)
{
    const Printer cur;
    // The basis printed with 10 % less colour per ink: its overprints match the current
    // printer's at the value v with Cover(v) = 0.9.
    Printer basis;
    for (auto& s : basis.solids)
        for (int i = 0; i < 3; ++i)
            s[i] = basis.white[i] + 0.9 * (s[i] - basis.white[i]);
    auto curves = IdentityCurves(2, kCMYK, 256);
    ASSERT_EQ(Compute(6, InkLimitChart(cur), curves.get(), InkLimitChart(basis)), 1u);
    const double v = 100 * (1 - std::pow(0.1, 1 / 2.2));
    for (int c = 0; c < 3; ++c) {
        const auto pts = Points(curves->GetAt(c));
        EXPECT_NEAR(pts[255] / 65535.0 * 100, v, 1.0) << c;
        EXPECT_EQ(pts[0], 0);
        EXPECT_NEAR(double(pts[128]), pts[255] * 128.0 / 255, 1.0);
    }
    EXPECT_EQ(Points(curves->GetAt(3))[255], 65535); // black is in no overprint
    // A window past the last row.
    auto shortChart = InkLimitChart(cur);
    shortChart.pop_back();
    EXPECT_EQ(Compute(6, shortChart, curves.get(), shortChart), 0x030C0400u);
}

TEST(CalibrationAlgorithmIF, LinearizationMakesTheSyntheticPrinterLinear)
{
    // The physical check: eight... four inks of a printer with dot gain, 33-step chart, 16 bits.
    // Tolerance: 1 % of the tone range. The nodes sit 3 % apart and are smoothed with
    // 0.2/0.6/0.2, which bends a curved node path by a fraction of a step; near the solid the
    // inverse tone curve is steep, so 1 % (about 0.6 dE on a 60 dE ink) is what a 33-step chart
    // can promise, and well below what an operator sees.
    const Printer p;
    auto curves = IdentityCurves(2, kCMYK, 256);
    ASSERT_EQ(Compute(1, LinearizationChart(p, 4, 32), curves.get()), 1u);
    double worst = 0;
    for (int c = 0; c < 4; ++c) {
        const auto pts = Points(curves->GetAt(c));
        for (int i = 0; i < 256; ++i)
            worst = std::max(worst, std::fabs(Cover16(p, pts[i]) - i / 255.0));
        for (int i = 1; i < 256; ++i)
            EXPECT_GE(pts[i], pts[i - 1]);
    }
    EXPECT_LT(worst, 0.01);
    // Without linearization the same printer is far from linear.
    EXPECT_GT(p.Cover(50) - 0.5, 0.2);
}

TEST(CalibrationAlgorithmIF, LinearizationByLightnessAndAtEightAndThirtyTwoBits)
{
    const Printer p;
    for (int type : {1, 4}) {
        auto curves = IdentityCurves(type, kCMYK, 256);
        ASSERT_EQ(Compute(1, LinearizationChart(p, 4, 32), curves.get(), {}, {1, 1, 1, 1}), 1u) << type;
        const auto pts = Points(curves->GetAt(3));
        if (type == 1) {
            EXPECT_EQ(pts[255], 255);
            EXPECT_NEAR(p.Cover(pts[128] / 255.0 * 100), 128 / 255.0, 0.02);
        } else {
            EXPECT_EQ(static_cast<uint32_t>(static_cast<int32_t>(pts[255])), 4294967295u);
            const double t = static_cast<uint32_t>(static_cast<int32_t>(pts[128])) / 4294967295.0 * 100;
            EXPECT_NEAR(p.Cover(t), 128 / 255.0, 0.01);
        }
    }
}

TEST(CalibrationAlgorithmIF, CalibrationLinearizationReproducesTheBasis)
{
    // The basis printer had less dot gain (gamma 1.6); the curves must make today's printer
    // (gamma 2.2) cover the paper as the basis did, within the 1 % of the check above.
    Printer basis;
    basis.gamma = 1.6;
    const Printer cur;
    auto curves = IdentityCurves(2, kCMYK, 256);
    ASSERT_EQ(Compute(5, LinearizationChart(cur, 4, 20), curves.get(), BasisChart(basis, 4, 20)), 1u);
    double worst = 0;
    for (int c = 0; c < 4; ++c) {
        const auto pts = Points(curves->GetAt(c));
        for (int i = 0; i < 256; ++i)
            worst = std::max(worst, std::fabs(Cover16(cur, pts[i]) - basis.Cover(i / 255.0 * 100)));
    }
    EXPECT_LT(worst, 0.01);
}

TEST(CalibrationAlgorithmIF, CalibrationLinearizationTakesItsTargetsBeforeTheBasisWhite)
{
    Printer basis;
    basis.gamma = 1.6;
    const Printer cur;
    // After its white row the basis carries a check strip of further single-ink steps; they are
    // no targets, so the curves are those of the basis alone.
    std::vector<Patch> withStrip = BasisChart(basis, 4, 20);
    for (int c = 0; c < 4; ++c)
        for (int s = 1; s <= 10; ++s) {
            std::vector<double> dev(4, 0.0);
            dev[c] = 10.0 * s;
            withStrip.push_back(cur.Print(dev));
        }
    auto alone = IdentityCurves(2, kCMYK, 256);
    ASSERT_EQ(Compute(5, LinearizationChart(cur, 4, 20), alone.get(), BasisChart(basis, 4, 20)), 1u);
    auto curves = IdentityCurves(2, kCMYK, 256);
    ASSERT_EQ(Compute(5, LinearizationChart(cur, 4, 20), curves.get(), withStrip), 1u);
    EXPECT_TRUE(*curves == *alone);
}

TEST(CalibrationAlgorithmIF, AWarningStillWritesTheCurves)
{
    Printer far;
    for (auto& s : far.solids)
        s[1] += 40; // every target 40 away from anything the printer reaches
    const Printer cur;
    auto curves = IdentityCurves(2, kCMYK, 256);
    const tintcore::CCurveData before(*curves);
    EXPECT_EQ(Compute(5, LinearizationChart(cur, 4, 20), curves.get(), BasisChart(far, 4, 20)), 0x80010100u);
    EXPECT_FALSE(*curves == before);
}

TEST(CalibrationAlgorithmIF, GrayBalanceEndToEnd)
{
    const Printer p;
    auto curves = IdentityCurves(2, kCMYK, 256);
    ASSERT_EQ(Compute(3, GrayBalanceChart(p, {25, 50, 75, 100}), curves.get()), 1u);
    for (int c = 0; c < 3; ++c) {
        const auto pts = Points(curves->GetAt(c));
        EXPECT_EQ(pts[0], 0);
        EXPECT_EQ(pts[255], 65535);
        for (int i = 1; i < 256; ++i)
            EXPECT_GE(pts[i], pts[i - 1]) << c << ' ' << i;
    }
    const auto k = Points(curves->GetAt(3));
    for (int i = 1; i < 255; ++i)
        EXPECT_EQ(k[i], i * (65535 / 255));
    // Both options: neutral end point and white.
    auto neutral = IdentityCurves(2, kCMYK, 256);
    EXPECT_EQ(Compute(3, GrayBalanceChart(p, {25, 50, 75, 100}), neutral.get(), {}, {1, 1, 0, 0}), 1u);
}

// A gray chart whose search nodes rise while magenta and yellow bend sharply: slowly at first,
// then steeply. The natural spline overshoots between such nodes; the curves must still never
// fall, since the measurements do not.
TEST(CalibrationAlgorithmIF, GrayBalanceCurvesNeverFallWhereTheirNodesRise)
{
    const std::vector<double> magenta{9, 18, 27, 28, 29, 30, 31, 32, 60, 100};
    std::vector<Patch> chart{{{95, 0, 0}, {0, 0, 0, 0}}};
    for (size_t k = 0; k < magenta.size(); ++k) {
        const double v = 10.0 * double(k + 1);
        chart.push_back({{95 - 0.8 * v, 0, 0}, {0, 0, 0, v}});
    }
    // One gray per level, on the neutral axis where the search aims (both options set).
    for (size_t k = 0; k < magenta.size(); ++k) {
        const double v = 10.0 * double(k + 1);
        chart.push_back({{95 - 0.8 * v, 0, 0}, {v, magenta[k], magenta[k] * 0.9 + (k + 1 == magenta.size() ? 10 : 0), 0}});
    }
    auto curves = IdentityCurves(2, kCMYK, 256);
    tagLocalDataRoom room;
    ASSERT_EQ(Compute(3, chart, curves.get(), {}, {1, 1, 0, 0}, &room), 1u);
    for (int c = 0; c < 4; ++c) {
        const auto pts = Points(curves->GetAt(c));
        EXPECT_EQ(pts[0], 0) << c;
        EXPECT_EQ(pts[255], 65535) << c;
        for (int i = 1; i < 256; ++i)
            ASSERT_GE(pts[i], pts[i - 1]) << "curve " << c << " falls at point " << i;
    }
}

// Five and six curves: cyan, magenta and yellow are balanced; black and the further inks keep
// straight curves.
TEST(CalibrationAlgorithmIF, GrayBalanceWithFiveAndSixCurves)
{
    const Printer p;
    for (const std::vector<int>& ids : {std::vector<int>{1, 2, 3, 4, 7}, std::vector<int>{1, 2, 3, 4, 7, 8}}) {
        SCOPED_TRACE(ids.size());
        const int channels = static_cast<int>(ids.size());
        auto curves = IdentityCurves(2, ids, 256);
        ASSERT_EQ(Compute(3, GrayBalanceChart(p, {25, 50, 75, 100}, channels), curves.get()), 1u);
        auto four = IdentityCurves(2, kCMYK, 256);
        ASSERT_EQ(Compute(3, GrayBalanceChart(p, {25, 50, 75, 100}), four.get()), 1u);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(Points(curves->GetAt(c)), Points(four->GetAt(c))) << "the further inks change no gray";
        for (int c = 3; c < channels; ++c) {
            const auto pts = Points(curves->GetAt(c));
            EXPECT_EQ(pts[0], 0) << c;
            EXPECT_EQ(pts[255], 65535) << c;
            for (int i = 1; i < 255; ++i)
                ASSERT_EQ(pts[i], i * (65535 / 255)) << "curve " << c << " point " << i;
        }
    }
}

TEST(CalibrationAlgorithmIF, CalibrationGrayBalanceWithMoreThanFourCurves)
{
    const Printer cur;
    Printer basis;
    basis.gamma = 1.8;
    std::vector<double> levels;
    for (int v = 10; v <= 100; v += 10)
        levels.push_back(v);
    for (const std::vector<int>& ids : {std::vector<int>{1, 2, 3, 4, 7}, std::vector<int>{1, 2, 3, 4, 7, 8}}) {
        SCOPED_TRACE(ids.size());
        const size_t channels = ids.size();
        std::vector<Patch> target{basis.Print({0, 0, 0, 0})};
        for (int v = 10; v <= 100; v += 10)
            target.push_back(basis.Print({double(v), double(v), double(v), 0}));
        for (Patch& t : target)
            t.dev.resize(channels, 0.0);
        auto curves = IdentityCurves(2, ids, 256);
        ASSERT_EQ(Compute(7, GrayBalanceChart(cur, levels, int(channels)), curves.get(), target), 1u);
        for (int c = 0; c < 3; ++c) {
            const auto pts = Points(curves->GetAt(c));
            EXPECT_LT(pts[128], 128 * 257) << c;
            for (int i = 1; i < 256; ++i)
                ASSERT_GE(pts[i], pts[i - 1]) << c << ' ' << i;
        }
        // Black and the further inks: straight nodes, so a straight curve.
        for (size_t c = 3; c < channels; ++c) {
            const auto pts = Points(curves->GetAt(int(c)));
            for (int i = 0; i < 256; ++i)
                ASSERT_NEAR(pts[i], i * 257, 2) << "curve " << c << " point " << i;
        }
    }
}

TEST(CalibrationAlgorithmIF, CalibrationGrayBalanceEndToEnd)
{
    const Printer cur;
    Printer basis;
    basis.gamma = 1.8;
    std::vector<Patch> target{basis.Print({0, 0, 0, 0})};
    for (int v = 10; v <= 100; v += 10)
        target.push_back(basis.Print({double(v), double(v), double(v), 0}));
    std::vector<double> levels;
    for (int v = 10; v <= 100; v += 10)
        levels.push_back(v);
    auto curves = IdentityCurves(2, kCMYK, 256);
    tagLocalDataRoom room;
    ASSERT_EQ(Compute(7, GrayBalanceChart(cur, levels), curves.get(), target, {}, &room), 1u);
    // Less dot gain in the basis: the grays must be printed with less ink than asked for.
    for (int c = 0; c < 3; ++c) {
        const auto pts = Points(curves->GetAt(c));
        EXPECT_LT(pts[128], 128 * 257) << c;
        for (int i = 1; i < 256; ++i)
            EXPECT_GE(pts[i], pts[i - 1]) << c << ' ' << i;
    }
}

TEST(CalibrationAlgorithmIF, AFailedWriteLeavesTheCurvesAsTheyWere)
{
    // 8-bit composition looks the new value up in the old curve, which has 16 points only.
    const Printer p;
    auto curves = IdentityCurves(1, kCMYK, 16);
    const tintcore::CCurveData before(*curves);
    EXPECT_EQ(Compute(1, LinearizationChart(p, 4, 8), curves.get()), 0x02060200u);
    EXPECT_TRUE(*curves == before);
}

TEST(CalibrationAlgorithmIF, MeanDifferences)
{
    std::vector<std::array<double, 3>> a(20, {50, 0, 0}), b(20, {50, 0, 0});
    for (int i = 0; i < 20; i += 2)
        b[i] = {50, 3, 4};
    const auto sa = Memory(ChartText(LabSet(a))), sb = Memory(ChartText(LabSet(b)));
    EXPECT_DOUBLE_EQ(CCalibrationAlgorithmIF::CalcAverageDeltaE(0, 19, &sa, &sb), 2.5);
    EXPECT_DOUBLE_EQ(CCalibrationAlgorithmIF::CalcAverageDeltaE(0, 19, &sa, &sa), 0.0);
    EXPECT_DOUBLE_EQ(CCalibrationAlgorithmIF::CalcAverageDeltaE94(0, 19, &sb, &sb), 0.0);
    EXPECT_DOUBLE_EQ(CCalibrationAlgorithmIF::CalcAverageDeltaE2000(0, 19, &sb, &sb), 0.0);
    EXPECT_DOUBLE_EQ(CCalibrationAlgorithmIF::CalcAverageDeltaE(1, 1, &sa, &sb), 0.0);
    a.pop_back();
    b.pop_back();
    const auto s19 = Memory(ChartText(LabSet(a))), t19 = Memory(ChartText(LabSet(b)));
    EXPECT_EQ(CCalibrationAlgorithmIF::CalcAverageDeltaE(0, 19, &s19, &t19), -1.0);
    EXPECT_EQ(CCalibrationAlgorithmIF::CalcAverageDeltaE(0, 5, &s19, &sb), -1.0);

    // Blocks: A has 5 patches, B two blocks of 5; the second differs by 5 everywhere.
    std::vector<std::array<double, 3>> blocks(10, {50, 0, 0});
    for (int i = 5; i < 10; ++i)
        blocks[i] = {55, 0, 0};
    const auto s5 = Memory(ChartText(LabSet(std::vector<std::array<double, 3>>(5, {50, 0, 0}))));
    const auto sBlocks = Memory(ChartText(LabSet(blocks)));
    EXPECT_DOUBLE_EQ(CCalibrationAlgorithmIF::CalcBlockDeltaE(0, &s5, &sBlocks), 0.0);
    EXPECT_DOUBLE_EQ(CCalibrationAlgorithmIF::CalcBlockDeltaE(1, &s5, &sBlocks), 5.0);
    EXPECT_DOUBLE_EQ(CCalibrationAlgorithmIF::CalcBlockRangeDeltaE(1, 1, 3, &s5, &sBlocks), 5.0);
    EXPECT_DOUBLE_EQ(CCalibrationAlgorithmIF::CalcBlockRangeDeltaE94(1, 1, 3, &s5, &sBlocks), 5.0);
    EXPECT_EQ(CCalibrationAlgorithmIF::CalcBlockDeltaE(2, &s5, &sBlocks), -1.0);
}

TEST(CalibrationAlgorithmIF, GamutAreaClosesTheFanOnTheFirstPatch)
{
    // 122 patches on a circle of radius 10 from patch 160 on; the patches around are far out,
    // so taking any of them would show.
    std::vector<std::array<double, 3>> labs(283, {50, 80, 80});
    for (int i = 0; i < 122; ++i) {
        const double t = 2 * M_PI * i / 122;
        labs[160 + i] = {50, 10 * std::cos(t), 10 * std::sin(t)};
    }
    const auto s = Memory(ChartText(LabSet(labs)));
    EXPECT_NEAR(CCalibrationAlgorithmIF::CalcGamutArea(160, 282, &s), 0.5 * 122 * 100 * std::sin(2 * M_PI / 122), 1e-3);
    EXPECT_EQ(CCalibrationAlgorithmIF::CalcGamutArea(160, 284, &s), -1.0);
}

TEST(CalibrationAlgorithmIF, ExtractionWritesTheRangeOrRefusesAShortSet)
{
    std::vector<std::array<double, 3>> labs;
    for (int i = 0; i < 283; ++i)
        labs.push_back({double(i % 100), 0, 0});
    const auto src = Memory(ChartText(LabSet(labs)));
    auto count = [](const tagMeasureSource& s) {
        CMeasureCtrl ctrl;
        int error = 0;
        return ctrl.LoadMemory(s.data.constData(), s.data.size(), 3, error) ? ctrl.GetMeasureData()->GetCount() : -1;
    };
    tagMeasureSource dest;
    dest.isMemory = 1;
    dest.data = QByteArray(256, '\0');
    ASSERT_TRUE(CCalibrationAlgorithmIF::ExtractMeasurePatches(141, 281, &dest, &src));
    EXPECT_EQ(count(dest), 140);
    // The set is shorter than the range: refused rather than another range written.
    tagMeasureSource untouched;
    untouched.isMemory = 1;
    untouched.data = QByteArray(256, 'x');
    EXPECT_FALSE(CCalibrationAlgorithmIF::ExtractMeasurePatches(300, 440, &untouched, &src));
    EXPECT_FALSE(CCalibrationAlgorithmIF::ExtractMeasurePatches(200, 285, &untouched, &src));
    EXPECT_EQ(untouched.data, QByteArray(256, 'x'));
    ASSERT_TRUE(CCalibrationAlgorithmIF::ExtractMeasurePatches(200, 284, &dest, &src));
    EXPECT_EQ(count(dest), 84);
    // Into a file.
    QTemporaryDir dir;
    tagMeasureSource file;
    file.path = dir.filePath(QStringLiteral("block.txt"));
    ASSERT_TRUE(CCalibrationAlgorithmIF::ExtractMeasurePatches(1, 141, &file, &src));
    CMeasureCtrl ctrl;
    int error = 0;
    ASSERT_TRUE(ctrl.LoadFile(file.path, 3, error));
    EXPECT_EQ(ctrl.GetMeasureData()->GetCount(), 140);
}

TEST(CalibrationAlgorithmIF, ExtractionTakesTheHeadBlocksTheCallersAskFor)
{
    // The head chart measured: three heads of 285 patches each, one after another. The head page
    // and the calibration ink-limit page ask for head h as first = 285 h + 1, last = first + 285.
    constexpr int kBlock = 285;
    std::vector<std::array<double, 3>> labs;
    for (int i = 0; i < 3 * kBlock; ++i)
        labs.push_back({double(i % 97), double(i / kBlock), double(i % kBlock)});
    const auto src = Memory(ChartText(LabSet(labs)));
    for (int head = 0; head < 3; ++head) {
        tagMeasureSource block;
        block.isMemory = 1;
        block.data = QByteArray(256, '\0');
        const int first = kBlock * head + 1;
        ASSERT_TRUE(CCalibrationAlgorithmIF::ExtractMeasurePatches(first, first + kBlock, &block, &src))
            << head;
        CMeasureCtrl ctrl;
        int error = 0;
        ASSERT_TRUE(ctrl.LoadMemory(block.data.constData(), block.data.size(), 3, error)) << head;
        EXPECT_EQ(ctrl.GetMeasureData()->GetCount(), kBlock) << head;
        // The block is the head's, patch for patch, renumbered from 1.
        EXPECT_DOUBLE_EQ(CCalibrationAlgorithmIF::CalcBlockDeltaE(head, &block, &src), 0.0) << head;
        EXPECT_GT(CCalibrationAlgorithmIF::CalcBlockDeltaE((head + 1) % 3, &block, &src), 0.5) << head;
    }
    // A measurement of two heads has no third block: refused, not some other block written.
    labs.resize(2 * kBlock);
    const auto shorter = Memory(ChartText(LabSet(labs)));
    tagMeasureSource untouched;
    untouched.isMemory = 1;
    untouched.data = QByteArray(256, 'x');
    EXPECT_FALSE(
        CCalibrationAlgorithmIF::ExtractMeasurePatches(2 * kBlock + 1, 3 * kBlock + 1, &untouched, &shorter));
    EXPECT_EQ(untouched.data, QByteArray(256, 'x'));
}

TEST(CalibrationAlgorithmIF, EveryResultCodeHasItsMessage)
{
    EXPECT_EQ(CCalibrationAlgorithmIF::GetMessageID(0x01090100), 6202);
    EXPECT_EQ(CCalibrationAlgorithmIF::GetMessageID(0x03011010), 6270);
    EXPECT_EQ(CCalibrationAlgorithmIF::GetMessageID(0x05010400), 6281);
    EXPECT_EQ(CCalibrationAlgorithmIF::GetMessageID(4112), 0);
}

} // namespace
