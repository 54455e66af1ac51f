/*
 * Supplies the behaviour that entry controllers share: importing an entry from another profile
 * file, building and saving a scratch profile for prints, labelling, and default answers for the
 * hooks that concrete controllers override. An import runs from the file choice through
 * LoadImportSource, CheckImport, DoImport and ConfirmImport on a working copy, and the target's
 * content is replaced only at the end. A scratch profile is assembled by BuildIntermediateProfile,
 * which relies on CanConvertFrom, ConvertFrom and the InitEntry of other controllers, and is then
 * handed to SaveProfileFile. The wrapper in m_pProfileCtrl provides the profile and the condition
 * to these paths.
 */
#include "profile/entries/ProfileEntryCtrl.h"

#include "foundation/controls/FileDialog.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryCtrlFactory.h"
#include "profile/entries/EntryItem.h"
#include "profile/wrapper/I1ProfilerProfile.h"
#include "wizard/ui/WizardPage.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileFile.h"

#include <QFileInfo>

using namespace tintcore;

namespace {

constexpr unsigned IDS_IMPORT_NOT_FOUND = 4000;
constexpr unsigned IDS_FILE_NOT_SUPPORTED = 4004;
constexpr unsigned IDS_NOT_ENOUGH_DATA = 4005;
constexpr unsigned IDS_IMPORT_DONE = 4015;
constexpr unsigned IDS_LABEL_SEPARATOR = 1100;
constexpr unsigned IDS_FILTER_ANY = 1060;
constexpr unsigned IDS_FILTER_V2 = 1056;
constexpr unsigned IDS_FILTER_V3 = 1059;
constexpr unsigned IDS_FILTER_V3_V2 = 1170;
constexpr int kLabelChars = CProfileDataEntry::MAX_LABEL;

// The callers below test the pointer and go on without settings: the import dialog then starts
// with no remembered path, and filter 1060 is used.
CAppParamSingleton* Settings()
{
    return CAppParamSingleton::GetInstance();
}

// Stores the entry in the route; the entry is freed when the profile refuses it.
void Store(CProfileData& profile, CProfileDataEntry* entry, int route)
{
    // A null entry is accepted and stores nothing, which is how a conversion without a result
    // drops its entry from the scratch profile.
    if (entry && !profile.SetProfileDataEntry(entry, route))
        delete entry;
}

} // namespace

CProfileEntryCtrl::CProfileEntryCtrl() = default;
CProfileEntryCtrl::~CProfileEntryCtrl() = default;

CProfileEntryCtrl* CProfileEntryCtrl::CreateProfileEntryCtrl(int classNumber)
{
    return CEntryCtrlFactory::Create(classNumber);
}

// The header is filled in the passed profile itself before the writer runs, so a V2 or V3 save can
// change the caller's profile; an MCM save skips that step. A null profile or another file kind
// returns false before any writer is made.
bool CProfileEntryCtrl::SaveProfileFile(int fileKind, CProfileData* profile, const QString& path)
{
    if (!profile)
        return false;
    std::unique_ptr<CProfileFile> writer;
    int flags = 1;
    switch (fileKind) {
    case CProfileCtrl::KIND_MCM:
        writer = std::make_unique<CProfileFileMCM>();
        break;
    case CProfileCtrl::KIND_V2:
        PrepareV2Header(profile);
        writer = std::make_unique<CProfileFileKTXv2>();
        break;
    case CProfileCtrl::KIND_V3: {
        PrepareV3Header(profile);
        // Of the specified routes only ROUTE_200 is taken directly; the others are masked away
        // here and count only through OptionalV3Routes.
        flags =
            ROUTE_4 | CProfileCtrl::OptionalV3Routes(*profile) | (profile->GetSpecifiedRoutes() & ROUTE_200);
        // A print profile may lack an ICC entry (byte 0); one that does not parse is an error.
        bool i1Profiler = false;
        try {
            i1Profiler = IsI1ProfilerProfile(profile->GetProfileDataEntryFromList(ENTRY_ICM));
        } catch (const CTWRException&) {
            return false;
        }
        // Set after PrepareV3Header, so that this value and not one from the header fill is what
        // the writer sees.
        profile->GetProfileInfo().byI1Profiler = i1Profiler ? 1 : 0;
        writer = std::make_unique<CProfileFileKTXv3>();
        break;
    }
    default:
        return false;
    }
    return writer->SaveData(path, profile, flags);
}

CProfileDataEntry* CProfileEntryCtrl::GetEntry() const
{
    return m_pEntry;
}

void CProfileEntryCtrl::SetEntry(CProfileDataEntry* entry)
{
    m_pEntry = entry;
}

void CProfileEntryCtrl::SetChanged(bool changed)
{
    m_bChanged = changed;
}

bool CProfileEntryCtrl::IsChanged() const
{
    return m_bChanged;
}

// Check, transfer and confirmation all run against a copy of the target, and the target is
// overwritten only when all three have agreed. A refusal, or an exception from loading or
// checking, therefore leaves its content as it was, and the unique_ptr frees the copy. With
// neither an argument nor a bound entry the method returns false before the dialog opens.
bool CProfileEntryCtrl::ImportEntry(CProfileDataEntry* entry)
{
    CProfileDataEntry* target = entry ? entry : m_pEntry;
    if (!target)
        return false;
    target->BufferToData();
    QString path;
    SelectImportFile(path);
    if (path.isEmpty())
        return false;

    // The source entry belongs to this wrapper, so the wrapper has to live until ConfirmImport has
    // made the last use of it.
    CProfileCtrl scratch;
    const int ownType = target->GetUsedType();
    // A replacement entry takes its content from the file's ordinary ENTRY_ICM entry. The working
    // copy is given the same type below, because DoImport refuses entries whose used types differ.
    // For every other type both values are equal.
    const int lookedUp = ownType == ENTRY_ICM_REPLACEMENT ? ENTRY_ICM : ownType;
    CProfileDataEntry* source = LoadImportSource(scratch, path, lookedUp);

    std::unique_ptr<CProfileDataEntry> work(CProfileDataEntry::CreateCopy(*target));
    work->SetUsedType(lookedUp);
    work->BufferToData();
    // CheckImport sees the copy before its content changes; ConfirmImport sees it afterwards and
    // can still refuse the import.
    if (!CheckImport(source, work.get(), &scratch) || !DoImport(source, work.get()))
        return false;
    if (!ConfirmImport(source, work.get(), &scratch))
        return false;
    // ConfirmImport may have altered the copy, as the ICC controller does with the label, so it is
    // packed again before it goes to the target.
    work->DataToBuffer();
    work->Copy(target);
    target->BufferToData();
    // Gives back the type the target had at the start, so that a replacement entry does not end up
    // as ENTRY_ICM, the type of the copy.
    target->SetUsedType(ownType);
    target->SetComplete(true);
    SetChanged(true);
    platform::MessageBoxId(nullptr, IDS_IMPORT_DONE, platform::MB_ICONINFORMATION);
    return true;
}

CProfileDataEntry* CProfileEntryCtrl::LoadImportSource(CProfileCtrl& scratch, const QString& path,
                                                       int usedType)
{
    if (!scratch.LoadProfileFile(path))
        ThrowTWRFormattedError(IDS_FILE_NOT_SUPPORTED, QFileInfo(path).fileName());
    // Covers a load that reports success but leaves the wrapper without a profile. The message is
    // the same as above, with the full path in place of the file name.
    if (!scratch.GetProfileData())
        ThrowTWRFormattedError(IDS_FILE_NOT_SUPPORTED, path);
    CProfileDataEntry* source = scratch.GetProfileData()->GetProfileDataEntryFromList(usedType);
    if (!source)
        ThrowTWRError(IDS_IMPORT_NOT_FOUND);
    source->BufferToData();
    return source;
}

// The transfer is tried on a fresh copy, and only a successful one is packed and copied back, so
// one that fails halfway cannot leave the target partly changed. The target is then unpacked again
// to bring its data in line with the new buffer.
bool CProfileEntryCtrl::DoImport(const CProfileDataEntry* source, CProfileDataEntry* target)
{
    if (!source)
        return false;
    if (!target)
        target = m_pEntry;
    if (!target || source->GetUsedType() != target->GetUsedType())
        return false;
    std::unique_ptr<CProfileDataEntry> fresh(CProfileDataEntry::CreateCopy(*target));
    fresh->BufferToData();
    const bool imported = fresh->DoImport(source);
    if (imported) {
        fresh->DataToBuffer();
        fresh->Copy(target);
        target->BufferToData();
    }
    return imported;
}

void CProfileEntryCtrl::SelectImportFile(QString& path)
{
    path.clear();
    const CAppParamSingleton* settings = Settings();
    QString initial;
    if (settings && !settings->GetUserValue(QStringLiteral("FILE_PROFILE"), initial))
        initial.clear();
    ShowOpenFileDialog(path, GetImportFilterId(), initial);
    // A cancelled dialog skips this, so the next import still starts at the previously chosen
    // profile.
    if (!path.isEmpty() && settings)
        settings->SetUserValue(QStringLiteral("FILE_PROFILE"), path);
}

// The choice narrows in steps. Without settings, or with a CODE_RIP flag of 0, the filter is 1060.
// With another flag value, a missing or non-V3 profile gives 1056, while a V3 profile gives 1170
// when the user value IDF can be read and 1059 when it cannot. What IDF contains plays no part.
unsigned CProfileEntryCtrl::GetImportFilterId()
{
    const CAppParamSingleton* settings = Settings();
    if (!settings || settings->GetFlag(CAppParamSingleton::CODE_RIP) == 0)
        return IDS_FILTER_ANY;
    const CProfileData* profile = m_pProfileCtrl ? m_pProfileCtrl->GetProfileData() : nullptr;
    if (!profile || !profile->IsV3())
        return IDS_FILTER_V2;
    QString value;
    return settings->GetUserValue(QStringLiteral("IDF"), value) ? IDS_FILTER_V3_V2 : IDS_FILTER_V3;
}

// The base accepts every source, which leaves the used type test in DoImport as the only
// condition. An override may return false or throw.
bool CProfileEntryCtrl::CheckImport(CProfileDataEntry*, CProfileDataEntry*, CProfileCtrl*)
{
    return true;
}

bool CProfileEntryCtrl::ConfirmImport(CProfileDataEntry*, CProfileDataEntry*, CProfileCtrl*)
{
    return true;
}

// The scratch profile takes the source's information and its entries of routes 1, 2, 4, 8,
// 0x400 and 0x800 (never the replacement or calibration routes), all complete:
//   - an entry this controller converts is replaced by the conversion (dropped when none);
//   - the entry of the working entry's type is replaced by the working entry (label cleared on
//     request); a stored one without data (except ICC) cannot stand for this stage: 4005;
//   - a model entry, which begins a route, is labelled with this controller's entry type, so
//     chart labels show the adjustment stage;
//   - the entries after the working entry in its route get their default content.
bool CProfileEntryCtrl::WriteIntermediateProfile(bool clearLabels, const QString& path,
                                                 const CProfileDataEntry* workingEntry,
                                                 const CProfileData* sourceProfile)
{
    CProfileData scratch;
    if (!BuildIntermediateProfile(scratch, clearLabels, workingEntry, sourceProfile))
        return false;
    // The kind follows the scratch profile, so a V3 source is written as V3 and any other as V2.
    // The header copied from the source is filled again there when this controller has a
    // condition.
    return SaveProfileFile(scratch.IsV3() ? CProfileCtrl::KIND_V3 : CProfileCtrl::KIND_V2, &scratch, path);
}

// The source is only read: what goes into the scratch profile are new entries, which it owns once
// it has accepted them. Without a source the method returns false and leaves the scratch profile
// untouched.
bool CProfileEntryCtrl::BuildIntermediateProfile(CProfileData& scratch, bool clearLabels,
                                                 const CProfileDataEntry* workingEntry,
                                                 const CProfileData* sourceProfile)
{
    const CProfileData* source =
        sourceProfile ? sourceProfile : (m_pProfileCtrl ? m_pProfileCtrl->GetProfileData() : nullptr);
    if (!source)
        return false;
    scratch.GetProfileInfo() = source->GetProfileInfo();
    scratch.SetProcessDataType(source->GetProcessDataType());
    CEntryItem items;
    if (m_pProfileCtrl)
        items.Build(m_pProfileCtrl->GetSpecifiedRoutes(), m_pProfileCtrl->GetProcessDataType(),
                    CEntryItem::LIST_CREATION);
    QString typeName;
    GetEntryTypeName(typeName);

    // Set once the working entry is placed and cleared only by a model entry, not by a change of
    // route. Take a route of model, A, B and C with B as the working entry and no conversions: the
    // model and A are copied, B is replaced, and C gets default content.
    bool afterWorking = false;
    POSITION pos = source->GetRouteStartPos();
    while (pos) {
        // GetNextRoute moves pos forward, so skipping a route with continue does not visit it
        // again.
        const CProfileRoute* route = source->GetNextRoute(pos);
        const int routeID = route->GetRouteID();
        if (routeID == ROUTE_100 || routeID == ROUTE_200)
            continue;
        for (int i = 0; i < route->GetCount(); ++i) {
            const CProfileDataEntry* entry = route->GetAt(i);
            const int type = entry->GetUsedType();
            // This test comes before the comparison with the working entry, so a type that the
            // controller converts never reaches that branch. With the base rule an ICC entry is
            // always converted; its exemption from the size test below matters for controllers
            // whose CanConvertFrom declines it.
            if (CanConvertFrom(type, clearLabels)) {
                Store(scratch, ConvertFrom(clearLabels, afterWorking, workingEntry, entry), routeID);
                continue;
            }
            if (workingEntry && type == workingEntry->GetUsedType()) {
                if (entry->GetSize() <= 0 && type != ENTRY_ICM)
                    ThrowTWRError(IDS_NOT_ENOUGH_DATA);
                CProfileDataEntry* copy = CProfileDataEntry::CreateCopy(*workingEntry);
                if (clearLabels)
                    copy->SetLabelString(QByteArray());
                copy->SetComplete(true);
                Store(scratch, copy, routeID);
                afterWorking = true;
                continue;
            }
            CProfileDataEntry* copy = CProfileDataEntry::CreateCopy(*entry);
            if (type == ENTRY_MODEL) {
                copy->SetLabelString(platform::ToAnsi(typeName));
                afterWorking = false;
            } else if (afterWorking) {
                // The controller exists only to fill this copy and is freed at the end of the
                // statement. Its result is not examined: without a controller, or when InitEntry
                // returns false, the copy is stored as it then stands.
                if (std::unique_ptr<CProfileEntryCtrl> defaults{
                        items.CreateEntryCtrl(m_pProfileCtrl, copy, 0)})
                    defaults->InitEntry(copy);
            }
            // Has to follow InitEntry, which can mark the copy incomplete; the ICC controller does
            // so for a profile that is not metallic.
            copy->SetComplete(true);
            Store(scratch, copy, routeID);
        }
    }
    return true;
}

bool CProfileEntryCtrl::CanConvertFrom(int usedType, bool)
{
    return usedType == ENTRY_ICM;
}

// An ICC entry is passed on as a plain copy unless default content is due. That is so when it
// follows the working entry, which BuildIntermediateProfile reports through reinitialise, or when
// this controller's mask has ROUTE_2, wherever the entry stands.
CProfileDataEntry* CProfileEntryCtrl::ConvertFrom(bool, bool reinitialise, const CProfileDataEntry*,
                                                  const CProfileDataEntry* source)
{
    if (!source || source->GetUsedType() != ENTRY_ICM)
        return nullptr;
    CProfileDataEntry* converted = CProfileDataEntry::CreateCopy(*source);
    if (reinitialise || (m_nRouteMask & ROUTE_2)) {
        CEntryItem items;
        if (std::unique_ptr<CProfileEntryCtrl> defaults{items.CreateEntryCtrl(m_pProfileCtrl, converted, 0)})
            defaults->InitEntry(converted);
    }
    converted->SetComplete(true);
    return converted;
}

// Goes through the virtual InitEntry, so a derived controller supplies the content. The bound
// entry may still be null, and an override has to cope with that.
bool CProfileEntryCtrl::InitOwnEntry()
{
    return InitEntry(m_pEntry);
}

bool CProfileEntryCtrl::InitEntry(CProfileDataEntry*)
{
    return false;
}

// An empty stored path counts as not yet computed, so a call without settings or a condition is
// simply tried again next time. Once filled, the path stays the same even if the condition changes
// later.
void CProfileEntryCtrl::GetWorkFolderPath(QString& path)
{
    if (m_strWorkImagePath.isEmpty()) {
        const CProfileCondition* condition = GetCondition();
        if (const CAppParamSingleton* settings = Settings(); settings && condition)
            settings->GetPathIn(CAppParamSingleton::PATH_FILE_INTERMEDIATE_IMAGE, condition->GetWorkFolder(),
                                m_strWorkImagePath);
    }
    path = m_strWorkImagePath;
}

// Without a note the existing label is kept. For example, the type name "Linearization" (13
// characters), the separator (3) and the note "Run 2" give "Linearization : Run 2", 21 characters.
// With that name, a note is cut after 260 - 13 - 3 = 244 characters.
void CProfileEntryCtrl::UpdateLabelString(CProfileDataEntry* entry)
{
    CProfileDataEntry* target = entry ? entry : m_pEntry;
    if (m_strLabelNote.isEmpty() || !target)
        return;
    const QString label = CEntryItem::GetTypeName(target->GetUsedType()) +
                          platform::LoadString(IDS_LABEL_SEPARATOR) + m_strLabelNote;
    target->SetLabelString(platform::ToAnsi(label.left(kLabelChars)));
}

// The base hooks add nothing, so a controller contributes pages only to those wizards whose hook
// it overrides.
void CProfileEntryCtrl::AddCreationPages(CWizardSheet*, CWizardPageArray&) {}

void CProfileEntryCtrl::AddEditPages(CWizardSheet*, CWizardPageArray&) {}

void CProfileEntryCtrl::AddCopyPages(CWizardSheet*, CWizardPageArray&) {}

void CProfileEntryCtrl::AddIccPages(CWizardSheet*, CWizardPageArray&, int) {}

void CProfileEntryCtrl::AddIccEditPages(CWizardSheet*, CWizardPageArray&) {}

void CProfileEntryCtrl::AddReplacementInfoPages(CWizardSheet*, CWizardPageArray&) {}

void CProfileEntryCtrl::AddCalibrationBasisPages(CWizardSheet*, CWizardPageArray&) {}

void CProfileEntryCtrl::AddCalibrationPages(CWizardSheet*, CWizardPageArray&, CProfileDataEntry*,
                                            CProfileDataEntry*, int)
{
}

void CProfileEntryCtrl::AddEqualizationPages(CWizardSheet*, CWizardPageArray&, CProfileDataEntry*,
                                             CProfileDataEntry*, int)
{
}

void CProfileEntryCtrl::GetEntryName(QString& name)
{
    name.clear();
}

bool CProfileEntryCtrl::IsMetallicProfile() const
{
    return m_pProfileCtrl && m_pProfileCtrl->IsMetallicProfile();
}

bool CProfileEntryCtrl::IsInkLimitCtrl() const
{
    return false;
}

// Null without a wrapper; the queries below then answer false and the header fills do nothing.
CProfileCondition* CProfileEntryCtrl::GetCondition() const
{
    return m_pProfileCtrl ? m_pProfileCtrl->GetCondition() : nullptr;
}

void CProfileEntryCtrl::GetEntryTypeName(QString& name) const
{
    name = CEntryItem::GetTypeName(m_pEntry ? m_pEntry->GetUsedType() : 0);
}

// Both codes must be present before the filter is asked, so an empty model or ink set code means
// no target.
bool CProfileEntryCtrl::IsEx001Target() const
{
    const CProfileCondition* condition = GetCondition();
    if (!condition)
        return false;
    const QString model = condition->GetModelCode();
    const QString inkSet = condition->GetInkSetCode();
    return !model.isEmpty() && !inkSet.isEmpty() && CExFilterEx001::IsTarget(model, inkSet);
}

bool CProfileEntryCtrl::IsHiFiInkSetA() const
{
    const CProfileCondition* condition = GetCondition();
    return condition && condition->IsHiFiInkSetA();
}

bool CProfileEntryCtrl::IsHiFiInkSetB() const
{
    const CProfileCondition* condition = GetCondition();
    return condition && condition->IsHiFiInkSetB();
}

// Without a condition the header stays as it is; for a scratch profile that is the information
// copied from the source.
void CProfileEntryCtrl::PrepareV2Header(CProfileData* profile) const
{
    if (const CProfileCondition* condition = GetCondition(); profile && condition)
        CProfileCtrl::FillV2Header(profile->GetProfileInfo(), *condition, false);
}

void CProfileEntryCtrl::PrepareV3Header(CProfileData* profile) const
{
    if (const CProfileCondition* condition = GetCondition(); profile && condition)
        CProfileCtrl::FillV3Header(*profile, *condition, false);
}

// The page receives this controller as its owner, so the controller has to outlive the page.
CWizardPage* CProfileEntryCtrl::AppendPage(CWizardPageArray& pages, const QString& className,
                                           unsigned captionId, int wizardKind)
{
    CWizardPage* page = CProfilePageFactory::Create(className, captionId, wizardKind, this);
    if (page)
        pages.push_back(page);
    return page;
}

void CProfileEntryCtrl::AddStatusStep(CWizardSheet* sheet, CWizardPage* page, const QString& title, int level)
{
    // Only level 1 makes a step; every other value is passed on as a sub-step.
    if (sheet && page)
        sheet->AddStatusStep(page, title, level == 1);
}
