// The launcher with recording doubles and scripted sheets (never shown): its checks, its end,
// the dispatcher, the busy window, the condition stages and the main stages of the creation,
// resumed creation and metallic creation, on the demo installation's conditions.

#include "LauncherTestSupport.h"
#include "ShellTestUtil.h"

#include "conditions/records/PrintData.h"
#include "foundation/settings/TWRException.h"
#include "platform/StringTable.h"
#include "conditions/ui/ConditionConfirm.h"
#include "conditions/ui/OutPutCondition2PageRemake.h"
#include "platform/Format.h"
#include "printing/ui/RegisterPrinterSelectPages.h"
#include "printing/ui/selection/SelectFileFormatPage.h"
#include "profile/entries/ProfilePageFactory.h"
#include "profile/entries/ModelCtrl.h"
#include "profile/ui/ProfileOpenPage.h"
#include "wizard/WizardButtons.h"
#include "profile/entries/InfoCtrl.h"
#include "profile/icm/ICMCtrl.h"
#include "support/DemoDatabases.h"
#include "tintcore/ProfileData.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using namespace launchertest;
using tintcore::CProfileDataEntry;

// The class names in sheet order. The format page has to stay first, because the mode 10 test
// takes the list from its second name on.
const QStringList kCreationPages = {"CSelectFileFormatPage", "CPrinterSelectPage", "COutPutCondition2Page",
                                    "COutPutCondition1PageTOVA4", "CConditionConfirm"};

// Makes an entry without measured content. Its completeness is what the resumed creation looks at
// when it decides which steps count as visited.
CProfileDataEntry* Entry(int type, bool complete)
{
    CProfileDataEntry* entry = CProfileDataEntry::CreateDataEntry(type);
    entry->SetComplete(complete);
    return entry;
}

// Most commands here run in two stages. A Start method runs the condition sheet and, when that is
// finished, puts up the busy window and sets a timer on the view; the test then calls
// OnWizardTimer itself with that number, without waiting, to run the main sheet. The script is
// called for each sheet and its return value is the sheet's result. Sheets, boxes, timers and log
// entries pile up over a test, so a test that loops clears what it counts.
class ScreenCtrlTest : public shelltest::ShellInstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_install.IsValid());
        ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install, velmora::test::DemoMedia::None));
        ASSERT_TRUE(AddMedia(m_install, false));
        auto env = std::make_unique<FakeEnvironment>(&m_log);
        // The pointer is taken before the environment is moved into the launcher, so that a test
        // can still change its answers. It is valid only as long as that environment lives.
        m_env = env.get();
        m_env->jobRoot = m_install.Root() + QStringLiteral("Job/");
        m_launcher = std::make_unique<ScriptedLauncher>(std::move(env), &m_log);
        m_launcher->SetViewLink(&m_view);
    }
    // The launcher goes here, while the page registrations and the box recorder still exist. Both
    // are declared after it and would otherwise be destroyed before it.
    void TearDown() override { m_launcher.reset(); }

    // Makes the launcher ready in the given mode. It may be called again in the same test to
    // change the mode.
    bool Init(int mode = 2)
    {
        // Set before Initialize, which asks the environment for the mode.
        m_env->mode = mode;
        const bool ok = m_launcher->Initialize();
        // Drops the entries of the checks, so that a test's log begins with its own command.
        m_log.clear();
        return ok;
    }

    // Finishes every condition sheet after choosing the demo condition (and, where the format
    // page would have, building the list of a RIP V3 profile), and answers every main sheet with
    // mainResult (after the test's look at it).
    void FinishConditions(int mainResult = platform::IDCANCEL,
                          std::function<void(CWizardSheet&, SheetRun&)> lookAtMain = {})
    {
        // Captured by value, because the script is called long after this function has returned.
        m_launcher->script = [this, mainResult, lookAtMain](CWizardSheet& sheet, SheetRun& run) {
            if (run.mode == SHEET_MODE_CONDITION) {
                ChooseDemoCondition(m_launcher->GetWorkingProfile());
                // A count of 1 is the model entry alone, as Initialize leaves the list. A list
                // that has already been built for the command is left as it is.
                if (m_launcher->GetEntryItems()->GetCount() == 1) {
                    m_launcher->GetEntryItems()->Build(tintcore::ROUTE_4, 2, CEntryItem::LIST_CREATION);
                    m_launcher->GetWorkingProfile()->SetProcessDataType(2);
                }
                return int(ID_WIZFINISH);
            }
            // The default is an empty function, and calling that would throw.
            if (lookAtMain)
                lookAtMain(sheet, run);
            return mainResult;
        };
    }

    // The names alone, without the path. A job root that does not exist gives an empty list too.
    QStringList JobFolders() const
    {
        return QDir(m_env->jobRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // One log for the environment and the launcher, so that the order of entries across the two
    // can be compared.
    Log m_log;
    FakeView m_view;
    // Not owned; see SetUp.
    FakeEnvironment* m_env = nullptr;
    std::unique_ptr<ScriptedLauncher> m_launcher;
    LaunchPages m_pages;
    shelltest::MessageBoxRecorder m_boxes;
};

// Each check is made to fail in turn. The log must then end with that check, and neither the
// working profile nor the entry list may exist.
TEST_F(ScreenCtrlTest, InitializeStopsAtTheFirstFailedCheckAndCreatesNothing)
{
    // The order of this list is the order the checks must run in, since the logs are compared with
    // it entry by entry.
    const Log all = {"settings", "mode",  "model", "preset0", "preset1", "preset2",
                     "preset3",  "output", "input", "chart"};
    for (size_t i = 0; i < all.size(); ++i) {
        // The mode is a query in the middle of the checks and has no failure of its own.
        if (all[i] == "mode")
            continue;
        // A fresh log, environment and launcher for each check, so that nothing carries over from
        // the one before.
        Log log;
        auto env = std::make_unique<FakeEnvironment>(&log);
        env->failing = all[i];
        env->mode = 20;
        ScriptedLauncher launcher(std::move(env), &log);
        EXPECT_FALSE(launcher.Initialize()) << all[i];
        // The log must hold everything up to and including the failed check. For "preset0", at
        // index 3, that is settings, mode, model and preset0.
        EXPECT_EQ(log, Log(all.begin(), all.begin() + long(i) + 1)) << all[i];
        EXPECT_EQ(launcher.GetWorkingProfile(), nullptr) << all[i];
        EXPECT_EQ(launcher.GetEntryItems(), nullptr) << all[i];
        // When the settings fail, at index 0, the mode has not been asked for yet and stays 0.
        EXPECT_EQ(launcher.GetAppMode(), i == 0 ? 0 : 20) << "the mode is kept once the settings loaded";
    }
    // Called directly and not through Init, which would clear the log compared on the next line.
    EXPECT_TRUE(m_launcher->Initialize());
    EXPECT_EQ(m_log, all);
    ASSERT_NE(m_launcher->GetWorkingProfile(), nullptr);
    ASSERT_NE(m_launcher->GetEntryItems(), nullptr);
    EXPECT_EQ(m_launcher->GetEntryItems()->GetCount(), 1) << "the model entry only";
    EXPECT_NE(m_launcher->GetWorkingProfile()->GetProfileData(), nullptr);
}

// The order matters here, not just the set of deletions: the log is compared as a sequence.
TEST_F(ScreenCtrlTest, TeardownEndsThePeerAndTheSingletonsFirst)
{
    // Mode 10 differs from mode 2 by one entry, the notice to its peer, which comes before
    // everything else.
    for (int mode : {2, 10}) {
        Log log;
        auto env = std::make_unique<FakeEnvironment>(&log);
        env->mode = mode;
        auto launcher = std::make_unique<ScriptedLauncher>(std::move(env), &log);
        launcher->SetViewLink(&m_view);
        ASSERT_TRUE(launcher->Initialize());
        // A finished condition stage leaves last conditions and the busy window.
        launcher->script = [](CWizardSheet&, SheetRun&) { return int(ID_WIZFINISH); };
        launcher->StartCreation();
        ASSERT_NE(launcher->GetLastConditions(), nullptr);
        ASSERT_NE(launcher->GetBusyWindow(), nullptr);
        // From here on the log holds the teardown alone.
        log.clear();
        launcher.reset();
        // "profile deleted" stands twice, because the finished condition stage left last
        // conditions beside the working profile.
        Log expected = {"singletons", "profile deleted", "entry list deleted", "profile deleted",
                        "busy window deleted"};
        if (mode == 10)
            expected.insert(expected.begin(), "terminate notice");
        EXPECT_EQ(log, expected) << "mode " << mode;
    }
}

TEST_F(ScreenCtrlTest, SmallQueriesFollowTheMode)
{
    // For each mode, the import filter's number and the answer of HasMedia when the environment
    // counts one medium.
    const std::map<int, std::pair<unsigned, bool>> table = {
        {2, {1170, true}}, {20, {1170, true}}, {10, {1059, true}}, {99, {0, false}}};
    for (const auto& [mode, expected] : table) {
        ASSERT_TRUE(Init(mode));
        EXPECT_EQ(m_launcher->GetImportFilterId(), expected.first) << mode;
        m_env->mediaCount = 1;
        // Mode 99 answers no even with one medium there, so the count alone does not decide.
        EXPECT_EQ(m_launcher->HasMedia(), expected.second) << mode;
        m_env->mediaCount = 0;
        EXPECT_FALSE(m_launcher->HasMedia()) << mode;
    }
}

// Each case sends one timer number in one mode and expects exactly one stage or none. The busy
// window must be gone in both cases.
TEST_F(ScreenCtrlTest, DispatcherRunsTheStageOfItsModeAndAlwaysClosesTheBusyWindow)
{
    // The launcher then notes the name of the stage in place of a real run, and the name comes
    // back as the path.
    m_launcher->recordStages = true;
    m_launcher->script = [](CWizardSheet&, SheetRun&) { return int(ID_WIZFINISH); };
    struct Case
    {
        int mode;
        unsigned timer;
        const char* stage; // null: nothing runs
    };
    // The same number can mean different stages: 1541 is the calibration in mode 2 and the linked
    // calibration in mode 10. Modes 20 and 99 have a stage of their own here, mode 3 has none.
    const Case cases[] = {
        {2, 1526, "creation"},   {2, 1527, "copy"},          {2, 1535, "remake"},
        {2, 1538, "icc edit"},   {2, 1541, "calibration"},   {2, 1542, "equalization"},
        {2, 1545, "metallic"},   {2, 1539, nullptr},         {20, 1545, "metallic"},
        {99, 1526, "creation"},  {10, 1526, "creation"},     {10, 1541, "linked calibration"},
        {10, 1538, nullptr},     {10, 1545, nullptr},        {10, 1542, nullptr},
        {3, 1526, nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Init(c.mode));
        m_launcher->StartCreation(); // leaves the busy window up where the mode has media
        // Removes what the earlier cases recorded, so the comparison below sees this timer alone.
        m_launcher->stages.clear();
        const QString path = m_launcher->OnWizardTimer(c.timer);
        if (c.stage) {
            EXPECT_EQ(m_launcher->stages, std::vector<std::string>{c.stage}) << c.mode << " " << c.timer;
            // The ICC edit gives no path; the others the path of their run.
            EXPECT_EQ(path, c.timer == 1538 ? QString() : QString::fromLatin1(c.stage)) << c.mode << " " << c.timer;
        } else {
            EXPECT_TRUE(m_launcher->stages.empty()) << c.mode << " " << c.timer;
            EXPECT_TRUE(path.isEmpty());
        }
        // Checked for the cases without a stage as well: a number that leads nowhere must not
        // leave the busy window standing.
        EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr) << c.mode << " " << c.timer;
    }
}

// The pages and their controller exist only while the sheet runs, so the script copies what is
// needed into these locals and the checks follow after StartCreation.
TEST_F(ScreenCtrlTest, CreationConditionStageFinished)
{
    ASSERT_TRUE(Init(2));
    std::vector<CProfileEntryCtrl*> owners;
    std::vector<int> kinds;
    // A QPointer becomes null when its object is deleted, which is how the check below sees that
    // the pages are gone.
    std::vector<QPointer<CWizardPage>> pages;
    CEntryItem* formatList = nullptr;
    bool modelOwner = false;
    CProfileCtrl* ownerProfile = nullptr;
    m_launcher->script = [&](CWizardSheet& sheet, SheetRun& run) {
        ChooseDemoCondition(m_launcher->GetWorkingProfile());
        EXPECT_EQ(run.classes, kCreationPages);
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            CWizardPage* page = sheet.GetPage(i);
            pages.emplace_back(page);
            // An owner that is not an entry controller is kept as null, so the positions still
            // match the pages.
            owners.push_back(dynamic_cast<CProfileEntryCtrl*>(page->GetOwner()));
            kinds.push_back(page->GetWizardKind());
        }
        if (auto* format = dynamic_cast<CSelectFileFormatPage*>(sheet.GetPage(0)))
            formatList = format->m_pEntryItems;
        // The controller lives as long as the stage.
        modelOwner = dynamic_cast<const CModelCtrl*>(owners.at(0)) != nullptr;
        ownerProfile = owners.at(0)->GetProfileCtrl();
        return int(ID_WIZFINISH);
    };
    m_launcher->StartCreation();

    ASSERT_EQ(m_launcher->sheets.size(), 1u);
    const SheetRun& run = m_launcher->sheets[0];
    // The condition sheet runs in mode 1; the main sheets of the other tests run in mode 2.
    EXPECT_EQ(run.mode, 1);
    EXPECT_EQ(run.headerKind, 1);
    EXPECT_EQ(run.startPage, 0);
    EXPECT_EQ(run.captions, QStringList({"[1/5]", "[2/5]", "[3/5]", "[4/5]", "[5/5]"}));
    EXPECT_EQ(run.endModes, std::vector<int>(5, 1));
    EXPECT_EQ(run.steps.value(0), QStringLiteral("Select Format"));
    EXPECT_EQ(run.steps.size(), 5);
    EXPECT_TRUE(run.cancelWithoutAsking) << "Cancel closes a condition sheet without a question";

    // Every page belongs to one model controller working on the working profile; the format
    // page got the entry list.
    ASSERT_EQ(owners.size(), 5u);
    EXPECT_TRUE(modelOwner);
    // Pointer comparison: the same controller five times, not five equal ones. The check above
    // rules out five nulls.
    EXPECT_EQ(owners, std::vector<CProfileEntryCtrl*>(5, owners[0]));
    EXPECT_EQ(ownerProfile, m_launcher->GetWorkingProfile());
    EXPECT_EQ(kinds, std::vector<int>(5, 1));
    // The page works on the launcher's own list, so what the operator chooses there is what the
    // second stage uses.
    EXPECT_EQ(formatList, m_launcher->GetEntryItems());
    EXPECT_EQ(std::count(pages.begin(), pages.end(), nullptr), 5)
        << "the pages are deleted when the sheet ends";

    // Finished: the model entry in the profile, the conditions kept, the busy window up and the
    // timer set; the frame stays hidden.
    EXPECT_NE(m_launcher->GetWorkingProfile()->GetProfileData()->GetProfileDataEntryFromList(tintcore::ENTRY_MODEL),
              nullptr);
    ASSERT_NE(m_launcher->GetLastConditions(), nullptr);
    EXPECT_EQ(m_launcher->GetLastConditions()->GetCondition()->GetModelCode(), "VM1601001");
    EXPECT_EQ(m_launcher->GetLastConditions()->GetPass(), 8);
    EXPECT_NE(m_launcher->GetBusyWindow(), nullptr);
    EXPECT_EQ(m_log, Log({"profile deleted", "entry list deleted", "busy window 4019"}))
        << "the reset of the command, then the busy window";
    // 1526 is the number that OnWizardTimer takes for the creation's main stage.
    EXPECT_EQ(m_view.timers, (std::vector<std::pair<unsigned, int>>{{1526, 1000}}));
    // Nothing was asked of the frame, since the main wizard is still to come. A cancelled stage
    // restores it.
    EXPECT_TRUE(m_view.frame.empty());
}

// The counterpart of the test above: Cancel undoes the command, so there is no timer, no busy
// window and no job folder, and the frame is back.
TEST_F(ScreenCtrlTest, CreationConditionStageCancelled)
{
    ASSERT_TRUE(Init(2));
    m_launcher->script = [this](CWizardSheet&, SheetRun&) {
        // Chosen before Cancel, so that the checks below can tell a reset profile from one that
        // was never filled.
        ChooseDemoCondition(m_launcher->GetWorkingProfile());
        return int(platform::IDCANCEL);
    };
    m_launcher->StartCreation();
    EXPECT_EQ(m_launcher->sheets.size(), 1u);
    EXPECT_TRUE(m_view.timers.empty());
    EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr);
    EXPECT_TRUE(m_view.FrameRestored());
    // Last conditions come from a finished condition stage, and this launcher has had none.
    EXPECT_EQ(m_launcher->GetLastConditions(), nullptr);
    // The working profile was reset: no model entry, no condition chosen.
    EXPECT_EQ(m_launcher->GetWorkingProfile()->GetProfileData()->GetProfileDataEntryFromList(tintcore::ENTRY_MODEL),
              nullptr);
    EXPECT_TRUE(m_launcher->GetWorkingProfile()->GetCondition()->GetModelCode().isEmpty());
    EXPECT_TRUE(JobFolders().isEmpty());
    EXPECT_TRUE(m_boxes.boxes.empty());
}

// The first creation finishes its conditions and cancels the main wizard; the second only looks at
// what its working profile starts with.
TEST_F(ScreenCtrlTest, NextCreationStartsFromTheLastConditionsEvenAfterACancelledMainWizard)
{
    ASSERT_TRUE(Init(2));
    FinishConditions(platform::IDCANCEL);
    m_launcher->StartCreation();
    EXPECT_TRUE(m_launcher->OnWizardTimer(1526).isEmpty());
    // The condition sheet and the main sheet: the main wizard did run before it was cancelled.
    ASSERT_EQ(m_launcher->sheets.size(), 2u);

    QString modelSeen, mediaSeen;
    int passSeen = 0;
    // This script chooses nothing, so the values it sees can come only from the last conditions.
    m_launcher->script = [&](CWizardSheet&, SheetRun&) {
        const CProfileCtrl* profile = m_launcher->GetWorkingProfile();
        modelSeen = profile->GetCondition()->GetModelCode();
        mediaSeen = profile->GetCondition()->GetMediaCode();
        passSeen = profile->GetPass();
        return int(platform::IDCANCEL);
    };
    m_launcher->StartCreation();
    EXPECT_EQ(modelSeen, "VM1601001");
    EXPECT_EQ(mediaSeen, "000100001");
    EXPECT_EQ(passSeen, 8);
    // A cancelled condition stage keeps the last conditions as they were.
    ASSERT_NE(m_launcher->GetLastConditions(), nullptr);
    EXPECT_EQ(m_launcher->GetLastConditions()->GetCondition()->GetModelCode(), "VM1601001");
}

// The whole way of a RIP V2 creation: the conditions, the timer, the main sheet with its pages,
// and what is left afterwards.
TEST_F(ScreenCtrlTest, CreationMainStage)
{
    ASSERT_TRUE(Init(2));
    // The format page's first choice: a RIP V2 profile.
    m_launcher->script = [this](CWizardSheet& sheet, SheetRun& run) {
        if (run.mode == SHEET_MODE_CONDITION) {
            ChooseDemoCondition(m_launcher->GetWorkingProfile());
            // Takes the place of the format page's choice, which the script never operates. The
            // main sheet's pages follow from this list.
            m_launcher->GetEntryItems()->Build(tintcore::ROUTE_1 | tintcore::ROUTE_2, 1, CEntryItem::LIST_CREATION);
            return int(ID_WIZFINISH);
        }
        // Looked at while the sheet is up, because the folder exists only during the main stage;
        // after it the list is empty again.
        EXPECT_EQ(JobFolders().size(), 1);
        // The working profile holds the folder's name with a closing slash, not the full path.
        EXPECT_EQ(m_launcher->GetWorkingProfile()->GetWorkFolder(), JobFolders().value(0) + u'/');
        EXPECT_FALSE(run.busyWindowOpen) << "the busy window goes just before the wizard shows";
        EXPECT_FALSE(run.cancelWithoutAsking) << "Cancel in a main wizard asks";
        EXPECT_EQ(sheet.GetPageCount(), run.classes.size());
        // Stands in for the save page. OnWizardTimer must return the file path that the working
        // profile holds when the sheet is finished.
        m_launcher->GetWorkingProfile()->SetFilePath(QStringLiteral("/saved/by/the/save/page.cot"));
        return int(ID_WIZFINISH);
    };
    m_launcher->StartCreation();
    EXPECT_EQ(m_launcher->OnWizardTimer(1526), "/saved/by/the/save/page.cot");
    ASSERT_EQ(m_launcher->sheets.size(), 2u);
    const SheetRun& main = m_launcher->sheets[1];
    EXPECT_EQ(main.mode, 2);
    EXPECT_EQ(main.headerKind, 1);
    // The V2 list without the model (already in the profile), each entry's pages: media
    // property, variable, ink limit, variable ink limit, separate light, linearization, gray
    // balance, ICM; then the information controller's save page. (No condition page enabled or
    // disabled items here.)
    EXPECT_EQ(main.classes,
              QStringList({"CMediaInfoBasePage", "CCurveSelectPageVariableKT", "CChartOutPutPageInkLimit",
                           "CInkLimitPageNormalKT", "CChartOutPutPageInkLimit", "CInkLimitPageVariableKT",
                           "CCurveSelectPageLightInkKT", "CChartOutPutPageLinearizationKT",
                           "CChartOutPutPageGrayBalanceKT", "CICCProfileMakePageKT",
                           "CProfileConservationPageKT"}));
    // The save page counts as a step too: ten pages of the entries and the save page make eleven.
    EXPECT_EQ(main.captions.first(), "[1/11]");
    EXPECT_EQ(main.captions.last(), "[11/11]");
    EXPECT_EQ(main.endModes, std::vector<int>(11, 2));
    // The information list of the chosen condition.
    ASSERT_EQ(main.info.size(), 9);
    // Each line of the list is a label from the string table, an equals sign and the value.
    EXPECT_EQ(main.info[0], platform::LoadString(2406) + "=Ardent 160");
    EXPECT_EQ(main.info[3], platform::LoadString(2408) + "=Gloss vinyl");
    EXPECT_TRUE(JobFolders().isEmpty()) << "the job folder goes whatever the result";
    // As many null pointers as pages made: the pages of both sheets have been deleted.
    EXPECT_EQ(std::count(m_pages.made.begin(), m_pages.made.end(), nullptr), long(m_pages.made.size()));
    EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr);
    // The working profile is kept until the next start.
    EXPECT_NE(m_launcher->GetWorkingProfile()->GetProfileData()->GetProfileDataEntryFromList(tintcore::ENTRY_INFO),
              nullptr);
}

// The process data type and the route chosen in the condition stage must reach the profile data.
// Cancelling the main sheet is enough, since the version is set by then.
TEST_F(ScreenCtrlTest, V3CreationIsMarkedVersion3)
{
    ASSERT_TRUE(Init(2));
    // The format page's default: a RIP V3 profile.
    m_launcher->script = [this](CWizardSheet&, SheetRun& run) {
        if (run.mode == SHEET_MODE_CONDITION) {
            ChooseDemoCondition(m_launcher->GetWorkingProfile());
            m_launcher->GetEntryItems()->Build(tintcore::ROUTE_4, 2, CEntryItem::LIST_CREATION);
            m_launcher->GetWorkingProfile()->SetProcessDataType(2);
        }
        return run.mode == SHEET_MODE_CONDITION ? int(ID_WIZFINISH) : int(platform::IDCANCEL);
    };
    m_launcher->StartCreation();
    m_launcher->OnWizardTimer(1526);
    ASSERT_EQ(m_launcher->sheets.size(), 2u);
    // A V3 profile has header kind 3 on the main sheet, where the V2 creation has 1.
    EXPECT_EQ(m_launcher->sheets[1].headerKind, 3);
    const tintcore::CProfileData* data = m_launcher->GetWorkingProfile()->GetProfileData();
    EXPECT_TRUE(data->IsV3());
    EXPECT_EQ(data->GetProfileInfo().nMajorVersion, 3);
    EXPECT_EQ(data->GetProfileInfo().nMinorVersion, 0);
}

// Both refusals come after the condition stage, when the busy window is already up and the frame
// hidden, so both must be undone along with the job folder.
TEST_F(ScreenCtrlTest, NoMainSheetWithoutPagesOrForAProfileThatCouldNotBeSaved)
{
    struct Case
    {
        const char* what;
        // Asked for each entry after the model; true disables that entry.
        std::function<bool(int type)> disable; // by entry type
        unsigned message;
    };
    const Case cases[] = {
        {"no entry has a page", [](int) { return true; }, CScreenCtrl::IDS_NO_ENTRY_CONTROLLER},
        // A RIP V3 profile is written only with its ICC entry.
        {"no ICC entry", [](int type) { return type == tintcore::ENTRY_ICM; },
         CScreenCtrl::IDS_CANNOT_SAVE_AT_END},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Init(2));
        // The launcher and the recorder serve both cases, and the counts below are for one case.
        m_launcher->sheets.clear();
        m_boxes.boxes.clear();
        // The main sheet would be finished if it ran, so the empty path below is not the result of
        // a Cancel.
        FinishConditions(ID_WIZFINISH);
        m_launcher->StartCreation();
        // Taken after StartCreation, because the script builds the list during the condition
        // stage. Entries disabled earlier would not be in it.
        CEntryItem* items = m_launcher->GetEntryItems();
        // Starts at 1: index 0 is the model entry, which the condition stage has dealt with.
        for (int i = 1; i < items->GetCount(); ++i)
            if (c.disable(items->GetEntryType(i)))
                items->SetEnabled(i, false);
        EXPECT_TRUE(m_launcher->OnWizardTimer(1526).isEmpty());
        // The one sheet is the condition sheet.
        EXPECT_EQ(m_launcher->sheets.size(), 1u) << "no main sheet";
        ASSERT_EQ(m_boxes.boxes.size(), 1u);
        EXPECT_EQ(m_boxes.boxes[0].text, platform::LoadString(c.message));
        // The icon is one flag among others in the style, so it is masked out and not compared
        // with the whole.
        EXPECT_TRUE(m_boxes.boxes[0].style & platform::MB_ICONERROR);
        EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr);
        EXPECT_TRUE(m_view.FrameRestored());
        EXPECT_TRUE(JobFolders().isEmpty());
    }
}

// One page class is taken out of the factory, so the sheet cannot be put together. The message
// must name the class.
TEST_F(ScreenCtrlTest, APageTheLauncherCannotMakeIsReportedAndNoSheetRuns)
{
    ASSERT_TRUE(Init(2));
    // The watch fails a test when a page is asked for that nobody made, so this class has to be
    // excused first.
    m_pages.watch.Tolerate(QStringLiteral("CPrinterSelectPage"));
    CProfilePageFactory::Unregister(QStringLiteral("CPrinterSelectPage"));
    m_launcher->script = [](CWizardSheet&, SheetRun&) { return int(ID_WIZFINISH); };
    m_launcher->StartCreation();
    // The factory is shared by all tests of the run. The page is registered again before the first
    // ASSERT, which could leave the test early.
    RegisterPrinterSelectPages();
    EXPECT_TRUE(m_launcher->sheets.empty());
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text, platform::Format(platform::LoadString(CScreenCtrl::IDS_NO_PAGE),
                                                      {QStringLiteral("CPrinterSelectPage")}));
    EXPECT_TRUE(m_view.FrameRestored());
    EXPECT_TRUE(m_view.timers.empty());
    EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr);
    // Only this class was missing; the other pages could all be made.
    EXPECT_EQ(m_pages.watch.missing, QStringList{QStringLiteral("CPrinterSelectPage")});
}

// Mode 10 fixes the route and the process data type itself, so its condition sheet has one page
// less, and its main sheet has the head page in front.
TEST_F(ScreenCtrlTest, Mode10HasNoFormatPageAndBeginsWithTheHeadPage)
{
    ASSERT_TRUE(Init(10));
    const CProfileEntryCtrl* headOwner = nullptr;
    const CProfileCtrl* headProfile = nullptr;
    // The owner is looked at while the main sheet is up. Afterwards its pointer is only compared
    // with null, since the controller may be gone.
    FinishConditions(platform::IDCANCEL, [&](CWizardSheet& sheet, SheetRun&) {
        auto* owner = dynamic_cast<CProfileEntryCtrl*>(sheet.GetPage(0)->GetOwner());
        headOwner = owner;
        headProfile = owner ? owner->GetProfileCtrl() : nullptr;
    });
    m_launcher->StartCreation();
    ASSERT_EQ(m_launcher->sheets.size(), 1u);
    EXPECT_EQ(m_launcher->sheets[0].classes, kCreationPages.mid(1));
    EXPECT_EQ(m_launcher->sheets[0].captions, QStringList({"[1/4]", "[2/4]", "[3/4]", "[4/4]"}));
    EXPECT_EQ(m_launcher->GetEntryItems()->GetRouteFlags(), tintcore::ROUTE_4);
    EXPECT_EQ(m_launcher->GetWorkingProfile()->GetProcessDataType(), 2);

    m_launcher->OnWizardTimer(1526);
    ASSERT_EQ(m_launcher->sheets.size(), 2u);
    const SheetRun& main = m_launcher->sheets[1];
    ASSERT_FALSE(main.classes.isEmpty());
    EXPECT_EQ(main.classes[0], "CSelectHeadPage");
    EXPECT_EQ(main.steps.value(0), "The choice of the head to use");
    EXPECT_EQ(main.headerKind, 3);
    // Owned by the first controller of the list.
    EXPECT_NE(headOwner, nullptr);
    // The profile was fetched in the script, through the owner; it is the launcher's own, which
    // outlives the sheet.
    EXPECT_EQ(headProfile, m_launcher->GetWorkingProfile());
}

// The head page takes the first controller as its owner. With no controller there is none to take,
// and the stage must end with a message.
TEST_F(ScreenCtrlTest, Mode10WithoutControllersIsReportedNotIndexed)
{
    ASSERT_TRUE(Init(10));
    FinishConditions(ID_WIZFINISH);
    m_launcher->StartCreation();
    // Every item after the model disabled: no controller.
    for (int i = 1; i < m_launcher->GetEntryItems()->GetCount(); ++i)
        m_launcher->GetEntryItems()->SetEnabled(i, false);
    EXPECT_TRUE(m_launcher->OnWizardTimer(1526).isEmpty());
    // The script would have finished a main sheet, so the count shows that none was put up.
    EXPECT_EQ(m_launcher->sheets.size(), 1u) << "no main sheet";
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text, platform::LoadString(CScreenCtrl::IDS_NO_ENTRY_CONTROLLER));
    EXPECT_TRUE(m_boxes.boxes[0].style & platform::MB_ICONERROR);
    EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr);
    EXPECT_TRUE(m_view.FrameRestored());
    EXPECT_TRUE(JobFolders().isEmpty());
}

// The condition stage succeeds and the second stage fails before its sheet.
TEST_F(ScreenCtrlTest, AFailedSecondStageIsReportedAndLeavesNothingBehind)
{
    ASSERT_TRUE(Init(2));
    FinishConditions(ID_WIZFINISH);
    m_launcher->StartCreation();
    ASSERT_NE(m_launcher->GetBusyWindow(), nullptr);
    // Cleared between the two stages, so that the failure falls into the second one.
    m_env->jobRoot.clear(); // no job root: no job folder
    EXPECT_TRUE(m_launcher->OnWizardTimer(1526).isEmpty());
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text, platform::LoadString(4047));
    EXPECT_TRUE(m_boxes.boxes[0].style & platform::MB_ICONERROR);
    EXPECT_EQ(m_launcher->sheets.size(), 1u);
    EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr);
    // The frame was hidden since the first stage, so the failure has to bring it back.
    EXPECT_TRUE(m_view.FrameRestored());
}

// The timer is never delivered between the two starts, so the second one finds the first one's
// busy window still up.
TEST_F(ScreenCtrlTest, AnotherConditionStageReplacesALeftoverBusyWindow)
{
    ASSERT_TRUE(Init(2));
    FinishConditions(ID_WIZFINISH);
    m_launcher->StartCreation();
    m_launcher->StartCreation();
    // Exactly one: the first start had no window to delete, and the second start's window is still
    // open.
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "busy window deleted"), 1);
    EXPECT_NE(m_launcher->GetBusyWindow(), nullptr);
}

// The script plays the resume page: it fills the working profile as a loaded file would. The main
// stage must then build its pages from those entries and open at the interrupted one.
TEST_F(ScreenCtrlTest, RemakeStagesCountTheMediaPageAsNoStepAndResumeAtTheStep)
{
    ASSERT_TRUE(Init(2));
    std::vector<CWizardPageOwner*> owners;
    std::vector<int> kinds;
    QStringList steps;
    const CProfileCtrl* openInto = nullptr;
    const CProfileCtrl* mediaSource = nullptr;
    const CProfileCtrl* shown = nullptr;
    m_launcher->script = [&](CWizardSheet& sheet, SheetRun& run) {
        if (run.mode == SHEET_MODE_CONDITION) {
            // As the resume page loads it: entries complete, complete, incomplete, complete
            // (and the model), interrupted at step 2.
            CProfileCtrl* profile = m_launcher->GetWorkingProfile();
            ChooseDemoCondition(profile);
            tintcore::CProfileData* data = profile->GetProfileData();
            data->GetProfileInfo().nHeaderVersion = 1;
            // The entries go into the profile data and not into the entry list; the main pages
            // checked below follow from them.
            EXPECT_TRUE(data->SetProfileDataEntry(Entry(tintcore::ENTRY_MODEL, true), tintcore::ROUTE_2));
            EXPECT_TRUE(data->SetProfileDataEntry(Entry(tintcore::ENTRY_VARIABLE, true), tintcore::ROUTE_2));
            EXPECT_TRUE(data->SetProfileDataEntry(Entry(tintcore::ENTRY_LINEARIZATION, true), tintcore::ROUTE_2));
            EXPECT_TRUE(data->SetProfileDataEntry(Entry(tintcore::ENTRY_GRAYBALANCE, false), tintcore::ROUTE_2));
            EXPECT_TRUE(data->SetProfileDataEntry(Entry(tintcore::ENTRY_INFO, true), tintcore::ROUTE_2));
            // The step counts from 0 without the model: variable 0, linearization 1, gray balance
            // 2, information 3. Step 2 is therefore the incomplete gray balance.
            profile->SetResumeStep(2);
            for (int i = 0; i < sheet.GetPageCount(); ++i) {
                owners.push_back(sheet.GetPage(i)->GetOwner());
                kinds.push_back(sheet.GetPage(i)->GetWizardKind());
                steps << sheet.GetPage(i)->GetStepTitle();
            }
            // Each cast that does not fit leaves its pointer null, and the comparison with the
            // working profile below then fails.
            if (auto* open = dynamic_cast<CProfileOpenPage*>(sheet.GetPage(0)))
                openInto = open->GetProfileCtrl();
            if (auto* media = dynamic_cast<COutPutCondition2PageRemake*>(sheet.GetPage(1)))
                mediaSource = media->m_pRemakeSource;
            if (auto* confirm = dynamic_cast<CConditionConfirm*>(sheet.GetPage(2)))
                shown = confirm->m_pSourceProfile;
            return int(ID_WIZFINISH);
        }
        return int(platform::IDCANCEL);
    };
    m_launcher->StartRemake();
    ASSERT_EQ(m_launcher->sheets.size(), 1u);
    const SheetRun& first = m_launcher->sheets[0];
    EXPECT_EQ(first.classes,
              QStringList({"CProfileRemakePageKT", "COutPutCondition2PageRemake", "CConditionConfirm"}));
    // Three pages but two steps: the media page repeats the number of the page before it.
    EXPECT_EQ(first.captions, QStringList({"[1/2]", "[1/2]", "[2/2]"}));
    ASSERT_EQ(steps.size(), 3);
    // The step list leaves out the media page's title, steps[1].
    EXPECT_EQ(first.steps, QStringList({steps[0], steps[2]}));
    EXPECT_EQ(first.headerKind, 1);
    // No owner; the pages work on the working profile, the confirmation shows it.
    EXPECT_EQ(owners, std::vector<CWizardPageOwner*>(3, nullptr));
    EXPECT_EQ(openInto, m_launcher->GetWorkingProfile());
    EXPECT_EQ(mediaSource, m_launcher->GetWorkingProfile());
    EXPECT_EQ(shown, m_launcher->GetWorkingProfile());
    // The media page has kind 3, the pages around it kind 1.
    EXPECT_EQ(kinds, std::vector<int>({1, 3, 1}));
    EXPECT_EQ(m_view.timers, (std::vector<std::pair<unsigned, int>>{{1535, 1000}}));

    m_launcher->OnWizardTimer(1535);
    ASSERT_EQ(m_launcher->sheets.size(), 2u);
    const SheetRun& main = m_launcher->sheets[1];
    EXPECT_EQ(main.headerKind, 1);
    // Variable, linearization, gray balance and information.
    EXPECT_EQ(main.classes, QStringList({"CCurveSelectPageVariableKT", "CChartOutPutPageLinearizationKT",
                                         "CChartOutPutPageGrayBalanceKT", "CProfileConservationPageKT"}));
    // Pages 0 and 1 lie before the incomplete gray balance and count as visited. The information
    // entry is complete but comes after it, so its page does not.
    EXPECT_EQ(main.activated, (std::vector<bool>{true, true, false, false}))
        << "visited up to the first incomplete entry, complete ones after it not";
    // The resume step set by the script, used as the page's index.
    EXPECT_EQ(main.startPage, 2);
    EXPECT_EQ(main.captions, QStringList({"[1/4]", "[2/4]", "[3/4]", "[4/4]"}));
    // The resumed creation starts afresh next time.
    EXPECT_EQ(m_launcher->GetWorkingProfile()->GetProfileData()->GetProfileDataEntryFromList(tintcore::ENTRY_MODEL),
              nullptr);
    EXPECT_TRUE(JobFolders().isEmpty());
}

// The profile has the information entry as its one step, so the main sheet's only index is 0. Step
// -1 lies before it and step 9 past the end.
TEST_F(ScreenCtrlTest, RemakeStepThatMatchesNoPageOpensTheFirst)
{
    for (int step : {-1, 9}) {
        ASSERT_TRUE(Init(2));
        // The launcher is used for both steps, and the count below is for one.
        m_launcher->sheets.clear();
        m_launcher->script = [this, step](CWizardSheet&, SheetRun& run) {
            if (run.mode == SHEET_MODE_CONDITION) {
                CProfileCtrl* profile = m_launcher->GetWorkingProfile();
                ChooseDemoCondition(profile);
                profile->GetProfileData()->SetProfileDataEntry(Entry(tintcore::ENTRY_MODEL, true), tintcore::ROUTE_2);
                profile->GetProfileData()->SetProfileDataEntry(Entry(tintcore::ENTRY_INFO, false), tintcore::ROUTE_2);
                profile->SetResumeStep(step);
                return int(ID_WIZFINISH);
            }
            return int(platform::IDCANCEL);
        };
        m_launcher->StartRemake();
        m_launcher->OnWizardTimer(1535);
        ASSERT_EQ(m_launcher->sheets.size(), 2u);
        EXPECT_EQ(m_launcher->sheets[1].startPage, 0) << step;
    }
}

// The same refusal as in the creation, but here the entry is absent from the loaded profile and
// not disabled in the list.
TEST_F(ScreenCtrlTest, AResumedV3ProfileWithoutItsICCEntryGetsNoMainSheet)
{
    ASSERT_TRUE(Init(2));
    m_launcher->script = [this](CWizardSheet&, SheetRun& run) {
        if (run.mode == SHEET_MODE_CONDITION) {
            CProfileCtrl* profile = m_launcher->GetWorkingProfile();
            ChooseDemoCondition(profile);
            tintcore::CProfileData* data = profile->GetProfileData();
            // With header version 3 the profile data counts as V3, which the ASSERT below confirms
            // before the real check.
            data->GetProfileInfo().nHeaderVersion = 3;
            EXPECT_TRUE(data->SetProfileDataEntry(Entry(tintcore::ENTRY_MODEL, true), tintcore::ROUTE_4));
            // The model and information entries are all there is, so no ICC entry is found.
            EXPECT_TRUE(data->SetProfileDataEntry(Entry(tintcore::ENTRY_INFO, false), tintcore::ROUTE_4));
            return int(ID_WIZFINISH);
        }
        return int(platform::IDCANCEL);
    };
    m_launcher->StartRemake();
    ASSERT_TRUE(m_launcher->GetWorkingProfile()->GetProfileData()->IsV3());
    EXPECT_TRUE(m_launcher->OnWizardTimer(1535).isEmpty());
    EXPECT_EQ(m_launcher->sheets.size(), 1u) << "no main sheet";
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text, platform::LoadString(CScreenCtrl::IDS_CANNOT_SAVE_AT_END));
    EXPECT_TRUE(m_view.FrameRestored());
    EXPECT_TRUE(JobFolders().isEmpty());
}

// The entry is set before Cancel, as if a file had been loaded, so that the last check shows a
// real reset.
TEST_F(ScreenCtrlTest, RemakeCancelledResetsTheProfile)
{
    ASSERT_TRUE(Init(2));
    m_launcher->script = [this](CWizardSheet&, SheetRun&) {
        m_launcher->GetWorkingProfile()->GetProfileData()->SetProfileDataEntry(Entry(tintcore::ENTRY_MODEL, true),
                                                                               tintcore::ROUTE_2);
        return int(platform::IDCANCEL);
    };
    m_launcher->StartRemake();
    EXPECT_TRUE(m_view.FrameRestored());
    EXPECT_TRUE(m_view.timers.empty());
    EXPECT_EQ(m_launcher->GetWorkingProfile()->GetProfileData()->GetProfileDataEntryFromList(tintcore::ENTRY_MODEL),
              nullptr);
}

// The check comes before the condition sheet: the operator gets a message and no wizard.
TEST_F(ScreenCtrlTest, MetallicCreationNeedsASiMedium)
{
    ASSERT_TRUE(Init(2));
    m_env->metallicMedia = false;
    // A sheet that did run would be finished and would set a timer, so the checks below would
    // notice it.
    m_launcher->script = [](CWizardSheet&, SheetRun&) { return int(ID_WIZFINISH); };
    m_launcher->StartMetallicCreationWizard();
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text, platform::LoadString(3533));
    // The low four bits of the style hold the kind of buttons; the mask leaves the icon out of the
    // comparison.
    EXPECT_EQ(m_boxes.boxes[0].style & 0xF, unsigned(platform::MB_OK));
    EXPECT_TRUE(m_launcher->sheets.empty());
    EXPECT_TRUE(m_view.FrameRestored());
    EXPECT_TRUE(m_view.timers.empty());
}

// Refused without a message, unlike the missing medium above. The frame must still come back.
TEST_F(ScreenCtrlTest, MetallicCreationIsNotOfferedInMode10)
{
    ASSERT_TRUE(Init(10));
    m_launcher->StartMetallicCreationWizard();
    EXPECT_TRUE(m_launcher->sheets.empty());
    EXPECT_TRUE(m_boxes.boxes.empty());
    EXPECT_TRUE(m_view.FrameRestored());
    EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr);
}

TEST_F(ScreenCtrlTest, IccEditIsNotOfferedInMode10)
{
    // Mode 10 runs no ICC edit second stage: no sheet that would lead nowhere.
    ASSERT_TRUE(Init(10));
    m_launcher->StartICCEdit();
    EXPECT_TRUE(m_launcher->sheets.empty());
    EXPECT_TRUE(m_view.FrameRestored());
    EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr);
    // No timer either, so no second stage can be started later.
    EXPECT_TRUE(m_view.timers.empty());
}

// The ICC creation has no condition sheet: the start prepares the entry list and sets the timer at
// once, and the second stage runs the three pages.
TEST_F(ScreenCtrlTest, IccCreationBuildsOnTheIccAndInformationEntriesOnly)
{
    ASSERT_TRUE(Init(10)); // the ICC creation runs in every mode
    m_launcher->StartICCCreation(1543);
    EXPECT_TRUE(m_launcher->sheets.empty()) << "no condition sheet";
    ASSERT_NE(m_launcher->GetBusyWindow(), nullptr);
    EXPECT_EQ(m_view.timers, (std::vector<std::pair<unsigned, int>>{{1543, 1000}}));
    const CEntryItem* items = m_launcher->GetEntryItems();
    // Disabled entries stay in the list, so the enabled ones are collected by their type.
    std::vector<int> enabled;
    for (int i = 0; i < items->GetCount(); ++i)
        if (items->IsEnabled(i))
            enabled.push_back(items->GetEntryType(i));
    EXPECT_EQ(enabled, (std::vector<int>{tintcore::ENTRY_ICM, tintcore::ENTRY_INFO}));
    EXPECT_EQ(m_launcher->GetWorkingProfile()->GetProcessDataType(), 2);

    // The type names are kept as strings, because the controllers may be gone when they are
    // compared.
    std::vector<std::string> owners;
    m_launcher->script = [&](CWizardSheet& sheet, SheetRun&) {
        // typeid on the dereferenced pointer gives the controller's actual class, and throws if
        // the page has no entry controller as owner.
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            owners.push_back(typeid(*dynamic_cast<CProfileEntryCtrl*>(sheet.GetPage(i)->GetOwner())).name());
        return int(ID_WIZFINISH);
    };
    // Called directly and not through OnWizardTimer, with the same number the start put on the
    // timer.
    m_launcher->RunICCCreationWizard(1543);
    ASSERT_EQ(m_launcher->sheets.size(), 1u);
    const SheetRun& run = m_launcher->sheets[0];
    EXPECT_EQ(run.mode, SHEET_MODE_MAIN);
    EXPECT_EQ(run.headerKind, 2);
    EXPECT_EQ(run.classes, (QStringList{"CSaveChartPageICC", "CICCProfileMakePageICC",
                                        "CProfileConservationPageICCProfile"}));
    // Two pages belong to the ICC controller and the last one to the information controller.
    EXPECT_EQ(owners, (std::vector<std::string>{typeid(CICMCtrl).name(), typeid(CICMCtrl).name(),
                                                typeid(CInfoCtrl).name()}));
    // The other main sheets give their pages end mode 2.
    EXPECT_EQ(run.endModes, std::vector<int>(3, 0)) << "no end mode is set";
    EXPECT_EQ(m_launcher->GetBusyWindow(), nullptr);
    EXPECT_TRUE(JobFolders().isEmpty());
    EXPECT_NE(m_launcher->GetWorkingProfile()->GetCondition(), nullptr) << "the profile is not reset";
}

// The metallic creation from its first sheet to its last. It has a condition page of its own in
// front and no format page.
TEST_F(ScreenCtrlTest, MetallicCreationBothStages)
{
    ASSERT_TRUE(Init(20));
    FinishConditions(platform::IDCANCEL);
    m_launcher->StartMetallicCreationWizard();
    ASSERT_EQ(m_launcher->sheets.size(), 1u);
    const SheetRun& first = m_launcher->sheets[0];
    EXPECT_EQ(first.headerKind, 4);
    EXPECT_EQ(first.classes,
              QStringList({"COutputCondition1PageMetallic", "COutPutCondition2Page", "CConditionConfirm"}));
    EXPECT_EQ(first.captions, QStringList({"[1/3]", "[2/3]", "[3/3]"}));
    EXPECT_TRUE(m_launcher->GetWorkingProfile()->IsMetallicProfile());
    // The launcher has built the list with both routes itself. FinishConditions would have built
    // one with ROUTE_4 alone.
    EXPECT_EQ(m_launcher->GetEntryItems()->GetRouteFlags(), tintcore::ROUTE_4 | tintcore::ROUTE_800);
    EXPECT_EQ(m_launcher->GetWorkingProfile()->GetProcessDataType(), 2);
    EXPECT_EQ(m_view.timers, (std::vector<std::pair<unsigned, int>>{{1545, 1000}}));

    m_launcher->OnWizardTimer(1545);
    ASSERT_EQ(m_launcher->sheets.size(), 2u);
    const SheetRun& main = m_launcher->sheets[1];
    // Both sheets have header kind 4, where a plain V3 creation changes from 1 to 3.
    EXPECT_EQ(main.headerKind, 4);
    EXPECT_EQ(main.startPage, 0);
    EXPECT_EQ(main.classes.last(), "CProfileConservationPageKT");
    // Checked again after the main stage: the metallic mark must survive it, and the profile must
    // have become V3.
    EXPECT_TRUE(m_launcher->GetWorkingProfile()->IsMetallicProfile());
    EXPECT_TRUE(m_launcher->GetWorkingProfile()->GetProfileData()->IsV3());
    EXPECT_TRUE(JobFolders().isEmpty());
}

} // namespace
