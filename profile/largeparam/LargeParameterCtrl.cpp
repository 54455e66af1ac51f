/*
 * Turns the operator's choice of a lamp or curing preset into the parameter record stored in a
 * profile, and turns a stored record back into that choice. Binding an entry resets the kinds from
 * the condition's model and loads the preset numbers into the members. StoreParameters later
 * throws the old records away and builds one anew from the installed preset file. An import takes
 * the same path, loading from the foreign entry and storing into the own one. The members are
 * therefore the one link between reading and writing, and loading has to come before storing.
 */
#include "profile/largeparam/LargeParameterCtrl.h"

#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/WizardCarrierPage.h"
#include "wizard/ui/WizardSheet.h"

using namespace tintcore;

namespace {

constexpr unsigned IDS_IMPORT_INCOMPLETE = 4001;
constexpr unsigned IDS_FILTER_V3 = 1059;
constexpr unsigned IDS_FILTER_V3_V2 = 1170;
// Where the carrier places its child sheet.
constexpr int kSheetTop = 0;
constexpr int kSheetBottom = 200;

// An index the record does not hold reads as 0, so a short or empty record yields preset number 0
// instead of an undefined value.
long Value(const CParameterRecord& record, int index, int group)
{
    long value = 0;
    return record.GetParameter(index, group, value) ? value : 0;
}

CLargeParameterEntry* AsLargeParameterEntry(CProfileDataEntry* entry)
{
    return dynamic_cast<CLargeParameterEntry*>(entry);
}

} // namespace

const QString CLargeParameterCtrl::kCarrierPageClass = QStringLiteral("CLargeParameterBasePage");
const QString CLargeParameterCtrl::kCuringPageClass = QStringLiteral("CLargeParameterInfoCuring500Page");

CLargeParameterCtrl::CLargeParameterCtrl()
{
    m_nClassNumber = kClassNumber;
    // The bits are added before the exclusions are masked out, so ROUTE_8, ROUTE_100 and ROUTE_200
    // end up clear even when the base class had set them.
    m_nRouteMask = (m_nRouteMask | ROUTE_1 | ROUTE_2 | ROUTE_4 | ROUTE_400) & ~(ROUTE_8 | ROUTE_100 | ROUTE_200);
}

CLargeParameterCtrl::~CLargeParameterCtrl() = default;

void CLargeParameterCtrl::SetEntry(CProfileDataEntry* entry)
{
    CProfileEntryCtrl::SetEntry(entry);
    ResetKinds();
    // The result is not needed: when the entry is null, of another type or does not unpack, the
    // kinds are already reset and the preset numbers stand at 0.
    LoadParameters(nullptr);
}

unsigned CLargeParameterCtrl::GetImportFilterId()
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    // Without the settings object the wider filter applies, as it does for every CODE_RIP value
    // other than CODE_RIP_ZEP.
    return settings && settings->GetFlag(CAppParamSingleton::CODE_RIP) == CAppParamSingleton::CODE_RIP_ZEP
               ? IDS_FILTER_V3
               : IDS_FILTER_V3_V2;
}

bool CLargeParameterCtrl::InitEntry(CProfileDataEntry* entry)
{
    if (!entry)
        return false;
    if (!AsLargeParameterEntry(entry))
        return true;
    try {
        StoreParameters(entry);
        return true;
    } catch (const CTWRException& e) {
        e.ReportError();
        return false;
    }
}

// Creation and copy pass withSteps as true and so get status steps in the sheet; editing passes
// false and gets the carrier page alone.
void CLargeParameterCtrl::AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    BuildPages(sheet, pages, true, WizardKind::Creation);
}

void CLargeParameterCtrl::AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    BuildPages(sheet, pages, false, WizardKind::Edit);
}

void CLargeParameterCtrl::AddCopyPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    BuildPages(sheet, pages, true, WizardKind::Copy);
}

void CLargeParameterCtrl::GetEntryName(QString& name)
{
    name = platform::LoadString(IDS_ENTRY_NAME);
}

int CLargeParameterCtrl::GetParameterCount() const
{
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    const CProfileCondition* condition = GetCondition();
    // A negative count from the model data is raised to 0, so that the loops run zero times and
    // BuildPages, which tests for != 0, does not take it for a declared parameter.
    return models && condition ? std::max(0, models->GetLargeParameterCount(condition->GetModelCode())) : 0;
}

// The 0 returned without model data or a condition matches neither preset kind, so the switches in
// ResetKinds and LoadParameters skip it.
int CLargeParameterCtrl::GetParameterKind(int index) const
{
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    const CProfileCondition* condition = GetCondition();
    return models && condition ? models->GetLargeParameterID(index, condition->GetModelCode()) : 0;
}

// Each half is filled when its source exists; otherwise those fields keep the defaults of the
// lookup structure. Loading and storing both use this lookup, so a preset number refers to the
// same selection in both directions as long as condition and profile do not change in between.
tagUVCuringLookup CLargeParameterCtrl::GetPresetLookup() const
{
    tagUVCuringLookup lookup;
    if (const CProfileCondition* condition = GetCondition()) {
        lookup.strModel = condition->GetModelCode();
        lookup.strInkSet = condition->GetInkSetCode();
        lookup.strModeKey = condition->GetOutputSettingModeKey();
    }
    if (m_pProfileCtrl) {
        lookup.nDirection = m_pProfileCtrl->GetDirection();
        lookup.nOverprint = m_pProfileCtrl->GetOverprint();
    }
    return lookup;
}

void CLargeParameterCtrl::ResetKinds()
{
    // The flags follow the model of the condition as it is now.
    m_bHasLampPreset = false;
    m_bHasCuringPreset = false;
    const int count = GetParameterCount();
    for (int i = 0; i < count; ++i) {
        switch (GetParameterKind(i)) {
        case CUVCuringPresetFile::KIND_LAMP:
            m_bHasLampPreset = true;
            m_nLampPreset = 0;
            break;
        case CUVCuringPresetFile::KIND_CURING:
            m_bHasCuringPreset = true;
            m_nCuringPreset = 0;
            m_nCuringPresetId = 0;
            break;
        default:
            break;
        }
    }
}

bool CLargeParameterCtrl::LoadParameters(CProfileDataEntry* entry)
{
    ResetKinds();
    CLargeParameterEntry* own = AsLargeParameterEntry(entry ? entry : m_pEntry);
    if (!own || !own->BufferToData())
        return false;
    const CLargeParameterData* data = own->GetLargeParameterData();
    // Records and kinds are matched by position: record i is read as the model's parameter i. With
    // two records and a model that declares one parameter, min(2, 1) = 1 record is read; a
    // declared parameter without a record keeps the 0 set by ResetKinds.
    const int count = std::min(data->GetCount(), GetParameterCount());
    for (int i = 0; i < count; ++i) {
        const CLargeParameterDataEntry* record = data->GetAt(i);
        switch (GetParameterKind(i)) {
        case CUVCuringPresetFile::KIND_LAMP:
            m_bHasLampPreset = true;
            m_nLampPreset = int(Value(*record, 0, 0));
            break;
        case CUVCuringPresetFile::KIND_CURING: {
            m_bHasCuringPreset = true;
            const tagUVCuringLookup lookup = GetPresetLookup();
            const CUVCuringPresetFile file = CUVCuringPresetFile::ReadInstalled();
            const QString selection = file.FindSelection(CUVCuringPresetFile::KIND_CURING, lookup);
            // Index 1 of group 0 holds the PresetID, index 0 the byte length. An id of 3 is below
            // kFirstPresetId and is translated as an old preset number, while 10 is taken as it
            // is. A missing value reads as 0 and so goes through the translation too.
            int id = int(Value(*record, 1, 0));
            if (id < kFirstPresetId)
                id = file.TranslateOldPresetNo(selection, id, lookup.strInkSet, lookup.strModeKey);
            m_nCuringPresetId = id;
            m_nCuringPreset = file.FindPresetById(selection, id);
            // The record is cloned because StoreParameters deletes the entry's records before it
            // builds the new one, and may need this copy to write the stored values back.
            m_pCuringRecord.reset(record->Clone());
            break;
        }
        default:
            break;
        }
    }
    return true;
}

bool CLargeParameterCtrl::StoreParameters(CProfileDataEntry* entry)
{
    CLargeParameterEntry* own = AsLargeParameterEntry(entry ? entry : m_pEntry);
    if (!own)
        return false;
    CLargeParameterData* data = own->GetLargeParameterData();
    // From here on the records come from the members and the preset file alone. Anything still
    // needed from the old ones must have been loaded before.
    data->DeleteLargeParameter();
    const tagUVCuringLookup lookup = GetPresetLookup();
    const CUVCuringPresetFile file = CUVCuringPresetFile::ReadInstalled();
    std::unique_ptr<CLargeParameterDataEntry> record;
    if (m_bHasLampPreset) {
        const QString selection = file.FindSelection(CUVCuringPresetFile::KIND_LAMP, lookup);
        record.reset(
            BuildLampRecord(file, selection, m_nLampPreset, file.GetModelParameterCount(lookup.strModel)));
        if (!record)
            return false;
    } else if (m_bHasCuringPreset) {
        const QString selection = file.FindSelection(CUVCuringPresetFile::KIND_CURING, lookup);
        tagUVCuringPreset preset;
        // When the stored preset was not found, m_nCuringPreset is -1 and no preset can be read
        // for it, which leads to the branch that puts the stored record back.
        if (file.ReadPreset(selection, m_nCuringPreset, preset)) {
            record.reset(BuildCuringRecord(file, preset));
            if (!record)
                return false;
        } else if (m_pCuringRecord) {
            // Not (or no longer) in the file: the profile's own record stays as it was.
            record.reset(m_pCuringRecord->Clone());
        }
        // Neither in the file nor stored (a new profile without a curing selection): no record.
    }
    // A missing record is no failure: the entry is then packed without records and still marked
    // complete.
    if (record && !data->AddTail(record.release()))
        return false;
    own->SetLabelString(QByteArray());
    // Packing must follow AddTail, since the buffer takes what the entry holds at this moment.
    own->DataToBuffer();
    own->SetComplete(true);
    return true;
}

// The caller owns the returned record. An unknown preset number still gives a record, with count
// value 1 and no parameters, so StoreParameters stores it; null means that the record itself could
// not be created.
CLargeParameterDataEntry* CLargeParameterCtrl::BuildLampRecord(const CUVCuringPresetFile& file,
                                                               const QString& selection, int n, int parameterCount)
{
    CLargeParameterDataEntry* record =
        CLargeParameterDataEntry::CreateLargeParameterDataEntry(CUVCuringPresetFile::KIND_LAMP, {0});
    if (!record)
        return nullptr;
    record->SetCountValue(1);
    tagUVCuringPreset preset;
    if (!file.ReadPreset(selection, n, preset))
        return record;
    record->SetParameter(0, 0, n);
    record->SetParameter(1, 0, preset.nPresetCategory);
    std::vector<int> values;
    // The values follow the preset number and the category, hence the offset of 2: three values go
    // to indices 2, 3 and 4. If they cannot be read, the record keeps just the first two.
    if (file.ReadLampValues(preset, parameterCount, values))
        for (size_t i = 0; i < values.size(); ++i)
            record->SetParameter(int(i) + 2, 0, values[i]);
    return record;
}

CLargeParameterDataEntry* CLargeParameterCtrl::BuildCuringRecord(const CUVCuringPresetFile& file,
                                                                 const tagUVCuringPreset& preset)
{
    const int p = preset.nPatternCount;
    const int q = preset.nParameterCount;
    const int s = preset.nSplitCount;
    // Each pattern takes S + 13 values after two leading ones. For P = 2, Q = 3 and S = 1, group 0
    // has 14 * 2 + 2 = 30 values and group 1 has 5 * 2 = 10. The sizes are fixed at creation, so a
    // change to the layout below must change these formulas as well.
    const int group0 = (s + 13) * p + 2;
    const int group1 = (q + 2) * p;
    CLargeParameterDataEntry* record =
        CLargeParameterDataEntry::CreateLargeParameterDataEntry(CUVCuringPresetFile::KIND_CURING, {group0, group1});
    if (!record)
        return nullptr;
    record->SetCountValue(p);
    // The length is counted in bytes at four per value: 30 values give 120.
    record->SetParameter(0, 0, group0 * 4);
    record->SetParameter(1, 0, preset.nPresetID);
    const int flag = preset.nPrintConditionFlag;
    for (int j = 0; j < p; ++j) {
        tagUVCuringPattern pattern;
        file.ReadPattern(preset, j, pattern);
        // With S = 1 and Q = 3, pattern 0 has b = 4 and fills indices 2 to 15 of group 0, and
        // pattern 1 has b = 18 and fills 16 to 29, the last of the 30. In group 1 they start at t
        // = 0 and t = 5.
        const int b = 4 + j * (s + 13);
        const int t = j * (q + 2);
        record->SetParameter(b - 2, 0, j + 1);
        record->SetParameter(b - 1, 0, 8);
        record->SetParameter(b, 0, flag & CUVCuringPresetFile::FLAG_PASS ? pattern.nPass : -1);
        record->SetParameter(b + 1, 0, flag & CUVCuringPresetFile::FLAG_SPEED ? pattern.nSpeed : -1);
        record->SetParameter(b + 2, 0, flag & CUVCuringPresetFile::FLAG_DIRECTION ? pattern.nDirection : -1);
        record->SetParameter(b + 3, 0, flag & CUVCuringPresetFile::FLAG_LAYER ? pattern.nLayer : -1);
        for (int k = 4; k <= 7; ++k)
            record->SetParameter(b + k, 0, -1);
        record->SetParameter(b + 8, 0, q);
        record->SetParameter(b + 9, 0, s);
        for (int k = 0; k < s; ++k)
            record->SetParameter(b + 10 + k, 0, preset.arrSplitParamCount[size_t(k)]);
        // For P = 2, Q = 3 and S = 1 this gives 4 * (28 - 1 + 0) - 47 = 61 for the first pattern
        // and 4 * (14 - 1 + 5) - 47 = 25 for the second.
        record->SetParameter(b + 10 + s, 0, 4 * ((s + 13) * (p - j) - s + t) - 47);

        record->SetParameter(t, 1, j + 1);
        record->SetParameter(t + 1, 1, 0);
        // At most Q numbers: more would run into the next pattern's values.
        const int numbers = std::min(int(pattern.arrSplitParams.size()), q);
        for (int k = 0; k < numbers; ++k)
            record->SetParameter(t + 2 + k, 1, pattern.arrSplitParams[size_t(k)]);
    }
    return record;
}

void CLargeParameterCtrl::BuildPages(CWizardSheet* sheet, CWizardPageArray& pages, bool withSteps, int wizardKind)
{
    // The unique_ptr owns the page until it is released into the page array at the end, so the
    // early return without a sub-page destroys it.
    std::unique_ptr<CWizardPage> page(
        CProfilePageFactory::Create(kCarrierPageClass, IDS_CAPTION, wizardKind, this));
    auto* carrier = dynamic_cast<CWizardCarrierPage*>(page.get());
    if (carrier) {
        carrier->SetSheetTop(kSheetTop);
        carrier->SetSheetBottom(kSheetBottom);
        if (wizardKind == WizardKind::Edit)
            carrier->SetSheet(sheet);
        // The profile's flag is set just when the sub-page really exists; a model without large
        // parameters leaves the carrier empty, and the test below then drops it.
        if (GetParameterCount() != 0) {
            if (CWizardPage* sub = CProfilePageFactory::Create(kCuringPageClass, IDS_UV_ILLUMINATION, wizardKind, this)) {
                carrier->AddSubPage(sub);
                if (m_pProfileCtrl)
                    m_pProfileCtrl->SetLargeParameterFlag(1);
            }
        }
    }
    if (!carrier || carrier->GetSubPageCount() == 0) {
        // With no page to complete the entry later, it is completed here; otherwise the profile
        // would keep an incomplete entry that the operator has no page for.
        if (m_pEntry) {
            m_pEntry->SetComplete(true);
            m_pEntry->DataToBuffer();
        }
        return;
    }
    if (withSteps) {
        QString name;
        GetEntryName(name);
        AddStatusStep(sheet, carrier, name, 1);
        AddStatusStep(sheet, carrier, carrier->GetStepTitle(), 0);
    }
    pages.push_back(page.release());
}

bool CLargeParameterCtrl::ImportFromFile()
{
    QString path;
    SelectImportFile(path);
    if (path.isEmpty())
        return false;
    try {
        // The foreign profile is loaded into a scratch controller, which must outlive the use of
        // source; the own profile is not touched by the loading.
        CProfileCtrl scratch;
        CProfileDataEntry* source = LoadImportSource(scratch, path, ENTRY_LARGEPARAMETER);
        if (!source->IsComplete())
            ThrowTWRError(IDS_IMPORT_INCOMPLETE);
        // The loader has refused records that do not unpack.
        LoadParameters(source);
        // The records are not copied across. The preset numbers just loaded are looked up in the
        // installed preset file, with the own profile's model and condition, and the own entry is
        // rebuilt from them.
        StoreParameters(nullptr);
        SetChanged(true);
        return true;
    } catch (const CTWRException& e) {
        e.ReportError();
        return false;
    }
}
