// The launcher offscreen on the demo installation with the main window: real sheets clicked
// through, the busy window, the timer on the view, and what is left on disk. The pages are the
// program's own, with test pages for those not built yet (LaunchPages); the view's timer
// handler is played by a filter on the view that does what the view does with a wizard timer.
// The chart steps print to a simulated printer on loopback, as the program does through its
// chart printer, and are measured by the installation's measuring program.

#include "../../profile/ProfileSamples.h"
#include "wizard/WizardTestSupport.h"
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
#include "support/SimPrinter.h"
#include "ktxrip/RipExports.h"
#include "printing/charts/ChartCatalogueService.h"
#include "printing/job/ChartPrintService.h"
#include "platform/Ansi.h"
#include "icc/ui/ICCOptionDlg.h"
#include "icc/ui/ICCProfileEditPage.h"
#include "icc/ui/ICCProfileMakePage.h"
#include "icc/ui/ICCProfileOpenPage.h"
#include "../../icc/IccFixtures.h"
#include "ProgramsFixture.h"
#include "icc/ICCTableEditor.h"
#include "icc/ProfileExVlm.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include <cstdio>
#include <QTest>
#include <lcms2.h>
#include "profile/ui/ProfileOpenPage.h"
#include "wizard/ResumeRecord.h"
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
        if (launcher::IccJobKindOfTimer(id) != 0) {
            m_pLauncher->RunICCCreationWizard(id);
            paths.emplace_back();
        } else {
            paths.push_back(m_pLauncher->OnWizardTimer(id));
        }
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
        ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install, velmora::test::DemoMedia::None));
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
        CWizardServices::SetChartPrinter(nullptr);
        CWizardServices::SetChartCatalogue(nullptr);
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
    // What the program installs at its start: the chart printer and the charts' catalogue; the
    // outside programs in place and a printer of the chosen model on loopback, which passes on
    // what it receives to the simulated instrument.
    InstallChartPrinter();
    InstallChartCatalogue();
    ASSERT_TRUE(PlaceChartPrograms(m_install));
    const LoopbackOnly loopback(m_install);
    ChartOutput output;
    const auto printer = StartChartPrinter(m_install, output);
    ASSERT_NE(printer, nullptr);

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
            WalkToSave(sheet, m_install.DemoDir() + QStringLiteral("/Made"), output);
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
    // Only the confirmation of the ICC profile the walk imported on the ICC step.
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text, platform::LoadString(4015));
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

// ---- ICC wizards ----

// The program's stand-in for the profile-creation program: copies the source to /g.
void WriteCreationProgram(const QString& source)
{
    QString program;
    CAppParamSingleton::GetInstance()->GetPath(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE, program);
    wizardtest::WriteScript(program,
                            "out=''; prev=''\n"
                            "for a in \"$@\"; do [ \"$prev\" = /g ] && out=\"$a\"; prev=\"$a\"; done\n"
                            "cp '" +
                                source.toUtf8() + "' \"$out\"\n");
}

QByteArray CmykProfileBytes(int grid)
{
    iccfixtures::CmykProfileOptions options;
    options.grid = grid;
    return iccfixtures::MakeCmykOutputProfile(options);
}

// Answers the next ICC option dialog with a click on one of its buttons.
void ClickOption(unsigned buttonId)
{
    QTimer::singleShot(50, [buttonId] {
        auto* dialog = qobject_cast<CICCOptionDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        velmora::test::ClickInView(dialog->findChild<QAbstractButton*>(QString::number(buttonId)));
    });
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Each ICC creation command opens the wizard of its kind: the chart to save unless for a
// monitor, the step that makes the profile, and the save step; only the ICC and information
// entries contribute.
TEST_F(LauncherRunTest, EachIccCreationCommandOpensTheWizardOfItsKind)
{
    const struct
    {
        unsigned timer;
        int kind;
        QStringList classes;
    } cases[] = {
        {1539, 5, {"CSaveChartPageICC", "CICCProfileMakePageICC", "CProfileConservationPageICCProfile"}},
        {1543, 6, {"CSaveChartPageICC", "CICCProfileMakePageICC", "CProfileConservationPageICCProfile"}},
        {1544, 7, {"CICCProfileMakePageICC", "CProfileConservationPageICCProfile"}},
    };
    // What the program installs at its start: the chart printer and the charts' catalogue, which
    // gives the pictures of the demo's charts as the program shows them.
    InstallChartPrinter();
    InstallChartCatalogue();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timer);
        m_timers->paths.clear();
        QStringList classes;
        std::vector<int> kinds;
        int header = 0;
        SheetScript script({[&](CWizardSheet& sheet) {
            header = sheet.GetHeaderKind();
            for (int i = 0; i < sheet.GetPageCount(); ++i) {
                classes << ClassOf(sheet.GetPage(i));
                kinds.push_back(sheet.GetPage(i)->GetWizardKind());
            }
            EXPECT_FALSE(JobFolders().isEmpty());
            if (c.timer == 1544) {
                EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CICCProfileMakePageICC-monitor"),
                                               QStringLiteral("ICC creation for a monitor")));
            }
            m_boxes.answers = {platform::IDYES};
            Click(sheet, platform::IDCANCEL);
        }});
        Command([&] { m_launcher->StartICCCreation(c.timer); });
        ASSERT_NE(m_launcher->GetBusyWindow(), nullptr);
        EXPECT_TRUE(m_launcher->GetBusyWindow()->isVisible());
        ASSERT_TRUE(WaitForSecondStage(script));
        EXPECT_EQ(header, 2);
        EXPECT_EQ(classes, c.classes);
        EXPECT_EQ(kinds, std::vector<int>(size_t(c.classes.size()), c.kind));
        ASSERT_EQ(m_boxes.boxes.size(), 1u);
        EXPECT_EQ(m_boxes.boxes[0].text, platform::LoadString(4023)) << "a creation kind asks before it ends";
        m_boxes.boxes.clear();
        EXPECT_TRUE(JobFolders().isEmpty());
        EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr);
        EXPECT_TRUE(FrameBack());
    }
}

// A CMYK profile made by the program and saved where the operator says.
TEST_F(LauncherRunTest, AnIccProfileForAMonitorIsMadeAndSaved)
{
    const QByteArray made = CmykProfileBytes(17);
    const QString source = m_install.DemoDir() + QStringLiteral("/made.icc");
    ASSERT_TRUE(WriteFile(source, made));
    WriteCreationProgram(source);
    const QString saved = m_install.DemoDir() + QStringLiteral("/Monitor.icc");
    SheetScript script({[&](CWizardSheet& sheet) {
        auto* page = qobject_cast<CICCProfileMakePageICC*>(sheet.GetActivePage());
        ASSERT_NE(page, nullptr);
        velmora::test::ClickInView(page->GetDlgItem(CICCProfileCtrlPage::IDC_CREATION));
        ASSERT_TRUE(
            shelltest::WaitUntil([&] { return page->GetCompleted() == 1 && sheet.isVisible(); }, 20000));
        wizardtest::Pump();
        WalkToSave(sheet, m_install.DemoDir() + QStringLiteral("/Monitor"), ChartOutput{});
    }});
    Command([this] { m_launcher->StartICCCreation(1544); });
    ASSERT_TRUE(WaitForSecondStage(script));
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text, platform::LoadString(4037));
    QFile file(QFileInfo::exists(saved) ? saved : m_install.DemoDir() + QStringLiteral("/Monitor"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), made);
    EXPECT_TRUE(JobFolders().isEmpty());
    EXPECT_TRUE(FrameBack());
}

TEST_F(LauncherRunTest, AnIccCreationWithoutAWorkFolderLeavesNoBusyWindow)
{
    // A file where the job root should be: no job folder can be made.
    QDir(m_jobRoot).removeRecursively();
    ASSERT_TRUE(WriteFile(m_jobRoot.chopped(1), "in the way"));
    SheetScript script({[](CWizardSheet& sheet) { sheet.EndSheet(-99); }});
    Command([this] { m_launcher->StartICCCreation(1539); });
    ASSERT_TRUE(shelltest::WaitUntil([&] { return !m_timers->paths.empty(); }, 20000));
    EXPECT_EQ(script.handled, 0) << "no sheet";
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text, platform::LoadString(4047));
    EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr);
    EXPECT_TRUE(FrameBack());
}

// The ICC edit: the file chosen, the busy window, the tabbed edit sheet; the yellow improved and
// saved where the operator says, where the colour engine reads the change.
TEST_F(LauncherRunTest, AnIccProfileIsOpenedAdjustedAndSaved)
{
    const QByteArray original = CmykProfileBytes(33);
    const QString path = m_install.DemoDir() + QStringLiteral("/Press.icc");
    ASSERT_TRUE(WriteFile(path, original));
    const QString edited = m_install.DemoDir() + QStringLiteral("/Press-edited.icc");
    bool busySeen = false;
    SheetScript script({
        [&](CWizardSheet& sheet) {
            EXPECT_EQ(sheet.GetSheetMode(), 1);
            EXPECT_EQ(sheet.GetHeaderKind(), 2);
            ASSERT_EQ(sheet.GetPageCount(), 1);
            auto* page = qobject_cast<CICCProfileOpenPage*>(sheet.GetPage(0));
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CICCProfileOpenPage"),
                                           QStringLiteral("ICC edit: the profile file to edit")));
            QTest::keyClicks(page->findChild<QLineEdit*>(QString::number(CProfileOpenPage::IDC_PATH)), path);
            wizardtest::Pump();
            Click(sheet, ID_WIZNEXT);
        },
        [&](CWizardSheet& sheet) {
            EXPECT_FALSE(sheet.IsWizardMode()) << "a plain tabbed sheet";
            EXPECT_EQ(sheet.windowTitle(), platform::LoadString(1098));
            ASSERT_EQ(sheet.GetPageCount(), 1);
            auto* page = qobject_cast<CICCProfileEditPageICC*>(sheet.GetPage(0));
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CICCProfileEditPageICC"),
                                           QStringLiteral("ICC edit: the profile's adjustment")));
            ClickOption(CICCOptionDlg::IDC_IMPROVE_YELLOW);
            velmora::test::ClickInView(page->GetDlgItem(CICCProfileCtrlPage::IDC_ADJUSTMENT));
            wizardtest::Pump();
            wizardtest::AnswerFileDialog(edited);
            Click(sheet, platform::IDOK);
        },
    });
    Command([this] { m_launcher->StartICCEdit(); });
    busySeen = m_launcher->GetBusyWindow() && m_launcher->GetBusyWindow()->isVisible();
    EXPECT_TRUE(busySeen);
    ASSERT_TRUE(WaitForSecondStage(script));
    EXPECT_EQ(m_boxes.Texts(), std::vector<QString>{platform::LoadString(4114)});
    QFile file(edited);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_NE(bytes, original);
    cmsHPROFILE h = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    ASSERT_NE(h, nullptr);
    cmsCloseProfile(h);
    EXPECT_TRUE(JobFolders().isEmpty());
    EXPECT_EQ(m_launcher->GetWorkingProfile()->GetFilePath(), QString()) << "reset after the edit";
    EXPECT_TRUE(FrameBack());
}

TEST_F(LauncherRunTest, AnIccEditThatCannotBeSavedSaysSo)
{
    const QString path = m_install.DemoDir() + QStringLiteral("/Press.icc");
    ASSERT_TRUE(WriteFile(path, CmykProfileBytes(17)));
    const QString unwritable = m_install.DemoDir() + QStringLiteral("/no such folder/Press.icc");
    SheetScript script({
        [&](CWizardSheet& sheet) {
            QTest::keyClicks(
                sheet.GetPage(0)->findChild<QLineEdit*>(QString::number(CProfileOpenPage::IDC_PATH)), path);
            wizardtest::Pump();
            Click(sheet, ID_WIZNEXT);
        },
        [&](CWizardSheet& sheet) {
            wizardtest::AnswerFileDialog(unwritable);
            Click(sheet, platform::IDOK);
        },
    });
    Command([this] { m_launcher->StartICCEdit(); });
    ASSERT_TRUE(WaitForSecondStage(script));
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_TRUE(m_boxes.boxes[0].text.contains(unwritable)) << m_boxes.boxes[0].text.toStdString();
    EXPECT_EQ(m_boxes.boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_FALSE(QFileInfo::exists(unwritable));
    EXPECT_TRUE(FrameBack());
}

TEST_F(LauncherRunTest, CancellingTheIccFileChoiceShowsNoBusyWindow)
{
    SheetScript script({[](CWizardSheet& sheet) { Click(sheet, platform::IDCANCEL); }});
    Command([this] { m_launcher->StartICCEdit(); });
    EXPECT_EQ(script.handled, 1);
    EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr);
    EXPECT_TRUE(m_boxes.boxes.empty()) << "the file sheet closes without a question";
    EXPECT_TRUE(FrameBack());
}

// ---- The ICC loop end to end ----

// The demo installation with the outside programs' stand-ins: the profiling chart printed, its
// ICC profile made by the ICC creation for CMYK (the simulated instrument measures the print,
// the profiler makes the profile), then improved and saved by the ICC edit.
class IccEndToEndTest : public LauncherRunTest, protected instruments::test::CProgramsHelper
{
protected:
    IccEndToEndTest() : CProgramsHelper(m_install) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_install.IsValid());
        Prepare();
        LauncherRunTest::SetUp();
    }

    // Mean delta E*ab between the profile's A2B (absolute) of the chart's device values and the
    // measured colours the profile carries.
    static double MeanError(const QByteArray& icc, const QString& measurement, double* worst)
    {
        cmsHPROFILE profile = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM toLab = profile ? cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL,
                                                           INTENT_ABSOLUTE_COLORIMETRIC, 0)
                                      : nullptr;
        instruments::CCgatsTable table;
        instruments::CDeviceValues device;
        QString error;
        double sum = -1;
        *worst = 0;
        const std::vector<instruments::CLab> measured = ReadLab(measurement);
        if (toLab && instruments::ReadCgatsTable(measurement, table, error) &&
            instruments::ReadDeviceValues(table, 1.0, device, error) &&
            device.values.size() == measured.size() && !measured.empty()) {
            sum = 0;
            for (size_t i = 0; i < measured.size(); ++i) {
                cmsCIELab out;
                cmsDoTransform(toLab, device.values[i].data(), &out, 1);
                const double d = instruments::DeltaE76({out.L, out.a, out.b}, measured[i]);
                sum += d;
                *worst = std::max(*worst, d);
            }
            sum /= double(measured.size());
        }
        if (toLab)
            cmsDeleteTransform(toLab);
        cmsCloseProfile(lab);
        if (profile)
            cmsCloseProfile(profile);
        return sum;
    }

    // The CMYK a profile's perceptual B2A gives a light, clean yellow.
    static std::vector<double> YellowOf(const QByteArray& icc)
    {
        cmsHPROFILE profile = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM toCmyk =
            cmsCreateTransform(lab, TYPE_Lab_DBL, profile, TYPE_CMYK_DBL, INTENT_PERCEPTUAL, 0);
        std::vector<double> cmyk(4, -1);
        if (toCmyk) {
            const cmsCIELab yellow{97, -6, 70};
            cmsDoTransform(toCmyk, &yellow, cmyk.data(), 1);
            cmsDeleteTransform(toCmyk);
        }
        cmsCloseProfile(lab);
        cmsCloseProfile(profile);
        return cmyk;
    }
};

TEST_F(IccEndToEndTest, AProfileMadeFromThePrintedChartReproducesItsMeasurementAndIsEdited)
{
    ASSERT_NO_FATAL_FAILURE(PrintDemoChart(QStringLiteral("Icc4A")));
    // What the program installs at its start: the chart printer and the charts' catalogue, which
    // gives the pictures of the demo's charts as the program shows them.
    InstallChartPrinter();
    InstallChartCatalogue();

    // The ICC creation for CMYK: the chart's pages are there to save, the profile is made from
    // the measurement of the print and saved.
    const QString made = m_install.DemoDir() + QStringLiteral("/Press");
    SheetScript creation({[&](CWizardSheet& sheet) {
        wizardtest::Pump();
        ASSERT_TRUE(wizardtest::ButtonState(sheet).next) << "the chart's pages are found";
        Click(sheet, ID_WIZNEXT);
        auto* page = qobject_cast<CICCProfileMakePageICC*>(sheet.GetActivePage());
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetChartNumber(), 9);
        EXPECT_TRUE(
            SaveGalleryPicture(&sheet, QStringLiteral("CICCProfileMakePageICC"),
                               QStringLiteral("ICC creation for CMYK: the step that measures the chart and "
                                              "makes the profile")));
        velmora::test::ClickInView(page->GetDlgItem(CICCProfileCtrlPage::IDC_CREATION));
        ASSERT_TRUE(shelltest::WaitUntil([&] { return sheet.isVisible(); }, 600000));
        wizardtest::Pump();
        ASSERT_EQ(page->GetCompleted(), 1) << m_boxes.Texts().size();
        WalkToSave(sheet, made, ChartOutput{});
    }});
    Command([this] { m_launcher->StartICCCreation(1539); });
    ASSERT_TRUE(shelltest::WaitUntil([&] { return !m_timers->paths.empty() && creation.Done(); }, 900000));
    EXPECT_EQ(m_boxes.Texts(), std::vector<QString>{platform::LoadString(4037)});
    m_boxes.boxes.clear();
    const QString saved =
        QFileInfo::exists(made + QStringLiteral(".icc")) ? made + QStringLiteral(".icc") : made;
    const QByteArray icc = ReadAll(saved);
    ASSERT_FALSE(icc.isEmpty());

    // It opens in Little CMS, and its A2B table gives back the measured colours of the chart's
    // device values (the measurement it carries in its 'CIED' tag).
    CICCTableEditor tags;
    ASSERT_TRUE(
        tags.LoadFromMemory(reinterpret_cast<const uint8_t*>(icc.constData()), uint32_t(icc.size()), false));
    const QString measurement = m_install.DemoDir() + QStringLiteral("/measured.txt");
    ASSERT_TRUE(tags.ExportMeasurementTag(measurement));
    double worst = 0;
    const double mean = MeanError(icc, measurement, &worst);
    std::printf(
        "[ icc  ] the ICC creation's profile against the printed chart's measurement: mean delta E*ab "
        "%.2f, largest %.2f (stated bound: mean 2.0)\n",
        mean, worst);
    EXPECT_GE(mean, 0);
    EXPECT_LT(mean, 2.0);

    // The ICC edit: the yellow improved in its B2A tables and saved; Little CMS reads the change.
    const QString edited = m_install.DemoDir() + QStringLiteral("/Press-edited.icc");
    SheetScript edit({
        [&](CWizardSheet& sheet) {
            QTest::keyClicks(
                sheet.GetPage(0)->findChild<QLineEdit*>(QString::number(CProfileOpenPage::IDC_PATH)), saved);
            wizardtest::Pump();
            Click(sheet, ID_WIZNEXT);
        },
        [&](CWizardSheet& sheet) {
            ClickOption(CICCOptionDlg::IDC_IMPROVE_YELLOW);
            velmora::test::ClickInView(sheet.GetPage(0)->GetDlgItem(CICCProfileCtrlPage::IDC_ADJUSTMENT));
            wizardtest::Pump();
            wizardtest::AnswerFileDialog(edited);
            Click(sheet, platform::IDOK);
        },
    });
    m_timers->paths.clear();
    Command([this] { m_launcher->StartICCEdit(); });
    ASSERT_TRUE(shelltest::WaitUntil([&] { return !m_timers->paths.empty() && edit.Done(); }, 60000));
    EXPECT_EQ(m_boxes.Texts(), std::vector<QString>{platform::LoadString(4114)});
    const QByteArray after = ReadAll(edited);
    ASSERT_FALSE(after.isEmpty());
    const std::vector<double> before = YellowOf(icc);
    const std::vector<double> now = YellowOf(after);
    std::printf("[ icc  ] a light yellow (L* 97, a* -6, b* 70) before the edit: C %.1f M %.1f Y %.1f K %.1f; "
                "after: C %.1f M %.1f Y %.1f K %.1f\n",
                before[0], before[1], before[2], before[3], now[0], now[1], now[2], now[3]);
    ASSERT_GE(now[0], 0) << "Little CMS opens the edited profile";
    EXPECT_NE(before, now) << "the lookup table changed";
    EXPECT_LE(now[0], before[0]) << "less cyan in the yellow";
    EXPECT_TRUE(FrameBack());
}

} // namespace
