// The launcher offscreen on the demo installation with the main window: real sheets clicked
// through, the busy window, the timer on the view, and what is left on disk. The pages are the
// program's own, with test pages for those not built yet (LaunchPages); the view's timer
// handler is played by a filter on the view that does what the view does with a wizard timer.

#include "../../profile/ProfileSamples.h"
#include "../wizard/WizardTestSupport.h"
#include "LauncherTestSupport.h"
#include "LauncherWalk.h"
#include "ShellTestUtil.h"

#include "conditions/records/PrintData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/controls/MessageDialogTWR.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/StringTable.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MainTabRules.h"
#include "shell/frame/VelmoraTintwrightView.h"
#include "support/DemoDatabases.h"
#include "support/Gallery.h"
#include "platform/Ansi.h"
#include "profile/ui/ProfileOpenPage.h"
#include "shell/wizard/ResumeRecord.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

namespace {

using namespace launchertest;
using wizardtest::Click;

// What the view does when a launcher timer expires: kill it, run the second stage, keep the
// path, restore the frame.
class ViewTimerHandler : public QObject
{
public:
    ViewTimerHandler(CVelmoraTintwrightView* view, CScreenCtrl* launcher) : m_pView(view), m_pLauncher(launcher)
    {
        view->installEventFilter(this);
    }
    std::vector<QString> paths; // one per timer handled

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_pView || event->type() != platform::MessageEvent::Type())
            return false;
        auto* message = static_cast<platform::MessageEvent*>(event);
        if (message->message() != platform::WM_TIMER)
            return false;
        const unsigned id = unsigned(message->wParam());
        platform::KillTimer(m_pView, id);
        paths.push_back(m_pLauncher->OnWizardTimer(id));
        m_pView->SetFrameEnabled(true, false);
        return true;
    }

private:
    CVelmoraTintwrightView* m_pView;
    CScreenCtrl* m_pLauncher;
};

class LauncherRunTest : public shelltest::ShellInstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_install.IsValid());
        ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install));
        ASSERT_TRUE(AddMedia(m_install, false));
        // What the start-up job loads.
        for (const CInitApp::CSingletonStep& step : CInitApp::StartupSingletons())
            ASSERT_TRUE(step.create()) << qPrintable(step.name);
        SetOutputConditionQuery([] { return COutputConditionState{true, true}; });
        m_frame = std::make_unique<CMainFrame>(shelltest::GatedStartup(m_script));
        m_script->Report(true);
        ASSERT_TRUE(shelltest::WaitUntil([this] { return m_frame->isVisible(); }));
        m_launcher = std::make_unique<CScreenCtrl>();
        m_launcher->SetView(m_frame->GetView());
        ASSERT_TRUE(m_launcher->Initialize());
        m_timers = std::make_unique<ViewTimerHandler>(m_frame->GetView(), m_launcher.get());
        m_jobRoot = m_install.Root() + QStringLiteral("Job/");
    }

    void TearDown() override
    {
        m_timers.reset();
        m_launcher.reset();
        m_frame.reset();
        SetOutputConditionQuery({});
    }

    QString SavedPath() const { return m_install.DemoDir() + QStringLiteral("/Made.cot"); }
    // The condition sheet of a RIP V2 creation for the demo printer, its CMYK ink set and the
    // registered medium.
    static void ChooseV2Conditions(CWizardSheet& sheet)
    {
        WalkConditions(sheet, {QStringLiteral("V2"), QStringLiteral("Ardent 160"),
                               QStringLiteral("SX ink CMYK"), QStringLiteral("Gloss vinyl")});
    }

    // The command as the view runs it: the frame steps aside, then the launcher's entry point.
    void Command(const std::function<void()>& entryPoint)
    {
        m_frame->GetView()->SetFrameEnabled(false, false);
        entryPoint();
    }

    bool FrameBack() const { return m_frame->isVisible() && m_frame->isEnabled(); }
    QStringList JobFolders() const { return QDir(m_jobRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
    bool WaitForSecondStage(const SheetScript& script)
    {
        return shelltest::WaitUntil([&] { return !m_timers->paths.empty() && script.Done(); }, 20000);
    }

    LaunchPages m_pages;
    std::shared_ptr<shelltest::StartupScript> m_script = std::make_shared<shelltest::StartupScript>();
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CScreenCtrl> m_launcher;
    std::unique_ptr<ViewTimerHandler> m_timers;
    QString m_jobRoot;
    wizardtest::BoxRecorder m_boxes;
};

TEST_F(LauncherRunTest, CreationFromConditionsToASavedProfile)
{
    QString workFolderSeen;
    bool busySeenBeforeMain = false;
    SheetScript script({
        [](CWizardSheet& sheet) {
            EXPECT_EQ(sheet.GetSheetMode(), 1);
            ChooseV2Conditions(sheet);
        },
        [&](CWizardSheet& sheet) {
            EXPECT_EQ(sheet.GetSheetMode(), 2);
            EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr) << "gone just before the wizard shows";
            workFolderSeen = m_launcher->GetWorkingProfile()->GetWorkFolder();
            EXPECT_TRUE(QFileInfo(m_jobRoot + workFolderSeen).isDir());
            EXPECT_TRUE(SaveStandInGalleryPicture(
                &sheet, QStringLiteral("CWizardSheet-creation"),
                QStringLiteral("The creation's main wizard as the launcher builds it: "
                               "the steps of the profile's entries and the information "
                               "list of the chosen condition")));
            WalkToSave(sheet, m_install.DemoDir() + QStringLiteral("/Made"));
        },
    });
    Command([this] { m_launcher->StartCreation(); });

    // Between the stages: the busy window up, the frame still aside, the timer pending.
    CMessageDialogTWR* busy = m_launcher->GetBusyWindow();
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(busy->isVisible());
    EXPECT_EQ(busy->objectName(), "157");
    EXPECT_FALSE(m_frame->isVisible());
    busySeenBeforeMain = true;
    // Pictured with its block at a fixed place, so that two galleries compare.
    for (int i = 0; i < 40 && busy->GetCurrentCell() != 5; ++i)
        busy->StepProgress();
    EXPECT_TRUE(SaveGalleryPicture(busy, QStringLiteral("CMessageDialogTWR-launcher"),
                                   QStringLiteral("The busy window between a wizard's two stages")));

    ASSERT_TRUE(WaitForSecondStage(script));
    EXPECT_TRUE(busySeenBeforeMain);
    EXPECT_EQ(m_timers->paths, std::vector<QString>{SavedPath()});
    EXPECT_TRUE(QFileInfo(SavedPath()).isFile()) << "the profile is on disk";
    // A RIP V2 profile of the chosen printer with the entries of the wizard.
    tintcore::CProfileData reread;
    const std::unique_ptr<tintcore::CProfileFile> reader(tintcore::CProfileFile::CreateProfileFile(SavedPath(), true));
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(reader->LoadData(&reread));
    EXPECT_EQ(reader->GetFileKind(), CProfileCtrl::KIND_V2);
    EXPECT_EQ(reread.GetProfileInfo().strPrinterLabel,
              platform::ToAnsi(m_launcher->GetWorkingProfile()->GetCondition()->GetPrinterLabel()));
    EXPECT_NE(reread.GetProfileDataEntryFromList(tintcore::ENTRY_MODEL), nullptr);
    EXPECT_NE(reread.GetProfileDataEntryFromList(tintcore::ENTRY_LINEARIZATION), nullptr);
    EXPECT_FALSE(workFolderSeen.isEmpty());
    EXPECT_TRUE(JobFolders().isEmpty()) << "the job folder goes with the wizard";
    EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr);
    EXPECT_TRUE(FrameBack());
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(LauncherRunTest, CancelAtEachStageLeavesNoJobFolder)
{
    // The condition sheet: no question, no timer, the frame back at once.
    {
        SheetScript script({[](CWizardSheet& sheet) {
            Click(sheet, ID_WIZNEXT);
            Click(sheet, platform::IDCANCEL);
        }});
        // (The format page's Next builds the list; the cancel resets it.)
        Command([this] { m_launcher->StartCreation(); });
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr);
        EXPECT_TRUE(FrameBack());
        EXPECT_TRUE(m_boxes.boxes.empty());
        shelltest::Pump();
        QTest::qWait(1200);
        EXPECT_TRUE(m_timers->paths.empty()) << "no timer was set";
        EXPECT_FALSE(QFileInfo::exists(m_jobRoot) && !JobFolders().isEmpty());
    }
    // The main wizard: its question, then nothing saved and the job folder gone.
    {
        bool folderDuring = false;
        SheetScript script({
            [](CWizardSheet& sheet) { ChooseV2Conditions(sheet); },
            [&](CWizardSheet& sheet) {
                folderDuring = JobFolders().size() == 1;
                Click(sheet, ID_WIZNEXT);
                m_boxes.answers = {platform::IDNO};
                Click(sheet, platform::IDCANCEL);
                EXPECT_TRUE(sheet.IsRunning()) << "No keeps the wizard";
                m_boxes.answers = {platform::IDYES};
                Click(sheet, platform::IDCANCEL);
            },
        });
        Command([this] { m_launcher->StartCreation(); });
        ASSERT_TRUE(WaitForSecondStage(script));
        EXPECT_TRUE(folderDuring);
        EXPECT_EQ(m_boxes.boxes.size(), 2u) << "Cancel in the main wizard asks";
        EXPECT_EQ(m_timers->paths, std::vector<QString>{QString()});
        EXPECT_TRUE(JobFolders().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(SavedPath()));
        EXPECT_TRUE(FrameBack());
    }
}

TEST_F(LauncherRunTest, BackOnTheFirstMainPageAsksBeforeDiscardingTheWork)
{
    SheetScript script({
        [](CWizardSheet& sheet) { ChooseV2Conditions(sheet); },
        [&](CWizardSheet& sheet) {
            // A page that enables Back on the first page; the operator presses it.
            m_boxes.answers = {platform::IDNO};
            sheet.PressButton(PSBTN_BACK);
            wizardtest::Pump();
            EXPECT_TRUE(sheet.IsRunning());
            EXPECT_EQ(sheet.GetActiveIndex(), 0);
            m_boxes.answers = {platform::IDYES};
            sheet.PressButton(PSBTN_BACK);
        },
    });
    Command([this] { m_launcher->StartCreation(); });
    ASSERT_TRUE(WaitForSecondStage(script));
    ASSERT_EQ(m_boxes.boxes.size(), 2u);
    EXPECT_EQ(m_boxes.boxes[0].text, m_boxes.boxes[1].text);
    EXPECT_TRUE(m_boxes.boxes[0].style & platform::MB_YESNO);
    EXPECT_EQ(m_timers->paths, std::vector<QString>{QString()});
    EXPECT_TRUE(JobFolders().isEmpty());
    EXPECT_TRUE(FrameBack());
}

TEST_F(LauncherRunTest, RemakeOpensAtTheResumeStep)
{
    // An interrupted creation: variable and linearization done, gray balance not, the ICC and
    // information entries complete; interrupted at the third step.
    const QString interrupted = m_install.DemoDir() + QStringLiteral("/Interrupted.cot");
    {
        CProfileCtrl profile;
        profile::test::BuildV2Profile(profile, QStringLiteral("000100001"));
        tintcore::CProfileData* data = profile.GetProfileData();
        for (auto [type, complete] : std::initializer_list<std::pair<int, bool>>{{tintcore::ENTRY_VARIABLE, true},
                                                                                 {tintcore::ENTRY_GRAYBALANCE, false}}) {
            tintcore::CProfileDataEntry* entry = tintcore::CProfileDataEntry::CreateDataEntry(type);
            entry->SetComplete(complete);
            entry->DataToBuffer();
            ASSERT_TRUE(data->SetProfileDataEntry(entry, tintcore::ROUTE_2));
        }
        // Interrupted at the third step.
        auto* info =
            dynamic_cast<tintcore::CInfoEntry*>(data->GetProfileDataEntryFromList(tintcore::ENTRY_INFO));
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(info->BufferToData());
        ResumeRecordInput record;
        record.activePage = 2;
        record.pass = 8;
        record.direction = 1;
        WriteResumeRecord(*info, record);
        info->DataToBuffer();
        ASSERT_TRUE(profile.SaveProfileFile(interrupted, CProfileCtrl::KIND_V2, false));
    }
    int startedAt = -1;
    std::vector<bool> visited;
    SheetScript script({
        [interrupted](CWizardSheet& sheet) {
            EXPECT_EQ(sheet.GetPageCount(), 3);
            auto* path =
                sheet.GetActivePage()->findChild<QLineEdit*>(QString::number(CProfileOpenPage::IDC_PATH));
            ASSERT_NE(path, nullptr);
            QTest::keyClicks(path, interrupted);
            WalkConditions(sheet, {});
        },
        [&](CWizardSheet& sheet) {
            startedAt = sheet.GetActiveIndex();
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                visited.push_back(sheet.GetPage(i)->IsActivated());
            m_boxes.answers = {platform::IDYES};
            Click(sheet, platform::IDCANCEL);
        },
    });
    Command([this] { m_launcher->StartRemake(); });
    ASSERT_TRUE(WaitForSecondStage(script));
    EXPECT_EQ(startedAt, 2);
    // Pages: variable, linearization, gray balance (the resume step, now shown), ICC, save page.
    EXPECT_EQ(visited, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(JobFolders().isEmpty());
    EXPECT_TRUE(FrameBack());
}

TEST_F(LauncherRunTest, Mode10CreationBeginsWithTheHeadPage)
{
    // The sibling tool's installation: its own catalogue, no format page, RIP V3 profiles.
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"),
                              CAppParamSingleton::CODE_RIP_ZEP);
    CAppParamSingleton::DeleteInstance();
    COutPutConditionDataSingleton::DeleteInstance();
    ASSERT_NE(CAppParamSingleton::GetInstance(), nullptr);
    ASSERT_NE(COutPutConditionDataSingleton::GetInstance(), nullptr);
    ASSERT_TRUE(m_launcher->Initialize());
    ASSERT_EQ(m_launcher->GetAppMode(), CAppParamSingleton::CODE_RIP_ZEP);
    // The steps as the program has them today, for the picture.
    m_pages.RemoveStandIns();
    QStringList conditionPages;
    QString first;
    bool nextEnabled = true;
    SheetScript script({
        [&](CWizardSheet& sheet) {
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                conditionPages << ClassOf(sheet.GetPage(i));
            WalkConditions(sheet, {QString(), QString(), QString(), QStringLiteral("Gloss vinyl")});
        },
        [&](CWizardSheet& sheet) {
            first = ClassOf(sheet.GetActivePage());
            nextEnabled = wizardtest::ButtonState(sheet).next;
            EXPECT_TRUE(
                SaveGalleryPicture(&sheet, QStringLiteral("CSelectHeadPage"),
                                   QStringLiteral("The creation in the sibling tool's installation begins "
                                                  "with the choice of the print head")));
            m_boxes.answers = {platform::IDYES};
            Click(sheet, platform::IDCANCEL);
        },
    });
    Command([this] { m_launcher->StartCreation(); });
    ASSERT_TRUE(WaitForSecondStage(script));
    EXPECT_EQ(conditionPages, QStringList({"CPrinterSelectPage", "COutPutCondition2Page",
                                           "COutPutCondition1PageTOVA4", "CConditionConfirm"}));
    EXPECT_EQ(first, QStringLiteral("CSelectHeadPage"));
    EXPECT_FALSE(nextEnabled) << "the heads are measured first";
    EXPECT_TRUE(JobFolders().isEmpty());
    EXPECT_TRUE(FrameBack());
}

TEST_F(LauncherRunTest, MetallicCreationRefusedWithoutASiMedium)
{
    SheetScript script({[](CWizardSheet& sheet) { sheet.EndSheet(-99); }});
    Command([this] { m_launcher->StartMetallicCreationWizard(); });
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text, platform::LoadString(3533));
    EXPECT_EQ(script.handled, 0) << "no sheet";
    EXPECT_TRUE(FrameBack());
    EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr);
}

TEST_F(LauncherRunTest, MetallicCreationWithASiMediumRunsItsConditionSheet)
{
    // The store read again with a metallic medium registered.
    COutPutConditionDataSingleton::DeleteInstance();
    ASSERT_TRUE(AddMedia(m_install, true));
    ASSERT_NE(COutPutConditionDataSingleton::GetInstance(), nullptr);

    int header = 0;
    SheetScript script({[&](CWizardSheet& sheet) {
        header = sheet.GetHeaderKind();
        Click(sheet, platform::IDCANCEL);
    }});
    Command([this] { m_launcher->StartMetallicCreationWizard(); });
    EXPECT_EQ(header, 4);
    EXPECT_TRUE(m_boxes.boxes.empty());
    EXPECT_TRUE(FrameBack());
}

} // namespace
