// The profile copy and the profile edit wizards of the launcher.
//
// The copy runs in two stages: a condition sheet that opens the source (the second profile),
// shows its condition and takes the new printer, ink set, medium and print mode; then a main
// wizard whose pages are the copy pages of the new profile's entries, which take over the
// source's entries. The edit runs in one sheet: a list of what can be edited and one carrier
// page per route or calibration that holds the edit pages of the entries.

#include "shell/launcher/ScreenCtrl.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "conditions/specialcolor/controllers/SpecialColorInfoCtrl.h"
#include "foundation/settings/TWRException.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryItem.h"
#include "profile/entries/ModelCtrl.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/ui/ProfileEditPage.h"
#include "profile/ui/ProfileEditSelectPage.h"
#include "profile/ui/ProfileOpenPage.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "shell/launcher/CopyEditRules.h"
#include "shell/launcher/LauncherIds.h"
#include "shell/launcher/WizardRun.h"
#include "wizard/WizardButtons.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/WizardPage.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/ParameterEntries.h"
#include "tintcore/ProfileData.h"

#include <QPointer>

using namespace launcher;
using tintcore::CProfileDataEntry;

namespace {

enum : unsigned
{
    IDS_BUSY_COPY = 4026,                // "Creating copy wizard..."
    IDS_FILE_NOT_SUPPORTED = 4004,       // "The file(%s) is not supported."
    IDS_CAPTION_SOURCE = 1116,           // "Confirm Source file condition"
    IDS_CAPTION_EDIT_SELECT = 7100,      // "Select for editing contents"
    IDS_CAPTION_ICM_ROUTE = 7101,        // "Edit an ICM route"
    IDS_CAPTION_GRAYBALANCE_ROUTE = 7102, // "Edit a graybalance route"
    IDS_CAPTION_V3 = 7103,               // "Edit a V3 profile"
    IDS_CAPTION_METALLIC = 7117,         // "Edit a Metallic color profile"
    IDS_GUIDE_ICM_ROUTE = 7034,
    IDS_GUIDE_GRAYBALANCE_ROUTE = 7035,
    IDS_GUIDE_V3 = 7036,
    IDS_GUIDE_METALLIC = 7056,
    IDS_GUIDE_CALIBRATION = 7038,
};

// The 8-bit linearization controller: in a RIP V2 edit its pages belong to the gray-balance
// route only.
constexpr int kLinearizationClass = 12;

constexpr CStageTimer kCopyTimer{IDS_BUSY_COPY, TIMER_COPY, 2000};

// The route a page edits: the page's own mark, which only the edit wizard sets.
struct CRouteTag : CWizardPage
{
    static void Set(CWizardPage* page, int route) { page->*(&CRouteTag::m_nRouteTag) = route; }
};

bool HoldsRoute(const CProfileEntryCtrl* controller, int route)
{
    return (controller->GetRouteMask() & route) != 0;
}

} // namespace

// ---- Copy ----

void CScreenCtrl::StartCopy(const QString& path)
{
    StartProfileCommand(ModeHasMedia(m_nAppMode), [this, path] { StartCopyWizard(path); });
}

void CScreenCtrl::StartCopyWizard(const QString& path)
{
    // The source is opened by the copy page into a profile of its own, which only a finished
    // condition sheet keeps.
    m_pSecondProfile.reset();
    m_pSecondProfile = NewProfileCtrl();
    CProfileCtrl* source = m_pSecondProfile.get();
    bool finished = false;
    struct CSourceGuard
    {
        CScreenCtrl& launcher;
        const bool& keep;
        ~CSourceGuard()
        {
            if (!keep)
                launcher.m_pSecondProfile.reset();
        }
    } sourceGuard{*this, finished};

    // The owner of the condition pages, as in the creation; the new profile starts empty.
    std::unique_ptr<CProfileDataEntry> modelEntry(CProfileDataEntry::CreateDataEntry(tintcore::ENTRY_MODEL));
    CModelCtrl model;
    model.SetEntry(modelEntry.get());
    model.SetProfileCtrl(m_pWorkingProfile.get());
    model.SetEntryItems(m_pEntryItems.get());

    CConditionStage stage;
    stage.headerKind = HEADER_V2;
    stage.timer = kCopyTimer;
    const CLaunchPageContext sourceOnly{source, m_pEntryItems.get(), nullptr};
    CWizardPage* open = MakePage(QStringLiteral("CProfileCopyPageKT"), IDS_CAPTION_FILE, WizardKind::Copy, nullptr,
                                 sourceOnly);
    stage.pages.push_back({open});
    if (auto* openPage = dynamic_cast<CProfileOpenPage*>(open))
        openPage->SetProfilePath(path);
    const CLaunchPageContext showingSource{m_pWorkingProfile.get(), m_pEntryItems.get(), source};
    stage.pages.push_back({MakePage(QStringLiteral("CConditionConfirm"), IDS_CAPTION_SOURCE, WizardKind::Copy,
                                    nullptr, showingSource)});
    // The medium of the last conditions is preselected where the source's is not listed.
    CLaunchPageContext fromSource = showingSource;
    if (m_pLastConditions && m_pLastConditions->GetCondition())
        fromSource.preselectMedia = m_pLastConditions->GetCondition()->GetMediaDisplayName();
    stage.pages.push_back({MakePage(QStringLiteral("CPrinterSelectPageCopy"), IDS_CAPTION_CONDITION,
                                    WizardKind::Creation, &model, fromSource)});
    stage.pages.push_back(
        {MakePage(QStringLiteral("COutPutCondition2Page"), IDS_CAPTION_MEDIA, WizardKind::Copy, &model, fromSource)});
    stage.pages.push_back({MakePage(QStringLiteral("COutPutCondition1PageTOVA4Copy"), IDS_CAPTION_CONDITION,
                                    WizardKind::Copy, &model, fromSource)});
    // The new profile's condition, not the source's.
    stage.pages.push_back({MakePage(QStringLiteral("CConditionConfirm"), IDS_CAPTION_CONFIRM, WizardKind::Copy,
                                    &model, {m_pWorkingProfile.get(), m_pEntryItems.get(), nullptr})});

    stage.onFinish = [this, &model, &modelEntry] {
        m_pLastConditions.reset();
        m_pLastConditions = NewProfileCtrl();
        m_pLastConditions->CopyConditionFrom(*m_pWorkingProfile);
        if (m_pEntryItems->AddEntryToProfile(&model, m_pWorkingProfile->GetProfileData()))
            (void)modelEntry.release(); // the profile's now
    };
    stage.onCancel = [this, &model, &modelEntry] {
        model.SetEntry(nullptr);
        modelEntry.reset();
        ResetWorkingProfile();
    };
    finished = RunConditionStage(stage);
}

QString CScreenCtrl::RunCopyWizard()
{
    QString path;
    // The copy makes no job folder; at its end the new profile and the source go.
    CWizardRun run({}, [this] {
        ResetWorkingProfile();
        m_pSecondProfile.reset();
    });
    const CProfileCtrl* source = m_pSecondProfile.get();
    tintcore::CProfileData* data = m_pWorkingProfile->GetProfileData();
    if (!source || !source->GetProfileData() || !data)
        ThrowTWRError(IDS_NO_ENTRY_CONTROLLER);
    data->GetProfileInfo().nProcessKind = source->GetProfileData()->GetProfileInfo().nProcessKind;
    CreateEntryControllers(run.controllers);
    m_pWorkingProfile->ImportEntriesFrom(*source, false);
    CopyMediaPropertyFrom(*source, run.controllers);
    CopySpecialColorInfoFrom(*source, run.controllers);
    const int headerKind = !PrepareVersion()                      ? HEADER_V2
                           : m_pWorkingProfile->IsMetallicProfile() ? HEADER_METALLIC
                                                                    : HEADER_V3;
    run.sheet = std::make_unique<CWizardSheet>(SHEET_MODE_MAIN, headerKind, MainWindow());
    for (CProfileEntryCtrl* controller : run.controllers)
        controller->AddCopyPages(run.sheet.get(), run.pages);
    CheckMainStage(run.pages);
    AddMainStagePages(*run.sheet, run.pages);
    path = RunMainSheet(*run.sheet, 0);
    return path;
}

namespace {

// The source's entry of the type into the first controller of that kind: its values loaded
// from the source's entry, then written into its own.
template <class Entry, class Ctrl>
void CopyEntryValuesFrom(const CProfileCtrl& source, int type, const std::vector<CProfileEntryCtrl*>& controllers)
{
    const tintcore::CProfileData* data = source.GetProfileData();
    auto* entry = dynamic_cast<Entry*>(data ? data->GetProfileDataEntryFromList(type) : nullptr);
    if (!entry)
        return;
    for (CProfileEntryCtrl* controller : controllers) {
        const CProfileDataEntry* own = controller->GetEntry();
        auto* ctrl = dynamic_cast<Ctrl*>(controller);
        if (own && own->GetUsedType() == type && ctrl) {
            ctrl->LoadFromEntry(entry);
            ctrl->SaveToEntry(nullptr);
            return;
        }
    }
}

} // namespace

void CScreenCtrl::CopyMediaPropertyFrom(const CProfileCtrl& source, const std::vector<CProfileEntryCtrl*>& controllers)
{
    CopyEntryValuesFrom<tintcore::CMediaPropertyEntry, CMediaPropertyCtrl>(source, tintcore::ENTRY_MEDIAPROPERTY,
                                                                          controllers);
}

void CScreenCtrl::CopySpecialColorInfoFrom(const CProfileCtrl& source,
                                           const std::vector<CProfileEntryCtrl*>& controllers)
{
    CopyEntryValuesFrom<tintcore::CSpecialColorInfoEntry, CSpecialColorInfoCtrl>(
        source, tintcore::ENTRY_SPECIALCOLORINFO, controllers);
}

// ---- Edit ----

QString CScreenCtrl::EditProfile(const QString& path)
{
    QString saved;
    Guarded([this, &path, &saved] {
        ResetWorkingProfile();
        if (ModeHasMedia(m_nAppMode))
            saved = StartProfileEdit(path);
    });
    return saved;
}

QString CScreenCtrl::StartProfileEdit(const QString& path)
{
    CProfileCtrl source;
    if (!source.LoadProfileFile(path))
        ThrowTWRFormattedError(IDS_FILE_NOT_SUPPORTED, FileNameOf(path));
    const tintcore::CProfileData* sourceData = source.GetProfileData();
    tintcore::CProfileData* data = m_pWorkingProfile->GetProfileData();

    QString result;
    std::unique_ptr<CProfileCtrl> reference;
    // Whatever happens, the working profile is reset at the end, after the pages and controllers
    // that point to it; the reference profile goes last.
    CWizardRun run([this](const QString& folder) { DeleteJobFolder(folder); },
                   [this, &reference] {
                       ResetWorkingProfile();
                       reference.reset();
                   });

    // The working profile: the source's condition, version and entries.
    tintcore::_tagDeviceProfileInfo& info = data->GetProfileInfo();
    const tintcore::_tagDeviceProfileInfo& from = sourceData->GetProfileInfo();
    info.nProcessKind = from.nProcessKind;
    m_pWorkingProfile->CopyConditionFrom(source);
    info.nHeaderVersion = from.nHeaderVersion;
    info.nMajorVersion = from.nMajorVersion;
    info.nMinorVersion = from.nMinorVersion;
    m_pEntryItems->Build(source.GetSpecifiedRoutes(), source.GetProcessDataType(), CEntryItem::LIST_OTHER);
    {
        CModelCtrl switches;
        switches.SetProfileCtrl(m_pWorkingProfile.get());
        switches.SetEntryItems(m_pEntryItems.get());
        switches.ApplyConditionToItems();
    }
    CreateEntryControllers(run.controllers);
    m_pWorkingProfile->ImportEntriesFrom(source, true);
    // The model entry is the profile's own: it stays as it was.
    if (CProfileDataEntry* model = data->GetProfileDataEntryFromList(tintcore::ENTRY_MODEL))
        if (const CProfileDataEntry* sourceModel = sourceData->GetProfileDataEntryFromList(tintcore::ENTRY_MODEL))
            model->DoImport(sourceModel);
    m_pWorkingProfile->SetProcessDataType(source.GetProcessDataType());
    CopyMediaPropertyFrom(source, run.controllers);
    CopySpecialColorInfoFrom(source, run.controllers);
    // Saved over the file edited unless the operator chooses another.
    m_pWorkingProfile->SetFilePath(path);

    // The list and the route pages belong to the first controller: a profile that has nothing
    // to edit has no wizard.
    if (run.controllers.empty())
        ThrowTWRFormattedError(IDS_FILE_NOT_SUPPORTED, FileNameOf(path));

    run.jobFolder = MakeJobFolderOrThrow();

    const bool v3 = data->IsV3();
    const bool metallic = v3 && m_pWorkingProfile->IsMetallicProfile();
    const int headerKind = !v3 ? HEADER_V2 : metallic ? HEADER_METALLIC : HEADER_V3;
    run.sheet = std::make_unique<CWizardSheet>(SHEET_MODE_EDIT, headerKind, MainWindow());
    CWizardSheet* sheet = run.sheet.get();
    CProfileEntryCtrl* first = run.controllers.front();
    const CLaunchPageContext context{m_pWorkingProfile.get(), m_pEntryItems.get(), nullptr};

    auto* select = dynamic_cast<CProfileEditSelectPage*>(
        MakePage(QStringLiteral("CProfileEditSelectPage"), IDS_CAPTION_EDIT_SELECT, WizardKind::Edit, first, context));
    if (!select)
        ThrowTWRFormattedError(IDS_NO_PAGE, QStringLiteral("CProfileEditSelectPage"));
    run.carriers.push_back(select);
    select->SetCaptionDetail(path);
    select->SetCompleted(1);

    std::vector<CProfileEditPage*> editPages;
    const auto makeEditPage = [&](unsigned captionId, CProfileEntryCtrl* owner, unsigned guideId, int routeTag,
                                  const QString& listText, bool detail) {
        auto* page = dynamic_cast<CProfileEditPage*>(
            MakePage(QStringLiteral("CProfileEditPage"), captionId, WizardKind::Edit, owner, context));
        if (!page)
            ThrowTWRFormattedError(IDS_NO_PAGE, QStringLiteral("CProfileEditPage"));
        run.carriers.push_back(page);
        page->SetTexts(guideId, captionId);
        page->SetListText(listText);
        if (detail)
            page->SetCaptionDetail(path);
        CRouteTag::Set(page, routeTag);
        page->SetCompleted(1);
        editPages.push_back(page);
        return page;
    };
    // The controller's edit pages, tagged with the route, kept for deletion and, with a carrier,
    // hosted by it.
    const auto hostEditPages = [&](CProfileEntryCtrl* controller, int routeTag, CProfileEditPage* carrier) {
        CWizardPageArray own;
        controller->AddEditPages(sheet, own);
        for (CWizardPage* page : own) {
            CRouteTag::Set(page, routeTag);
            run.pages.push_back(page);
            if (carrier)
                carrier->AddSubPage(page);
        }
    };

    if (v3) {
        tintcore::POSITION pos = data->GetRouteStartPos();
        while (pos) {
            const tintcore::CProfileRoute* route = data->GetNextRoute(pos);
            const int id = route ? route->GetRouteID() : 0;
            if (id == tintcore::ROUTE_4) {
                const unsigned caption = metallic ? IDS_CAPTION_METALLIC : IDS_CAPTION_V3;
                CProfileEditPage* carrier = makeEditPage(caption, first, metallic ? IDS_GUIDE_METALLIC : IDS_GUIDE_V3,
                                                         tintcore::ROUTE_4, platform::LoadString(caption), true);
                for (CProfileEntryCtrl* controller : run.controllers)
                    if (HoldsRoute(controller, tintcore::ROUTE_4))
                        hostEditPages(controller, tintcore::ROUTE_4, carrier);
            } else if (id == tintcore::ROUTE_200) {
                // The calibration containers' controllers join the array as they are made.
                const std::vector<CProfileEntryCtrl*> histories = run.controllers;
                for (CProfileEntryCtrl* controller : histories) {
                    auto* history = dynamic_cast<tintcore::CCalibrationHistoryEntry*>(controller->GetEntry());
                    if (!HoldsRoute(controller, tintcore::ROUTE_200) || !history)
                        continue;
                    history->PrepareHistory();
                    // The first child is the basis: not a calibration of its own.
                    for (int i = 1; i < history->GetEntryCount(); ++i) {
                        auto* container =
                            dynamic_cast<tintcore::CCalibrationContainerEntry*>(history->GetProfileDataEntry(i));
                        if (!container)
                            continue;
                        if (!container->IsParsed())
                            container->BufferToData();
                        CEntryItem items;
                        CProfileEntryCtrl* calibration = items.CreateEntryCtrl(m_pWorkingProfile.get(), container, 0);
                        if (!calibration)
                            continue;
                        run.controllers.push_back(calibration);
                        CProfileEditPage* carrier = makeEditPage(
                            IDS_CAPTION_CALIBRATION, calibration, IDS_GUIDE_CALIBRATION, tintcore::ROUTE_200,
                            CalibrationListText(container->GetContainerData().strComment, container->GetOptionInfo()),
                            true);
                        hostEditPages(calibration, tintcore::ROUTE_200, carrier);
                    }
                }
            }
        }
    } else {
        CProfileEditPage* icm = nullptr;
        CProfileEditPage* grayBalance = nullptr;
        if (sourceData->IsICCRoot())
            icm = makeEditPage(IDS_CAPTION_ICM_ROUTE, first, IDS_GUIDE_ICM_ROUTE, tintcore::ROUTE_1,
                               platform::LoadString(IDS_CAPTION_ICM_ROUTE), false);
        if (sourceData->IsGrayBalance())
            grayBalance = makeEditPage(IDS_CAPTION_GRAYBALANCE_ROUTE, first, IDS_GUIDE_GRAYBALANCE_ROUTE,
                                       tintcore::ROUTE_2, platform::LoadString(IDS_CAPTION_GRAYBALANCE_ROUTE), false);
        const std::vector<CProfileEntryCtrl*> controllers = run.controllers;
        for (CProfileEntryCtrl* controller : controllers) {
            if (icm && HoldsRoute(controller, tintcore::ROUTE_1))
                hostEditPages(controller, tintcore::ROUTE_1,
                              controller->GetClassNumber() == kLinearizationClass ? nullptr : icm);
            if (grayBalance && HoldsRoute(controller, tintcore::ROUTE_2))
                hostEditPages(controller, tintcore::ROUTE_2, grayBalance);
        }
    }

    for (CProfileEditPage* page : editPages)
        select->AddEditPage(page);
    CWizardPage::SetCancelWithoutAsking(false);
    sheet->AddPage(select);
    for (CProfileEditPage* page : editPages)
        sheet->AddPage(page);
    sheet->SetWizardMode();
    sheet->SetTitle(ProfileEditTitle(path));
    FillInfoList(*sheet);

    // The profile as read from its file, which the edit pages compare with.
    reference = NewProfileCtrl();
    reference->CreateNew();
    if (!reference->LoadProfileFile(path))
        ThrowTWRError(IDS_CANNOT_LOAD_PROFILE);
    for (CProfileEntryCtrl* controller : run.controllers)
        controller->SetFileProfileCtrl(reference.get());

    if (RunSheet(*sheet, 0) != ID_WIZFINISH)
        return result;
    if (v3) {
        for (CProfileEntryCtrl* controller : run.controllers)
            if (HoldsRoute(controller, tintcore::ROUTE_200))
                if (auto* history = dynamic_cast<tintcore::CCalibrationHistoryEntry*>(controller->GetEntry()))
                    history->RefreshHistory();
    }
    // An edit that did not reach its file must not look saved.
    if (!m_pWorkingProfile->Save(false))
        ThrowTWRFormattedError(IDS_CANNOT_SAVE_PROFILE, m_pWorkingProfile->GetFilePath());
    result = m_pWorkingProfile->GetFilePath();
    return result;
}
