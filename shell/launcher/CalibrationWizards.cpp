// The launcher's calibration family: calibration, head selection (mode 10), device
// equalization, calibration basis and replacement information. They work on the calibration
// route (0x200) and the replacement route (0x100) of a V3 profile the main view has selected.

#include "shell/launcher/ScreenCtrl.h"
#include "shell/launcher/LauncherIds.h"

#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "printing/ui/selection/SelectCalibrationModePage.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryItem.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "shell/launcher/WizardRun.h"
#include "wizard/WizardButtons.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/WizardPage.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/ProfileData.h"

#include <QPointer>

using tintcore::CCalibrationHistoryEntry;
using tintcore::CProfileDataEntry;
using namespace launcher;

namespace {

enum : unsigned
{
    IDS_CAPTION_CURRENT = 1907, // "Current Status"
    IDS_CAPTION_DELTA_E = 1908, // "Confirm delta E"
    IDS_CAPTION_MODE = 3051,    // "Select calibration mode"
    IDS_NO_MEMORY = 6204,       // "Failed to create memory area."
};

constexpr int kHeaderCalibration = 3;
// Shared by the first stages of calibration and head selection; equalization has a timer id of its
// own.
constexpr CStageTimer kCalibrationTimer{kBusyCreating, TIMER_CALIBRATION, 1000};
constexpr CStageTimer kEqualizationTimer{kBusyCreating, TIMER_EQUALIZATION, 1000};

// Calibration modes handed to the controllers' calibration hooks.
enum : int
{
    CALIBRATION_BASIC = 1,
    CALIBRATION_ADVANCED = 2, // also every equalization
    CALIBRATION_HEADS = 10,
};

// The controllers of a first stage; declared before its stage, so they go after its pages.
using StageControllers = std::vector<std::unique_ptr<CProfileEntryCtrl>>;

// Takes over a raw controller and hands the same pointer back for use in a page. The pointer is
// good only as long as the vector lives. A null is stored and returned as null.
CProfileEntryCtrl* Adopt(StageControllers& controllers, CProfileEntryCtrl* controller)
{
    controllers.emplace_back(controller);
    return controller;
}

} // namespace

// ---- Shared ----

void CScreenCtrl::LoadWorkingProfile(const QString& path)
{
    // Reset comes first, so nothing of an earlier run is left in the profile that is loaded. The
    // later steps of each wizard read m_pWorkingProfile, so this has to be their first call.
    ResetWorkingProfile();
    if (!m_pWorkingProfile->LoadProfileFile(path))
        ThrowTWRError(IDS_CANNOT_LOAD_PROFILE);
}

// Finds the history in route 0x200 of the working profile. It never returns null: missing profile
// data, a missing entry, an entry of another class, a failed PrepareHistory and, with needBasis, a
// missing basis all throw the same message. The pointer belongs to the profile and must not be
// kept past ResetWorkingProfile.
CCalibrationHistoryEntry* CScreenCtrl::CalibrationHistory(bool needBasis) const
{
    // The list row's basis mark that enabled the command may be older than the file.
    const tintcore::CProfileData* data = m_pWorkingProfile->GetProfileData();
    auto* history = data ? dynamic_cast<CCalibrationHistoryEntry*>(
                               data->GetProfileDataEntry(tintcore::ROUTE_200, tintcore::ENTRY_CALIBRATIONHISTORY))
                         : nullptr;
    // The order matters: the history is prepared before its basis is looked up, and the basis is
    // the entry with index 0.
    if (!history || !history->PrepareHistory() ||
        (needBasis && !history->GetProfileDataEntry(tintcore::ENTRY_CALIBRATIONBASIS, 0)))
        ThrowTWRError(IDS_NO_CALIBRATION_BASIS);
    return history;
}

// Turns a null from the factory into an exception, so callers can use the result without a check.
// The caller owns the entry.
std::unique_ptr<CProfileDataEntry> CScreenCtrl::NewCalibrationEntry(int type)
{
    std::unique_ptr<CProfileDataEntry> entry(CProfileDataEntry::CreateDataEntry(type));
    if (!entry)
        ThrowTWRError(IDS_NO_MEMORY);
    return entry;
}

// The folder's name is read from the working profile, so the folder has to go before the reset.
void CScreenCtrl::CancelCalibrationStage()
{
    DeleteJobFolder(m_pWorkingProfile->GetWorkFolder());
    ResetWorkingProfile();
}

// Numbers the pages in the order the controllers gave them and puts them into the sheet; three
// pages get steps 1, 2 and 3 of 3. CheckMainStage runs before the first page is added. Wizards
// with a first stage pass true for clearFlag, the one-sheet wizards pass false.
void CScreenCtrl::AddCalibrationStagePages(CWizardSheet& sheet, const std::vector<CWizardPage*>& pages,
                                           bool clearFlag)
{
    CheckMainStage(pages);
    const int count = int(pages.size());
    for (int i = 0; i < count; ++i) {
        pages[size_t(i)]->SetStepCaption(i + 1, count);
        sheet.AddPage(pages[size_t(i)]);
    }
    // The setting belongs to the page class, not to one sheet, so a value left by the first stage
    // would still hold in this one.
    if (clearFlag)
        CWizardPage::SetCancelWithoutAsking(false);
}

// The busy window is closed before the sheet runs. Only ID_WIZFINISH counts as finished; any other
// result is taken as a cancel, and the callers then leave without saving.
bool CScreenCtrl::RunCalibrationStage(CWizardSheet& sheet)
{
    CloseBusyWindow();
    sheet.SetWizardMode();
    return RunSheet(sheet, 0) == ID_WIZFINISH;
}

// Gives the path only after the file is written, and throws otherwise. An empty string from the
// wizards that return this path therefore means that the operator cancelled.
QString CScreenCtrl::SaveWorkingProfile(bool keepCalibration)
{
    // The view refreshes the row and its basis mark from the result: a file not written must
    // give none.
    const QString path = m_pWorkingProfile->GetFilePath();
    if (!m_pWorkingProfile->Save(keepCalibration))
        ThrowTWRFormattedError(IDS_CANNOT_SAVE_PROFILE, path);
    return path;
}

// ---- Calibration ----

void CScreenCtrl::StartCalibrationWizard(const QString& path)
{
    Guarded([this, &path] {
        LoadWorkingProfile(path);
        // Refused before its job folder is made, so that nothing is left behind.
        CProfileDataEntry* basis = CalibrationHistory(true)->GetProfileDataEntry(tintcore::ENTRY_CALIBRATIONBASIS, 0);
        MakeJobFolderOrThrow();
        // Kept in a member, not a local, because RunCalibrationWizard needs the same entry after
        // this method has returned.
        m_pTargetEntry = NewCalibrationEntry(tintcore::ENTRY_CALIBRATIONTARGET);

        StageControllers controllers;
        CProfileEntryCtrl* target =
            Adopt(controllers, m_pEntryItems->CreateEntryCtrl(m_pWorkingProfile.get(), m_pTargetEntry.get(), 0));
        CConditionStage stage;
        stage.headerKind = kHeaderCalibration;
        stage.timer = kCalibrationTimer;
        // All three pages get the same pair: the profile's stored basis as reference and the new,
        // still separate target entry.
        const CLaunchPageContext context{m_pWorkingProfile.get(), m_pEntryItems.get(), nullptr, basis,
                                         m_pTargetEntry.get()};
        stage.pages.push_back({MakePage(QStringLiteral("CChartOutPutPageCalibrationTarget"), IDS_CAPTION_CURRENT,
                                        WizardKind::Calibration, target, context)});
        stage.pages.push_back({MakePage(QStringLiteral("CDisplayDeltaEPage"), IDS_CAPTION_DELTA_E,
                                        WizardKind::Calibration, nullptr, context)});
        CWizardPage* modePage = MakePage(QStringLiteral("CSelectCalibrationModePage"), IDS_CAPTION_MODE,
                                         WizardKind::Calibration, nullptr, context);
        stage.pages.push_back({modePage});
        // With both flags set the mode becomes 2, as advanced is tested first. With neither set,
        // the mode keeps the value it had.
        stage.onFinish = [this, modePage] {
            // The page keeps every choice made with Next on it: advanced wins once chosen.
            const auto* mode = dynamic_cast<const CSelectCalibrationModePage*>(modePage);
            if (mode && mode->m_bAdvanced)
                m_nCalibrationMode = CALIBRATION_ADVANCED;
            else if (mode && mode->m_bBasic)
                m_nCalibrationMode = CALIBRATION_BASIC;
        };
        stage.onCancel = [this] { CancelCalibrationStage(); };
        RunConditionStage(stage);
    });
}

// The main stage after StartCalibrationWizard, which must have finished: the target entry and the
// mode come from there. The reference is the basis in the profile's own history, looked up again
// for each controller.
QString CScreenCtrl::RunCalibrationWizard()
{
    return RunHistoryStage(CEntryItem::LIST_CALIBRATION,
                           [this](CProfileEntryCtrl& controller, CWizardSheet* sheet, CWizardPageArray& pages) {
                               CProfileDataEntry* basis =
                                   CalibrationHistory(true)->GetProfileDataEntry(tintcore::ENTRY_CALIBRATIONBASIS, 0);
                               controller.AddCalibrationPages(sheet, pages, basis, m_pTargetEntry.get(),
                                                              m_nCalibrationMode);
                           });
}

// The main stage that calibration and equalization share; they differ in the kind of list and in
// the hook that asks each controller for its pages. A cancel returns an empty string and writes
// nothing; a refusal or a failed save throws.
QString CScreenCtrl::RunHistoryStage(int listKind, const HistoryStageHook& addPages)
{
    CWizardRun run([this](const QString& folder) { DeleteJobFolder(folder); });
    // Set before the first check that can throw, so that the run knows the folder of the first
    // stage even when this stage is refused.
    run.jobFolder = m_pWorkingProfile->GetWorkFolder();
    // Checked before the controllers, which would make a history of their own.
    CalibrationHistory(true);
    run.sheet = std::make_unique<CWizardSheet>(SHEET_MODE_MAIN, kHeaderCalibration, MainWindow());
    // The route is added to the profile's own: a mask of 0x004 becomes 0x204, and one that has
    // 0x200 already stays the same. The list has to be built before CreateEntryControllers, which
    // works from it.
    m_pEntryItems->BuildCalibration(m_pWorkingProfile->GetSpecifiedRoutes() | tintcore::ROUTE_200,
                                    m_pWorkingProfile->GetProcessDataType(), listKind);
    CreateEntryControllers(run.controllers);
    for (CProfileEntryCtrl* controller : run.controllers)
        addPages(*controller, run.sheet.get(), run.pages);
    AddCalibrationStagePages(*run.sheet, run.pages, true);
    if (!RunCalibrationStage(*run.sheet))
        return QString();
    // A history not brought up to date would be saved without this run.
    if (!CalibrationHistory(false)->RefreshHistory())
        ThrowTWRFormattedError(IDS_CANNOT_SAVE_PROFILE, m_pWorkingProfile->GetFilePath());
    return SaveWorkingProfile();
}

// ---- Head selection (mode 10) ----

void CScreenCtrl::StartHeadSelectionWizard(const QString& path)
{
    Guarded([this, &path] {
        // In any other application mode the frame is restored and the profile is not even loaded.
        if (m_nAppMode != MODE_ZEP) {
            RestoreFrame();
            return;
        }
        LoadWorkingProfile(path);
        MakeJobFolderOrThrow();
        StageControllers controllers;
        const tintcore::CProfileData* data = m_pWorkingProfile->GetProfileData();
        // Looked up directly, because CalibrationHistory would throw for the very case handled
        // here, a profile that has no history yet.
        if (!data->GetProfileDataEntry(tintcore::ROUTE_200, tintcore::ENTRY_CALIBRATIONHISTORY)) {
            // The history, its basis and a container per head of the model, made by their
            // controllers into the profile.
            const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
            const CProfileCondition* condition = m_pWorkingProfile->GetCondition();
            // Without model data or a condition the head count is 0.
            const int heads = models && condition ? models->GetHeadCount(condition->GetModelCode()) : 0;
            m_pEntryItems->BuildCalibrationHistory(m_pWorkingProfile->GetSpecifiedRoutes() | tintcore::ROUTE_200,
                                                   m_pWorkingProfile->GetProcessDataType(), heads);
            std::vector<CProfileEntryCtrl*> made;
            CreateEntryControllers(made);
            // CreateEntryControllers returns plain pointers. They are adopted here so that they
            // live until the stage and its pages are gone.
            for (CProfileEntryCtrl* controller : made)
                Adopt(controllers, controller);
        }
        // Both paths meet here: a history just made has to pass the same check as one read from
        // the file.
        CCalibrationHistoryEntry* history = CalibrationHistory(true);
        // The profile's own basis: it goes with the profile.
        m_pReferenceEntry = history->GetProfileDataEntry(tintcore::ENTRY_CALIBRATIONBASIS, 0);
        // Has to be false while the history owns the entry. Equalization sets it to true for an
        // entry of its own.
        m_bOwnsReferenceEntry = false;
        m_pTargetEntry = NewCalibrationEntry(tintcore::ENTRY_CALIBRATIONTARGET);
        CProfileEntryCtrl* target =
            Adopt(controllers, m_pEntryItems->CreateEntryCtrl(m_pWorkingProfile.get(), m_pTargetEntry.get(), 0));
        // Index 0 is the basis, so the first container is at index 1. There may be none; the delta
        // E page then gets a null controller.
        CProfileDataEntry* firstContainer = history->GetProfileDataEntry(1);
        CProfileEntryCtrl* container =
            firstContainer
                ? Adopt(controllers, m_pEntryItems->CreateEntryCtrl(m_pWorkingProfile.get(), firstContainer, 0))
                : nullptr;

        CConditionStage stage;
        stage.headerKind = kHeaderCalibration;
        stage.timer = kCalibrationTimer;
        const CLaunchPageContext context{m_pWorkingProfile.get(), m_pEntryItems.get(), nullptr, m_pReferenceEntry,
                                         m_pTargetEntry.get()};
        stage.pages.push_back({MakePage(QStringLiteral("CSelectHeadPage"), IDS_CAPTION_HEAD, WizardKind::Calibration,
                                        target, context)});
        stage.pages.push_back({MakePage(QStringLiteral("CDisplayDeltaEPage"), IDS_CAPTION_DELTA_E,
                                        WizardKind::Calibration, container, context)});
        // The history is brought up to date before the main stage starts. If that fails the
        // exception leaves the mode as it was, so mode 10 is set only with a refreshed history.
        stage.onFinish = [this] {
            if (!CalibrationHistory(false)->RefreshHistory())
                ThrowTWRError(IDS_NO_CALIBRATION_BASIS);
            m_nCalibrationMode = CALIBRATION_HEADS;
        };
        stage.onCancel = [this] { CancelCalibrationStage(); };
        RunConditionStage(stage);
    });
}

// The main stage after head selection. Unlike RunHistoryStage it builds no new list and takes the
// reference from m_pReferenceEntry, which points into the working profile; that profile must not
// be reset between the two stages.
QString CScreenCtrl::RunCalibrationWizardLinked()
{
    CWizardRun run([this](const QString& folder) { DeleteJobFolder(folder); });
    run.jobFolder = m_pWorkingProfile->GetWorkFolder();
    run.sheet = std::make_unique<CWizardSheet>(SHEET_MODE_MAIN, kHeaderCalibration, MainWindow());
    // The list as the head selection left it: with a history the profile already had, it holds
    // the model entry alone, and the wizard has no step (refused, never an empty sheet).
    CreateEntryControllersNoCalibration(run.controllers);
    for (CProfileEntryCtrl* controller : run.controllers)
        controller->AddCalibrationPages(run.sheet.get(), run.pages, m_pReferenceEntry, m_pTargetEntry.get(),
                                        m_nCalibrationMode);
    AddCalibrationStagePages(*run.sheet, run.pages, true);
    if (!RunCalibrationStage(*run.sheet))
        return QString();
    // The history is this run's work, made by the head selection around a basis that this
    // installation never measures: saved without it, the heads' calibration would be lost.
    return SaveWorkingProfile(true);
}

// ---- Device equalization ----

void CScreenCtrl::StartDeviceEqualizationWizard(const QString& path)
{
    Guarded([this, &path] {
        LoadWorkingProfile(path);
        // Called only for its checks; the result is not needed. It stands before the job folder is
        // made, so a refusal leaves no folder behind.
        CalibrationHistory(true);
        MakeJobFolderOrThrow();
        StageControllers controllers;
        CConditionStage stage;
        stage.headerKind = kHeaderCalibration;
        stage.timer = kEqualizationTimer;

        // The target printer's profile, loaded by the first page; it shares the job folder.
        m_pSecondProfile.reset();
        m_pSecondProfile = NewProfileCtrl();
        m_pSecondProfile->CreateNew();
        // Possible only after MakeJobFolderOrThrow, since the folder's name is taken from the
        // working profile.
        m_pSecondProfile->SetWorkFolder(m_pWorkingProfile->GetWorkFolder());
        // This page works on the second profile alone and gets no reference or target, as neither
        // entry exists yet.
        stage.pages.push_back({MakePage(QStringLiteral("CProfileOpenTargetPage"), IDS_CAPTION_FILE,
                                        WizardKind::Equalization, nullptr,
                                        {m_pSecondProfile.get(), m_pEntryItems.get()})});

        // Released into a plain pointer because the member can also point to an entry that a
        // profile owns. The flag on the next line records who owns it, so the two lines belong
        // together.
        m_pReferenceEntry = NewCalibrationEntry(tintcore::ENTRY_CALIBRATIONBASIS).release();
        m_bOwnsReferenceEntry = true;
        m_pTargetEntry = NewCalibrationEntry(tintcore::ENTRY_CALIBRATIONTARGET);
        const CLaunchPageContext context{m_pWorkingProfile.get(), m_pEntryItems.get(), nullptr, m_pReferenceEntry,
                                         m_pTargetEntry.get()};
        // The target printer first, then the source printer, then their difference.
        CProfileEntryCtrl* reference =
            Adopt(controllers, m_pEntryItems->CreateEntryCtrl(m_pSecondProfile.get(), m_pReferenceEntry, 0));
        stage.pages.push_back({MakePage(QStringLiteral("CChartOutPutPageDifferenceTarget"), IDS_CAPTION_CURRENT,
                                        WizardKind::Equalization, reference, context)});
        CProfileEntryCtrl* target =
            Adopt(controllers, m_pEntryItems->CreateEntryCtrl(m_pWorkingProfile.get(), m_pTargetEntry.get(), 0));
        stage.pages.push_back({MakePage(QStringLiteral("CChartOutPutPageCalibrationTarget"), IDS_CAPTION_CURRENT,
                                        WizardKind::Equalization, target, context)});
        stage.pages.push_back({MakePage(QStringLiteral("CDisplayDeltaEPage"), IDS_CAPTION_DELTA_E,
                                        WizardKind::Equalization, nullptr, context)});
        // Equalization offers no choice of mode, so it is fixed at 2.
        stage.onFinish = [this] { m_nCalibrationMode = CALIBRATION_ADVANCED; };
        stage.onCancel = [this] { CancelCalibrationStage(); };
        RunConditionStage(stage);
    });
}

// The main stage after StartDeviceEqualizationWizard. The reference is the entry made there for
// the target printer, not the basis in the profile; RunHistoryStage still insists that the profile
// has a basis.
QString CScreenCtrl::RunEqualizationWizard()
{
    return RunHistoryStage(CEntryItem::LIST_EQUALIZATION,
                           [this](CProfileEntryCtrl& controller, CWizardSheet* sheet, CWizardPageArray& pages) {
                               controller.AddEqualizationPages(sheet, pages, m_pReferenceEntry, m_pTargetEntry.get(),
                                                               m_nCalibrationMode);
                           });
}

// ---- One-sheet wizards ----

int CScreenCtrl::RunCalibrationBasisWizard(const QString& path)
{
    // Stays 0 after a cancel and after an error, since both leave the lambda before the last line.
    int result = 0;
    Guarded([this, &path, &result] {
        LoadWorkingProfile(path);
        CWizardRun run([this](const QString& folder) { DeleteJobFolder(folder); });
        run.sheet = std::make_unique<CWizardSheet>(SHEET_MODE_MAIN, kHeaderCalibration, MainWindow());
        // No call of CalibrationHistory comes before this, so a profile without a basis is
        // accepted here.
        m_pEntryItems->BuildCalibration(m_pWorkingProfile->GetSpecifiedRoutes() | tintcore::ROUTE_200,
                                        m_pWorkingProfile->GetProcessDataType(), CEntryItem::LIST_BASIS);
        CreateEntryControllers(run.controllers);
        // Stored in the run at once, so that the folder is known to it on every way out from here
        // on.
        run.jobFolder = MakeJobFolderOrThrow();
        for (CProfileEntryCtrl* controller : run.controllers)
            controller->AddCalibrationBasisPages(run.sheet.get(), run.pages);
        AddCalibrationStagePages(*run.sheet, run.pages, false);
        if (!RunCalibrationStage(*run.sheet))
            return;
        // Only a basis that reached the file may mark the row.
        SaveWorkingProfile();
        result = 1;
    });
    return result;
}

// Works on route 0x100 and reports nothing back: a cancel simply skips the save.
void CScreenCtrl::RunReplacementInfoWizard(const QString& path)
{
    Guarded([this, &path] {
        LoadWorkingProfile(path);
        CWizardRun run([this](const QString& folder) { DeleteJobFolder(folder); });
        run.sheet = std::make_unique<CWizardSheet>(SHEET_MODE_MAIN, kHeaderCalibration, MainWindow());
        m_pEntryItems->Build(m_pWorkingProfile->GetSpecifiedRoutes() | tintcore::ROUTE_100,
                             m_pWorkingProfile->GetProcessDataType(), CEntryItem::LIST_OTHER);
        CreateEntryControllers(run.controllers);
        run.jobFolder = MakeJobFolderOrThrow();
        for (CProfileEntryCtrl* controller : run.controllers) {
            const CProfileDataEntry* entry = controller->GetEntry();
            // The bit is added before the controller is asked for its pages, and its other routes
            // are kept: 0x001 becomes 0x101. A controller without an entry keeps its mask but is
            // still asked for pages.
            if (entry && entry->GetUsedType() == tintcore::ENTRY_ICM_REPLACEMENT)
                controller->SetRouteMask(controller->GetRouteMask() | tintcore::ROUTE_100);
            controller->AddReplacementInfoPages(run.sheet.get(), run.pages);
        }
        AddCalibrationStagePages(*run.sheet, run.pages, false);
        if (RunCalibrationStage(*run.sheet))
            SaveWorkingProfile();
    });
}
