/*
 * Connects a profile's special-colour entry with the selections of the INI, the model table and
 * the wizard pages. Loading takes the version and a copy of the stored record out of the entry and
 * looks for the INI selection with the same version. Saving writes the chosen INI selection or,
 * when the INI does not offer it, rebuilds the kept copy. An import is a load from another entry
 * followed by a save into the controller's own. The pages hang below one carrier page; when there
 * is none to show, the entry is completed at once.
 */
#include "conditions/specialcolor/controllers/SpecialColorInfoCtrl.h"

#include "conditions/specialcolor/controllers/SpecialColorInfoEditableCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryCtrlFactory.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/WizardCarrierPage.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"


using namespace tintcore;

namespace {
constexpr unsigned IDS_IMPORT_INCOMPLETE = 4001;
constexpr unsigned IDS_FILTER_V3 = 1059;
constexpr unsigned IDS_FILTER_V3_V2 = 1170;
constexpr int kCodeRipSiblingTool = 10;
constexpr int kSheetBottom = 200;
} // namespace

const char* const CSpecialColorInfoCtrl::kCarrierPage = "CSpecialColorInfoBasePage";
const char* const CSpecialColorInfoCtrl::kConditionPage = "CSpecialColorInfoConditionPage";

CSpecialColorInfoCtrl::CSpecialColorInfoCtrl()
{
    m_nClassNumber = kClassNumber;
    m_nRouteMask = ROUTE_1 | ROUTE_2 | ROUTE_4 | ROUTE_800;
}

CSpecialColorInfoCtrl::~CSpecialColorInfoCtrl() = default;

// The null argument makes LoadFromEntry fall back to m_pEntry, so the base class has to take the
// entry first.
void CSpecialColorInfoCtrl::SetEntry(CProfileDataEntry* entry)
{
    CProfileEntryCtrl::SetEntry(entry);
    ResetValues();
    LoadFromEntry(nullptr);
}

// Without settings the wider filter, IDS_FILTER_V3_V2, is used.
unsigned CSpecialColorInfoCtrl::GetImportFilterId()
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    return settings && settings->GetFlag(CAppParamSingleton::CODE_RIP) == kCodeRipSiblingTool ? IDS_FILTER_V3
                                                                                               : IDS_FILTER_V3_V2;
}

// Exceptions end here: they are reported and turned into false. The result of SaveToEntry needs no
// test, because it is false only for an entry of another type, which the cast has already refused.
bool CSpecialColorInfoCtrl::InitEntry(CProfileDataEntry* entry)
{
    CSpecialColorInfoEntry* special = dynamic_cast<CSpecialColorInfoEntry*>(entry);
    if (!special)
        return false;
    try {
        SaveToEntry(special);
    } catch (const CTWRException& e) {
        e.ReportError();
        return false;
    }
    special->DataToBuffer();
    return true;
}

void CSpecialColorInfoCtrl::AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    BuildPages(sheet, pages, true, WizardKind::Creation);
}

// Editing adds no status steps, unlike creation and copying.
void CSpecialColorInfoCtrl::AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    BuildPages(sheet, pages, false, WizardKind::Edit);
}

void CSpecialColorInfoCtrl::AddCopyPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    BuildPages(sheet, pages, true, WizardKind::Copy);
}

void CSpecialColorInfoCtrl::GetEntryName(QString& name)
{
    name = platform::LoadString(IDS_ENTRY_NAME);
}

// ---- Model table ----

int CSpecialColorInfoCtrl::GetSpecialColorInfoCount() const
{
    // Without a model table or a condition the count is 0, so loops over the table do nothing and
    // BuildPages adds no condition page.
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    const CProfileCondition* condition = GetCondition();
    return models && condition ? models->GetSpecialColorInfoCount(condition->GetModelCode()) : 0;
}

int CSpecialColorInfoCtrl::GetSpecialColorInfoID(int index) const
{
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    const CProfileCondition* condition = GetCondition();
    return models && condition ? models->GetSpecialColorInfoID(index, condition->GetModelCode()) : 0;
}

// ---- Values ----

void CSpecialColorInfoCtrl::ResetValues()
{
    // One table slot with ID 1 is enough to switch special colour on. Selection 0 is the default,
    // so an entry with nothing loaded is saved with the first INI selection. The saved record is
    // not touched here; LoadFromEntry replaces it.
    m_bSpecialColorSet = false;
    m_nSelection = 0;
    m_nVersion = 0;
    const int count = GetSpecialColorInfoCount();
    for (int i = 0; i < count; ++i)
        if (GetSpecialColorInfoID(i) == 1)
            m_bSpecialColorSet = true;
}

// Only a null argument falls back to the own entry; an entry of another type gives null, which
// callers must test.
CSpecialColorInfoEntry* CSpecialColorInfoCtrl::SpecialEntry(CProfileDataEntry* entry) const
{
    return dynamic_cast<CSpecialColorInfoEntry*>(entry ? entry : m_pEntry);
}

// Without a condition or a profile controller the answer is that of an INI with no selections: 0
// and an empty section. The wave form gets the prefix of the section names, so 3 is looked up as
// "WF3".
int CSpecialColorInfoCtrl::FindBaseSection(const SpecialColorInfoReader& reader, QString& baseSection) const
{
    const CProfileCondition* condition = GetCondition();
    if (!condition || !m_pProfileCtrl) {
        baseSection.clear();
        return 0;
    }
    return reader.FindBaseSection(condition->GetModelCode(), condition->GetOutputSettingModeKey(),
                                  QStringLiteral("WF%1").arg(m_pProfileCtrl->GetWaveForm()),
                                  condition->GetInkSetCode(), m_pProfileCtrl->GetPass(), baseSection);
}

// The first match wins when two selections share a version. The -1 for no match is kept as the
// selection and later leads SaveToEntry to the saved record. Version "1.2" compares as 65538.
int CSpecialColorInfoCtrl::FindSelectionByVersion(int version) const
{
    const SpecialColorInfoReader reader;
    QString base;
    const int count = FindBaseSection(reader, base);
    for (int i = 0; i < count; ++i) {
        const std::optional<QString> text =
            reader.ReadString(SpecialColorInfoReader::SubSection(base, i), QStringLiteral("SPColorVersion"));
        if (SpecialColorInfoReader::ParseVersion(text.value_or(QString())) == version)
            return i;
    }
    return -1;
}

// The index is kept even when it is negative or beyond the INI's count, but the version then stays
// what it was. SaveToEntry checks the index again against a fresh reading of the file.
void CSpecialColorInfoCtrl::SetSelection(int index)
{
    m_nSelection = index;
    if (index < 0)
        return;
    const SpecialColorInfoReader reader;
    QString base;
    if (index < FindBaseSection(reader, base)) {
        const std::optional<QString> text =
            reader.ReadString(SpecialColorInfoReader::SubSection(base, index), QStringLiteral("SPColorVersion"));
        m_nVersion = SpecialColorInfoReader::ParseVersion(text.value_or(QString()));
    }
}

std::unique_ptr<CSpecialColorInfoDataEntry> CSpecialColorInfoCtrl::CopyDataRecord(const CSpecialColorInfoDataEntry& record)
{
    // The copy owns copies of the curves: the source may go with its entry.
    return std::unique_ptr<CSpecialColorInfoDataEntry>(record.Clone());
}

void CSpecialColorInfoCtrl::LoadFromEntry(CProfileDataEntry* entry)
{
    const int count = GetSpecialColorInfoCount();
    ResetValues();
    CSpecialColorInfoEntry* special = SpecialEntry(entry);
    if (!special || !special->BufferToData())
        return;
    // Cleared before the search, so that an entry without a matching record does not leave the
    // copy of an earlier one in place.
    m_pSavedRecord.reset();
    const CSpecialColorInfoData* data = special->GetSpecialColorInfoData();
    // Record i of the entry belongs to slot i of the model table, so the shorter of the two ends
    // the loop. Of several slots with ID 1 the last one with a record decides.
    for (int i = 0; i < data->GetCount() && i < count; ++i) {
        if (GetSpecialColorInfoID(i) != 1)
            continue;
        const CSpecialColorInfoDataEntry* record = data->GetAt(i);
        long version = 0;
        record->GetParameter(CSpecialColorInfoRecord::HDR_VERSION, 0, version);
        m_bSpecialColorSet = true;
        m_nVersion = int(version);
        // Gives -1 when the INI no longer has this version; the copy made below is then what a
        // save writes.
        m_nSelection = FindSelectionByVersion(m_nVersion);
        m_pSavedRecord = CopyDataRecord(*record);
    }
}

bool CSpecialColorInfoCtrl::SaveToEntry(CProfileDataEntry* entry)
{
    CSpecialColorInfoEntry* special = SpecialEntry(entry);
    if (!special)
        return false;
    // The record is made before the entry's is dropped: a failure leaves the entry as it was.
    CSpecialColorInfoRecord::RecordPtr record;
    // With 3 selections in the INI, index 2 is written from the file, while -1 or 3 goes to the
    // saved record. With special colour off, or with neither source at hand, record stays null and
    // the entry ends up without one.
    if (m_bSpecialColorSet) {
        const SpecialColorInfoReader reader;
        QString base;
        const int count = FindBaseSection(reader, base);
        if (m_nSelection >= 0 && m_nSelection < count) {
            CSpecialColorInfoError error;
            record = CSpecialColorInfoRecord::WriteFromIni(reader, base, m_nSelection, error);
            if (!record)
                ThrowTWRFormattedError(error.nMessageId, error.strDetail);
        } else if (m_pSavedRecord) {
            // Used when the INI does not offer the selection, so that saving keeps the stored
            // values instead of dropping them.
            record = CSpecialColorInfoRecord::Rebuild(*m_pSavedRecord);
            if (!record)
                ThrowTWRError(IDS_STORED_RECORD_UNREADABLE);
        }
    }
    // A model not yet parsed would be parsed over the new record by DataToBuffer.
    special->BufferToData();
    // Old records go before the new one is added, so the entry holds at most one after a save.
    special->DeleteSpecialColorInfo();
    // release() gives the record up to the entry's data; record must not be used after this.
    if (record)
        special->GetSpecialColorInfoData()->AddTail(record.release());
    // The buffer is made from the data, so this has to follow the change of the records.
    special->DataToBuffer();
    special->SetComplete(true);
    return true;
}

// ---- Pages ----

void CSpecialColorInfoCtrl::CompleteOwnEntry()
{
    // Stands in for the pages when BuildPages has none to show: no page will complete the entry
    // later.
    if (m_pEntry) {
        m_pEntry->SetComplete(true);
        m_pEntry->DataToBuffer();
    }
}

void CSpecialColorInfoCtrl::AppendWithSteps(CWizardSheet* sheet, CWizardPageArray& pages, CWizardPage* page,
                                            bool addSteps)
{
    if (addSteps) {
        QString name;
        GetEntryName(name);
        AddStatusStep(sheet, page, name, 1);
        AddStatusStep(sheet, page, page->GetStepTitle(), 0);
    }
    pages.push_back(page);
}

// The carrier joins the pages only if it has a sub-page. If it is empty or could not be made, the
// own entry is completed and no page is added.
void CSpecialColorInfoCtrl::BuildPages(CWizardSheet* sheet, CWizardPageArray& pages, bool addSteps, int wizardKind)
{
    CWizardPage* made = CProfilePageFactory::Create(QString::fromLatin1(kCarrierPage), IDS_CARRIER_CAPTION,
                                                    wizardKind, this);
    auto* carrier = dynamic_cast<CWizardCarrierPage*>(made);
    if (!carrier) {
        // made is null or a page of another type here; deleting null does nothing.
        delete made;
        CompleteOwnEntry();
        return;
    }
    carrier->SetSheetTop(0);
    carrier->SetSheetBottom(kSheetBottom);
    if (wizardKind == WizardKind::Edit)
        carrier->SetSheet(sheet);
    if (GetSpecialColorInfoCount() != 0) {
        const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
        // The condition page needs both a non-empty model table and this setting at 1 or above.
        // The profile's special-colour flag below depends on the table alone.
        if (settings && settings->GetFlag(CAppParamSingleton::FLG_SPCOLOR_INFO_SHOW) >= 1)
            carrier->AddSubPage(CProfilePageFactory::Create(QString::fromLatin1(kConditionPage), IDS_CONDITION_CAPTION,
                                                            wizardKind, this));
        if (m_pProfileCtrl)
            m_pProfileCtrl->SetSpecialColorFlag(1);
    }
    if (carrier->GetSubPageCount() > 0) {
        AppendWithSteps(sheet, pages, carrier, addSteps);
        return;
    }
    // The carrier was not handed to pages on this path, so it is deleted here.
    CompleteOwnEntry();
    delete carrier;
}

bool CSpecialColorInfoCtrl::ImportFromFile()
{
    QString path;
    SelectImportFile(path);
    // No file was chosen: false without a message.
    if (path.isEmpty())
        return false;
    try {
        // scratch lasts only to the end of the try block, so nothing may point into the source
        // afterwards; LoadFromEntry keeps a copy of the record.
        CProfileCtrl scratch;
        CProfileDataEntry* source = LoadImportSource(scratch, path, ENTRY_SPECIALCOLORINFO);
        if (!source->IsComplete())
            ThrowTWRError(IDS_IMPORT_INCOMPLETE);
        // From here the controller holds the imported version and record. The save below writes
        // the INI selection of that version if there is one, otherwise the imported record.
        LoadFromEntry(source);
        try {
            SaveToEntry(nullptr);
        } catch (const CTWRException&) {
            // The entry was not written: the values go back to it.
            LoadFromEntry(nullptr);
            // Passed on to the outer handler, so that the message is shown once and the import
            // returns false.
            throw;
        }
        return true;
    } catch (const CTWRException& e) {
        e.ReportError();
        return false;
    }
}

// The factory finds a controller by its class number, so this must run before either class is
// asked for.
void RegisterSpecialColorInfoCtrls()
{
    CEntryCtrlFactory::Register(CSpecialColorInfoCtrl::kClassNumber, [] { return new CSpecialColorInfoCtrl; });
    CEntryCtrlFactory::Register(CSpecialColorInfoEditableCtrl::kClassNumber,
                                [] { return new CSpecialColorInfoEditableCtrl; });
}
