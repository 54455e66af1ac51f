// The launcher offscreen on the demo installation with the main window: real sheets clicked
// through, the busy window, the timer on the view, and what is left on disk. The pages are the
// test pages of LaunchPages under the class names the launcher asks for; the view's timer
// handler is played by a filter on the view that does what the view does with a wizard timer.
// The curve controllers' pages are the program's own: their charts are measured by a script in
// place of the measuring program, which hands over a measurement the test prepared.

#include "../../calibration/CalibrationTestUtil.h"
#include "../../printing/ChartCatalogueStandIn.h"
#include "../../profile/ProfileSamples.h"
#include "../wizard/WizardTestSupport.h"
#include "LauncherTestSupport.h"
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

// Acts on the wizard sheets as they come up: one action per sheet, in order.
class SheetScript : public QObject
{
public:
    using Action = std::function<void(CWizardSheet&)>;
    explicit SheetScript(std::deque<Action> actions) : m_actions(std::move(actions))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
        m_timer.start(20);
    }
    bool Done() const { return m_actions.empty() && !m_bBusy; }
    int handled = 0;

private:
    void Tick()
    {
        if (m_bBusy || m_actions.empty())
            return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* sheet = qobject_cast<CWizardSheet*>(w);
            if (!sheet || !sheet->IsRunning() || !sheet->isVisible() || sheet == m_pLast)
                continue;
            m_pLast = sheet;
            const Action action = std::move(m_actions.front());
            m_actions.pop_front();
            m_bBusy = true;
            wizardtest::Pump();
            action(*sheet);
            ++handled;
            m_bBusy = false;
            return;
        }
    }
    std::deque<Action> m_actions;
    QPointer<CWizardSheet> m_pLast;
    QTimer m_timer;
    bool m_bBusy = false;
};

// Next until the sheet ends (Next on the last page of a condition sheet, Finish on a main
// sheet's).
void ClickThrough(CWizardSheet& sheet)
{
    for (int guard = 0; sheet.IsRunning() && guard < 40; ++guard) {
        if (wizardtest::Button(sheet, ID_WIZFINISH)->isVisible())
            Click(sheet, ID_WIZFINISH);
        else
            Click(sheet, ID_WIZNEXT);
    }
}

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

        // The format page's first choice (RIP V2); the printer page picks the demo printer with
        // six colours, whose variable-dot and light-ink presets the demo has.
        m_pages.onNext[QStringLiteral("CSelectFileFormatPage")] = [](LaunchTestPage& page) {
            page.bound.entryItems->Build(tintcore::ROUTE_1 | tintcore::ROUTE_2, 1, CEntryItem::LIST_CREATION);
            page.bound.workingProfile->SetProcessDataType(1);
        };
        m_pages.onNext[QStringLiteral("CPrinterSelectPage")] = [](LaunchTestPage& page) {
            ChooseDemoCondition(page.OwnerCtrl()->GetProfileCtrl(), QStringLiteral("0060100101"));
        };
        // The charts' reference measurements, and the measuring program.
        m_install.WriteFile(QStringLiteral("Layout/Reference/Linear4.txt"), LinearizationChart());
        m_install.WriteFile(QStringLiteral("Layout/Reference/Gray4A.txt"), GrayChart());
        QString program;
        CAppParamSingleton::GetInstance()->GetPath(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE, program);
        QDir().mkpath(QFileInfo(program).path());
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ncp \"" + QFile::encodeName(MeasurementPath()) + "\" \"$8\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        // The save page writes the profile where the operator chose.
        m_pages.onFinish[QStringLiteral("CProfileConservationPageKT")] = [this](LaunchTestPage& page) {
            CProfileCtrl* profile = page.OwnerCtrl()->GetProfileCtrl();
            profile->SetFilePath(SavedPath());
            return profile->Save(false);
        };
    }

    void TearDown() override
    {
        m_timers.reset();
        m_launcher.reset();
        m_frame.reset();
        SetOutputConditionQuery({});
    }

    QString SavedPath() const { return m_install.DemoDir() + QStringLiteral("/Made.cot"); }
    QString MeasurementPath() const { return m_install.DemoDir() + QStringLiteral("/measured.txt"); }
    static QByteArray LinearizationChart()
    {
        return caltest::ChartText(caltest::LinearizationChart({}, 4, 10));
    }
    static QByteArray GrayChart()
    {
        return caltest::ChartText(caltest::GrayBalanceChart({}, {25, 50, 75, 100}));
    }

    // Next until the sheet ends, as ClickThrough; a chart page that waits for its measurement
    // is measured first. The measurements' messages are left in m_boxes.
    void MeasureAndClickThrough(CWizardSheet& sheet)
    {
        for (int guard = 0; sheet.IsRunning() && guard < 40; ++guard) {
            CWizardPage* page = sheet.GetActivePage();
            auto* measure =
                page ? qobject_cast<QAbstractButton*>(page->GetDlgItem(CWizardPage::IDC_MEASURE)) : nullptr;
            if (page && page->inherits("CChartOutPutPage") && measure && measure->isVisible() &&
                !wizardtest::Button(sheet, ID_WIZNEXT)->isEnabled()) {
                QFile measured(MeasurementPath());
                ASSERT_TRUE(measured.open(QIODevice::WriteOnly));
                measured.write(page->inherits("CChartOutPutPageGrayBalance") ? GrayChart()
                                                                             : LinearizationChart());
                measured.close();
                const size_t before = m_boxes.boxes.size();
                QTest::mouseClick(measure, Qt::LeftButton);
                ASSERT_TRUE(shelltest::WaitUntil([&] { return m_boxes.boxes.size() > before; }, 20000));
                wizardtest::Pump();
            }
            if (wizardtest::Button(sheet, ID_WIZFINISH)->isVisible())
                Click(sheet, ID_WIZFINISH);
            else
                Click(sheet, ID_WIZNEXT);
        }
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
    velmora::test::ChartCatalogueStandIn m_catalogue;
};

TEST_F(LauncherRunTest, CreationFromConditionsToASavedProfile)
{
    QString workFolderSeen;
    bool busySeenBeforeMain = false;
    SheetScript script({
        [](CWizardSheet& sheet) {
            EXPECT_EQ(sheet.GetSheetMode(), 1);
            ClickThrough(sheet);
        },
        [&](CWizardSheet& sheet) {
            EXPECT_EQ(sheet.GetSheetMode(), 2);
            EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr) << "gone just before the wizard shows";
            workFolderSeen = m_launcher->GetWorkingProfile()->GetWorkFolder();
            EXPECT_TRUE(QFileInfo(m_jobRoot + workFolderSeen).isDir());
            EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CWizardSheet-creation"),
                                           QStringLiteral("The creation's main wizard as the launcher builds it: "
                                                          "the steps of the profile's entries and the information "
                                                          "list of the chosen condition")));
            MeasureAndClickThrough(sheet);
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
    // The linearization and gray-balance charts measured, nothing else said.
    EXPECT_EQ(m_boxes.Texts(), std::vector<QString>(2, platform::LoadString(6282)));
}

TEST_F(LauncherRunTest, CancelAtEachStageLeavesNoJobFolder)
{
    // The condition sheet: no question, no timer, the frame back at once.
    {
        SheetScript script({[](CWizardSheet& sheet) {
            Click(sheet, ID_WIZNEXT);
            Click(sheet, platform::IDCANCEL);
        }});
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
            [](CWizardSheet& sheet) { ClickThrough(sheet); },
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
        [](CWizardSheet& sheet) { ClickThrough(sheet); },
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
        ASSERT_TRUE(profile.SaveProfileFile(interrupted, CProfileCtrl::KIND_V2, false));
    }
    m_pages.onNext[QStringLiteral("CProfileRemakePageKT")] = [interrupted](LaunchTestPage& page) {
        ASSERT_TRUE(page.bound.workingProfile->LoadProfileFile(interrupted));
        page.bound.workingProfile->SetResumeStep(2);
    };
    int startedAt = -1;
    std::vector<bool> visited;
    SheetScript script({
        [](CWizardSheet& sheet) {
            EXPECT_EQ(sheet.GetPageCount(), 3);
            ClickThrough(sheet);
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
