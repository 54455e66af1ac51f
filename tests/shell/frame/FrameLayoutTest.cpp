// Where the frame's layout modes put the window, as rectangle arithmetic.

#include "shell/frame/MainFrame.h"

#include <gtest/gtest.h>

namespace {

const QRect kDesktop(0, 0, 1920, 1080);
const QSize kBar(743, 587);
const QRect kCurrent(10, 20, 743, 587);

struct LayoutCase
{
    const char* name;
    int mode;
    CFrameLayoutState before;
    QRect desktop;
    bool minimised;
    QRect target;
    bool show;
    CFrameLayoutState after;
};

class FrameLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(FrameLayoutTest, PlacesTheFrame)
{
    const LayoutCase& c = GetParam();
    CFrameLayoutState state = c.before;
    const CFramePlacement placement = CMainFrame::PlanLayout(c.mode, state, c.desktop, kBar, kCurrent, c.minimised);
    EXPECT_EQ(placement.m_rcTarget, c.target);
    EXPECT_EQ(placement.m_bShow, c.show);
    EXPECT_EQ(state.m_rcMain, c.after.m_rcMain);
    EXPECT_EQ(state.m_rcList, c.after.m_rcList);
    EXPECT_EQ(state.m_bMainScreen, c.after.m_bMainScreen);
}

const QRect kMain(100, 50, 800, 650);
const QRect kList(5, 6, 1200, 800);

INSTANTIATE_TEST_SUITE_P(
    Modes, FrameLayoutTest,
    ::testing::Values(
        // 0: centred with the bar size, both rectangles forgotten, hidden.
        LayoutCase{"FirstMain", 0, {kMain, kList, false}, kDesktop, false, QRect(588, 246, 743, 587), false,
                   {QRect(), QRect(), true}},
        // 4: at the remembered place, never larger than the bar.
        LayoutCase{"RememberedMainClipped", 4, {kMain, kList, false}, kDesktop, false, QRect(100, 50, 743, 587), false,
                   {kMain, kList, true}},
        LayoutCase{"RememberedMainSmaller", 4, {QRect(100, 50, 300, 200), kList, false}, kDesktop, false,
                   QRect(100, 50, 300, 200), false, {QRect(100, 50, 300, 200), kList, true}},
        // 1: 1000 x 700 centred; the main screen's place is remembered.
        LayoutCase{"FirstList", 1, {kMain, QRect(), true}, kDesktop, false, QRect(460, 190, 1000, 700), true,
                   {kCurrent, QRect(), false}},
        // 1 on a desktop smaller than the list window: from the top left corner.
        LayoutCase{"FirstListSmallDesktop", 1, {kMain, QRect(), true}, QRect(0, 0, 800, 600), false,
                   QRect(0, 0, 1000, 700), true, {kCurrent, QRect(), false}},
        // 2: the remembered list rectangle.
        LayoutCase{"RememberedList", 2, {kMain, kList, true}, kDesktop, false, kList, true, {kCurrent, kList, false}},
        // 3: back to the main rectangle; the list window's place is remembered unless minimised.
        LayoutCase{"BackToMain", 3, {kMain, kList, false}, kDesktop, false, kMain, true, {kMain, kCurrent, true}},
        LayoutCase{"BackToMainFromMinimised", 3, {kMain, kList, false}, kDesktop, true, kMain, true,
                   {kMain, kList, true}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
