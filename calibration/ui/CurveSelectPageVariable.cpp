/*
 * Gives the curve-select base what is special to variable-dot curves: the entry type, the library
 * pair, the settings flags, the default preset's name and the test for listing a preset. Both
 * libraries' presets pass through AddIfListed, so factory and user rows obey one rule. When a
 * selection is applied, its record name goes to the profile for use outside this page.
 */
#include "calibration/ui/CurveSelectPageVariable.h"

#include "calibration/curves/PresetSelectRules.h"
#include "calibration/presets/PresetLibraries.h"
#include "conditions/records/DpiData.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/curves/VariableCtrl.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "tintcore/CurveEntries.h"

#include <QLabel>

namespace {

constexpr unsigned IDS_GUIDE = 7006;
constexpr unsigned IDS_DOT = 1455;
constexpr unsigned IDS_EXPLANATION = 1456;
constexpr int kMetallicProcessKind = 3;

} // namespace

CCurveSelectPageVariable::CCurveSelectPageVariable(unsigned captionId, int wizardKind, int reserved,
                                                   CProfileEntryCtrl* owner, QWidget* parent)
    : CCurveSelectPage(captionId, wizardKind, reserved, owner, parent)
{
    m_strMessage = platform::LoadString(IDS_GUIDE);
}

bool CCurveSelectPageVariable::OnInitDialog()
{
    CCurveSelectPage::OnInitDialog();
    // A false result still ends in true: the page opens, but its usage and explanation labels are
    // left as the base set them.
    if (!InitPresetPage())
        return true;
    static_cast<QLabel*>(GetDlgItem(IDC_USAGE))->setText(platform::LoadString(IDS_DOT));
    static_cast<QLabel*>(GetDlgItem(IDC_EXPLANATION))->setText(platform::LoadString(IDS_EXPLANATION));
    return true;
}

tintcore::CProfileCurveEntry* CCurveSelectPageVariable::NewEntry() const
{
    return static_cast<tintcore::CProfileCurveEntry*>(
        tintcore::CProfileDataEntry::CreateDataEntry(tintcore::ENTRY_VARIABLE));
}

bool CCurveSelectPageVariable::IsOwnerOfKind() const
{
    // The cast gives null for a null owner too, so a page without an owner counts as one of the
    // wrong kind.
    return dynamic_cast<CVariableCtrl*>(m_pOwner) != nullptr;
}

CPresetDataInit* CCurveSelectPageVariable::GetFactoryLibrary() const
{
    // Chosen anew at each call from the profile's version. GetUserLibrary makes the same test, and
    // the two must stay in step, or 8-bit and 16-bit presets would mix in one list.
    return IsV3Profile() ? CPresetDataVariableSingleton16::GetInstance()
                         : CPresetDataVariableSingleton8::GetInstance();
}

CPresetDataInit* CCurveSelectPageVariable::GetUserLibrary() const
{
    return IsV3Profile() ? CPresetUserDataVariableSingleton16::GetInstance()
                         : CPresetUserDataVariableSingleton8::GetInstance();
}

int CCurveSelectPageVariable::GetCurveEditFlag() const
{
    return CAppParamSingleton::FLG_VARIABLE_CURVE;
}

int CCurveSelectPageVariable::GetImportFlag() const
{
    return CAppParamSingleton::FLG_VARIABLE_IMPORT;
}

QString CCurveSelectPageVariable::GetDefaultPresetName() const
{
    const CPresetDataInit* factory = GetFactoryLibrary();
    const CProfileEntryCtrl* owner = GetEntryCtrl();
    const CProfileCondition* condition = owner ? owner->GetCondition() : nullptr;
    // Without a library or a print condition the name is empty, which stands for no default.
    if (!factory || !condition)
        return {};
    const CDpiData* setting = condition->GetOutputSetting();
    // The process kind is 3 for a metallic profile and 0 for any other. A missing output setting
    // is passed as an empty name instead of stopping the search.
    return factory->GetDefaultPresetName(condition->GetModelCode(), condition->GetInkSetCode(),
                                         owner->IsMetallicProfile() ? kMetallicProcessKind : 0,
                                         setting ? setting->GetDisplayName() : QString());
}

bool CCurveSelectPageVariable::AddIfListed(CPresetDataInit* library, int index)
{
    const CProfileEntryCtrl* owner = GetEntryCtrl();
    const CProfileCondition* condition = owner ? owner->GetCondition() : nullptr;
    CPresetData* preset = library ? library->GetPreset(index) : nullptr;
    // The null tests come first because the rule takes the preset by reference and reads the
    // condition. False means that this index added no row.
    if (!preset || !condition || !CPresetSelectRules::IsVariableListed(condition->GetInkSetKind(), *preset))
        return false;
    AddPresetItem(preset);
    return true;
}

bool CCurveSelectPageVariable::AddFactoryPreset(int index)
{
    return AddIfListed(GetFactoryLibrary(), index);
}

bool CCurveSelectPageVariable::AddUserPreset(int index)
{
    return AddIfListed(GetUserLibrary(), index);
}

void CCurveSelectPageVariable::OnSelectionApplied(const CPresetData* preset)
{
    // A null preset stores an empty name, so the name of an earlier selection does not linger in
    // the profile.
    if (CProfileCtrl* profile = GetProfileCtrl())
        profile->StoreVariablePresetName(preset ? preset->GetRecordName() : QString());
}

CCurveSelectPageVariableKT::CCurveSelectPageVariableKT(unsigned captionId, int wizardKind, int reserved,
                                                       CProfileEntryCtrl* owner, QWidget* parent)
    : CCurveSelectPageVariable(captionId, wizardKind, reserved, owner, parent)
{
    // Set after the base constructors have run: they still work with the earlier value, and only
    // code called later sees this one.
    m_bKT = true;
}
