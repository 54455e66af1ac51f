/*
 * Drives a real CCurveCtrl with simulated mouse and keys inside a parent widget that logs its
 * notices. Show() places the control and hands it records that point into the fixture's curves, so
 * an edit made by the control can be read back from m_cyan and m_magenta. The tests compare those
 * values, the logged messages and grabbed pixels. Curves that differ from the fixture's defaults
 * have to be assigned before Show() is called.
 */
#include "CurveTestSupport.h"

#include "bendwell/CurveCtrl.h"
#include "platform/Message.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace bendwell::test {
namespace {

// The dialog the control sits in: records the control's notices.
class Parent : public QWidget
{
public:
    struct Notice
    {
        unsigned message;
        int selection;
        int position;
    };
    std::vector<Notice> notices;
    std::vector<unsigned> Messages() const
    {
        std::vector<unsigned> messages;
        for (const Notice& notice : notices)
            messages.push_back(notice.message);
        return messages;
    }

protected:
    bool event(QEvent* event) override
    {
        // Returning true ends the handling of a notice here. Its wParam is logged as the curve
        // selection and its lParam as the point position; other events go on to QWidget.
        if (event->type() == platform::MessageEvent::Type()) {
            const auto* message = static_cast<platform::MessageEvent*>(event);
            notices.push_back({message->message(), int(message->wParam()), int(message->lParam())});
            return true;
        }
        return QWidget::event(event);
    }
};

// A pixel near the point shows the ink: its colour, or its colour antialiased over the white
// background (at least half covered).
bool InkNear(const QImage& image, const QPoint& point, const QColor& ink)
{
    // Searches 5 by 5 pixels, since rounding and antialiasing can put the line slightly beside the
    // computed point.
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor pixel = image.pixelColor(point + QPoint(dx, dy));
            const int channels[3][2] = {
                {pixel.red(), ink.red()}, {pixel.green(), ink.green()}, {pixel.blue(), ink.blue()}};
            // Start values that leave the first real cover in charge: a cover between 0.5 and 1
            // lowers low and raises high to itself.
            double low = 1, high = 0.5;
            bool matches = true;
            for (const auto& [have, want] : channels) {
                // White background and ink agree in this channel, so it says nothing about cover
                // and would make the division below divide by zero. It only has to be nearly full.
                if (want == 255) {
                    matches = matches && have >= 250;
                    continue;
                }
                // The share of ink over white: for ink 0 a pixel value of 64 gives 191 / 255,
                // about 0.75. Covers that differ by 0.1 or more between channels mean another
                // colour.
                const double cover = double(255 - have) / (255 - want);
                low = std::min(low, cover);
                high = std::max(high, cover);
            }
            if (matches && low >= 0.5 && high - low < 0.1)
                return true;
        }
    }
    return false;
}

class CurveCtrlTest : public ::testing::Test
{
protected:
    void Show(unsigned flags, int n = 1)
    {
        m_parent.resize(700, 700);
        m_control = new CCurveCtrl;
        // Room for 256 pixels of plot per n plus the margins; n = 0 leaves the margins alone.
        const int size = 256 * n + 2 * CCurveCtrl::kMargin;
        EXPECT_TRUE(m_control->Create(0x40000000, QRect(10, 10, size, size), &m_parent, flags,
                                      QStringLiteral("CurveCtrl")));
        // Copies the record but not the values: pValues still points into the curve's own buffer.
        m_records[0] = m_cyan.record;
        m_records[1] = m_magenta.record;
        m_references[0] = m_reference.record;
        m_references[1] = m_reference.record;
        m_control->SetSelection(0);
        m_control->Initialize(2, m_references, m_records, CURVE_MODE_WITH_REFERENCE);
        m_parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_parent));
    }
    QPoint At(int curve, int position) const { return m_control->PointOf(curve, position).toPoint(); }
    // Where the plot shows a value of the scale at that position.
    QPoint AtValue(int position, int shown) const
    {
        const QRectF plot = m_control->PlotRect();
        const int maximum = m_control->GetModel().GetScale().GetMax();
        // Pixel y grows downwards, so the shown value is taken off the bottom. With a maximum of
        // 100, a value of 80 lies a fifth of the height below the top.
        return QPointF(plot.left() + plot.width() * position / maximum,
                       plot.bottom() - plot.height() * shown / maximum)
            .toPoint();
    }

    Curve m_cyan = Curve(8, 0x00FFFF00).Identity();
    // Magenta lies well above cyan in the middle.
    Curve m_magenta = Curve(8, 0x00FF00FF).Fill([](int i) { return 255 * std::sqrt(i / 255.0); });
    Curve m_reference = Curve(8, 0x00808080).Identity();
    tagCurve m_records[2];
    tagCurve m_references[2];
    // Declared after the curves and records, and therefore destroyed before them.
    Parent m_parent;
    CCurveCtrl* m_control = nullptr;
};

TEST_F(CurveCtrlTest, ADragPicksTheCurveAndMovesItsPoint)
{
    Show(CCS_GRID | CCS_PERCENT);
    const std::vector<std::int64_t> cyanBefore = m_cyan.Values();

    // A press on magenta at 50 % selects it there; nothing changes yet.
    QTest::mousePress(m_control, Qt::LeftButton, {}, At(1, 50));
    EXPECT_EQ(m_control->GetSelection(), 1);
    EXPECT_EQ(m_control->GetPointIndex(), 50);
    ASSERT_EQ(m_parent.Messages(), std::vector<unsigned>{1044});
    EXPECT_EQ(m_parent.notices[0].selection, 1);
    EXPECT_EQ(m_parent.notices[0].position, 50);
    // 50 % falls on index 127 (127.5 cut down), and 255 × √(127 / 255) rounds to 180.
    EXPECT_EQ(m_magenta[127], 180);

    // Dragging it to 80 % and letting go.
    QTest::mouseMove(m_control, AtValue(50, 65));
    QTest::mouseMove(m_control, AtValue(50, 80));
    QTest::mouseRelease(m_control, Qt::LeftButton, {}, AtValue(50, 80));
    EXPECT_EQ(m_magenta[127], 204) << "255 × 80 / 100 + 0.5";
    EXPECT_EQ(m_control->GetModel().GetYValue(), 80);
    // The press gives 1044, the two moves 1045 each and the release 1046. Letting go where the
    // last move ended adds no further 1045.
    EXPECT_EQ(m_parent.Messages(), (std::vector<unsigned>{1044, 1045, 1045, 1046}));
    EXPECT_TRUE(IsRising(m_magenta.Values()));
    EXPECT_EQ(m_magenta[0], 0);
    EXPECT_EQ(m_magenta[255], 255);
    EXPECT_EQ(m_cyan.Values(), cyanBefore);

    // The keys: one stop left (45 %), one step up there.
    m_parent.notices.clear();
    // Index 114 belongs to 45 % (114.75 cut down). It is read after the drag, which has reshaped
    // the curve, and before the key changes it.
    const std::int64_t at114 = m_magenta[114];
    QTest::keyClick(m_control, Qt::Key_Left);
    EXPECT_EQ(m_control->GetPointIndex(), 45);
    QTest::keyClick(m_control, Qt::Key_Up);
    EXPECT_EQ(m_control->GetModel().GetYValue(), m_control->GetModel().GetScale().ScaleOfValue(at114, 8) + 1);
    EXPECT_EQ(m_parent.Messages(), (std::vector<unsigned>{1044, 1045}));
    EXPECT_EQ(m_magenta[127], 204) << "the point dragged before is an anchor";
    EXPECT_TRUE(IsRising(m_magenta.Values()));
}

TEST_F(CurveCtrlTest, APressAwayFromEveryCurveKeepsTheSelection)
{
    Show(CCS_GRID | CCS_RAW8 | CCS_INTERMEDIATE);
    // Show() selects curve 0, so choosing 1 here proves that the click kept the selection. At
    // input 200 cyan is 200 and magenta about 226, both far from the clicked 20.
    m_control->SetSelection(1);
    QTest::mouseClick(m_control, Qt::LeftButton, {}, AtValue(200, 20));
    EXPECT_EQ(m_control->GetSelection(), 1);
    EXPECT_EQ(m_control->GetPointIndex(), 200) << "intermediate points: any position";
    EXPECT_EQ(m_parent.Messages(), (std::vector<unsigned>{1044, 1046}));
    EXPECT_EQ(m_magenta.Values(), Curve(8, 0).Fill([](int i) { return 255 * std::sqrt(i / 255.0); }).Values())
        << "a click is no edit";
}

TEST_F(CurveCtrlTest, DrawsEachCurveInItsInkColourOverTheGrid)
{
    Show(CCS_GRID | CCS_PERCENT, 2);
    m_control->SetSelection(1);
    const QImage image = m_control->grab().toImage();
    // Cyan's identity line runs through the plot's middle; magenta, selected, lies above it.
    EXPECT_TRUE(InkNear(image, At(0, 50), QColor(0, 255, 255)));
    EXPECT_TRUE(InkNear(image, At(1, 25), QColor(255, 0, 255)));
    // An exact match needs a fully covered pixel, which InkNear does not ask for.
    EXPECT_EQ(image.pixelColor(At(1, 25)), QColor(255, 0, 255)) << "the selected curve is drawn wide";
    EXPECT_FALSE(InkNear(image, At(1, 25), QColor(0, 255, 255)));
    // A grid line at 10 %, away from the curves.
    const QRectF plot = m_control->PlotRect();
    // Five pixels above the bottom is well below both curves here: at 10 % cyan has risen a tenth
    // of the plot height and magenta about a third.
    EXPECT_EQ(image.pixelColor(QPointF(plot.left() + plot.width() / 10, plot.bottom() - 5).toPoint()),
              QColor(220, 220, 220));
}

TEST_F(CurveCtrlTest, RawSixteenBitPositionsNameOneInputEach)
{
    m_cyan = Curve(16, 0x00FFFF00).Identity();
    m_magenta = Curve(16, 0x00FF00FF).Identity();
    Show(CCS_GRID | CCS_RAW16 | CCS_INTERMEDIATE);
    QTest::mousePress(m_control, Qt::LeftButton, {}, At(0, 100 * 257));
    // 65535 / 255 is 257, so the 256 inputs sit at multiples of 257 on this scale; input 100 is
    // position 25700. Even with intermediate points, a position between two inputs must not
    // appear.
    EXPECT_EQ(m_control->GetPointIndex() % 257, 0);
    QTest::keyClick(m_control, Qt::Key_Right);
    EXPECT_EQ(m_control->GetPointIndex() % 257, 0);
    QTest::mouseRelease(m_control, Qt::LeftButton, {}, At(0, 100 * 257));
}

TEST_F(CurveCtrlTest, AControlWithoutRoomForThePlotStillDraws)
{
    Show(CCS_PERCENT, 0);
    // 68 is the two margins with no plot between them.
    EXPECT_EQ(m_control->size(), QSize(68, 68));
    EXPECT_TRUE(m_control->PlotRect().isEmpty());
    EXPECT_FALSE(m_control->grab().isNull());
    // Nothing is checked afterwards: the click only has to get through with a plot that has no
    // width to turn a pixel into a position.
    QTest::mouseClick(m_control, Qt::LeftButton, {}, QPoint(34, 34));
}

} // namespace
} // namespace bendwell::test
