/*
 * Builds the default curves for splitting a dark ink into a dark and a light one, and adds the
 * selection page with its curve editor to the wizards. InitEntry reaches MakeDefaultCurves through
 * a callback, which empties the list, appends a pair for each dark ink that has a partner in the
 * condition and, for a metallic profile, lays presets over the result. The 16-bit class reuses all
 * of this with another curve type and route mask, and adds the conversion of the multi-ink-limit
 * entry.
 */
#include "profile/curves/SeparateLightCtrl.h"

#include "calibration/presets/PresetDataLightInkSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/curves/CurvePages.h"
#include "profile/curves/CurveRecords.h"
#include "profile/curves/MultiInkLimitCtrl.h"
#include "wizard/WizardKind.h"
#include "tintcore/CurveEntries.h"

#include <memory>

using namespace tintcore;

namespace {

// The same numbers as in the entry controller factory, which makes CSeparateLightCtrl for 10 and
// CSeparateLightCtrl16 for 11.
constexpr int kClassNumber = 10;
constexpr int kClassNumber16 = 11;
constexpr unsigned IDS_ENTRY_NAME = 1404;
constexpr unsigned IDS_LIGHT_INK_SELECTION = 1045;
constexpr unsigned IDS_LIGHT_INK = 1019;
constexpr unsigned IDS_EDITOR_TITLE = 1027;
constexpr int kBlackPartner = 17;
constexpr int kBlackPartnerFallback = 12;
const QString kSelectPage = QStringLiteral("CCurveSelectPageLightInkKT");
const QString kEditor = QStringLiteral("CCurveEditDialogLightInk");

} // namespace

CSeparateLightCtrl::CSeparateLightCtrl() : m_nCurveDataType(CURVE_8BIT)
{
    m_nClassNumber = kClassNumber;
    m_nRouteMask = ROUTE_1 | ROUTE_2 | ROUTE_4;
}

CSeparateLightCtrl::~CSeparateLightCtrl() = default;

bool CSeparateLightCtrl::CheckImport(CProfileDataEntry* source, CProfileDataEntry* target, CProfileCtrl*)
{
    CCurveRecords::CheckCurveCount(source, target);
    return true;
}

bool CSeparateLightCtrl::InitEntry(CProfileDataEntry* entry)
{
    // The cast yields null for an entry of another type, so the type check happens inside
    // InitCurveEntry. The curve type is read at call time, which lets the 16-bit constructor
    // change it after the base constructor has run.
    return CCurveRecords::InitCurveEntry(dynamic_cast<CSeparateLightEntry*>(entry), m_nCurveDataType,
                                         [this](CCurveData* data) { MakeDefaultCurves(data); });
}

bool CSeparateLightCtrl::IsPageShown() const
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    // A non-metallic profile shows the page without consulting the settings. A metallic one needs
    // the flag, and without a settings object the page stays hidden.
    return !IsMetallicProfile() || (settings && settings->GetFlag(CAppParamSingleton::FLG_METAL_LIGHT_SHOW));
}

void CSeparateLightCtrl::AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    if (!IsPageShown())
        return;
    CCurvePages::DressCreationPage(
        sheet, AppendPage(pages, kSelectPage, IDS_LIGHT_INK_SELECTION, WizardKind::Creation), this, kEditor,
        IDS_EDITOR_TITLE);
}

void CSeparateLightCtrl::AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    if (!IsPageShown())
        return;
    CCurvePages::DressEditPage(sheet, AppendPage(pages, kSelectPage, IDS_LIGHT_INK, WizardKind::Edit), this,
                               kEditor, IDS_EDITOR_TITLE);
}

void CSeparateLightCtrl::GetEntryName(QString& name)
{
    name = platform::LoadString(IDS_ENTRY_NAME);
}

int CSeparateLightCtrl::GetLightPartner(int darkInkId)
{
    // Light inks are not listed as dark ones: 5 gives 0, so a light ink never starts a pair of its
    // own.
    switch (darkInkId) {
    case 1: return 5;
    case 2: return 6;
    case 3: return 16;
    case 4: return kBlackPartner;
    case 10: return 14;
    default: return 0;
    }
}

void CSeparateLightCtrl::MakeCurvesFromCondition(CCurveData* data)
{
    const CProfileCondition* condition = GetCondition();
    if (!data || !condition)
        return;
    CExFilterEx001* filter = CCurveRecords::PrepareFilter(IsEx001Target(), m_filterEx001, 1, 1);
    for (int index = 0; index < condition->GetInkCount(); ++index) {
        std::unique_ptr<CCurveDataEntry> dark(CCurveDataEntry::CreateCurveDataEntry(m_nCurveDataType));
        if (!dark || !CCurveRecords::SetInkInfo(condition, dark.get(), index))
            continue;
        // Only the dark ink is put to the filter; its light partner comes along with it. Without a
        // filter every dark ink passes.
        if (filter && filter->IsOverLimit(dark->GetInkID()))
            continue;
        const int partner = GetLightPartner(dark->GetInkID());
        int partnerIndex = partner ? condition->FindInkIndex(partner) : -1;
        // Black alone has a second choice: with ink 17 absent from the condition, ink 12 is taken
        // if it is there.
        if (partnerIndex < 0 && partner == kBlackPartner)
            partnerIndex = condition->FindInkIndex(kBlackPartnerFallback);
        // Reached by inks without a partner and by those whose partner is not in the condition.
        // Neither gets a curve, not even a dark one.
        if (partnerIndex < 0)
            continue;
        CCurveRecords::SetIdentityPoints(dark.get());
        dark->SetMax(CCurveRecords::FullScale(m_nCurveDataType));

        std::unique_ptr<CCurveDataEntry> light(CCurveDataEntry::CreateCurveDataEntry(m_nCurveDataType));
        CCurveRecords::SetInkInfo(condition, light.get(), partnerIndex);
        light->SetPointCount(CCurveRecords::kPointCount);
        // The id is read from the light record and not from partner, because the fallback may have
        // chosen another ink: black paired with ink 12 has to store 12, not 17. The 0 on the light
        // curve tells it apart from a dark one.
        dark->SetExtendInfo(light->GetInkID());
        light->SetExtendInfo(0);
        // The list takes over both records. They are appended only once the pair is finished, dark
        // first, so a skipped ink leaves nothing behind.
        data->AddTail(dark.release());
        data->AddTail(light.release());
    }
}

void CSeparateLightCtrl::ApplyMetallicPresets(CCurveData* data)
{
    // The 16-bit preset set is used by both controllers, the 8-bit one included.
    CCurveRecords::ApplyPresetCurves(CPresetDataLightInkSingleton16::GetInstance(), GetCondition(), data);
}

void CSeparateLightCtrl::MakeDefaultCurves(CCurveData* data)
{
    if (!data)
        return;
    // The order matters: the old curves go first because MakeCurvesFromCondition only appends, and
    // the presets come last because they are applied to the curves it made.
    data->DeleteContents();
    MakeCurvesFromCondition(data);
    if (IsMetallicProfile())
        ApplyMetallicPresets(data);
}

void CSeparateLightCtrl::SetInkInfo(CCurveDataEntry* record, int inkIndex) const
{
    CCurveRecords::SetInkInfo(GetCondition(), record, inkIndex);
}

CSeparateLightCtrl16::CSeparateLightCtrl16()
{
    m_nClassNumber = kClassNumber16;
    m_nCurveDataType = CURVE_16BIT;
    // The base constructor has set routes 1, 2 and 4. Clearing 1, 2, 100 and 200 leaves route 4
    // alone.
    m_nRouteMask = (m_nRouteMask & ~(ROUTE_1 | ROUTE_2 | ROUTE_100 | ROUTE_200)) | ROUTE_4;
}

CSeparateLightCtrl16::~CSeparateLightCtrl16() = default;

bool CSeparateLightCtrl16::CanConvertFrom(int usedType, bool)
{
    return usedType == ENTRY_MULTIINKLIMIT;
}

CProfileDataEntry* CSeparateLightCtrl16::ConvertFrom(bool, bool, const CProfileDataEntry*,
                                                     const CProfileDataEntry* source)
{
    return CMultiInkLimitCtrl::CopyWithoutTertiaryLimits(source);
}
