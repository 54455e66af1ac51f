/*
 * Supplies the default curves of the variable-dot entry, three per ink, and the selection page
 * with its curve editor. InitEntry hands MakeDefaultCurves to the shared curve helper; it empties
 * the list, refills it from the print condition and applies presets for a metallic profile.
 * ConvertFrom works on a different entry type, the variable ink limit, and leaves the default
 * content to that entry's own controller. The 16-bit class changes only the class number, curve
 * type and route mask.
 */
#include "profile/curves/VariableCtrl.h"

#include "calibration/presets/PresetDataVariableSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/StringTable.h"
#include "profile/curves/CurvePages.h"
#include "profile/curves/CurveRecords.h"
#include "profile/entries/EntryItem.h"
#include "wizard/WizardKind.h"
#include "tintcore/CurveEntries.h"

#include <memory>

using namespace tintcore;

namespace {

// The entry controller factory makes CVariableCtrl for 8 and CVariableCtrl16 for 9.
constexpr int kClassNumber = 8;
constexpr int kClassNumber16 = 9;
constexpr unsigned IDS_ENTRY_NAME = 1403;
constexpr unsigned IDS_VARIABLE_SELECTION = 1042;
constexpr unsigned IDS_VARIABLE = 1017;
constexpr unsigned IDS_EDITOR_TITLE = 1025;
// Three records per ink: the first cyan and magenta inks pass whole.
constexpr int kDotCurvesPerInk = 3;
const QString kSelectPage = QStringLiteral("CCurveSelectPageVariableKT");
const QString kEditor = QStringLiteral("CCurveEditDialogVariable");

} // namespace

CVariableCtrl::CVariableCtrl() : m_nCurveDataType(CURVE_8BIT)
{
    m_nClassNumber = kClassNumber;
    m_nRouteMask = ROUTE_1 | ROUTE_2 | ROUTE_4;
}

CVariableCtrl::~CVariableCtrl() = default;

bool CVariableCtrl::CheckImport(CProfileDataEntry* source, CProfileDataEntry* target, CProfileCtrl*)
{
    CCurveRecords::CheckCurveCount(source, target);
    return true;
}

bool CVariableCtrl::CanConvertFrom(int usedType, bool)
{
    return usedType == ENTRY_VARIABLEINKLIMIT;
}

CProfileDataEntry* CVariableCtrl::ConvertFrom(bool, bool, const CProfileDataEntry*, const CProfileDataEntry* source)
{
    // Repeats the test of CanConvertFrom, so a call without that check gets null instead of a copy
    // of the wrong entry.
    if (!source || source->GetUsedType() != ENTRY_VARIABLEINKLIMIT)
        return nullptr;
    CProfileDataEntry* converted = CProfileDataEntry::CreateCopy(*source);
    CEntryItem items;
    // The controller is chosen for the copy, since InitEntry of this class accepts only a
    // CVariableEntry and would refuse an ink-limit entry. It is needed just for this call and is
    // deleted at the end of the statement. If none is created, the copy keeps the content of the
    // source.
    if (std::unique_ptr<CProfileEntryCtrl> defaults{items.CreateEntryCtrl(m_pProfileCtrl, converted, 0)})
        defaults->InitEntry(converted);
    // Set on the copy alone; the source is const and stays as it was. The caller receives the copy
    // as a raw pointer.
    converted->SetComplete(true);
    return converted;
}

bool CVariableCtrl::InitEntry(CProfileDataEntry* entry)
{
    return CCurveRecords::InitCurveEntry(dynamic_cast<CVariableEntry*>(entry), m_nCurveDataType,
                                         [this](CCurveData* data) { MakeDefaultCurves(data); });
}

bool CVariableCtrl::IsPageShown() const
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    // The flag counts only for a metallic profile; there a missing settings object hides the page
    // as well.
    return !IsMetallicProfile() || (settings && settings->GetFlag(CAppParamSingleton::FLG_METAL_VD_SHOW));
}

void CVariableCtrl::AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    if (!IsPageShown())
        return;
    CCurvePages::DressCreationPage(
        sheet, AppendPage(pages, kSelectPage, IDS_VARIABLE_SELECTION, WizardKind::Creation), this, kEditor,
        IDS_EDITOR_TITLE);
}

void CVariableCtrl::AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    if (!IsPageShown())
        return;
    CCurvePages::DressEditPage(sheet, AppendPage(pages, kSelectPage, IDS_VARIABLE, WizardKind::Edit), this,
                               kEditor, IDS_EDITOR_TITLE);
}

void CVariableCtrl::GetEntryName(QString& name)
{
    name = platform::LoadString(IDS_ENTRY_NAME);
}

void CVariableCtrl::MakeCurvesFromCondition(CCurveData* data)
{
    if (!data)
        return;
    // The limit is given in records, not inks, so one ink with its curves 3, 4 and 5 uses up the
    // whole allowance of 3.
    CExFilterEx001* filter =
        CCurveRecords::PrepareFilter(IsEx001Target(), m_filterEx001, kDotCurvesPerInk, kDotCurvesPerInk);
    CCurveRecords::AppendInkCurves(GetCondition(), filter, *data, {m_nCurveDataType, {3, 4, 5}, true, nullptr});
}

void CVariableCtrl::MakeDefaultCurves(CCurveData* data)
{
    if (!data)
        return;
    // Needed before the refill, as AppendInkCurves adds to what is there; a second reset would
    // otherwise double the curves.
    data->DeleteContents();
    MakeCurvesFromCondition(data);
    if (IsMetallicProfile())
        ApplyMetallicPresets(data);
}

void CVariableCtrl::SetInkInfo(CCurveDataEntry* record, int inkIndex) const
{
    CCurveRecords::SetInkInfo(GetCondition(), record, inkIndex);
}

void CVariableCtrl::ApplyMetallicPresets(CCurveData* data)
{
    // Both bit depths draw on the 16-bit presets.
    CCurveRecords::ApplyPresetCurves(CPresetDataVariableSingleton16::GetInstance(), GetCondition(), data);
}

CVariableCtrl16::CVariableCtrl16()
{
    m_nClassNumber = kClassNumber16;
    m_nCurveDataType = CURVE_16BIT;
    // Of the routes 1, 2 and 4 set by the base constructor only 4 remains.
    m_nRouteMask = (m_nRouteMask & ~(ROUTE_1 | ROUTE_2 | ROUTE_100 | ROUTE_200)) | ROUTE_4;
}

CVariableCtrl16::~CVariableCtrl16() = default;
