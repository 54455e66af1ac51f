// The calibration family of the launcher with scripted sheets on the demo installation's
// profiles and the program's own pages: what each sheet holds, what a finished or cancelled
// first stage leaves, the calibration mode chosen on the mode page, the head selection's new
// history, and the refusals: a profile without a basis, a linked stage without steps, a profile
// that cannot be saved at the end.

#include "wizard/WizardTestSupport.h"
#include "LauncherTestSupport.h"
#include "ShellTestUtil.h"

#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "platform/Format.h"
#include "platform/StringTable.h"
#include "printing/ui/selection/SelectCalibrationModePage.h"
#include "profile/ui/ProfileOpenPage.h"
#include "wizard/WizardButtons.h"
#include "support/DemoDatabases.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/ProfileData.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace launchertest;
using namespace tintcore;


// Runs the launcher's wizards without an operator: a script answers each sheet, and the launcher
// records what the sheet held. The two-stage wizards follow one path: a Start call runs the
// condition sheet, finishing it leaves a timer entry in the fake view together with the job
// folder, and OnWizardTimer then runs the main sheet and removes the folder. The view does not
// fire that timer, so the tests call OnWizardTimer themselves and can look at the state between
// the stages. Init comes before each run, because it sets the mode and empties the records that
// the checks compare exactly.
class CalibrationWizardsTest : public shelltest::ShellInstallationTest
{
protected:
    void SetUp() override
    {
        // The database is built inside the installation, so that has to be valid first. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_TRUE(m_install.IsValid());
        ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install));
        auto env = std::make_unique<FakeEnvironment>(&m_log);
        // The launcher takes ownership of the environment in the next steps; this plain pointer is
        // kept so that tests can still change its mode and job folder.
        m_env = env.get();
        m_env->jobRoot = m_install.Root() + QStringLiteral("Job/");
        m_launcher = std::make_unique<ScriptedLauncher>(std::move(env), &m_log);
        m_launcher->SetViewLink(&m_view);
    }
    // Ends the launcher while the view, the log and the installation it works with still exist.
    // m_env points to an object handed to the launcher and must not be used afterwards.
    void TearDown() override { m_launcher.reset(); }

    // Called again for each case of a table, on the same launcher. The script is not reset, so a
    // test has to set its own before it starts a wizard that opens a sheet.
    void Init(int mode)
    {
        // The mode is set first so that Initialize already finds it.
        m_env->mode = mode;
        ASSERT_TRUE(m_launcher->Initialize());
        // Cleared after Initialize, so nothing recorded during the start or by an earlier case
        // reaches the exact comparisons.
        m_launcher->sheets.clear();
        m_boxes.boxes.clear();
        m_view.timers.clear();
        m_view.frame.clear();
    }
    // The sibling tool in charge (installation code 10); its catalogue offers the demo's two-head
    // printer.
    void UseSiblingTool()
    {
        // The setting is written before the two singletons are dropped: their next use builds them
        // anew and finds the new value, while existing instances could go on with the old one. For
        // the same reason the tests call this before Init.
        m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), 10);
        CAppParamSingleton::DeleteInstance();
        COutPutConditionDataSingleton::DeleteInstance();
    }
    // The parts are joined as they are, so a profile name has to begin with its slash, as in
    // "/Profiles/Gone.icc".
    QString Demo(const QString& profile) const { return m_install.DemoDir() + profile; }
    // A job root that does not exist gives an empty list too, so an empty result means that no
    // folder is left, not that one was ever made.
    QStringList JobFolders() const
    {
        return QDir(m_env->jobRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // Takes the texts and empties the recorder, so each check in a loop sees the boxes of its own
    // case.
    QStringList Boxes()
    {
        QStringList texts;
        for (const auto& box : m_boxes.boxes)
            texts << box.text;
        m_boxes.boxes.clear();
        return texts;
    }
    // Gives null when the entry is missing, when it is of another type, or when its history cannot
    // be prepared. The working profile must have its data loaded.
    CCalibrationHistoryEntry* History() const
    {
        auto* history = dynamic_cast<CCalibrationHistoryEntry*>(
            m_launcher->GetWorkingProfile()->GetProfileData()->GetProfileDataEntry(ROUTE_200,
                                                                                ENTRY_CALIBRATIONHISTORY));
        return history && history->PrepareHistory() ? history : nullptr;
    }
    // The used types of the history's children, in order.
    std::vector<int> HistoryTypes() const
    {
        std::vector<int> types;
        // A profile without a history gives an empty vector, which differs from any expected list
        // of types.
        if (CCalibrationHistoryEntry* history = History())
            for (int i = 0; i < history->GetEntryCount(); ++i)
                types.push_back(history->GetProfileDataEntry(i)->GetUsedType());
        return types;
    }
    // Finishes the condition sheet; answers every main sheet with mainResult after the look.
    void FinishConditions(int mainResult, std::function<void(CWizardSheet&)> lookAtMain = {})
    {
        // The script outlives this call, so it holds copies of both arguments. A look that
        // captures a test's locals by reference must still have them in scope when the sheet runs.
        m_launcher->script = [mainResult, lookAtMain](CWizardSheet& sheet, SheetRun& run) {
            // The condition sheet is finished without touching its pages, so whatever the second
            // stage finds comes from the entries' initial state.
            if (run.mode == SHEET_MODE_CONDITION)
                return int(ID_WIZFINISH);
            // The look is optional, and calling an empty std::function would throw.
            if (lookAtMain)
                lookAtMain(sheet);
            return mainResult;
        };
    }

    Log m_log;
    FakeView m_view;
    FakeEnvironment* m_env = nullptr;
    std::unique_ptr<ScriptedLauncher> m_launcher;
    LaunchPages m_pages;
    shelltest::MessageBoxRecorder m_boxes;
};

// The stage's job folder and target entry exist while the sheet is open and are gone after the
// cancel. The script therefore records them from inside, and the checks afterwards compare both
// moments.
TEST_F(CalibrationWizardsTest, CalibrationConditionSheetCancelledLeavesNothing)
{
    Init(2);
    QStringList jobFoldersSeen;
    std::vector<int> kinds;
    m_launcher->script = [&](CWizardSheet& sheet, SheetRun&) {
        jobFoldersSeen = JobFolders();
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            kinds.push_back(sheet.GetPage(i)->GetWizardKind());
        EXPECT_NE(m_launcher->GetTargetEntry(), nullptr);
        return int(platform::IDCANCEL);
    };
    m_launcher->StartCalibrationWizard(Demo(kBased));
    ASSERT_EQ(m_launcher->sheets.size(), 1u);
    const SheetRun& run = m_launcher->sheets[0];
    EXPECT_EQ(run.mode, 1);
    EXPECT_EQ(run.headerKind, 3);
    EXPECT_EQ(run.classes, QStringList({"CChartOutPutPageCalibrationTarget", "CDisplayDeltaEPage",
                                        "CSelectCalibrationModePage"}));
    EXPECT_EQ(run.steps, QStringList({platform::LoadString(1907), platform::LoadString(1908),
                                      platform::LoadString(3051)}))
        << run.steps.join(u'|').toStdString();
    // Round brackets make this three elements of value 10, one for each page, not the two numbers
    // 3 and 10.
    EXPECT_EQ(kinds, std::vector<int>(3, 10));
    // The condition sheet closes on Cancel without a question, so no box is expected at the end.
    EXPECT_TRUE(run.cancelWithoutAsking);
    EXPECT_EQ(jobFoldersSeen.size(), 1) << "the stage has its job folder";

    EXPECT_TRUE(JobFolders().isEmpty()) << "and deletes it when cancelled";
    EXPECT_EQ(m_launcher->GetTargetEntry(), nullptr);
    EXPECT_TRUE(m_launcher->GetWorkingProfile()->GetFilePath().isEmpty()) << "the working profile was reset";
    // Without a timer entry the second stage is never reached after a cancel.
    EXPECT_TRUE(m_view.timers.empty());
    EXPECT_TRUE(m_view.FrameRestored());
    EXPECT_EQ(Boxes(), QStringList());
}

// Choosing advanced once settles the mode: a later pass with basic does not take it back.
TEST_F(CalibrationWizardsTest, CalibrationModeIsTheModePagesChoiceAdvancedWinning)
{
    struct Case
    {
        const char* what;
        std::vector<unsigned> passes; // the choice clicked before each Next on the mode page
        int mode;
    };
    // The third case shows the rule: the passes are advanced, then basic, and the expected mode is
    // still 2. If the last choice decided, it would be 1.
    const Case cases[] = {
        {"basic", {CSelectCalibrationModePage::IDC_BASIC}, 1},
        {"advanced", {CSelectCalibrationModePage::IDC_ADVANCED}, 2},
        {"advanced, then back to basic",
         {CSelectCalibrationModePage::IDC_ADVANCED, CSelectCalibrationModePage::IDC_BASIC},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Init(2);
        m_launcher->script = [&](CWizardSheet& sheet, SheetRun&) {
            // Each pass overwrites the result, so the sheet's answer to the launcher is that of
            // the last Next.
            int result = 0;
            // The operator on the mode page, pressing Next once per pass; the page keeps its
            // record between the passes as it does between visits.
            for (const unsigned choice : c.passes) {
                // Index 2 is the mode page, the third of the condition sheet. It is activated anew
                // for each pass because the Next before it ended the sheet's run.
                sheet.SetActivePage(2);
                result = wizardtest::RunSheet(sheet, [&] {
                    auto* radio = qobject_cast<QAbstractButton*>(sheet.GetActivePage()->GetDlgItem(choice));
                    ASSERT_NE(radio, nullptr);
                    // The click goes near the left edge at half height, onto the button itself, so
                    // it hits however wide the control is laid out.
                    velmora::test::ClickInView(radio, QPoint(6, radio->height() / 2));
                    ASSERT_TRUE(radio->isChecked());
                    wizardtest::Click(sheet, ID_WIZNEXT);
                });
            }
            return result;
        };
        m_launcher->StartCalibrationWizard(Demo(kBased));
        EXPECT_EQ(m_launcher->GetCalibrationMode(), c.mode);
        // Exactly one entry, which also shows that Init removed the one left by the case before.
        EXPECT_EQ(m_view.timers, (std::vector<std::pair<unsigned, int>>{{1541, 1000}}));
        EXPECT_EQ(JobFolders().size(), 1) << "kept for the second stage";
        EXPECT_NE(m_launcher->GetTargetEntry(), nullptr);

        // The second stage builds the steps of that mode and deletes the job folder.
        QStringList mainClasses;
        // This replaces the mode page script. The next sheet is a main one, so it is looked at and
        // then cancelled.
        FinishConditions(platform::IDCANCEL, [&](CWizardSheet& sheet) {
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                mainClasses << ClassOf(sheet.GetPage(i));
        });
        // The second stage is started by hand with the timer's id. It gives an empty text because
        // its sheet was cancelled.
        EXPECT_TRUE(m_launcher->OnWizardTimer(1541).isEmpty());
        // Basic: linearization and the comment; advanced: ink limit and gray balance besides.
        EXPECT_EQ(mainClasses.size(), c.mode == 1 ? 2 : 4) << mainClasses.join(u'|').toStdString();
        EXPECT_TRUE(JobFolders().isEmpty());
        EXPECT_EQ(Boxes(), QStringList());
    }
}

// Both wizards check the profile before they open anything, so a refusal shows one message and
// leaves nothing behind to clean up.
TEST_F(CalibrationWizardsTest, AProfileWithoutBasisOrFileIsRefusedBeforeAnySheet)
{
    struct Case
    {
        const char* what;
        // Both starts take the same arguments, so one table can run the two wizards through the
        // same checks.
        std::function<void(CScreenCtrl&, const QString&)> start;
        int mode;
        QString profile;
        unsigned message;
    };
    const auto calibration = [](CScreenCtrl& l, const QString& p) { l.StartCalibrationWizard(p); };
    const auto equalization = [](CScreenCtrl& l, const QString& p) { l.StartDeviceEqualizationWizard(p); };
    // The missing file has its own message: it is reported as such and not as a profile without a
    // basis.
    const Case cases[] = {
        {"calibration without basis", calibration, 2, kPlain, CScreenCtrl::IDS_NO_CALIBRATION_BASIS},
        {"equalization without basis", equalization, 2, kPlain, CScreenCtrl::IDS_NO_CALIBRATION_BASIS},
        {"calibration of a missing file", calibration, 2, QStringLiteral("/Profiles/Gone.icc"), 6100},
        {"equalization of a missing file", equalization, 2, QStringLiteral("/Profiles/Gone.icc"), 6100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Init(c.mode);
        c.start(*m_launcher, Demo(c.profile));
        EXPECT_TRUE(m_launcher->sheets.empty());
        EXPECT_EQ(Boxes(), QStringList{platform::LoadString(c.message)});
        EXPECT_TRUE(JobFolders().isEmpty());
        EXPECT_TRUE(m_view.timers.empty());
        EXPECT_TRUE(m_view.FrameRestored());
    }
}

TEST_F(CalibrationWizardsTest, HeadSelectionGivesAProfileAHistoryWithAContainerPerHead)
{
    ASSERT_NO_FATAL_FAILURE(UseSiblingTool());
    Init(10);
    // The expected containers below are written out for two heads, so a demo model with another
    // number stops the test here and not at a confusing list comparison.
    const int heads = CModelDataParamSingleton::GetInstance()->GetHeadCount(QStringLiteral("VM1601001"));
    ASSERT_EQ(heads, 2) << "the demo model has two heads";
    std::vector<int> typesSeen;
    m_launcher->script = [&](CWizardSheet&, SheetRun&) {
        // Recorded while the sheet is open, to show that the history is built before the operator
        // sees it; the same list is read again after the finish.
        typesSeen = HistoryTypes();
        return int(ID_WIZFINISH);
    };
    m_launcher->StartHeadSelectionWizard(Demo(kPlain));
    ASSERT_EQ(m_launcher->sheets.size(), 1u);
    EXPECT_EQ(m_launcher->sheets[0].classes, QStringList({"CSelectHeadPage", "CDisplayDeltaEPage"}));
    EXPECT_EQ(m_launcher->sheets[0].headerKind, 3);
    // The basis comes first, then one container per head, so two heads give three children.
    const std::vector<int> expected = {ENTRY_CALIBRATIONBASIS, ENTRY_CALIBRATIONCONTAINER,
                                       ENTRY_CALIBRATIONCONTAINER};
    EXPECT_EQ(typesSeen, expected) << "one history: its basis and a container per head";
    EXPECT_EQ(HistoryTypes(), expected);
    // This compares pointers: the reference has to be the very entry in the profile's history, not
    // a copy with equal values.
    EXPECT_EQ(m_launcher->GetReferenceEntry(), History()->GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0))
        << "compared against the profile's own basis";
    EXPECT_EQ(m_launcher->GetCalibrationMode(), 10);
    // The same timer id as the calibration's, so the linked stage is reached through the same
    // call.
    EXPECT_EQ(m_view.timers, (std::vector<std::pair<unsigned, int>>{{1541, 1000}}));

    // The linked stage: the history's head calibration, its job folder gone afterwards.
    QStringList mainClasses;
    FinishConditions(platform::IDCANCEL, [&](CWizardSheet& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            mainClasses << ClassOf(sheet.GetPage(i));
    });
    EXPECT_TRUE(m_launcher->OnWizardTimer(1541).isEmpty());
    EXPECT_FALSE(mainClasses.isEmpty());
    EXPECT_TRUE(JobFolders().isEmpty());
    EXPECT_EQ(Boxes(), QStringList());

    // Outside mode 10 the head selection opens nothing.
    Init(2);
    // The installation code is still the sibling tool's and the profile is the same, so it is the
    // mode set by Init that keeps the sheet from opening.
    m_launcher->StartHeadSelectionWizard(Demo(kPlain));
    EXPECT_TRUE(m_launcher->sheets.empty());
    EXPECT_TRUE(m_view.FrameRestored());
}

TEST_F(CalibrationWizardsTest, LinkedStageWithoutStepsIsRefusedInsteadOfAnEmptySheet)
{
    // A profile that has its history already: the head selection builds none, so the linked
    // stage's list holds the model entry alone.
    ASSERT_NO_FATAL_FAILURE(UseSiblingTool());
    Init(10);
    // A main sheet would be answered with Finish if one opened. It would then show as a second
    // recorded sheet below.
    FinishConditions(ID_WIZFINISH);
    m_launcher->StartHeadSelectionWizard(Demo(kBased));
    ASSERT_EQ(m_launcher->sheets.size(), 1u);
    // The first stage has left its folder for the second, so the refusal has something to clean
    // up.
    ASSERT_EQ(JobFolders().size(), 1);
    EXPECT_TRUE(m_launcher->OnWizardTimer(1541).isEmpty());
    EXPECT_EQ(m_launcher->sheets.size(), 1u) << "no main sheet";
    EXPECT_EQ(Boxes(), QStringList{platform::LoadString(CScreenCtrl::IDS_NO_ENTRY_CONTROLLER)});
    EXPECT_TRUE(JobFolders().isEmpty());
    // The refusal leaves the stage early, and the busy window must be closed on that way too.
    EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr);
}

TEST_F(CalibrationWizardsTest, EqualizationMeasuresTheTargetPrinterFirst)
{
    Init(2);
    QStringList classes;
    std::vector<const CProfileCtrl*> ownerProfiles;
    QString targetWorkFolder;
    CProfileCtrl* openedInto = nullptr;
    m_launcher->script = [&](CWizardSheet& sheet, SheetRun& run) {
        // The main sheet is cancelled before anything is recorded, so the values collected below
        // stay those of the condition sheet.
        if (run.mode != SHEET_MODE_CONDITION)
            return int(platform::IDCANCEL);
        classes = run.classes;
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            // Pages whose owner is no profile entry controller get a null, which keeps each
            // position in the vector equal to its page index.
            const auto* owner = dynamic_cast<const CProfileEntryCtrl*>(sheet.GetPage(i)->GetOwner());
            ownerProfiles.push_back(owner ? owner->GetProfileCtrl() : nullptr);
            EXPECT_EQ(sheet.GetPage(i)->GetWizardKind(), 11);
        }
        if (auto* open = dynamic_cast<CProfileOpenTargetPage*>(sheet.GetPage(0)))
            openedInto = open->GetProfileCtrl();
        // Read while the sheet is open, because this is the state in which the two measurements
        // share the folder.
        targetWorkFolder = m_launcher->GetSecondProfile()->GetWorkFolder();
        return int(ID_WIZFINISH);
    };
    m_launcher->StartDeviceEqualizationWizard(Demo(kBased));
    ASSERT_EQ(m_launcher->sheets.size(), 1u);
    EXPECT_EQ(classes, QStringList({"CProfileOpenTargetPage", "CChartOutPutPageDifferenceTarget",
                                    "CChartOutPutPageCalibrationTarget", "CDisplayDeltaEPage"}));
    CProfileCtrl* target = m_launcher->GetSecondProfile();
    CProfileCtrl* source = m_launcher->GetWorkingProfile();
    EXPECT_EQ(openedInto, target);
    EXPECT_EQ(ownerProfiles, (std::vector<const CProfileCtrl*>{nullptr, target, source, nullptr}))
        << "the target printer's measurement on the target profile, the source's on the source";
    EXPECT_FALSE(targetWorkFolder.isEmpty());
    EXPECT_EQ(targetWorkFolder, source->GetWorkFolder()) << "both share the job folder";
    // There is no mode page in this sheet, yet the mode is 2, the advanced one. That fits the four
    // main steps checked below.
    EXPECT_EQ(m_launcher->GetCalibrationMode(), 2);
    EXPECT_NE(m_launcher->GetReferenceEntry(), nullptr);
    // The equalization has its own timer id, 1542, where calibration and head selection use 1541.
    EXPECT_EQ(m_view.timers, (std::vector<std::pair<unsigned, int>>{{1542, 1000}}));

    EXPECT_TRUE(m_launcher->OnWizardTimer(1542).isEmpty());
    ASSERT_EQ(m_launcher->sheets.size(), 2u);
    EXPECT_EQ(m_launcher->sheets[1].headerKind, 3);
    EXPECT_EQ(m_launcher->sheets[1].classes.size(), 4) << "ink limit, linearization, gray balance, comment";
    EXPECT_TRUE(JobFolders().isEmpty());
    EXPECT_EQ(Boxes(), QStringList());
}

// All four wizards go through the same check: the sheets finish normally and it is the final save
// that fails.
TEST_F(CalibrationWizardsTest, AProfileThatCannotBeSavedAtTheEndIsReportedAndGivesNoResult)
{
    // The parent folders do not exist, so the file cannot be created whatever rights the test runs
    // with.
    const QString unwritable = m_install.Root() + QStringLiteral("No/Such/Folder/Profile.icc");
    // The path is part of the expected text, so the comparison also shows that the message names
    // the right file.
    const QString message = platform::Format(platform::LoadString(CScreenCtrl::IDS_CANNOT_SAVE_PROFILE), {unwritable});
    // The main sheet finished, after the file's path became one that cannot be written.
    const auto finishUnwritable = [&](CWizardSheet&, SheetRun& run) {
        // The path changes on the main sheet alone: the profile has been loaded by then and the
        // save is still to come. The one-sheet wizards run in this mode too.
        if (run.mode == SHEET_MODE_MAIN)
            m_launcher->GetWorkingProfile()->SetFilePath(unwritable);
        return int(ID_WIZFINISH);
    };
    struct Case
    {
        const char* what;
        // Below it serves to tell two expected sheets from one; the id that is fired stands in
        // each case's own run.
        unsigned timer; // 0: a one-sheet wizard
        std::function<QString()> run;
    };
    const Case cases[] = {
        {"calibration", 1541,
         [&] {
             m_launcher->StartCalibrationWizard(Demo(kBased));
             return m_launcher->OnWizardTimer(1541);
         }},
        {"equalization", 1542,
         [&] {
             m_launcher->StartDeviceEqualizationWizard(Demo(kBased));
             return m_launcher->OnWizardTimer(1542);
         }},
        {"basis", 0, [&] { return QString::number(m_launcher->RunCalibrationBasisWizard(Demo(kPlain))); }},
        {"replacement information", 0,
         [&] {
             // No result is taken from this wizard, so the case rests on the message, the sheet
             // count and the cleaned-up state.
             m_launcher->RunReplacementInfoWizard(Demo(kBased));
             return QString();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Init(2);
        m_launcher->script = finishUnwritable;
        const QString result = c.run();
        // Failure has two forms here: an empty text from the timer call, and "0" where the basis
        // wizard's number was turned into text.
        EXPECT_TRUE(result.isEmpty() || result == QStringLiteral("0")) << result.toStdString();
        EXPECT_EQ(m_launcher->sheets.size(), c.timer ? 2u : 1u);
        // One message and no more: a failed save is not reported a second time while the wizard
        // closes.
        EXPECT_EQ(Boxes(), QStringList{message});
        EXPECT_FALSE(QFile::exists(unwritable));
        EXPECT_TRUE(JobFolders().isEmpty());
        EXPECT_TRUE(m_view.FrameRestored());
    }
}

TEST_F(CalibrationWizardsTest, BasisAndReplacementSheetsSaveTheProfileOnFinish)
{
    // The basis wizard of a profile without a history: the history and its basis are made,
    // the basis page is the sheet's one step, and the finished wizard answers 1.
    const QString copy = m_install.DemoDir() + QStringLiteral("/Profiles/Basis.icc");
    // The basis is saved into this copy, which the second half then uses as the state that a
    // cancel has to preserve.
    ASSERT_TRUE(QFile::copy(Demo(kPlain), copy));
    Init(2);
    m_launcher->script = [](CWizardSheet&, SheetRun&) { return int(ID_WIZFINISH); };
    EXPECT_EQ(m_launcher->RunCalibrationBasisWizard(copy), 1);
    ASSERT_EQ(m_launcher->sheets.size(), 1u);
    // Mode 2 is the main sheet: the basis has no condition stage, so the wizard is done when the
    // call returns.
    EXPECT_EQ(m_launcher->sheets[0].mode, 2);
    EXPECT_EQ(m_launcher->sheets[0].classes, QStringList{"CChartOutPutPageCalibrationTarget"});
    EXPECT_TRUE(JobFolders().isEmpty());
    // Cancelled: 0, and the file as it was.
    const QByteArray saved = [&] {
        // The file is local to the lambda and so closed before the wizard opens the same path
        // again.
        QFile f(copy);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    Init(2);
    m_launcher->script = [](CWizardSheet&, SheetRun&) { return int(platform::IDCANCEL); };
    EXPECT_EQ(m_launcher->RunCalibrationBasisWizard(copy), 0);
    QFile again(copy);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // Compared byte for byte, so even a save with unchanged contents but different bytes would
    // show.
    EXPECT_EQ(again.readAll(), saved);

    // The replacement information: the ICC step of the replacement route.
    Init(2);
    m_launcher->script = [](CWizardSheet&, SheetRun&) { return int(platform::IDCANCEL); };
    m_launcher->RunReplacementInfoWizard(Demo(kBased));
    ASSERT_EQ(m_launcher->sheets.size(), 1u);
    // The one page is expected by its class name. The sheet is cancelled, so this part checks what
    // it holds and that its job folder goes, not a save.
    EXPECT_EQ(m_launcher->sheets[0].classes, QStringList{"CICCProfileMakePageKT"});
    EXPECT_TRUE(JobFolders().isEmpty());
    EXPECT_EQ(Boxes(), QStringList());
}

} // namespace
