/*
 * Runs the variable ink-limit entry: default curves, the chart and adjustment pages, and a label
 * built from the limits. Creating a profile goes through two steps, chart and then adjustment,
 * while editing shows the adjustment page alone. The conversion is the counterpart of the one in
 * CVariableCtrl: here the variable-dot entry is the source, there the variable ink limit is.
 * Curves are 8-bit throughout, with no 16-bit subclass.
 */
#include "profile/curves/VariableInkLimitCtrl.h"

#include "platform/StringTable.h"
#include "profile/curves/CurvePages.h"
#include "profile/curves/CurveRecords.h"
#include "wizard/WizardKind.h"
#include "tintcore/CurveEntries.h"

using namespace tintcore;

namespace {

constexpr int kClassNumber = 4;
constexpr unsigned IDS_ENTRY_NAME = 1402;
constexpr unsigned IDS_LABEL_TITLE = 1401;
constexpr unsigned IDS_LABEL_SEPARATOR = 1100;
constexpr unsigned IDS_INK_LIMIT_CHART = 1043;
constexpr unsigned IDS_INK_LIMIT_ADJUSTMENT = 1044;
constexpr unsigned IDS_INK_LIMIT = 1018;
constexpr unsigned IDS_EDITOR_TITLE = 1026;
// One of the three extend info values given to the curves in MakeDefaultCurves. The label lists
// this one only, so changes to curves 3 and 4 do not show in it.
constexpr int kLargeDot = 5;
const QString kChartPage = QStringLiteral("CChartOutPutPageInkLimit");
const QString kAdjustmentPage = QStringLiteral("CInkLimitPageVariableKT");
const QString kEditor = QStringLiteral("CCurveEditDialogInkLimit");

} // namespace

CVariableInkLimitCtrl::CVariableInkLimitCtrl()
{
    m_nClassNumber = kClassNumber;
    // Route 4 is left out here, unlike in the light-ink and variable-dot controllers.
    m_nRouteMask = ROUTE_1 | ROUTE_2;
    m_strWorkImagePath = CCurveRecords::InkLimitChartImagePath();
}

CVariableInkLimitCtrl::~CVariableInkLimitCtrl() = default;

bool CVariableInkLimitCtrl::CheckImport(CProfileDataEntry* source, CProfileDataEntry* target, CProfileCtrl*)
{
    CCurveRecords::CheckCurveCount(source, target);
    return true;
}

bool CVariableInkLimitCtrl::CanConvertFrom(int usedType, bool)
{
    return usedType == ENTRY_VARIABLE;
}

CProfileDataEntry* CVariableInkLimitCtrl::ConvertFrom(bool flag, bool, const CProfileDataEntry*,
                                                      const CProfileDataEntry* source)
{
    // The flag decides between a plain copy and straightened curves, so it has to be passed on
    // unchanged.
    return CCurveRecords::ConvertVariableForLimitChart(m_pProfileCtrl, source, flag, 0);
}

bool CVariableInkLimitCtrl::InitEntry(CProfileDataEntry* entry)
{
    // The depth given here has to agree with the one in MakeDefaultCurves, which names CURVE_8BIT
    // a second time.
    return CCurveRecords::InitCurveEntry(dynamic_cast<CVariableInkLimitEntry*>(entry), CURVE_8BIT,
                                         [this](CCurveData* data) { MakeDefaultCurves(data); });
}

void CVariableInkLimitCtrl::UpdateLabelString(CProfileDataEntry* entry)
{
    CProfileDataEntry* target = entry ? entry : m_pEntry;
    // An entry without parsed curves keeps the label it has.
    if (const CCurveData* curves = CCurveRecords::ParsedCurves(target))
        CCurveRecords::SetLabel(target, platform::LoadString(IDS_LABEL_TITLE) +
                                            platform::LoadString(IDS_LABEL_SEPARATOR) +
                                            CCurveRecords::InkLimitLabelItems(*curves, kLargeDot));
}

void CVariableInkLimitCtrl::AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    // The chart page is appended first because the order of the array is the order of the steps,
    // and the limits are set after the chart.
    CCurvePages::AddSteps(sheet, AppendPage(pages, kChartPage, IDS_INK_LIMIT_CHART, WizardKind::Creation), this);
    CWizardPage* adjustment = AppendPage(pages, kAdjustmentPage, IDS_INK_LIMIT_ADJUSTMENT, WizardKind::Creation);
    // The adjustment page is put together by hand: the editor is attached to the page, then the
    // sheet gets its step title. The chart page has no curve editor.
    CCurvePages::AttachCurveEditor(adjustment, kEditor, IDS_EDITOR_TITLE, this);
    CCurvePages::AddStepTitle(sheet, adjustment);
}

void CVariableInkLimitCtrl::AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    CCurvePages::DressEditPage(sheet, AppendPage(pages, kAdjustmentPage, IDS_INK_LIMIT, WizardKind::Edit), this,
                               kEditor, IDS_EDITOR_TITLE);
}

void CVariableInkLimitCtrl::GetEntryName(QString& name)
{
    name = platform::LoadString(IDS_ENTRY_NAME);
}

bool CVariableInkLimitCtrl::IsInkLimitCtrl() const
{
    return true;
}

void CVariableInkLimitCtrl::MakeDefaultCurves(CCurveData* data)
{
    if (!data)
        return;
    // Clearing first keeps a reset from adding a second set of three curves per ink.
    data->DeleteContents();
    CCurveRecords::AppendInkCurves(GetCondition(), CCurveRecords::PrepareFilter(IsEx001Target(), m_filterEx001, 1, 1),
                                   *data, {CURVE_8BIT, {3, 4, 5}, false, nullptr});
}
