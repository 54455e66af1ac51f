// The main frame offscreen: its two screens, their menus and bars, closing, sizing, the keys,
// and how it steps aside around modal windows.

#include "../view/ViewTestSupport.h"
#include "ShellTestUtil.h"

#include "shell/frame/MainFrame.h"
#include "shell/frame/MainTabBar.h"
#include "shell/frame/MainTabRules.h"
#include "shell/frame/MainTabPage.h"
#include "shell/frame/MainTabSheet.h"
#include "shell/frame/VelmoraTintwrightView.h"
#include "shell/view/ui/SettingCheck.h"
#include "support/Gallery.h"

#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

using shelltest::Pump;

// Runs one CMainFrame offscreen and checks its visibility, size, menus and signals as it moves
// between the main screen and the list screen. The fixture builds the frame on a scripted
// start-up, reports success and waits until the window shows, so a test body begins with a started
// frame. Tests then push commands, keys, window calls or a posted message into it and usually call
// Pump, so that queued events are handled before they look. The script and the frame belong to the
// fixture, which makes a new pair for each test.
class MainFrameTest : public shelltest::ShellInstallationTest
{
protected:
    MainFrameTest()
    {
        // Installed before the frame exists, so a look at the output-condition data during
        // construction or start-up already gets this answer.
        SetOutputConditionQuery([] { return COutputConditionState{true, true}; });
        // No medium is registered: the initial-settings check comes first; cancelled.
        viewtest::ClickInModal(QString::number(CSettingCheck::IDD), QString::number(CSettingCheck::IDC_CANCEL));
        // The cancelling click has to be arranged before this line: a modal window runs its own
        // event loop, and the constructor could not go on to press its button.
        m_frame = std::make_unique<CMainFrame>(shelltest::GatedStartup(m_script));
        // The start-up is held back until this report; the frame is expected to show itself
        // afterwards, hence the wait on visibility.
        m_script->Report(true);
        // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor,
        // so a failure here is recorded but does not stop the test.
        EXPECT_TRUE(shelltest::WaitUntil([this] { return m_frame->isVisible(); }));
        Pump();
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // Qt delivers shortcuts only in the active window, so the frame is activated and waited
        // for before each key.
        m_frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
        QTest::keyClick(m_frame.get(), Qt::Key(key), modifiers);
        Pump();
    }

    // Titles come in menu bar order with their ampersand mnemonics kept; the list is empty when
    // the bar has no menus.
    QStringList MenuTitles() const
    {
        QStringList titles;
        for (QAction* a : m_frame->menuBar()->actions())
            titles << a->text();
        return titles;
    }

    // Entries are named by their object names, which carry the command ids as decimal text. A
    // separator becomes "-", so a stray one would break a comparison too. Without menus the list
    // stays empty.
    QStringList FileMenuIds() const
    {
        QStringList ids;
        const QList<QAction*> top = m_frame->menuBar()->actions();
        if (!top.isEmpty() && top[0]->menu())
            for (QAction* a : top[0]->menu()->actions())
                ids << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return ids;
    }

    // Declared before m_frame because members are destroyed in reverse order: the script outlives
    // the frame that was started with it.
    std::shared_ptr<shelltest::StartupScript> m_script = std::make_shared<shelltest::StartupScript>();
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(MainFrameTest, MainScreenIsTheBarAloneAndCannotGrow)
{
    ASSERT_TRUE(m_frame->isVisible());
    EXPECT_TRUE(m_frame->IsMainScreen());
    EXPECT_EQ(m_frame->size(), m_frame->GetBarSize());
    // The frame is 15 pixels narrower than the tab bar inside it and has the same height.
    EXPECT_EQ(m_frame->GetBarSize(), QSize(m_frame->GetTabBar()->GetBarSize().width() - 15,
                                           m_frame->GetTabBar()->GetBarSize().height()));
    EXPECT_TRUE(m_frame->menuBar()->actions().isEmpty());
    EXPECT_FALSE(m_frame->menuBar()->isVisible());
    EXPECT_FALSE(m_frame->GetToolBar()->isVisible());
    EXPECT_FALSE(m_frame->statusBar()->isVisible());
    EXPECT_TRUE(m_frame->GetTabBar()->isVisible());
    EXPECT_FALSE(m_frame->windowFlags() & Qt::WindowMaximizeButtonHint);

    // The bar size is an upper limit and not a fixed size: 2000 by 1500 comes back cut to it,
    // while 500 by 400 stands.
    m_frame->resize(2000, 1500);
    Pump();
    EXPECT_EQ(m_frame->size(), m_frame->GetBarSize());
    m_frame->resize(500, 400);
    Pump();
    EXPECT_EQ(m_frame->size(), QSize(500, 400));
}

TEST_F(MainFrameTest, ListScreenHasTheReducedMenuAndItsBars)
{
    m_frame->OnCommand(CVelmoraTintwrightView::ID_SWITCH_TO_LIST);
    Pump();
    EXPECT_FALSE(m_frame->IsMainScreen());
    EXPECT_TRUE(m_frame->isVisible());
    // The size of a first switch, before any list rectangle has been remembered.
    EXPECT_EQ(m_frame->size(), QSize(1000, 700));
    EXPECT_FALSE(m_frame->GetTabBar()->isVisible());
    EXPECT_TRUE(m_frame->GetView()->isVisible());
    EXPECT_TRUE(m_frame->GetToolBar()->isVisible());
    EXPECT_TRUE(m_frame->statusBar()->isVisible());
    EXPECT_TRUE(m_frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(MenuTitles(), QStringList({"&File", "&Edit", "&Calibration", "&View", "&Help"}));
    // The same two ids stand on the tool bar below as Open and Delete.
    EXPECT_EQ(FileMenuIds(), QStringList({"57601", "32865"}));

    QStringList tools;
    for (QAction* a : m_frame->GetToolBar()->actions())
        tools << a->objectName() + u'=' + a->text();
    EXPECT_EQ(tools, QStringList({"57601=Open", "32789=Edit", "32790=Copy", "32865=Delete", "32808=Back",
                                  "32884=Set Basis", "32885=Calibration", "32886=Equalization",
                                  "32883=Replacement"}));

    // Sizing is free here.
    m_frame->resize(1300, 900);
    Pump();
    EXPECT_EQ(m_frame->size(), QSize(1300, 900));
    EXPECT_TRUE(SaveGalleryPicture(m_frame.get(), QStringLiteral("CMainFrame-list"),
                                   QStringLiteral("The main window's list screen, with its tool bar and status bar")));
}

TEST_F(MainFrameTest, ScreensRememberTheirPlaces)
{
    m_frame->move(30, 40);
    Pump();
    // Read back instead of assumed to be (30, 40): move() places the window with its decoration,
    // while geometry() leaves the decoration out.
    const QRect main = m_frame->geometry();
    m_frame->OnCommand(CVelmoraTintwrightView::ID_SWITCH_TO_LIST);
    m_frame->setGeometry(20, 30, 900, 600);
    Pump();
    m_frame->OnCommand(CVelmoraTintwrightView::ID_BACK);
    Pump();
    EXPECT_TRUE(m_frame->IsMainScreen());
    EXPECT_EQ(m_frame->geometry(), main);
    EXPECT_TRUE(m_frame->menuBar()->actions().isEmpty());

    QRect mainRect, listRect;
    // Both rectangles can be asked for while only the main screen shows; the list one was taken
    // when that screen was left.
    m_frame->GetLayoutRects(mainRect, listRect);
    EXPECT_EQ(mainRect, main);
    EXPECT_EQ(listRect, QRect(20, 30, 900, 600));

    // The second switch uses the remembered list rectangle.
    m_frame->OnCommand(CVelmoraTintwrightView::ID_SWITCH_TO_LIST);
    Pump();
    EXPECT_EQ(m_frame->geometry(), QRect(20, 30, 900, 600));
}

TEST_F(MainFrameTest, ClosingTheListScreenGoesBackAndClosingTheMainScreenEnds)
{
    QSignalSpy closed(m_frame.get(), &CMainFrame::closed);
    m_frame->OnCommand(CVelmoraTintwrightView::ID_SWITCH_TO_LIST);
    Pump();
    // close() returns false because the list screen refuses the close and treats it as a way back,
    // so closed must not be emitted.
    EXPECT_FALSE(m_frame->close());
    Pump();
    EXPECT_TRUE(m_frame->IsMainScreen());
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_EQ(closed.count(), 0);

    // The Exit button of a page.
    m_frame->GetTabBar()->GetSheet()->SendCommand(CMainTabPage::ID_EXIT);
    Pump();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(m_frame->isVisible());
}

TEST_F(MainFrameTest, FailedStartupClosesEvenTheListScreen)
{
    QSignalSpy closed(m_frame.get(), &CMainFrame::closed);
    m_frame->OnCommand(CVelmoraTintwrightView::ID_SWITCH_TO_LIST);
    // The list screen is left open on purpose: an ordinary close there would only go back. The
    // posted message is delivered by Pump and has to end the frame directly.
    platform::PostMessage(m_frame.get(), CMainFrame::WM_STARTUP_FAILED);
    Pump();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(m_frame->IsClosingAfterFailure());
}

TEST_F(MainFrameTest, StepsAsideAroundModalWindowsAndComesBack)
{
    // Hiding and disabling are checked without Pump, so both must have happened when the call
    // returns.
    m_frame->SetFrameEnabled(false, false);
    EXPECT_FALSE(m_frame->isVisible());
    EXPECT_FALSE(m_frame->isEnabled());
    m_frame->SetFrameEnabled(true, false);
    Pump();
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_TRUE(m_frame->isEnabled());
    EXPECT_EQ(m_frame->size(), m_frame->GetBarSize());
}

// Ctrl+K leads to the list and Ctrl+B back. Each is also pressed on the screen where it must
// change nothing, so a key handled on the wrong screen shows up as an unexpected switch.
TEST_F(MainFrameTest, KeysFollowTheScreen)
{
    // The main screen lets Ctrl+K through and swallows the list screen's keys.
    Key(Qt::Key_B);
    EXPECT_TRUE(m_frame->IsMainScreen());
    Key(Qt::Key_K);
    EXPECT_FALSE(m_frame->IsMainScreen());
    // The list screen swallows Ctrl+K and takes Ctrl+T, Ctrl+S and Ctrl+B.
    Key(Qt::Key_T);
    EXPECT_FALSE(m_frame->GetToolBar()->isVisible());
    Key(Qt::Key_S);
    EXPECT_FALSE(m_frame->statusBar()->isVisible());
    Key(Qt::Key_K);
    EXPECT_FALSE(m_frame->IsMainScreen());
    Key(Qt::Key_B);
    EXPECT_TRUE(m_frame->IsMainScreen());
}

TEST_F(MainFrameTest, CommandsNoOneHandlesGoToTheApplication)
{
    QSignalSpy forwarded(m_frame.get(), &CMainFrame::applicationCommand);
    m_frame->OnCommand(CMainFrame::ID_APP_ABOUT);
    // Stops here on a wrong count, since the next line indexes the first recorded signal.
    ASSERT_EQ(forwarded.count(), 1);
    EXPECT_EQ(forwarded[0][0].toUInt(), CMainFrame::ID_APP_ABOUT);
}

} // namespace
