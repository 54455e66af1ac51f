#include "CurveTestSupport.h"

#include "bendwell/CurveCtrl.h"
#include "bendwell/CurveModel.h"
#include "bendwell/CurveScale.h"
#include "bendwell/CurveSpline.h"

#include <gtest/gtest.h>

namespace bendwell::test {
namespace {

// The inputs the chart pages re-fit at: ⌊k / 20 × 255 + 0.5⌋.
std::vector<int> ChartInputs()
{
    std::vector<int> inputs;
    for (int k = 0; k <= 20; ++k)
        inputs.push_back(int(double(k) / 20 * 255 + 0.5));
    return inputs;
}

// The curve with 21 control points at the chart inputs holding its own values there.
Curve WithChartPoints(Curve curve)
{
    for (const int x : ChartInputs())
        curve.points.push_back({x, std::int32_t(curve[x])});
    curve.Bind();
    return curve;
}

TEST(CurveSplineTest, ChartRefitGivesASmoothRisingCurveThroughEachPoint)
{
    // A measured response, a little uneven, at 8 and 16 bits; its values between the control
    // points are wrong on purpose (a staircase) and must be replaced.
    for (const std::uint32_t bits : {8u, 16u}) {
        SCOPED_TRACE(bits);
        const double maximum = double(MaxValueOfBits(bits));
        Curve measured(bits, 0x00FFFF00);
        measured.Fill([&](int i) {
            const double x = i / 255.0;
            return maximum * (1 - (1 - x) * (1 - x)) + (i % 26 == 13 ? maximum * 0.004 : 0.0);
        });
        Curve curve = WithChartPoints(measured);
        curve.Fill([&](int i) { return std::floor(i / 32.0) * maximum / 8; });
        for (const tagCurvePoint& point : curve.points)
            SetCurveValue(curve.record, point.nInput, point.nOutput);

        CCurveCtrl control;
        ASSERT_TRUE(control.SplineCurves(1, &curve.record, 0));

        for (const tagCurvePoint& point : curve.points)
            EXPECT_EQ(curve[point.nInput], point.nOutput) << "through the point at " << point.nInput;
        EXPECT_TRUE(IsRising(curve.Values()));
        // Smooth: no kink at the control points. The slope of a straight line between them
        // would change by about maximum / 10 at each point; the spline's changes by little
        // more than its rounding.
        std::int64_t largest = 0;
        for (int i = 1; i < 255; ++i)
            largest = std::max(largest, std::abs(curve[i + 1] - 2 * curve[i] + curve[i - 1]));
        EXPECT_LE(largest, bits == 8 ? 3 : 0.0002 * maximum + 40) << "largest change of slope";
    }
}

TEST(CurveSplineTest, NeverOvershootsItsPoints)
{
    // Points that rise, stay flat, fall and rise again: between two points the curve stays
    // within their outputs, so it rises only where they rise and is flat where they are.
    Curve curve(8, 0);
    curve.points = {{0, 0}, {40, 120}, {80, 120}, {120, 60}, {200, 250}, {255, 255}};
    curve.Bind();
    ASSERT_TRUE(SplineThroughPoints(curve.record));
    for (size_t k = 0; k + 1 < curve.points.size(); ++k) {
        const auto [x0, y0] = curve.points[k];
        const auto [x1, y1] = curve.points[k + 1];
        for (int x = x0; x <= x1; ++x) {
            EXPECT_GE(curve[x], std::min(y0, y1)) << x;
            EXPECT_LE(curve[x], std::max(y0, y1)) << x;
        }
    }
    for (int x = 40; x <= 80; ++x)
        EXPECT_EQ(curve[x], 120) << x;
}

TEST(CurveSplineTest, RecordsThatCannotBeFittedKeepTheirValues)
{
    Curve onePoint(8, 0);
    onePoint.Identity();
    onePoint.points = {{10, 200}};
    onePoint.Bind();
    Curve noValues(16, 0);
    noValues.points = {{0, 0}, {255, 65535}};
    noValues.Bind();
    noValues.record.pValues = nullptr;
    Curve outside(8, 0);
    // Inputs beyond the curve count at its ends; of two points at one input the last counts.
    outside.points = {{-40, 30}, {128, 10}, {128, 100}, {900, 200}};
    outside.Bind();

    tagCurve records[] = {onePoint.record, noValues.record, outside.record};
    CCurveCtrl control;
    EXPECT_FALSE(control.SplineCurves(3, records, 0));
    EXPECT_EQ(onePoint.Values(), Curve(onePoint).Identity().Values());
    EXPECT_EQ(outside[0], 30);
    EXPECT_EQ(outside[128], 100);
    EXPECT_EQ(outside[255], 200);
    EXPECT_TRUE(control.SplineCurves(0, nullptr, 0));
}

TEST(CurveScaleTest, IndexOfPositionAndShownValues)
{
    struct Case
    {
        CCurveScale::Kind kind;
        std::uint32_t bits;
        int count;
        int position;
        int index;
    };
    const Case cases[] = {
        {CCurveScale::Percent, 8, 256, 50, 127},   {CCurveScale::Percent, 16, 256, 50, 127},
        {CCurveScale::Percent, 8, 256, 1, 2},      {CCurveScale::Percent, 16, 256, 1, 3},
        {CCurveScale::Percent, 8, 256, 100, 255},  {CCurveScale::Raw8, 8, 256, 128, 128},
        {CCurveScale::Raw16, 16, 256, 32896, 128}, {CCurveScale::Raw16, 16, 256, 65535, 255},
        {CCurveScale::Raw16, 8, 256, 32896, 128},  {CCurveScale::Percent, 8, 1024, 100, 1023},
        {CCurveScale::Percent, 8, 17, 50, 8},      {CCurveScale::Raw8, 8, 64, 255, 63},
        {CCurveScale::Percent, 8, 256, 150, 255},  {CCurveScale::Percent, 8, 0, 50, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCurveScale(c.kind).IndexOfPosition(c.position, c.bits, std::uint32_t(c.count)), c.index)
            << c.kind << " " << c.bits << "-bit of " << c.count << " at " << c.position;

    const CCurveScale percent(CCurveScale::Percent), raw8(CCurveScale::Raw8), raw16(CCurveScale::Raw16);
    EXPECT_EQ(percent.ScaleOfValue(128, 8), 50) << "128 / 255 × 100 + 0.5 = 50.69";
    EXPECT_EQ(percent.ScaleOfValue(129, 8), 51);
    EXPECT_EQ(percent.ValueOfScale(51, 8), 130) << "255 × 51 / 100 + 0.5";
    EXPECT_EQ(percent.ValueOfScale(140, 16), 65535);
    EXPECT_EQ(percent.ValueOfScale(-3, 8), 0);
    EXPECT_EQ(raw8.ScaleOfValue(128, 8), 128);
    EXPECT_EQ(raw16.ScaleOfValue(1000, 16), 1000);
    EXPECT_EQ(raw16.ValueOfScale(65535, 8), 255) << "a raw 16-bit value on an 8-bit curve";

    EXPECT_EQ(CCurveScale::FromFlags(17).GetKind(), CCurveScale::Percent);
    EXPECT_EQ(CCurveScale::FromFlags(33 | 256).GetKind(), CCurveScale::Raw8);
    EXPECT_EQ(CCurveScale::FromFlags(65).GetKind(), CCurveScale::Raw16);
    EXPECT_EQ(percent.GridPosition(3), 15);
    EXPECT_EQ(raw8.GridPosition(1), 13);
    EXPECT_EQ(raw16.GridPosition(1), 13 * 257);
    EXPECT_EQ(raw16.Snap(300), 257);
}

class CurveModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_model.SetScale(CCurveScale(CCurveScale::Percent), false);
        m_cyan.Identity();
        m_magenta.Identity();
        m_reference.Identity();
        Initialize();
    }
    void Initialize()
    {
        m_edited[0] = m_cyan.record;
        m_edited[1] = m_magenta.record;
        m_references[0] = m_reference.record;
        m_references[1] = m_reference.record;
        m_model.Initialize(2, m_references, m_edited, 0);
    }

    Curve m_cyan{8, 0x00FFFF00};
    Curve m_magenta{8, 0x00FF00FF};
    Curve m_reference{8, 0x00FFFF00};
    tagCurve m_edited[2];
    tagCurve m_references[2];
    CCurveModel m_model;
};

TEST_F(CurveModelTest, AnEditMovesThePointAndTheCurveAroundItFollowsTheSpline)
{
    const std::vector<std::int64_t> before = m_cyan.Values();
    m_model.SetSelection(0);
    ASSERT_FALSE(m_model.SetPointPosition(2)) << "the stop nearest to 2 % is 0 %";
    ASSERT_TRUE(m_model.SetPointPosition(49));
    EXPECT_EQ(m_model.GetPointIndex(), 50);
    EXPECT_EQ(m_model.GetYValue(), 50);

    ASSERT_TRUE(m_model.SetYValue(60));
    EXPECT_EQ(m_cyan[127], 153) << "255 × 60 / 100 + 0.5";
    EXPECT_EQ(m_model.GetYValue(), 60);
    // The ends are the anchors: they stay, and the curve between them rises smoothly through
    // the new point, every value between lifted.
    const std::vector<std::int64_t> after = m_cyan.Values();
    EXPECT_EQ(after[0], 0);
    EXPECT_EQ(after[255], 255);
    EXPECT_TRUE(IsRising(after));
    for (int i = 20; i <= 235; ++i)
        EXPECT_GT(after[i], before[i]) << i;
    for (int i = 1; i < 255; ++i)
        ASSERT_LE(std::abs(after[i + 1] - 2 * after[i] + after[i - 1]), 2) << "a bend at " << i;
    EXPECT_EQ(m_magenta.Values(), before) << "only the selected curve";
    EXPECT_EQ(m_reference.Values(), before) << "the reference records are never written";

    // Keys: the next stop right is 55 %; one step up there. The point edited at 50 % is an
    // anchor now: the curve left of it stays.
    ASSERT_TRUE(m_model.MovePoint(+1));
    EXPECT_EQ(m_model.GetPointIndex(), 55);
    const int shown = m_model.GetYValue();
    ASSERT_TRUE(m_model.StepYValue(+1));
    EXPECT_EQ(m_model.GetYValue(), shown + 1);
    const std::vector<std::int64_t> second = m_cyan.Values();
    EXPECT_TRUE(std::equal(second.begin(), second.begin() + 128, after.begin()));
    EXPECT_TRUE(IsRising(second));
    EXPECT_EQ(m_model.GetStops(0).size(), 21u) << "both points were stops of the grid already";

    // Only an output below the anchor's makes the curve fall: the operator drew it.
    ASSERT_TRUE(m_model.SetYValue(40));
    EXPECT_FALSE(IsRising(m_cyan.Values()));
    EXPECT_TRUE(std::equal(second.begin(), second.begin() + 128, m_cyan.Values().begin()));
}

TEST_F(CurveModelTest, IntermediatePointsAndFlatCurves)
{
    m_model.SetScale(CCurveScale(CCurveScale::Raw8), true);
    m_model.SetSelection(1);
    ASSERT_TRUE(m_model.SetPointPosition(20));
    ASSERT_TRUE(m_model.SetYValue(10));
    EXPECT_EQ(m_magenta[20], 10);
    EXPECT_EQ(m_magenta[0], 0);
    EXPECT_EQ(m_magenta[255], 255);
    EXPECT_TRUE(IsRising(m_magenta.Values()));
    const std::vector<int> stops = m_model.GetStops(1);
    EXPECT_NE(std::find(stops.begin(), stops.end(), 20), stops.end());
    EXPECT_TRUE(m_model.MovePoint(-1));
    EXPECT_EQ(m_model.GetPointIndex(), 19);

    // A new Initialize forgets the edited positions and goes back to position 0.
    Initialize();
    EXPECT_EQ(m_model.GetPointIndex(), 0);
    EXPECT_TRUE(m_model.GetEditedPositions(1).empty());

    // A flat curve (a light ink's, all zeros) cannot be reshaped through its outputs: it
    // becomes the spline through its ends and the point.
    m_cyan.Fill([](int) { return 0; });
    m_model.SetScale(CCurveScale(CCurveScale::Percent), false);
    m_model.SetSelection(0);
    m_model.SetPointPosition(50);
    ASSERT_TRUE(m_model.SetYValue(30));
    EXPECT_EQ(m_cyan[127], 77);
    EXPECT_EQ(m_cyan[0], 0);
    EXPECT_EQ(m_cyan[255], 0);
    const std::vector<std::int64_t> bump = m_cyan.Values();
    EXPECT_TRUE(IsRising({bump.begin(), bump.begin() + 128}));
    EXPECT_EQ(*std::max_element(bump.begin(), bump.end()), 77) << "no overshoot";
}

TEST_F(CurveModelTest, NothingToEditWithoutASelectedCurve)
{
    m_model.SetSelection(5);
    EXPECT_FALSE(m_model.SetYValue(40));
    EXPECT_FALSE(m_model.StepYValue(+1));
    EXPECT_EQ(m_model.GetYValue(), 0);
    EXPECT_EQ(m_model.GetCurve(5), nullptr);
    CCurveModel empty;
    empty.Initialize(0, nullptr, nullptr, 1);
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_FALSE(empty.SetYValue(10));
}

} // namespace
} // namespace bendwell::test
