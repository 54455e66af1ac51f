/*
 * Runs the launcher's wizards, most of them in two stages joined by a timer. A first stage asks
 * for the conditions in a short sheet, then shows a busy window and sets a timer on the view. When
 * the timer expires, OnWizardTimer picks the second stage for the installation mode, which makes a
 * job folder, collects pages from the entry controllers and runs the main sheet. The stages share
 * the working profile and its entry list, so nothing may reset these between them. Initialize has
 * to set the mode before a command is started, and Guarded closes the busy window and restores the
 * frame when a stage fails.
 */
#include "shell/launcher/ScreenCtrl.h"

#include "foundation/controls/MessageDialogTWR.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "foundation/settings/ValueToStringSingleton.h"
#include "platform/Message.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryItem.h"
#include "profile/entries/EntryItemForResume.h"
#include "profile/entries/ModelCtrl.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/entries/ProfilePageFactory.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "shell/frame/VelmoraTintwrightView.h"
#include "shell/launcher/JobFolder.h"
#include "shell/launcher/LauncherIds.h"
#include "shell/launcher/LauncherEnvironment.h"
#include "shell/launcher/LauncherView.h"
#include "shell/launcher/WizardRun.h"
#include "wizard/WizardButtons.h"
#include "wizard/WizardGuard.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/WizardPage.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/ProfileData.h"

#include <QDateTime>
#include <algorithm>

using tintcore::CProfileDataEntry;
using namespace launcher;

CLauncherView::~CLauncherView() = default;

namespace {

enum : unsigned
{
    IDS_CAPTION_FORMAT = 3037,    // "Select Format"
    IDS_TITLE_ICC_EDIT = 1098,    // "ICC profile edit"
};

// The view as the launcher sees it.
class CViewLink final : public CLauncherView
{
public:
    explicit CViewLink(CVelmoraTintwrightView* view) : m_pView(view) {}
    void SetWizardTimer(unsigned timerId, int milliseconds) override
    {
        // The QPointer turns null when Qt destroys the view, so a call that comes after the view
        // is gone does nothing instead of reaching a dead widget.
        if (m_pView)
            platform::SetTimer(m_pView, timerId, milliseconds);
    }
    QWidget* GetMainWindow() const override { return m_pView ? m_pView->window() : nullptr; }
    void SetFrameEnabled(bool enable, bool first) override
    {
        if (m_pView)
            m_pView->SetFrameEnabled(enable, first);
    }

private:
    QPointer<CVelmoraTintwrightView> m_pView;
};

} // namespace

// ---- Construction and end ----

CScreenCtrl::CScreenCtrl(QObject* parent) : CScreenCtrl(CLauncherEnvironment::CreateProgramEnvironment(), parent)
{
}

CScreenCtrl::CScreenCtrl(std::unique_ptr<CLauncherEnvironment> environment, QObject* parent)
    : QObject(parent), m_pEnvironment(std::move(environment))
{
}

// The sibling tool's mode is told about the end first, while everything still exists. The
// environment itself is a member and is destroyed after this body, so it can still be called here.
CScreenCtrl::~CScreenCtrl()
{
    if (m_nAppMode == MODE_ZEP)
        m_pEnvironment->NotifyTerminate();
    m_pEnvironment->DeleteSingletons();
    m_pWorkingProfile.reset();
    m_pSecondProfile.reset();
    m_pEntryItems.reset();
    m_pLastConditions.reset();
    CloseBusyWindow();
    m_pTargetEntry.reset();
    // The reference entry is a plain pointer that may belong to someone else. Only the ownership
    // flag says whether it is deleted here or just forgotten; ResetWorkingProfile follows the same
    // rule.
    if (m_bOwnsReferenceEntry)
        delete m_pReferenceEntry;
    m_pReferenceEntry = nullptr;
}

// Wraps the view in a link that this object owns. A null view leaves m_pView null, which the users
// of m_pView test for: no timer is set, the frame is not touched and MainWindow returns null.
void CScreenCtrl::SetView(CVelmoraTintwrightView* view)
{
    m_pOwnView = view ? std::make_unique<CViewLink>(view) : nullptr;
    m_pView = m_pOwnView.get();
}

// Takes a link that the caller keeps owning, so it must stay alive as long as it is set here. A
// link made by SetView is dropped.
void CScreenCtrl::SetViewLink(CLauncherView* view)
{
    m_pOwnView.reset();
    m_pView = view;
}

QWidget* CScreenCtrl::MainWindow() const
{
    return m_pView ? m_pView->GetMainWindow() : nullptr;
}

// Called on the ways out after which no second stage follows: a command that is not offered, a
// cancelled condition sheet and a failed operation. Without it the frame would stay hidden and
// disabled.
void CScreenCtrl::RestoreFrame()
{
    if (m_pView)
        m_pView->SetFrameEnabled(true, false);
}

// Runs an operation and returns whether it went through. After a failure the busy window is closed
// and the frame restored, so stages can simply throw from any depth and leave that part of the
// cleanup to this method.
bool CScreenCtrl::Guarded(const std::function<void()>& operation)
{
    if (CallGuarded(operation))
        return true;
    CloseBusyWindow();
    RestoreFrame();
    return false;
}

// ---- State ----

bool CScreenCtrl::Initialize()
{
    CLauncherEnvironment& env = Environment();
    if (!env.IsSettingsLoaded())
        return false;
    // The mode is stored before the remaining checks, so it is known even when one of them makes
    // Initialize return false. In that case the working profile is left as it was, because the
    // reset comes last.
    m_nAppMode = env.GetAppMode();
    if (!env.IsModelParamLoaded())
        return false;
    for (int i = 0; i < 4; ++i)
        if (!env.IsFactoryPresetLoaded(i))
            return false;
    if (!env.IsOutputConditionLoaded())
        return false;
    if (!env.IsInputProfileLoaded() || !env.IsChartLoaded())
        return false;
    ResetWorkingProfile();
    return true;
}

void CScreenCtrl::Reinitialize()
{
    CloseBusyWindow();
    Initialize();
}

// May be called at any time and more than once; without a window it does nothing. The close
// message is sent synchronously, so the window has handled it before the object is deleted.
void CScreenCtrl::CloseBusyWindow()
{
    if (!m_pBusyWindow)
        return;
    platform::SendMessage(m_pBusyWindow.get(), CMessageDialogTWR::WM_CLOSE);
    m_pBusyWindow.reset();
}

// Replaces the working profile and the entry list with new objects and drops the target and
// reference entries. Raw pointers taken from the old ones dangle afterwards, so page contexts and
// controllers must be made after this call, as the first stages do.
void CScreenCtrl::ResetWorkingProfile()
{
    m_pWorkingProfile.reset();
    m_pWorkingProfile = NewProfileCtrl();
    m_pWorkingProfile->CreateNew();
    m_pEntryItems.reset();
    m_pEntryItems = NewEntryItems();
    m_pTargetEntry.reset();
    if (m_bOwnsReferenceEntry)
        delete m_pReferenceEntry;
    m_pReferenceEntry = nullptr;
    m_bOwnsReferenceEntry = false;
}

unsigned CScreenCtrl::GetImportFilterId()
{
    return ImportFilterIdOf(m_nAppMode);
}

// Both conditions have to hold: in mode 2 with no media registered the answer is false. In a mode
// without media, such as 99, the count is not asked for at all.
bool CScreenCtrl::HasMedia()
{
    return ModeHasMedia(m_nAppMode) && Environment().GetMediaCount() > 0;
}

std::unique_ptr<CProfileCtrl> CScreenCtrl::NewProfileCtrl()
{
    return std::make_unique<CProfileCtrl>();
}

std::unique_ptr<CEntryItem> CScreenCtrl::NewEntryItems()
{
    return std::make_unique<CEntryItem>();
}

std::unique_ptr<CMessageDialogTWR> CScreenCtrl::NewBusyWindow(unsigned textId, QWidget* parent)
{
    return std::make_unique<CMessageDialogTWR>(textId, parent);
}

// ---- Entry points ----

void CScreenCtrl::StartProfileCommand(bool offered, const std::function<void()>& firstStage)
{
    // The reference to firstStage is good because the operation runs before Guarded returns. The
    // working profile is reset even when the command is not offered, so the check of the mode does
    // not protect an earlier profile.
    Guarded([this, offered, &firstStage] {
        ResetWorkingProfile();
        if (!offered) {
            // The command is not offered there; the frame must not stay hidden all the same.
            RestoreFrame();
            return;
        }
        firstStage();
    });
}

void CScreenCtrl::StartCreation()
{
    StartProfileCommand(ModeHasMedia(m_nAppMode), [this] { StartCreationWizard(0); });
}

void CScreenCtrl::StartRemake()
{
    StartProfileCommand(ModeHasMedia(m_nAppMode), [this] { StartRemakeWizard(); });
}

void CScreenCtrl::StartMetallicCreationWizard()
{
    // Unlike StartProfileCommand, this checks first and resets afterwards: a refusal for the mode
    // or for missing metallic media leaves the working profile untouched. Each refusal also
    // restores the frame.
    Guarded([this] {
        if (!IsMetallicCreationOffered(m_nAppMode)) {
            RestoreFrame();
            return;
        }
        if (!Environment().HasMetallicMedia()) {
            platform::MessageBoxId(MainWindow(), IDS_NO_METALLIC_MEDIA, platform::MB_OK);
            RestoreFrame();
            return;
        }
        ResetWorkingProfile();
        RunMetallicConditionStage();
    });
}

// Returns the path a finished second stage gives, or an empty string when it was cancelled,
// failed, runs nothing or is the ICC edit. The path is assigned only after a stage returns, so an
// exception inside Guarded leaves it empty.
QString CScreenCtrl::OnWizardTimer(unsigned timerId)
{
    QString path;
    Guarded([this, timerId, &path] {
        switch (StageOfTimer(m_nAppMode, timerId)) {
        case SecondStage::Creation:
            path = RunCreationWizard(0);
            break;
        case SecondStage::Copy:
            path = RunCopyWizard();
            break;
        case SecondStage::Remake:
            path = RunRemakeWizard();
            break;
        case SecondStage::IccEdit:
            RunICCEditWizard();
            break;
        case SecondStage::Calibration:
            path = RunCalibrationWizard();
            break;
        case SecondStage::CalibrationLinked:
            path = RunCalibrationWizardLinked();
            break;
        case SecondStage::Equalization:
            path = RunEqualizationWizard();
            break;
        case SecondStage::Metallic:
            path = RunMetallicWizard();
            break;
        case SecondStage::None:
            break;
        }
    });
    // A stage that failed before its sheet, or a timer that runs nothing, leaves no busy
    // window behind.
    CloseBusyWindow();
    return path;
}

// ---- Condition stages ----

CWizardPage* CScreenCtrl::MakePage(const QString& className, unsigned captionId, int wizardKind,
                                   CProfileEntryCtrl* owner, const CLaunchPageContext& context)
{
    CWizardPage* page = CProfilePageFactory::Create(className, captionId, wizardKind, owner);
    // A wizard without one of its own steps would throw the operator's choices away.
    if (!page)
        ThrowTWRFormattedError(IDS_NO_PAGE, className);
    CLaunchPageBinder::Bind(className, page, context);
    return page;
}

// Deletes only pages that were never handed over. RunConditionStage empties this list when it
// takes the pages, so there is work here only when the stage did not get that far, for example
// because MakePage threw for a later page.
CScreenCtrl::CConditionStage::~CConditionStage()
{
    for (const CConditionPage& p : pages)
        delete p.page;
}

// The start page has to be chosen before DoModal, which returns only when the sheet has ended. The
// result is the id that ended it.
int CScreenCtrl::RunSheet(CWizardSheet& sheet, int startPage)
{
    sheet.SetActivePage(startPage);
    return sheet.DoModal();
}

// Shows the condition sheet and decides what follows. Finish runs onFinish, deletes the pages and
// starts the timer of the second stage; any other end runs onCancel, deletes the pages and
// restores the frame. The return value tells which of the two happened.
bool CScreenCtrl::RunConditionStage(CConditionStage& stage)
{
    std::vector<CWizardPage*> pages;
    std::vector<bool> counted;
    for (const CConditionPage& p : stage.pages) {
        pages.push_back(p.page);
        counted.push_back(p.counted);
    }
    // From here the local list owns the pages. If the stage kept them too, its destructor would
    // delete them a second time.
    stage.pages.clear();
    const auto sheet = std::make_unique<CWizardSheet>(SHEET_MODE_CONDITION, stage.headerKind, MainWindow());
    // The pages go before the sheet, whatever way the stage ends.
    struct CPageOwner
    {
        std::vector<CWizardPage*>& pages;
        ~CPageOwner() { DeletePages(pages); }
    } owner{pages};

    CWizardPage::SetCancelWithoutAsking(true);
    // Only counted pages make up the total. With the flags true, false, true the total is 2 and
    // the captions read step 1 of 2, 1 of 2 and 2 of 2: an uncounted page shares the number of the
    // page before it. The maximum with 1 keeps an uncounted first page from showing step 0.
    const int count = int(std::count(counted.begin(), counted.end(), true));
    int step = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (counted[i])
            ++step;
        pages[i]->SetEndMode(1);
        pages[i]->SetStepCaption(std::max(step, 1), count);
        if (counted[i] && stage.stepTree)
            sheet->AddStatusStep(pages[i], pages[i]->GetStepTitle(), true);
        sheet->AddPage(pages[i]);
    }
    sheet->SetWizardMode();
    const bool finished = RunSheet(*sheet, stage.startPage) == ID_WIZFINISH;
    if (finished) {
        // The callbacks run while the pages still exist; the pages are deleted only after them.
        if (stage.onFinish)
            stage.onFinish();
    } else if (stage.onCancel) {
        stage.onCancel();
    }
    DeletePages(pages);
    // On finish the frame is left as it is, because the second stage follows at once; only a
    // cancelled stage gives it back here.
    if (finished)
        ShowBusyWindow(stage.timer);
    else
        RestoreFrame();
    return finished;
}

// Puts up the busy window and arms the timer that brings in the second stage. The caller returns
// to the event loop in between, so the second stage starts from the timer and not from inside the
// first sheet's call.
void CScreenCtrl::ShowBusyWindow(const CStageTimer& timer)
{
    // A window an earlier stage left would otherwise stay on screen for good.
    CloseBusyWindow();
    m_pBusyWindow = NewBusyWindow(timer.busyTextId, MainWindow());
    m_pBusyWindow->Create();
    m_pBusyWindow->show();
    // QWidget::repaint draws at once, without waiting for the event loop, so the text is visible
    // before the work of the second stage blocks the thread.
    m_pBusyWindow->repaint();
    if (m_pView)
        m_pView->SetWizardTimer(timer.timerId, timer.intervalMs);
}

// The owner of the condition pages of a creation: a model controller on a new model entry,
// working on the working profile and its entry list. The entry goes into the profile when the
// stage finishes, and is deleted otherwise.
struct CScreenCtrl::CConditionModel
{
    // Conditions of the last finished creation are copied in before the controller is attached, so
    // the pages open with the earlier choices. The working profile and the entry list are held as
    // plain pointers: a reset while this object is in use would leave the controller pointing at
    // deleted ones.
    explicit CConditionModel(CScreenCtrl& launcher)
        : entry(CProfileDataEntry::CreateDataEntry(tintcore::ENTRY_MODEL))
    {
        if (launcher.m_pLastConditions)
            launcher.m_pWorkingProfile->CopyConditionFrom(*launcher.m_pLastConditions);
        ctrl.SetEntry(entry.get());
        ctrl.SetProfileCtrl(launcher.m_pWorkingProfile.get());
        ctrl.SetEntryItems(launcher.m_pEntryItems.get());
    }
    // The entry is declared before the controller, so it is destroyed after it and the controller
    // does not outlive what it points to.
    std::unique_ptr<CProfileDataEntry> entry;
    CModelCtrl ctrl;
};

// Both callbacks hold the model by reference, so it must live until RunConditionStage has
// returned. The callers ensure this by declaring the model before the stage.
void CScreenCtrl::SetCreationEnds(CConditionStage& stage, CConditionModel& model)
{
    stage.onFinish = [this, &model] {
        // The conditions are remembered on finish only; a cancelled creation leaves those of the
        // earlier one in place for the next start.
        m_pLastConditions.reset();
        m_pLastConditions = NewProfileCtrl();
        m_pLastConditions->CopyConditionFrom(*m_pWorkingProfile);
        // Ownership is given up only when the entry list reports that it added the entry.
        // Otherwise the unique_ptr keeps it and deletes it when the first stage returns.
        if (m_pEntryItems->AddEntryToProfile(&model.ctrl, m_pWorkingProfile->GetProfileData()))
            (void)model.entry.release(); // the profile's now
    };
    stage.onCancel = [this, &model] {
        // The controller lets go of the entry before the entry is deleted, since the controller
        // itself lives until the first stage returns.
        model.ctrl.SetEntry(nullptr);
        model.entry.reset();
        ResetWorkingProfile();
    };
}

void CScreenCtrl::StartCreationWizard(int startPage)
{
    CConditionModel conditionModel(*this);
    CModelCtrl* model = &conditionModel.ctrl;
    CConditionStage stage;
    stage.headerKind = HEADER_V2;
    stage.startPage = startPage;
    stage.timer = kCreationTimer;
    const CLaunchPageContext context{m_pWorkingProfile.get(), m_pEntryItems.get(), nullptr};
    // The route and the data type are fixed here instead of being chosen on the format page. In
    // the second stage PrepareVersion looks for ROUTE_4 in the entry list's route flags and makes
    // the profile V3. This mode therefore has four pages, the others five.
    if (m_nAppMode == MODE_ZEP) {
        // The sibling tool's installation makes RIP V3 profiles only: no format page.
        m_pEntryItems->Build(tintcore::ROUTE_4, 2, CEntryItem::LIST_CREATION);
        m_pWorkingProfile->SetProcessDataType(2);
    } else {
        stage.pages.push_back(
            {MakePage(QStringLiteral("CSelectFileFormatPage"), IDS_CAPTION_FORMAT, WizardKind::Creation, model, context)});
    }
    stage.pages.push_back(
        {MakePage(QStringLiteral("CPrinterSelectPage"), IDS_CAPTION_CONDITION, WizardKind::Creation, model, context)});
    stage.pages.push_back(
        {MakePage(QStringLiteral("COutPutCondition2Page"), IDS_CAPTION_MEDIA, WizardKind::Creation, model, context)});
    stage.pages.push_back({MakePage(QStringLiteral("COutPutCondition1PageTOVA4"), IDS_CAPTION_CONDITION,
                                    WizardKind::Creation, model, context)});
    stage.pages.push_back(
        {MakePage(QStringLiteral("CConditionConfirm"), IDS_CAPTION_CONFIRM, WizardKind::Creation, model, context)});
    SetCreationEnds(stage, conditionModel);
    RunConditionStage(stage);
}

// There is no condition model here: the pages get no owning controller, and the context names the
// working profile as its third member as well. On finish nothing is added to the profile;
// RunRemakeWizard builds its controllers from what the profile then holds.
void CScreenCtrl::StartRemakeWizard()
{
    CProfileCtrl* profile = m_pWorkingProfile.get();
    const CLaunchPageContext context{profile, m_pEntryItems.get(), profile};
    CConditionStage stage;
    stage.headerKind = HEADER_V2;
    stage.timer = kRemakeTimer;
    stage.pages.push_back(
        {MakePage(QStringLiteral("CProfileRemakePageKT"), IDS_CAPTION_FILE, WizardKind::Creation, nullptr, context)});
    // The media page only shows for a medium that is not registered: no step of its own.
    stage.pages.push_back({MakePage(QStringLiteral("COutPutCondition2PageRemake"), IDS_CAPTION_MEDIA, WizardKind::Copy,
                                    nullptr, context),
                           false});
    stage.pages.push_back(
        {MakePage(QStringLiteral("CConditionConfirm"), IDS_CAPTION_CONFIRM, WizardKind::Creation, nullptr, context)});
    stage.onCancel = [this] { ResetWorkingProfile(); };
    RunConditionStage(stage);
}

void CScreenCtrl::RunMetallicConditionStage()
{
    CConditionModel conditionModel(*this);
    CModelCtrl* model = &conditionModel.ctrl;

    // The process kind, the route list and the data type are set before the pages are made, as
    // this wizard has no format page to choose them. They must also come after the condition
    // model, whose constructor may copy earlier conditions into the profile.
    m_pWorkingProfile->GetProfileData()->GetProfileInfo().nProcessKind = CProfileCtrl::kProcessKindMetallic;
    m_pEntryItems->Build(tintcore::ROUTE_4 | tintcore::ROUTE_800, 2, CEntryItem::LIST_CREATION);
    m_pWorkingProfile->SetProcessDataType(2);

    CConditionStage stage;
    stage.headerKind = HEADER_METALLIC;
    stage.timer = kMetallicTimer;
    const CLaunchPageContext context{m_pWorkingProfile.get(), m_pEntryItems.get(), nullptr};
    stage.pages.push_back({MakePage(QStringLiteral("COutputCondition1PageMetallic"), IDS_CAPTION_CONDITION,
                                    WizardKind::Creation, model, context)});
    stage.pages.push_back(
        {MakePage(QStringLiteral("COutPutCondition2Page"), IDS_CAPTION_MEDIA, WizardKind::Creation, model, context)});
    stage.pages.push_back(
        {MakePage(QStringLiteral("CConditionConfirm"), IDS_CAPTION_CONFIRM, WizardKind::Creation, model, context)});
    SetCreationEnds(stage, conditionModel);
    RunConditionStage(stage);
}

// ---- Main stages ----

QString CScreenCtrl::MakeJobFolderOrThrow()
{
    QString subFolder;
    if (!launcher::MakeJobFolder(Environment().GetJobRoot(), QDateTime::currentDateTime(), subFolder))
        ThrowTWRError(IDS_NO_WORK_FOLDER);
    m_pWorkingProfile->SetWorkFolder(subFolder);
    return subFolder;
}

bool CScreenCtrl::DeleteJobFolder(const QString& workFolder)
{
    return launcher::DeleteJobFolder(Environment().GetJobRoot(), workFolder);
}

void CScreenCtrl::CreateEntryControllers(std::vector<CProfileEntryCtrl*>& controllers)
{
    AppendEntryControllers(controllers, false);
}

void CScreenCtrl::CreateEntryControllersNoCalibration(std::vector<CProfileEntryCtrl*>& controllers)
{
    AppendEntryControllers(controllers, true);
}

void CScreenCtrl::AppendEntryControllers(std::vector<CProfileEntryCtrl*>& controllers, bool noCalibration)
{
    const tintcore::CProfileData* data = m_pWorkingProfile->GetProfileData();
    // A profile that already has a model entry, as after a finished creation condition stage,
    // starts at item 1: with five items, items 1 to 4 get a controller. Without a model entry item
    // 0 is included. Items for which no controller is made are passed over.
    const int first = data && data->GetProfileDataEntryFromList(tintcore::ENTRY_MODEL) ? 1 : 0;
    CProfileCtrl* profile = m_pWorkingProfile.get();
    for (int i = first; i < m_pEntryItems->GetCount(); ++i) {
        CProfileEntryCtrl* controller = noCalibration ? m_pEntryItems->CreateEntryCtrlAtNoCalibration(i, profile)
                                                      : m_pEntryItems->CreateEntryCtrlAt(i, profile);
        if (controller)
            controllers.push_back(controller);
    }
}

void CScreenCtrl::AppendResumeControllers(std::vector<CProfileEntryCtrl*>& controllers)
{
    CEntryItemForResume resume;
    tintcore::POSITION pos = resume.BuildFromProfile(m_pWorkingProfile.get());
    // The guard limits the loop to one round more than the number of entries, so it ends even if
    // the position does not reach 0: with three entries there are at most four rounds.
    for (int guard = 0; pos != 0 && guard <= resume.GetCount(); ++guard)
        if (CProfileEntryCtrl* controller = resume.CreateNextCtrl(pos))
            controllers.push_back(controller);
}

// Returns whether the profile is V3 and, if so, writes version 3.0 into its header. It has to run
// before FillInfoList, which asks IsV3 to choose the half tone table. A missing profile data
// object gives false.
bool CScreenCtrl::PrepareVersion()
{
    tintcore::CProfileData* data = m_pWorkingProfile->GetProfileData();
    if (!data)
        return false;
    // A new profile is V3 by the routes its format page chose; in our profile-data library the
    // header version says V3, so the profile answers IsV3 from here on (save dialog filter,
    // 16-bit presets), as it will once written.
    const bool v3 = data->IsV3() || (m_pEntryItems->GetRouteFlags() & tintcore::ROUTE_4);
    if (v3) {
        tintcore::_tagDeviceProfileInfo& info = data->GetProfileInfo();
        info.nHeaderVersion = 3;
        info.nMajorVersion = 3;
        info.nMinorVersion = 0;
    }
    return v3;
}

// The order of the vector is the order in the sheet and in the captions, and the total comes from
// its size. All pages must therefore be collected before this call: three pages get steps 1, 2 and
// 3 of 3.
void CScreenCtrl::AddMainStagePages(CWizardSheet& sheet, const std::vector<CWizardPage*>& pages)
{
    const int count = int(pages.size());
    for (int i = 0; i < count; ++i) {
        pages[size_t(i)]->SetEndMode(2);
        pages[size_t(i)]->SetStepCaption(i + 1, count);
        sheet.AddPage(pages[size_t(i)]);
    }
    // Cancel in a main wizard asks first.
    CWizardPage::SetCancelWithoutAsking(false);
}

// Collects the values for the rows and leaves their wording to MakeInfoRows. Without a condition
// the names stay empty and the model's display values are not used; without the string tables the
// last three texts stay empty.
void CScreenCtrl::FillInfoList(CWizardSheet& sheet)
{
    const CProfileCtrl& profile = *m_pWorkingProfile;
    const CProfileCondition* condition = profile.GetCondition();
    CInfoListSource source;
    if (condition) {
        source.printerName = condition->GetPrinterName();
        source.inkSetName = condition->GetInkSetName();
        source.outputSettingName = condition->GetOutputSettingName();
        source.mediaDisplayName = condition->GetMediaDisplayName();
    }
    source.pass = profile.GetPass();
    source.overprint = profile.GetOverprint();
    source.direction = profile.GetDirection();
    if (const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance(); models && condition) {
        const QString code = condition->GetModelCode();
        source.tovaResolution = models->GetTOVARes(code) == condition->GetOutputSettingModeKey();
        source.displayPass = models->GetDisplayPass(code);
        source.displayLayer = models->GetDisplayLayer(code);
    }
    if (const CValueToStringSingleton* texts = CValueToStringSingleton::GetInstance()) {
        const tintcore::CProfileData* data = profile.GetProfileData();
        source.directionText = texts->GetPrintDirectionString(profile.GetDirection());
        source.highSpeedText = texts->GetOnOffString(profile.GetHighSpeed());
        source.halftoneText = data && data->IsV3() ? texts->GetHalfToneExString(profile.GetHalftone())
                                                   : texts->GetHalfToneString(profile.GetHalftone());
    }
    for (const CInfoRow& row : MakeInfoRows(source))
        sheet.AddInfoItem(platform::LoadString(row.labelId), row.value);
}

// Runs after the pages are collected and before the sheet is shown. It throws, so the caller's run
// is unwound and Guarded handles the rest.
void CScreenCtrl::CheckMainStage(const std::vector<CWizardPage*>& pages) const
{
    if (pages.empty())
        ThrowTWRError(IDS_NO_ENTRY_CONTROLLER);
    // Better said now than after the operator has walked every step.
    if (!m_pWorkingProfile->CanSave())
        ThrowTWRError(IDS_CANNOT_SAVE_AT_END);
}

// The busy window stays up while the list is filled and closes just before the modal sheet opens.
// The result is the profile's file path after Finish and an empty string after any other end.
QString CScreenCtrl::RunMainSheet(CWizardSheet& sheet, int startPage)
{
    FillInfoList(sheet);
    CloseBusyWindow();
    sheet.SetWizardMode();
    return RunSheet(sheet, startPage) == ID_WIZFINISH ? m_pWorkingProfile->GetFilePath() : QString();
}

QString CScreenCtrl::RunCreationWizard(int startPage)
{
    CWizardRun run([this](const QString& folder) { DeleteJobFolder(folder); });
    // The folder name goes into the run at once, before the steps that can throw, so that the run
    // knows of the folder when it is unwound.
    run.jobFolder = MakeJobFolderOrThrow();
    CreateEntryControllers(run.controllers);
    const int headerKind = PrepareVersion() ? HEADER_V3 : HEADER_V2;
    run.sheet = std::make_unique<CWizardSheet>(SHEET_MODE_MAIN, headerKind, MainWindow());
    if (m_nAppMode == MODE_ZEP) {
        // The head page belongs to the first controller: without one there is no wizard.
        if (run.controllers.empty())
            ThrowTWRError(IDS_NO_ENTRY_CONTROLLER);
        CWizardPage* head = MakePage(QStringLiteral("CSelectHeadPage"), IDS_CAPTION_HEAD, WizardKind::Creation,
                                     run.controllers.front(), {m_pWorkingProfile.get(), m_pEntryItems.get()});
        // The head page goes in before the controllers add theirs, which makes it step 1 of the
        // main sheet.
        run.pages.push_back(head);
        run.sheet->AddStatusStep(head, head->GetStepTitle(), true);
    }
    for (CProfileEntryCtrl* controller : run.controllers)
        controller->AddCreationPages(run.sheet.get(), run.pages);
    CheckMainStage(run.pages);
    AddMainStagePages(*run.sheet, run.pages);
    return RunMainSheet(*run.sheet, startPage);
}

QString CScreenCtrl::RunRemakeWizard()
{
    // The inner block ends the run, with its sheet, pages and controllers, before the working
    // profile they work on is replaced. The path is a copy and outlives both.
    QString path;
    {
        CWizardRun run([this](const QString& folder) { DeleteJobFolder(folder); });
        run.jobFolder = MakeJobFolderOrThrow();
        AppendResumeControllers(run.controllers);

        const tintcore::CProfileData* data = m_pWorkingProfile->GetProfileData();
        const int headerKind = !(data && data->IsV3())                ? HEADER_V2
                               : m_pWorkingProfile->IsMetallicProfile() ? HEADER_METALLIC
                                                                        : HEADER_V3;
        run.sheet = std::make_unique<CWizardSheet>(SHEET_MODE_MAIN, headerKind, MainWindow());
        // The steps done before the interruption count as visited, up to the first entry that
        // is not complete.
        bool incompleteSeen = false;
        for (CProfileEntryCtrl* controller : run.controllers) {
            CWizardPageArray own;
            controller->AddCreationPages(run.sheet.get(), own);
            const CProfileDataEntry* entry = controller->GetEntry();
            const bool complete = entry && entry->IsComplete();
            // With entries that are complete, incomplete and complete, only the pages of the first
            // count as visited: once an incomplete one was seen, later complete ones no longer do.
            // A controller without an entry counts as incomplete.
            if (complete && !incompleteSeen)
                for (CWizardPage* page : own)
                    page->SetActivated(true);
            if (!complete)
                incompleteSeen = true;
            run.pages.insert(run.pages.end(), own.begin(), own.end());
        }
        CheckMainStage(run.pages);
        AddMainStagePages(*run.sheet, run.pages);
        // The step the creation was interrupted at; a step that matches no page opens the first.
        const int resumeStep = m_pWorkingProfile->GetResumeStep();
        // With six pages the steps 0 to 5 are taken as they are, while -1 or 6 open page 0.
        const int startPage = resumeStep >= 0 && resumeStep < int(run.pages.size()) ? resumeStep : 0;
        path = RunMainSheet(*run.sheet, startPage);
    }
    ResetWorkingProfile();
    return path;
}

QString CScreenCtrl::RunMetallicWizard()
{
    CWizardRun run([this](const QString& folder) { DeleteJobFolder(folder); });
    run.jobFolder = MakeJobFolderOrThrow();
    // Controllers for entries the profile already holds come first, those for the items of the
    // entry list are appended after them. The pages follow the same order.
    AppendResumeControllers(run.controllers);
    if (tintcore::CProfileData* data = m_pWorkingProfile->GetProfileData())
        data->GetProfileInfo().nProcessKind = CProfileCtrl::kProcessKindMetallic;
    CreateEntryControllers(run.controllers);
    // The result is not needed, as the header is the metallic one in any case; the call is made
    // for the version it writes into the profile.
    PrepareVersion();
    run.sheet = std::make_unique<CWizardSheet>(SHEET_MODE_MAIN, HEADER_METALLIC, MainWindow());
    for (CProfileEntryCtrl* controller : run.controllers)
        controller->AddCreationPages(run.sheet.get(), run.pages);
    CheckMainStage(run.pages);
    AddMainStagePages(*run.sheet, run.pages);
    return RunMainSheet(*run.sheet, 0);
}

// ---- ICC wizards ----

void CScreenCtrl::StartICCCreation(unsigned timerId)
{
    Guarded([this, timerId] {
        ResetWorkingProfile();
        m_pEntryItems->Build(tintcore::ROUTE_1, 2, CEntryItem::LIST_CREATION);
        m_pWorkingProfile->SetProcessDataType(2);
        m_pEntryItems->DisableAll();
        for (const int type : {tintcore::ENTRY_ICM, tintcore::ENTRY_INFO})
            m_pEntryItems->SetEnabled(m_pEntryItems->FindEntryType(type), true);
        ShowBusyWindow({kBusyCreating, timerId, 1000});
    });
}

void CScreenCtrl::RunICCCreationWizard(unsigned timerId)
{
    Guarded([this, timerId] {
        CWizardRun run([this](const QString& folder) { DeleteJobFolder(folder); });
        run.sheet = std::make_unique<CWizardSheet>(SHEET_MODE_MAIN, HEADER_ICC_CREATION, MainWindow());
        // Comes before the job folder is made, so a profile that gets no ICC condition ends here
        // without leaving a folder.
        if (!m_pWorkingProfile->CreateIccCondition())
            return;
        run.jobFolder = MakeJobFolderOrThrow();
        CreateEntryControllers(run.controllers);
        const int jobKind = IccJobKindOfTimer(timerId);
        for (CProfileEntryCtrl* controller : run.controllers)
            controller->AddIccPages(run.sheet.get(), run.pages, jobKind);
        if (run.pages.empty())
            ThrowTWRError(IDS_NO_ENTRY_CONTROLLER);
        // The pages save what they make themselves: the sheet's end is not looked at.
        const int count = int(run.pages.size());
        for (int i = 0; i < count; ++i) {
            run.pages[size_t(i)]->SetStepCaption(i + 1, count);
            run.sheet->AddPage(run.pages[size_t(i)]);
        }
        CloseBusyWindow();
        run.sheet->SetWizardMode();
        RunSheet(*run.sheet, 0);
    });
    // A run that ended before its sheet (no ICC condition, no work folder) leaves no busy
    // window on screen.
    CloseBusyWindow();
}

void CScreenCtrl::StartICCEdit()
{
    // Not where its second stage does not run.
    StartProfileCommand(IsIccEditOffered(m_nAppMode), [this] { StartICCEditWizard(); });
}

// A single page without a step tree and without an owning controller. Nothing is set for Cancel,
// because StartProfileCommand resets the working profile before the next edit anyway.
void CScreenCtrl::StartICCEditWizard()
{
    CConditionStage stage;
    stage.headerKind = HEADER_ICC_CREATION;
    stage.timer = kIccEditTimer;
    stage.stepTree = false;
    const CLaunchPageContext context{m_pWorkingProfile.get(), m_pEntryItems.get(), nullptr};
    stage.pages.push_back({MakePage(QStringLiteral("CICCProfileOpenPage"), IDS_CAPTION_FILE,
                                    WizardKind::IccEdit, nullptr, context)});
    RunConditionStage(stage);
}

// Rebuilds the entry list from the routes and the data type of the opened profile, then makes
// controllers only for types the profile really has an entry for. Their order is that of the list,
// not that of the profile, and entries of types not in the list get none.
void CScreenCtrl::CreateIccEditControllers(std::vector<CProfileEntryCtrl*>& controllers)
{
    tintcore::CProfileData* data = m_pWorkingProfile->GetProfileData();
    if (!data)
        return;
    m_pEntryItems->Build(m_pWorkingProfile->GetSpecifiedRoutes(), m_pWorkingProfile->GetProcessDataType(),
                         CEntryItem::LIST_CREATION);
    for (int i = 0; i < m_pEntryItems->GetCount(); ++i)
        if (CProfileDataEntry* entry = data->GetProfileDataEntryFromList(m_pEntryItems->GetEntryType(i)))
            if (CProfileEntryCtrl* controller =
                    m_pEntryItems->CreateEntryCtrl(m_pWorkingProfile.get(), entry, 0))
                controllers.push_back(controller);
}

// Runs the edit sheet, saves the profile to the path it came with and returns an empty string in
// every case, so the caller gets no path to go on with. A failure is reported by an exception,
// which Guarded in OnWizardTimer takes.
QString CScreenCtrl::RunICCEditWizard()
{
    // Carries the path of a failed save out of the block. The error is thrown only after the run
    // has ended and the profile has been reset, so it finds nothing of the edit left open.
    QString unsaved;
    {
        CWizardRun run([this](const QString& folder) { DeleteJobFolder(folder); });
        run.sheet = std::make_unique<CWizardSheet>(SHEET_MODE_MAIN, HEADER_V2, MainWindow());
        CreateIccEditControllers(run.controllers);
        try {
            run.jobFolder = MakeJobFolderOrThrow();
        } catch (const CTWRException&) {
            ResetWorkingProfile();
            throw;
        }
        for (CProfileEntryCtrl* controller : run.controllers) {
            CWizardPageArray own;
            controller->AddIccEditPages(run.sheet.get(), own);
            run.pages.insert(run.pages.end(), own.begin(), own.end());
        }
        if (run.pages.empty())
            ThrowTWRError(IDS_NO_ENTRY_CONTROLLER);
        for (CWizardPage* page : run.pages)
            run.sheet->AddPage(page);
        run.sheet->SetTitle(platform::LoadString(IDS_TITLE_ICC_EDIT));
        CloseBusyWindow();
        // This sheet is not put into wizard mode, so it is IDOK that means accepted here, not
        // ID_WIZFINISH. Any other end skips the save.
        if (RunSheet(*run.sheet, 0) == platform::IDOK) {
            const QString path = m_pWorkingProfile->GetFilePath();
            if (!m_pWorkingProfile->SaveProfileFile(path, CProfileCtrl::KIND_ICC, false))
                unsaved = path;
        }
    }
    ResetWorkingProfile();
    // An edit that did not reach its file must not look saved.
    if (!unsaved.isEmpty())
        ThrowTWRFormattedError(IDS_CANNOT_SAVE_ICC, unsaved);
    return QString();
}
