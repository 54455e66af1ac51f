/*
 * Fits the preset page to light-ink curves by supplying the entry type, the libraries and the
 * rules for the default preset and the filter. Each fill first derives a filter code from the
 * owner's condition and stores it in the shared libraries; the base class then walks them, and
 * AddIfListed lets through only the presets that match. The profile version picks between the
 * 8-bit and 16-bit libraries at each call, so nothing about it is cached. The KT variant differs
 * only in setting m_bKT, which makes the base class load and store the entry itself.
 */
#include "calibration/ui/CurveSelectPageLightInk.h"

#include "calibration/curves/PresetSelectRules.h"
#include "calibration/presets/PresetLibraries.h"
#include "conditions/records/DpiData.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/curves/SeparateLightCtrl.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "tintcore/CurveEntries.h"

namespace {

constexpr unsigned IDS_GUIDE = 7007;

} // namespace

CCurveSelectPageLightInk::CCurveSelectPageLightInk(unsigned captionId, int wizardKind, int reserved,
                                                   CProfileEntryCtrl* owner, QWidget* parent)
    : CCurveSelectPage(captionId, wizardKind, reserved, owner, parent)
{
    m_strMessage = platform::LoadString(IDS_GUIDE);
}

bool CCurveSelectPageLightInk::OnInitDialog()
{
    // The base part has to come first, because InitPresetPage then adjusts the visibility of the
    // buttons by feature flag.
    CCurveSelectPage::OnInitDialog();
    return InitPresetPage();
}

// The caller takes ownership; the base class wraps the result in a unique_ptr. The static cast
// relies on ENTRY_SEPARATELIGHT producing a curve entry.
tintcore::CProfileCurveEntry* CCurveSelectPageLightInk::NewEntry() const
{
    return static_cast<tintcore::CProfileCurveEntry*>(
        tintcore::CProfileDataEntry::CreateDataEntry(tintcore::ENTRY_SEPARATELIGHT));
}

bool CCurveSelectPageLightInk::IsOwnerOfKind() const
{
    return dynamic_cast<CSeparateLightCtrl*>(m_pOwner) != nullptr;
}

CPresetDataInit* CCurveSelectPageLightInk::GetFactoryLibrary() const
{
    return IsV3Profile() ? CPresetDataLightInkSingleton16::GetInstance()
                         : CPresetDataLightInkSingleton8::GetInstance();
}

CPresetDataInit* CCurveSelectPageLightInk::GetUserLibrary() const
{
    return IsV3Profile() ? CPresetUserDataLightInkSingleton16::GetInstance()
                         : CPresetUserDataLightInkSingleton8::GetInstance();
}

int CCurveSelectPageLightInk::GetCurveEditFlag() const
{
    return CAppParamSingleton::FLG_LIGHT_INK_CURVE;
}

int CCurveSelectPageLightInk::GetImportFlag() const
{
    return CAppParamSingleton::FLG_LIGHT_INK_IMPORT;
}

namespace {

// What the light-ink defaults go by.
CPresetSelectRules::Condition RulesCondition(const CProfileEntryCtrl* owner)
{
    CPresetSelectRules::Condition rules;
    const CProfileCondition* condition = owner ? owner->GetCondition() : nullptr;
    // Without a condition the rules keep their initial values. The profile and output setting
    // below are optional in the same way, each leaving only its own field unset.
    if (!condition)
        return rules;
    rules.bVariableDot = condition->IsVariableDot();
    if (const CProfileCtrl* profile = owner->GetProfileCtrl())
        rules.strVariablePreset = profile->GetVariablePresetName();
    rules.strModelCode = condition->GetModelCode();
    rules.strInkSetCode = condition->GetInkSetCode();
    if (const CDpiData* setting = condition->GetOutputSetting())
        rules.strOutputSetting = setting->GetDisplayName();
    return rules;
}

} // namespace

QString CCurveSelectPageLightInk::GetDefaultPresetName() const
{
    const CPresetDataInit* factory = GetFactoryLibrary();
    return factory ? CPresetSelectRules::DefaultLightInkName(*factory, RulesCondition(GetEntryCtrl()))
                   : QString();
}

void CCurveSelectPageLightInk::SetFilterCode()
{
    CPresetDataInit* factory = GetFactoryLibrary();
    CPresetDataInit* user = GetUserLibrary();
    const CPresetDataInit* variable = IsV3Profile() ? CPresetDataVariableSingleton16::GetInstance()
                                                    : CPresetDataVariableSingleton8::GetInstance();
    // Both the factory and the variable-dot library are needed to derive the code; if either is
    // missing, the codes already stored stay in force. A missing user library does not stop the
    // update.
    if (!factory || !variable)
        return;
    const QString code =
        CPresetSelectRules::LightInkFilterCode(*factory, *variable, RulesCondition(GetEntryCtrl()));
    // The libraries are singletons, so the code outlives this page, and the light-ink editor reads
    // it when it saves a preset.
    factory->m_strFilterCode = code;
    if (user)
        user->m_strFilterCode = code;
}

bool CCurveSelectPageLightInk::FillPresetList()
{
    // Must run before the base fill, which calls AddIfListed and so depends on the stored code.
    SetFilterCode();
    return CCurveSelectPage::FillPresetList();
}

bool CCurveSelectPageLightInk::AddIfListed(CPresetDataInit* library, int index)
{
    CPresetData* preset = library ? library->GetPreset(index) : nullptr;
    // Each library is filtered by its own stored code; a preset that is missing or not listed adds
    // no item.
    if (!preset || !CPresetSelectRules::IsLightInkListed(library->m_strFilterCode, *preset))
        return false;
    AddPresetItem(preset);
    return true;
}

bool CCurveSelectPageLightInk::AddFactoryPreset(int index)
{
    return AddIfListed(GetFactoryLibrary(), index);
}

bool CCurveSelectPageLightInk::AddUserPreset(int index)
{
    return AddIfListed(GetUserLibrary(), index);
}

CCurveSelectPageLightInkKT::CCurveSelectPageLightInkKT(unsigned captionId, int wizardKind, int reserved,
                                                       CProfileEntryCtrl* owner, QWidget* parent)
    : CCurveSelectPageLightInk(captionId, wizardKind, reserved, owner, parent)
{
    // Turns on the base class steps that load the entry when the page is shown, apply and save it
    // when left, and allow a test print file.
    m_bKT = true;
}
