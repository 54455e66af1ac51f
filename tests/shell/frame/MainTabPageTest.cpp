// The main tab bar and its pages offscreen: real clicks on the circle buttons, the keyboard
// model, hover highlighting and the enable rules on a temporary installation.

#include "ShellTestUtil.h"

#include "foundation/controls/CircleBtnCtrl.h"
#include "foundation/controls/IconResource.h"
#include "foundation/settings/AppParamSingleton.h"
#include "shell/frame/MainTabBar.h"
#include "shell/frame/MainTabCtrl.h"
#include "shell/frame/MainTabPage.h"
#include "shell/frame/MainTabSheet.h"
#include "support/Gallery.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using shelltest::Pump;

// Exercises the tab bar and its pages without the main frame around them. A test sets the data
// answer, the mode and the files of a temporary installation, builds a bar with MakeBar, then
// clicks or types and compares enabled flags, highlight and recorded commands. Pages look at their
// inputs when the bar is activated and again on a refresh or when they get the focus, so a later
// change needs one of these to show. The install tool differs: its state stays as the bar first
// saw it.
class MainTabPageTest : public shelltest::ShellInstallationTest
{
protected:
    // The lambda captures by value because the query stays installed after this call returns. It
    // may be replaced while a bar exists, which is how tests change the data under it.
    void SetData(bool exists, bool models) { SetOutputConditionQuery([=] { return COutputConditionState{exists, models}; }); }
    // Used before MakeBar, so that the pages find the mode at their first look.
    void SetMode(quint32 mode)
    {
        m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), mode);
    }
    void PutInstallTool()
    {
        QString path;
        CAppParamSingleton::GetInstance()->GetPath(CAppParamSingleton::PATH_FILE_EXE_TINT_KEEPER, path);
        QFile f(path);
        // Opening for writing creates the file and nothing is written to it, so its mere presence
        // is what enables the Install buttons.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The bar as the frame shows it after the start-up: shown, first page activated.
    std::unique_ptr<CMainTabBar> MakeBar()
    {
        auto bar = std::make_unique<CMainTabBar>(nullptr);
        // Attached before the bar is shown and activated, so a command sent by mistake during
        // activation would be recorded and would spoil the exact lists compared later.
        m_commands = std::make_unique<QSignalSpy>(bar.get(), &CMainTabBar::commandRequested);
        bar->show();
        // This activation makes the pages look at their buttons, so whatever a test wants seen at
        // the first look must be set before MakeBar.
        bar->FocusSheet(1);
        Pump();
        return bar;
    }
    // Aims at the centre of the circle control inside the page's button wrapper, so the click
    // takes the path of a real mouse press instead of calling a handler.
    static void Click(CMainTabPage* page, int button)
    {
        CCircleBtn* inner = page->GetButton(button)->Button();
        QTest::mouseClick(inner, Qt::LeftButton, {}, inner->rect().center());
        Pump();
    }
    // One flag per button in page order with Exit last, so a comparison checks the button count as
    // well.
    static std::vector<bool> Enabled(CMainTabPage* page)
    {
        std::vector<bool> out;
        for (int i = 0; i < page->GetButtonCount(); ++i)
            out.push_back(page->IsButtonEnabled(i));
        return out;
    }
    // Ids in the order they were sent since MakeBar. Reading does not clear them, so a later call
    // repeats the earlier ones.
    std::vector<unsigned> Commands() const
    {
        std::vector<unsigned> out;
        for (const QList<QVariant>& c : *m_commands)
            out.push_back(c[0].toUInt());
        return out;
    }

    // Replaced by each MakeBar call, so it follows only the bar made last.
    std::unique_ptr<QSignalSpy> m_commands;
};

TEST_F(MainTabPageTest, PagesAreBuiltFromTheirTables)
{
    SetData(true, true);
    auto bar = MakeBar();
    CMainTabSheet* sheet = bar->GetSheet();
    // Must hold before the loop, which indexes pages and the two tables by the same number.
    ASSERT_EQ(sheet->GetPageCount(), 5);
    const QStringList captions = {" Start ", " Device Profile ", " ICC Profile ", " Setting ", " Install "};
    // Exit is counted in: the Start page has four buttons that open tabs plus Exit, which makes 5.
    const std::vector<int> counts = {5, 6, 4, 5, 2};
    for (int i = 0; i < 5; ++i) {
        CMainTabPage* page = sheet->GetPage(i);
        EXPECT_EQ(page->GetCaption(), captions[i]);
        EXPECT_EQ(sheet->GetTabControl()->tabText(i), captions[i]);
        ASSERT_EQ(page->GetButtonCount(), counts[i]);
        // Exit last, on every page; controls carry their ids.
        EXPECT_EQ(page->GetButton(counts[i] - 1)->objectName(), "1098");
        EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("1166"))->text(), "Exit");
    }
    EXPECT_EQ(sheet->GetPage(1)->findChild<QLabel*>(QStringLiteral("2501"))->text(), "Create Metallic Color Profile");
    EXPECT_EQ(sheet->GetPage(0)->findChild<QLabel*>(QStringLiteral("1267"))->text(),
              "Installing profiles onto Kestrune Pro series.");
    // The bar is 11 pixels narrower than the sheet and 80 pixels higher.
    EXPECT_EQ(bar->GetBarSize(), QSize(sheet->width() - 11, sheet->height() + 80));

    const QStringList names = {"CMainTabPageStart", "CMainTabPageDeviceProfile", "CMainTabPageICCProfile",
                               "CMainTabPageSetting", "CMainTabPageInstall"};
    for (int i = 0; i < 5; ++i) {
        // The picture is taken of the whole bar, so the page must be the active one and its events
        // handled first.
        sheet->SetActivePage(i);
        Pump();
        EXPECT_TRUE(SaveGalleryPicture(bar.get(), names[i],
                                       QStringLiteral("Main tab bar, page %1 with the output-condition data loaded")
                                           .arg(captions[i].trimmed())));
    }
}

TEST_F(MainTabPageTest, StartPageButtonsOpenTabsAndExitIsACommand)
{
    SetData(true, true);
    // Has to come before MakeBar, because the install state is fixed at the first look. Without it
    // button 3 would be disabled and the click below would open nothing.
    PutInstallTool();
    auto bar = MakeBar();
    CMainTabPage* start = bar->GetPage(MAIN_TAB_START);
    ASSERT_EQ(Enabled(start), std::vector<bool>({true, true, true, true, true}));
    Click(start, 3); // Install
    EXPECT_EQ(bar->GetSheet()->GetActiveIndex(), MAIN_TAB_INSTALL);
    // Opening another tab stays inside the sheet; nothing is sent to the owner.
    EXPECT_TRUE(Commands().empty());

    // The click on Install has moved away from the Start page, so it is brought back before its
    // Exit button is pressed.
    bar->GetSheet()->SetActivePage(MAIN_TAB_START);
    Click(start, 4);
    EXPECT_EQ(Commands(), std::vector<unsigned>({CMainTabPage::ID_EXIT}));
}

TEST_F(MainTabPageTest, OtherPagesSendTheirButtonsCommands)
{
    SetData(true, true);
    auto bar = MakeBar();
    bar->GetSheet()->SetActivePage(MAIN_TAB_DEVICE_PROFILE);
    CMainTabPage* device = bar->GetPage(MAIN_TAB_DEVICE_PROFILE);
    for (int i = 0; i < device->GetButtonCount(); ++i)
        Click(device, i);
    // Each button sends one command, in click order; the last, 1098, is the Exit id that is also
    // its object name.
    EXPECT_EQ(Commands(), std::vector<unsigned>({1151, 1114, 1156, 1157, 2500, 1098}));
}

TEST_F(MainTabPageTest, DisabledButtonsSendNothing)
{
    SetData(false, false);
    auto bar = MakeBar();
    bar->GetSheet()->SetActivePage(MAIN_TAB_DEVICE_PROFILE);
    CMainTabPage* device = bar->GetPage(MAIN_TAB_DEVICE_PROFILE);
    // Without data the five profile buttons go off, while Exit stays usable.
    EXPECT_EQ(Enabled(device), std::vector<bool>({false, false, false, false, false, true}));
    // A label is greyed together with its button.
    EXPECT_FALSE(device->GetLabel(0)->isEnabled());
    Click(device, 0);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MainTabPageTest, TabMovesThroughEnabledButtonsAndWrapsToTheTab)
{
    SetMode(CAppParamSingleton::CODE_RIP_NONE); // Setting page: only Measurement and Exit enabled
    SetData(true, true);
    auto bar = MakeBar();
    CMainTabSheet* sheet = bar->GetSheet();
    sheet->SetActivePage(MAIN_TAB_SETTING);
    CMainTabPage* page = bar->GetPage(MAIN_TAB_SETTING);
    ASSERT_EQ(Enabled(page), std::vector<bool>({false, true, false, false, true}));

    // From no highlight (-1) Tab skips disabled button 0 and lands on 1. The next one skips 2 and
    // 3 and lands on 4, and a third runs past the end: the highlight returns to -1 and the focus
    // goes to the tab control.
    QTest::keyClick(page, Qt::Key_Tab);
    EXPECT_EQ(page->GetHighlight(), 1);
    EXPECT_TRUE(page->GetButton(1)->GetCheck());
    QTest::keyClick(page, Qt::Key_Tab);
    EXPECT_EQ(page->GetHighlight(), 4);
    EXPECT_FALSE(page->GetButton(1)->GetCheck());
    QTest::keyClick(page, Qt::Key_Tab);
    EXPECT_EQ(page->GetHighlight(), -1);
    EXPECT_TRUE(sheet->GetTabControl()->hasFocus());
    // The focus is on the tab control now, so keys are sent there and still move the page's
    // highlight. Going backward from -1 starts at the last enabled button, 4.
    QTest::keyClick(sheet->GetTabControl(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(page->GetHighlight(), 4);

    // Enter sends the highlighted button's command.
    QTest::keyClick(sheet->GetTabControl(), Qt::Key_Backtab, Qt::ShiftModifier);
    // The second Backtab moved the highlight from 4 to 1, so Enter sends 1159, the command of
    // button 1, and not Exit's.
    QTest::keyClick(sheet->GetTabControl(), Qt::Key_Return);
    EXPECT_EQ(Commands(), std::vector<unsigned>({1159}));
}

TEST_F(MainTabPageTest, EnterOnTheStartPageOpensTheHighlightedTab)
{
    SetData(true, true);
    auto bar = MakeBar();
    CMainTabPage* start = bar->GetPage(MAIN_TAB_START);
    QTest::keyClick(start, Qt::Key_Tab); // Device Profile
    QTest::keyClick(start, Qt::Key_Tab); // ICC Profile
    // Two Tabs have taken the highlight from -1 to 0 and then 1. On this page Enter opens the tab
    // of that button and sends no command.
    QTest::keyClick(start, Qt::Key_Return);
    EXPECT_EQ(bar->GetSheet()->GetActiveIndex(), MAIN_TAB_ICC_PROFILE);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MainTabPageTest, HoverMovesTheRedLabelOnceThePageIsPainted)
{
    SetData(true, true);
    auto bar = MakeBar();
    CMainTabPage* page = bar->GetPage(MAIN_TAB_START);
    // Sends the hover message with a button's control id: 1241 belongs to button 1 and 1242 to
    // button 2. SendMessage returns after handling, so the result can be read at once.
    auto hover = [&](unsigned id) { platform::SendMessage(page, CMainTabPage::WM_CIRCLE_HOVER, id, 1); };
    // Reads the Active colour group explicitly, so the result does not depend on whether the test
    // window is active.
    auto colour = [&](int i) { return page->GetLabel(i)->palette().color(QPalette::Active, QPalette::WindowText); };

    // Freshly activated: the mouse resting where the click was must not highlight yet.
    page->OnSetActive();
    hover(1241);
    EXPECT_EQ(page->GetHighlight(), -1);
    // repaint() paints immediately, whereas update() would only queue it. This first paint after
    // the activation is what makes the page accept hovering.
    page->repaint();
    hover(1241);
    EXPECT_EQ(page->GetHighlight(), 1);
    EXPECT_EQ(colour(1), QColor(255, 0, 0));
    EXPECT_TRUE(page->GetButton(1)->GetCheck());
    // The highlight moves as a whole: button 1 loses both its red text and its check when button 2
    // takes over.
    hover(1242);
    EXPECT_EQ(page->GetHighlight(), 2);
    EXPECT_EQ(colour(1), QColor(0, 0, 0));
    EXPECT_FALSE(page->GetButton(1)->GetCheck());
    EXPECT_EQ(colour(2), QColor(255, 0, 0));
}

TEST_F(MainTabPageTest, PagesPaintTheirPictureAtTheirSize)
{
    SetData(true, true);
    auto bar = MakeBar();
    // Where no button or text lies (the faint mark on the right, the red rule at the bottom) the
    // page shows its picture stretched over the page, also after the page has changed its size.
    for (int page : {MAIN_TAB_START, MAIN_TAB_SETTING}) {
        CMainTabPage* tab = bar->GetPage(page);
        const QImage picture = LoadIconImage(page == MAIN_TAB_START ? 285 : 289);
        ASSERT_FALSE(picture.isNull());
        // The second size is 60 by 30 larger, so a picture stretched once and kept at the old size
        // would not match.
        for (const QSize size : {tab->size(), tab->size() + QSize(60, 30)}) {
            tab->resize(size);
            const QImage painted = tab->grab().toImage();
            const QImage expected = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            for (const QPointF inPicture : {QPointF(702, 175), QPointF(384, 467)}) {
                // The sample points are given in picture pixels and scaled to the page. On a page
                // twice as wide as the picture, x = 702 would be read at 1404.
                const QPoint at(int(inPicture.x() * size.width() / picture.width()),
                                int(inPicture.y() * size.height() / picture.height()));
                const QColor got = painted.pixelColor(at), want = expected.pixelColor(at);
                // The expected pixel must differ from the plain background; otherwise a page that
                // painted no picture could pass.
                ASSERT_NE(want.rgb(), CMainTabPage::kBackground.rgb()) << at.x() << "," << at.y();
                // Painting and QImage scaling may round differently, so each channel may be off by
                // 2.
                EXPECT_NEAR(got.red(), want.red(), 2) << page << " " << at.x() << "," << at.y();
                EXPECT_NEAR(got.green(), want.green(), 2) << page << " " << at.x() << "," << at.y();
                EXPECT_NEAR(got.blue(), want.blue(), 2) << page << " " << at.x() << "," << at.y();
            }
        }
    }
}

TEST_F(MainTabPageTest, TheBannerIsPaintedAtItsOwnSize)
{
    // Drawn for the bar's width and blitted, its last pixels cut as the bar paints it: every
    // pixel as drawn, nothing stretched or blurred, also in the main window, which is 15 pixels
    // narrower than the bar.
    auto bar = MakeBar();
    // Both images are brought to one format, because QImage comparison should depend on the pixels
    // and not on how they are stored.
    const QImage banner = LoadIconImage(284).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(banner.size(), QSize(bar->GetBarSize().width(), CMainTabBar::kBannerHeight));
    for (const int width : {bar->GetBarSize().width(), bar->GetBarSize().width() - 15}) {
        bar->resize(width, bar->height());
        const QImage painted = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The rightmost 8 columns of the bar are left out. In the narrower case 15 + 8 = 23 banner
        // columns go uncompared, and the rest must match at the same coordinates, which a shrunken
        // banner would not do.
        const QRect shown(0, 0, width - 8, CMainTabBar::kBannerHeight);
        EXPECT_EQ(painted.copy(shown), banner.copy(shown)) << width;
    }
}

TEST_F(MainTabPageTest, MonitorProfileNeedsTheMonitorInstrument)
{
    SetData(true, true);
    auto bar = MakeBar();
    bar->GetSheet()->SetActivePage(MAIN_TAB_ICC_PROFILE);
    CMainTabPage* icc = bar->GetPage(MAIN_TAB_ICC_PROFILE);
    // Index 2 is the monitor profile button; data and models alone do not enable it.
    EXPECT_EQ(Enabled(icc), std::vector<bool>({true, true, false, true}));
    EXPECT_FALSE(icc->findChild<QLabel*>(QStringLiteral("1321"))->isEnabled());

    // The operator chooses the instrument meanwhile; the page looks again when it gets the focus.
    m_install.WriteFile(QStringLiteral("Device/MeasureDevice.txt"), "DeviceMinilino");
    // Writing the file changes nothing by itself; the focus makes the page read the instrument
    // again.
    icc->setFocus();
    Pump();
    EXPECT_EQ(Enabled(icc), std::vector<bool>({true, true, true, true}));
    EXPECT_TRUE(icc->findChild<QLabel*>(QStringLiteral("1321"))->isEnabled());
}

TEST_F(MainTabPageTest, InstallStateIsFixedAtTheFirstLook)
{
    SetData(true, true);
    auto bar = MakeBar();
    CMainTabPage* start = bar->GetPage(MAIN_TAB_START);
    CMainTabPage* install = bar->GetPage(MAIN_TAB_INSTALL);
    // No tool exists yet, so the state that this bar keeps is "not installed".
    bar->RefreshPages();
    EXPECT_FALSE(start->IsButtonEnabled(3));
    EXPECT_FALSE(install->IsButtonEnabled(0));

    // A tool installed now counts from the next start only.
    PutInstallTool();
    // The refresh runs with the file in place, yet both buttons stay off: this input is not read
    // again for the same bar.
    bar->RefreshPages();
    bar->GetSheet()->SetActivePage(MAIN_TAB_INSTALL);
    EXPECT_FALSE(start->IsButtonEnabled(3));
    EXPECT_FALSE(install->IsButtonEnabled(0));

    // A second bar in the same process stands for the next start. It sees the tool, so the fixed
    // state belongs to a bar and not to the process.
    auto next = MakeBar();
    next->RefreshPages();
    EXPECT_TRUE(next->GetPage(MAIN_TAB_START)->IsButtonEnabled(3));
    EXPECT_TRUE(next->GetPage(MAIN_TAB_INSTALL)->IsButtonEnabled(0));
}

TEST_F(MainTabPageTest, StartPageFollowsTheDataInTheStandAloneMode)
{
    SetData(true, false);
    auto bar = MakeBar();
    CMainTabPage* start = bar->GetPage(MAIN_TAB_START);
    EXPECT_FALSE(start->IsButtonEnabled(0));
    SetData(true, true); // media registered meanwhile
    // Unlike the install tool, the data is asked for again on each refresh, so the same bar can
    // enable the button.
    bar->RefreshPages();
    EXPECT_TRUE(start->IsButtonEnabled(0));
}

TEST_F(MainTabPageTest, PagesWaitForTheStartupBeforeTheyLook)
{
    // Until the frame first activates the bar, no page has looked at its buttons: the start-up
    // data is still loading.
    SetData(false, false);
    // Built directly, because MakeBar would activate it at once and leave no gap in which to
    // change the data.
    CMainTabBar bar(nullptr);
    SetData(true, true);
    bar.FocusSheet(1);
    // Enabled means that the answer in force at activation counted, not the one given while the
    // bar was built.
    EXPECT_TRUE(bar.GetPage(MAIN_TAB_START)->IsButtonEnabled(0));
}

} // namespace
