// The application's first stage, in this process, on a temporary demo installation, with a
// start-up job that reports when the test says so.

#include "../view/ViewTestSupport.h"
#include "ShellTestUtil.h"

#include "foundation/peer/ZEPCommunicationSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/NamedMutex.h"
#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "conditions/specialcolor/controllers/SpecialColorInfoCtrl.h"
#include "profile/curves/CurveEditorFactory.h"
#include "conditions/specialcolor/controllers/SpecialColorInfoEditableCtrl.h"
#include "printing/job/ChartPrintService.h"
#include "profile/entries/EntryCtrlFactory.h"
#include "profile/entries/ProfilePageFactory.h"
#include "printing/ui/selection/RegisterSelectionPages.h"
#include "profile/ui/RegisterProfilePages.h"
#include "profile/ui/curves/MultiInkLimitPage.h"
#include "shell/app/VelmoraTintwrightApp.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MainTabBar.h"
#include "shell/frame/MainTabPage.h"
#include "shell/frame/MainTabSheet.h"
#include "shell/frame/VelmoraTintwrightView.h"
#include "shell/view/ui/SettingCheck.h"
#include "shell/startup/InitApp.h"
#include "wizard/WizardServices.h"
#include "shell/frame/SplashWnd.h"
#include "support/DemoDatabases.h"
#include "support/Gallery.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using shelltest::MessageBoxRecorder;
using shelltest::Pump;

class AppStartTest : public shelltest::ShellInstallationTest
{
protected:
    CVelmoraTintwrightApp* MakeApp(QStringList arguments = {})
    {
        SetOutputConditionQuery([] { return COutputConditionState{true, true}; });
        // No medium is registered: the initial-settings check comes first; cancelled.
        viewtest::ClickInModal(QString::number(CSettingCheck::IDD), QString::number(CSettingCheck::IDC_CANCEL));
        m_app = std::make_unique<CVelmoraTintwrightApp>(std::move(arguments), shelltest::GatedStartup(m_script));
        return m_app.get();
    }
    // The job is let go before the program ends, as a worker that finished would be.
    void TearDown() override
    {
        m_script->Report(true);
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        // The chart services and the controllers of the other libraries the program installed are
        // not left to the tests after this one.
        CWizardServices::SetChartPrinter(nullptr);
        CWizardServices::SetChartCatalogue(nullptr);
        CMultiInkLimitPage::SetChartChooser({});
        for (int number : {CMediaPropertyCtrl::kClassNumber, CSpecialColorInfoCtrl::kClassNumber,
                           CSpecialColorInfoEditableCtrl::kClassNumber})
            CEntryCtrlFactory::Register(number, {});
        // A program that closed asked the application to quit, and until the main loop has run
        // every later modal loop (the dialogs of the tests after this one) would end at once.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    void SetInstallationCode(quint32 code)
    {
        m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), code);
    }

    std::shared_ptr<shelltest::StartupScript> m_script = std::make_shared<shelltest::StartupScript>();
    std::unique_ptr<CVelmoraTintwrightApp> m_app;
};

TEST_F(AppStartTest, DemoStartReachesTheMainWindow)
{
    // The real start-up job on the demo installation with its media database.
    ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install));
    SetOutputConditionQuery(nullptr);
    MessageBoxRecorder boxes;
    // The demo registers the media its profiles name and has its measuring device: no
    // initial-settings check (cancelled, should it come).
    bool checked = false;
    viewtest::AnswerModal(QString::number(CSettingCheck::IDD), [&checked](QWidget* check) {
        checked = true;
        check->findChild<QAbstractButton*>(QString::number(CSettingCheck::IDC_CANCEL))->click();
    });
    m_app = std::make_unique<CVelmoraTintwrightApp>(QStringList(), [] { return std::make_unique<CInitApp>(); });
    ASSERT_TRUE(m_app->InitInstance());
    CMainFrame* frame = m_app->GetMainWnd();
    ASSERT_TRUE(shelltest::WaitUntil([&] { return frame->isVisible() || !boxes.boxes.empty(); }));
    ASSERT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text.toStdString();
    EXPECT_FALSE(checked);
    EXPECT_EQ(m_app->GetSplash(), nullptr);
    EXPECT_EQ(frame->GetView()->GetStartupJob(), nullptr);
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_TRUE(frame->IsMainScreen());
    CMainTabSheet* sheet = frame->GetTabBar()->GetSheet();
    ASSERT_EQ(sheet->GetPageCount(), 5);
    EXPECT_EQ(sheet->GetActiveIndex(), 0);
    // The demo's printer models are loaded: Device Profile is open; no installation tool yet.
    EXPECT_TRUE(sheet->GetPage(MAIN_TAB_START)->IsButtonEnabled(0));
    EXPECT_FALSE(sheet->GetPage(MAIN_TAB_START)->IsButtonEnabled(3));
    // The wizards' pages and entry controllers of the other libraries are known to their
    // factories.
    for (const char* page : {"COutPutCondition1PageTOVA4", "COutPutCondition2Page", "CConditionConfirm",
                             "CPrinterSelectPage", "CPrinterSelectPageCopy", "CMultiInkLimitPage",
                             "CCurveSelectPageLightInkKT", "CCurveSelectPageVariableKT",
                             "CCurveSelectPageMskDL", "CInkLimitPageNormalKT", "CInkLimitPageVariableKT",
                             "CSaveChartPageLinearization", "CSaveChartPageICC",
                             "CChartOutPutPageLinearizationKT", "CChartOutPutPageLinearizationICCProfile",
                             "CChartOutPutPageGrayBalanceKT", "CChartOutPutPageInkLimit",
                             "CChartOutPutPageCalibrationTarget", "CChartOutPutPageDifferenceTarget",
                             "CChartOutPutPageCalibrationLinearization", "CChartOutPutPageCalibrationGrayBalance",
                             "CDisplayDeltaEPage"})
        EXPECT_TRUE(CProfilePageFactory::Find(QString::fromLatin1(page))) << page;
    for (const char* editor :
         {"CCurveEditDialogLinearization", "CCurveEditDialogGrayBalance", "CCurveEditDialogInkLimit",
          "CCurveEditDialogLightInk", "CCurveEditDialogVariable"})
        EXPECT_TRUE(CCurveEditorFactory::Find(QString::fromLatin1(editor))) << editor;
    // The pages find their charts in the chart definitions.
    ASSERT_NE(CWizardServices::GetChartCatalogue(), nullptr);
    EXPECT_FALSE(CWizardServices::GetChartCatalogue()->GetChartFileInfo(4, 0, 0).isEmpty());
    for (const QString& page : ProfilePageClassNames() + SelectionPageClassNames())
        EXPECT_TRUE(CProfilePageFactory::Find(page)) << page.toStdString();
    for (int number : {CMediaPropertyCtrl::kClassNumber, CSpecialColorInfoCtrl::kClassNumber})
        EXPECT_TRUE(CEntryCtrlFactory::Find(number)) << number;
    // The pages print their charts through the chart print job.
    EXPECT_NE(dynamic_cast<CChartPrintService*>(CWizardServices::GetChartPrinter()), nullptr);
    EXPECT_TRUE(SaveGalleryPicture(
        frame, QStringLiteral("CMainFrame"),
        QStringLiteral("The main window on the demo installation: the main screen, Start page")));
}

TEST_F(AppStartTest, FrameStaysHiddenUntilTheStartupReports)
{
    MessageBoxRecorder boxes;
    CVelmoraTintwrightApp* app = MakeApp();
    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(m_script->jobs, 1);
    ASSERT_NE(app->GetSplash(), nullptr);
    EXPECT_TRUE(app->GetSplash()->isVisible());
    CMainFrame* frame = app->GetMainWnd();
    ASSERT_NE(frame, nullptr);

    // The job runs: the frame stays hidden however long it takes.
    QTest::qWait(300);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(app->GetSplash()->isVisible());

    m_script->Report(true);
    ASSERT_TRUE(shelltest::WaitUntil([&] { return frame->isVisible(); }));
    EXPECT_EQ(app->GetSplash(), nullptr);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(AppStartTest, SecondInstanceEndsSilently)
{
    platform::NamedMutex first(QString::fromLatin1(CVelmoraTintwrightApp::kInstanceMutex));
    ASSERT_TRUE(first.IsOwned());
    MessageBoxRecorder boxes;
    CVelmoraTintwrightApp* app = MakeApp();
    EXPECT_FALSE(app->InitInstance());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(app->GetSplash(), nullptr);
    EXPECT_EQ(app->GetMainWnd(), nullptr);
    EXPECT_EQ(m_script->jobs, 0);
    EXPECT_TRUE(first.IsOwned());
}

TEST_F(AppStartTest, NoLockNoStart)
{
    // The lock folder cannot be made: the program does not run without its guard.
    m_install.WriteFile(QStringLiteral("../velmora"), "not a folder");
    MessageBoxRecorder boxes;
    CVelmoraTintwrightApp* app = MakeApp();
    EXPECT_FALSE(app->InitInstance());
    EXPECT_EQ(app->GetMainWnd(), nullptr);
    EXPECT_EQ(m_script->jobs, 0);
}

TEST_F(AppStartTest, TheLockIsHeldWhileTheProgramRuns)
{
    CVelmoraTintwrightApp* app = MakeApp();
    ASSERT_TRUE(app->InitInstance());
    // What the backup tool tests, and what a second program meets.
    EXPECT_TRUE(platform::NamedMutex::Exists(QString::fromLatin1(CVelmoraTintwrightApp::kInstanceMutex)));
    EXPECT_FALSE(platform::NamedMutex(QString::fromLatin1(CVelmoraTintwrightApp::kInstanceMutex)).IsOwned());
}

struct BrokenCase
{
    const char* name;
    std::function<void(TempInstallation&)> breakIt;
    const char* message;
};

class AppBrokenInstallationTest : public AppStartTest, public ::testing::WithParamInterface<BrokenCase>
{
};

TEST_P(AppBrokenInstallationTest, ShowsTheSettingsErrorAndEnds)
{
    GetParam().breakIt(m_install);
    MessageBoxRecorder boxes;
    CVelmoraTintwrightApp* app = MakeApp();
    EXPECT_FALSE(app->InitInstance());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(boxes.boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_EQ(app->GetMainWnd(), nullptr);
    EXPECT_EQ(m_script->jobs, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Installations, AppBrokenInstallationTest,
    ::testing::Values(
        BrokenCase{"IniKeyMissing", [](TempInstallation& i) { i.RemoveIniKey(QStringLiteral("FLD_JOB")); },
                   "Failed to initialize the application.\n[1010013]:(FLD_JOB)"},
        BrokenCase{"UnknownInstallationCode",
                   [](TempInstallation& i) {
                       i.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), 7);
                   },
                   "Failed to initialize the application.\n[1010012]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStartTest, PeerInChargeRefusesADirectStart)
{
    SetInstallationCode(CAppParamSingleton::CODE_RIP_ZEP);
    MessageBoxRecorder boxes;
    CVelmoraTintwrightApp* app = MakeApp({QStringLiteral("-svrport:1"), QStringLiteral("-chartdir:/charts/")});
    EXPECT_FALSE(app->InitInstance());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Cannot start TWR directly!"));
    EXPECT_EQ(boxes.boxes[0].style, platform::MB_OK); // no icon
    EXPECT_EQ(app->GetMainWnd(), nullptr);
}

TEST_F(AppStartTest, PeerInChargeStartsTheSlaveAndConnectsThePeerLink)
{
    SetInstallationCode(CAppParamSingleton::CODE_RIP_ZEP);
    MessageBoxRecorder boxes;
    CVelmoraTintwrightApp* app = MakeApp({QStringLiteral("-SvrHost:127.0.0.1"), QStringLiteral("-svrport:9"), QStringLiteral("-myport:0"),
                        QStringLiteral("-ChartDir:/home/Op/Charts/"), QStringLiteral("-SLAVE")});
    ASSERT_TRUE(app->InitInstance());
    EXPECT_TRUE(boxes.boxes.empty());
    CZEPCommunicationSingleton* peer = CZEPCommunicationSingleton::GetInstance();
    ASSERT_NE(peer, nullptr);
    EXPECT_NE(peer->GetClient(), nullptr);
    EXPECT_EQ(peer->GetChartFolder(), QStringLiteral("/home/Op/Charts/"));
}

TEST_F(AppStartTest, StandAloneInstallationIgnoresTheCommandLine)
{
    MessageBoxRecorder boxes;
    CVelmoraTintwrightApp* app = MakeApp({QStringLiteral("-svrhost:127.0.0.1"), QStringLiteral("-chartdir:/charts/")});
    ASSERT_TRUE(app->InitInstance());
    EXPECT_TRUE(boxes.boxes.empty());
    // The peer link was not created (a new one knows no chart folder).
    EXPECT_TRUE(CZEPCommunicationSingleton::GetInstance()->GetChartFolder().isEmpty());
}

TEST_F(AppStartTest, FailedStartupIsReportedAndClosesTheProgram)
{
    m_script->errorCode = 1015001;
    m_script->errorText = QStringLiteral("Count");
    MessageBoxRecorder boxes;
    CVelmoraTintwrightApp* app = MakeApp();
    ASSERT_TRUE(app->InitInstance());
    QSignalSpy closed(app->GetMainWnd(), &CMainFrame::closed);
    m_script->Report(false);
    ASSERT_TRUE(shelltest::WaitUntil([&] { return closed.count() == 1; }));
    EXPECT_EQ(app->GetSplash(), nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Failed to initialize the application.\n[1015001]:(Count)"));
    EXPECT_EQ(boxes.boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(app->GetMainWnd()->isVisible());
    EXPECT_EQ(app->GetExitCode(), 1);
}

} // namespace
