/*
 * Controls the gray balance entry of a profile in an 8-bit and a 16-bit form: default curves,
 * import check and the chart pages with their curve editor. InitEntry hands MakeDefaultCurves to
 * the shared entry set-up, and that method takes the inks from the condition when a profile
 * controller is attached, or from the fixed CMYK table otherwise. The 16-bit form differs in class
 * number, data type and routes, accepts extra inks, and shows its chart page only for certain ink
 * sets.
 */
#include "profile/curves/GrayBalanceCtrl.h"

#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/curves/CurvePages.h"
#include "profile/curves/CurveRecords.h"
#include "wizard/WizardKind.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ProfileData.h"

using namespace tintcore;

namespace {

constexpr int kClassNumber = 14;
constexpr int kClassNumber16 = 15;
constexpr unsigned IDS_ENTRY_NAME = 1406;
constexpr unsigned IDS_AUTO_GRAY_BALANCE = 1049;
constexpr unsigned IDS_GRAY_BALANCE = 1021;
constexpr unsigned IDS_EDITOR_TITLE = 1029;
constexpr int kEditorMode = 1;
const QString kChartPage = QStringLiteral("CChartOutPutPageGrayBalanceKT");
const QString kEditor = QStringLiteral("CCurveEditDialogGrayBalance");

} // namespace

CGrayBalanceCtrl::CGrayBalanceCtrl() : m_nCurveDataType(CURVE_8BIT)
{
    m_nClassNumber = kClassNumber;
    m_nRouteMask = ROUTE_2 | ROUTE_4;
}

CGrayBalanceCtrl::~CGrayBalanceCtrl() = default;

bool CGrayBalanceCtrl::CheckImport(CProfileDataEntry* source, CProfileDataEntry* target, CProfileCtrl*)
{
    // Incompatible entries are reported by an exception from this call, so the method never
    // returns false.
    CCurveRecords::CheckCurveCount(source, target);
    return true;
}

bool CGrayBalanceCtrl::InitEntry(CProfileDataEntry* entry)
{
    // An entry of another class becomes null in the cast, and InitCurveEntry then returns false
    // without touching it.
    return CCurveRecords::InitCurveEntry(dynamic_cast<CGrayBalanceEntry*>(entry), m_nCurveDataType,
                                         [this](CCurveData* data) { MakeDefaultCurves(data); });
}

void CGrayBalanceCtrl::AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    AddChartPage(sheet, pages);
}

void CGrayBalanceCtrl::AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    // Metallic profiles get no edit page for this entry.
    if (IsMetallicProfile())
        return;
    CCurvePages::DressEditPage(sheet, AppendPage(pages, kChartPage, IDS_GRAY_BALANCE, WizardKind::Edit), this,
                               kEditor, IDS_EDITOR_TITLE, kEditorMode);
}

void CGrayBalanceCtrl::GetEntryName(QString& name)
{
    name = platform::LoadString(IDS_ENTRY_NAME);
}

void CGrayBalanceCtrl::MakeCurvesFromCondition(CCurveData* data)
{
    CCurveRecords::AppendCmykCurves(GetCondition(),
                                    CCurveRecords::PrepareFilter(IsEx001Target(), m_filterEx001, 1, 1), *data,
                                    m_nCurveDataType, false);
}

void CGrayBalanceCtrl::MakeFallbackCurves(CCurveData* data)
{
    if (data)
        CCurveRecords::AppendFallbackCurves(*data);
}

void CGrayBalanceCtrl::MakeDefaultCurves(CCurveData* data)
{
    if (!data)
        return;
    // The CMYK check counts the entire list, so leftovers from an earlier fill would make it
    // throw.
    data->DeleteContents();
    if (m_pProfileCtrl)
        MakeCurvesFromCondition(data);
    else
        MakeFallbackCurves(data);
}

void CGrayBalanceCtrl::SetInkInfo(CCurveDataEntry* record, int inkIndex) const
{
    CCurveRecords::SetInkInfo(GetCondition(), record, inkIndex);
}

void CGrayBalanceCtrl::AddChartPage(CWizardSheet* sheet, CWizardPageArray& pages)
{
    CCurvePages::DressCreationPage(sheet,
                                   AppendPage(pages, kChartPage, IDS_AUTO_GRAY_BALANCE, WizardKind::Creation),
                                   this, kEditor, IDS_EDITOR_TITLE, kEditorMode);
}

CGrayBalanceCtrl16::CGrayBalanceCtrl16()
{
    m_nClassNumber = kClassNumber16;
    m_nCurveDataType = CURVE_16BIT;
    // Starting from ROUTE_2 | ROUTE_4, this leaves ROUTE_4 as the only route.
    m_nRouteMask = (m_nRouteMask & ~(ROUTE_1 | ROUTE_2 | ROUTE_100 | ROUTE_200)) | ROUTE_4;
}

CGrayBalanceCtrl16::~CGrayBalanceCtrl16() = default;

bool CGrayBalanceCtrl16::IsGrayBalanceInkSet(const QString& inkSetCode)
{
    static const QStringList kMiddleCodes{"019", "001", "002", "003", "010"};
    static const QStringList kHeadCodes{"003", "019", "020", "021", "022"};
    // Characters 3 to 5 of the code must be in the first list and characters 0 to 2 must not be in
    // the second. "001002" passes, "003002" fails on its head, and a code of three characters or
    // fewer fails because its middle part is empty.
    return kMiddleCodes.contains(inkSetCode.mid(3, 3)) && !kHeadCodes.contains(inkSetCode.left(3));
}

void CGrayBalanceCtrl16::AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    const CProfileCondition* condition = GetCondition();
    if (condition && IsGrayBalanceInkSet(condition->GetInkSetCode())) {
        AddChartPage(sheet, pages);
        return;
    }
    // Reached for other ink sets and also without a condition. No chart page is added here, so the
    // entry, which InitCurveEntry leaves incomplete, is marked complete at once and keeps the
    // curves it has.
    CProfileData* profile = m_pProfileCtrl ? m_pProfileCtrl->GetProfileData() : nullptr;
    if (CProfileDataEntry* entry = profile ? profile->GetProfileDataEntryFromList(ENTRY_GRAYBALANCE) : nullptr)
        entry->SetComplete(true);
}

void CGrayBalanceCtrl16::MakeCurvesFromCondition(CCurveData* data)
{
    // The final true admits inks 7 to 11 and drops the demand for exactly four curves.
    CCurveRecords::AppendCmykCurves(GetCondition(),
                                    CCurveRecords::PrepareFilter(IsEx001Target(), m_filterEx001, 1, 1), *data,
                                    m_nCurveDataType, true);
}
