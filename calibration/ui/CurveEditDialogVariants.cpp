/*
 * Adapts the base curve editor to each kind of curve entry through its virtual hooks. MakeRows
 * decides how the curves are grouped into editing rows, OnInitDialog takes away the save button
 * where there is no preset to store, and SaveAsPreset hands SavePreset what differs by kind: the
 * two library getters, a code and a step that fills in default curves. The controller given at
 * construction stays reachable as m_pOwner and supplies the condition and those defaults. It may
 * be null or of another kind, so each use checks it first.
 */
#include "calibration/ui/CurveEditDialogVariants.h"

#include "calibration/curves/PresetSelectRules.h"
#include "calibration/presets/PresetLibraries.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/curves/SeparateLightCtrl.h"
#include "profile/curves/VariableCtrl.h"
#include "tintcore/CurveData.h"

#include <QPushButton>

using tintcore::CCurveData;

namespace {

constexpr unsigned IDS_SMALL = 1420;
constexpr unsigned IDS_MIDDLE = 1421;
constexpr unsigned IDS_LARGE = 1422;

// ThreePerInk gets the names by position only, so the order must stay small, middle, large.
std::array<QString, 3> DotNames()
{
    return {platform::LoadString(IDS_SMALL), platform::LoadString(IDS_MIDDLE),
            platform::LoadString(IDS_LARGE)};
}

} // namespace

CCurveEditDialogLinearization::CCurveEditDialogLinearization(unsigned titleId, CProfileEntryCtrl* owner,
                                                             QWidget* parent, int curveMode)
    : CCurveEditDialog(titleId, owner, parent)
{
    m_byCurveMode = curveMode;
}

bool CCurveEditDialogLinearization::OnInitDialog()
{
    CCurveEditDialog::OnInitDialog();
    // Hidden after the base part has run, so that nothing there can show the button again.
    m_pSave->hide();
    return true;
}

CCurveEditDialogGrayBalance::CCurveEditDialogGrayBalance(unsigned titleId, CProfileEntryCtrl* owner,
                                                         QWidget* parent, int curveMode)
    : CCurveEditDialog(titleId, owner, parent)
{
    m_byCurveMode = curveMode;
}

bool CCurveEditDialogGrayBalance::OnInitDialog()
{
    CCurveEditDialog::OnInitDialog();
    m_pSave->hide();
    return true;
}

CCurveEditDialogInkLimit::CCurveEditDialogInkLimit(unsigned titleId, CProfileEntryCtrl* owner,
                                                   QWidget* parent)
    : CCurveEditDialog(titleId, owner, parent)
{
}

bool CCurveEditDialogInkLimit::OnInitDialog()
{
    CCurveEditDialog::OnInitDialog();
    // Limits are no presets: a button that would save nothing is not offered.
    m_pSave->hide();
    return true;
}

std::vector<CCurveEditRows::Row> CCurveEditDialogInkLimit::MakeRows(CCurveData& working,
                                                                    const CCurveData& source)
{
    const CProfileCondition* condition = m_pOwner ? m_pOwner->GetCondition() : nullptr;
    // Any count other than the ink count is taken as three curves per ink. With 4 inks, 12 curves
    // give the three-row layout and 4 curves the base rows; without a condition there is nothing
    // to compare, and the base rows are used.
    if (condition && source.GetCount() != condition->GetInkCount())
        return CCurveEditRows::ThreePerInk(GetInks(), working, source, DotNames());
    return CCurveEditDialog::MakeRows(working, source);
}

CCurveEditDialogLightInk::CCurveEditDialogLightInk(unsigned titleId, CProfileEntryCtrl* owner,
                                                   QWidget* parent)
    : CCurveEditDialog(titleId, owner, parent)
{
}

std::vector<CCurveEditRows::Row> CCurveEditDialogLightInk::MakeRows(CCurveData& working,
                                                                    const CCurveData& source)
{
    return CCurveEditRows::PerCurve(working, source);
}

bool CCurveEditDialogLightInk::SaveAsPreset()
{
    // The getters are passed uncalled, so SavePreset decides which library is opened. The filter
    // code it reads is the one CCurveSelectPageLightInk::SetFilterCode stores in the library
    // whenever the page refills its list.
    return SavePreset(
        &CPresetUserDataLightInkSingleton8::GetInstance, &CPresetUserDataLightInkSingleton16::GetInstance,
        [](CPresetDataInit& library) { return library.GetFilterCode(); },
        [this](CCurveData& curves) {
            // A null owner or one of another kind both give null here; the curves then stay
            // untouched and false is returned.
            auto* owner = dynamic_cast<CSeparateLightCtrl*>(m_pOwner);
            if (owner)
                owner->MakeDefaultCurves(&curves);
            return owner != nullptr;
        });
}

CCurveEditDialogVariable::CCurveEditDialogVariable(unsigned titleId, CProfileEntryCtrl* owner,
                                                   QWidget* parent)
    : CCurveEditDialog(titleId, owner, parent)
{
}

std::vector<CCurveEditRows::Row> CCurveEditDialogVariable::MakeRows(CCurveData& working,
                                                                    const CCurveData& source)
{
    return CCurveEditRows::ThreePerInk(GetInks(), working, source, DotNames());
}

bool CCurveEditDialogVariable::SaveAsPreset()
{
    return SavePreset(
        &CPresetUserDataVariableSingleton8::GetInstance, &CPresetUserDataVariableSingleton16::GetInstance,
        [this](CPresetDataInit&) {
            const CProfileCondition* condition = m_pOwner ? m_pOwner->GetCondition() : nullptr;
            // The code comes from the owner's condition and not from the library, with kind 0
            // standing in when there is no condition.
            return CPresetSelectRules::KindCode(condition ? condition->GetInkSetKind() : 0);
        },
        [this](CCurveData& curves) {
            auto* owner = dynamic_cast<CVariableCtrl*>(m_pOwner);
            if (owner)
                owner->MakeDefaultCurves(&curves);
            return owner != nullptr;
        });
}
