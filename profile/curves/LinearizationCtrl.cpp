/*
 * Supplies the default curves, wizard pages and import check of the linearization entry, leaving
 * the shared curve and page work to CCurveRecords and CCurvePages. InitEntry leads to
 * MakeDefaultCurves, which empties the list and then calls the virtual MakeCurvesFromCondition
 * when a profile is bound, or the fixed fallback otherwise. The 16-bit class reuses this path by
 * changing the curve type and that one override, and adds the conversion of a multi-ink-limit
 * entry.
 */
#include "profile/curves/LinearizationCtrl.h"

#include "platform/StringTable.h"
#include "profile/curves/CurvePages.h"
#include "profile/curves/CurveRecords.h"
#include "profile/curves/MultiInkLimitCtrl.h"
#include "wizard/WizardKind.h"
#include "tintcore/CurveEntries.h"

using namespace tintcore;

namespace {

constexpr int kClassNumber = 12;
constexpr int kClassNumber16 = 13;
constexpr unsigned IDS_ENTRY_NAME = 1405;
constexpr unsigned IDS_AUTO_LINEARIZATION = 1047;
constexpr unsigned IDS_LINEARIZATION = 1020;
constexpr unsigned IDS_SAVE_CHART = 3034;
constexpr unsigned IDS_AUTO_LINEARIZATION_ICC = 3035;
constexpr unsigned IDS_EDITOR_TITLE = 1028;
constexpr int kEditorMode = 1;
constexpr int kIccJobCmyk = 5;
const QString kChartPage = QStringLiteral("CChartOutPutPageLinearizationKT");
const QString kSaveChartPage = QStringLiteral("CSaveChartPageLinearization");
const QString kIccChartPage = QStringLiteral("CChartOutPutPageLinearizationICCProfile");
const QString kEditor = QStringLiteral("CCurveEditDialogLinearization");

} // namespace

CLinearizationCtrl::CLinearizationCtrl() : m_nCurveDataType(CURVE_8BIT)
{
    m_nClassNumber = kClassNumber;
    m_nRouteMask = ROUTE_1 | ROUTE_2 | ROUTE_4;
}

CLinearizationCtrl::~CLinearizationCtrl() = default;

bool CLinearizationCtrl::CheckImport(CProfileDataEntry* source, CProfileDataEntry* target, CProfileCtrl*)
{
    CCurveRecords::CheckCurveCount(source, target);
    return true;
}

bool CLinearizationCtrl::InitEntry(CProfileDataEntry* entry)
{
    // The cast gives null for an entry that holds no curves, and InitCurveEntry then reports
    // false. The callback runs through the virtual curve builder, so the 16-bit class needs no
    // InitEntry of its own.
    return CCurveRecords::InitCurveEntry(dynamic_cast<CProfileCurveEntry*>(entry), m_nCurveDataType,
                                         [this](CCurveData* data) { MakeDefaultCurves(data); });
}

void CLinearizationCtrl::AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    // Returns before AppendPage, so the page array stays as the caller passed it.
    if (IsMetallicProfile())
        return;
    CCurvePages::DressCreationPage(sheet,
                                   AppendPage(pages, kChartPage, IDS_AUTO_LINEARIZATION, WizardKind::Creation),
                                   this, kEditor, IDS_EDITOR_TITLE, kEditorMode);
}

void CLinearizationCtrl::AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    if (IsMetallicProfile())
        return;
    CCurvePages::DressEditPage(sheet, AppendPage(pages, kChartPage, IDS_LINEARIZATION, WizardKind::Edit), this,
                               kEditor, IDS_EDITOR_TITLE, kEditorMode);
}

void CLinearizationCtrl::AddIccPages(CWizardSheet* sheet, CWizardPageArray& pages, int jobKind)
{
    if (jobKind != kIccJobCmyk)
        return;
    // The save page must be appended before the chart page, as the wizard follows the array order.
    // Only the save page is given to AddSteps with this controller; the chart page just gets its
    // step title.
    CCurvePages::AddSteps(sheet, AppendPage(pages, kSaveChartPage, IDS_SAVE_CHART, WizardKind::IccCmyk), this);
    CCurvePages::AddStepTitle(sheet,
                              AppendPage(pages, kIccChartPage, IDS_AUTO_LINEARIZATION_ICC, WizardKind::IccCmyk));
}

void CLinearizationCtrl::GetEntryName(QString& name)
{
    name = platform::LoadString(IDS_ENTRY_NAME);
}

void CLinearizationCtrl::MakeCurvesFromCondition(CCurveData* data)
{
    // The filter is a member reused by each call, so it is prepared again before the inks are
    // walked. The closing false restricts the list to the CMYK inks.
    CCurveRecords::AppendCmykCurves(GetCondition(),
                                    CCurveRecords::PrepareFilter(IsEx001Target(), m_filterEx001, 1, 1), *data,
                                    m_nCurveDataType, false);
}

void CLinearizationCtrl::MakeDefaultCurves(CCurveData* data)
{
    if (!data)
        return;
    // The builders below only append, so without this a reset would add a second set of curves
    // behind the old one.
    data->DeleteContents();
    // The ink condition comes from the profile, so a controller without one cannot ask for it.
    if (m_pProfileCtrl)
        MakeCurvesFromCondition(data);
    else
        MakeFallbackCurves(data);
}

void CLinearizationCtrl::SetInkInfo(CCurveDataEntry* record, int inkIndex) const
{
    CCurveRecords::SetInkInfo(GetCondition(), record, inkIndex);
}

void CLinearizationCtrl::MakeFallbackCurves(CCurveData* data)
{
    if (data)
        CCurveRecords::AppendFallbackCurves(*data);
}

CLinearizationCtrl16::CLinearizationCtrl16()
{
    m_nClassNumber = kClassNumber16;
    m_nCurveDataType = CURVE_16BIT;
    // The base constructor has already set routes 1, 2 and 4; of these only route 4 remains for
    // 16-bit curves.
    m_nRouteMask = (m_nRouteMask & ~(ROUTE_1 | ROUTE_2 | ROUTE_100 | ROUTE_200)) | ROUTE_4;
}

CLinearizationCtrl16::~CLinearizationCtrl16() = default;

bool CLinearizationCtrl16::CanConvertFrom(int usedType, bool)
{
    return usedType == ENTRY_MULTIINKLIMIT;
}

CProfileDataEntry* CLinearizationCtrl16::ConvertFrom(bool, bool, const CProfileDataEntry*,
                                                     const CProfileDataEntry* source)
{
    // The caller receives a new entry to own, or null when the source is not a multi-ink-limit
    // entry.
    return CMultiInkLimitCtrl::CopyWithoutTertiaryLimits(source);
}

void CLinearizationCtrl16::MakeCurvesFromCondition(CCurveData* data)
{
    // Differs from the base only in the closing true, which admits the extra inks.
    CCurveRecords::AppendCmykCurves(GetCondition(),
                                    CCurveRecords::PrepareFilter(IsEx001Target(), m_filterEx001, 1, 1), *data,
                                    m_nCurveDataType, true);
}
