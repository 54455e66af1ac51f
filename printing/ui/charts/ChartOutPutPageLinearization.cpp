/*
 * Turns a measured linearization chart into curves and carries them between the page's working
 * entry and the owning controller. Activation loads the entry, a finished measurement replaces it
 * and saves at once, and leaving the page saves again under conditions that differ between the two
 * derived pages. The base class picks the chart and handles the measurement. The KT page adds
 * printing and a guide text per wizard kind, while the ICC page strips the step down to measuring.
 */
#include "printing/ui/charts/ChartOutPutPageLinearization.h"

#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "printing/charts/ChartPageRules.h"
#include "profile/curves/LinearizationCtrl.h"
#include "wizard/WizardKind.h"
#include "tintcore/CurveEntries.h"

#include <QGroupBox>

using namespace tintcore;

namespace {

enum : unsigned
{
    IDS_GUIDE_CREATION = 7009,
    IDS_GUIDE_EDIT = 7013,
    IDS_GUIDE_ICC = 7027,
    IDS_STEP_TITLE = 1906,
    IDS_TARGET_CHART = 3032,
    IDS_CURVES_ADJUSTED = 6282,
};

} // namespace

// ---- CChartOutPutPageLinearization ----

CChartOutPutPageLinearization::CChartOutPutPageLinearization(unsigned captionId, int wizardKind, int reserved,
                                                             CProfileEntryCtrl* owner, QWidget* parent)
    : CChartOutPutPage(captionId, wizardKind, reserved, owner, parent)
{
    m_nChartKind = chartpages::LinearizationChart(InstallCode(), IsHiFiInkSetA(), IsHiFiInkSetB());
}

CChartOutPutPageLinearization::~CChartOutPutPageLinearization() = default;

QString CChartOutPutPageLinearization::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}

int CChartOutPutPageLinearization::PrepareCurveEdit()
{
    return PrepareEntryCurveEdit(m_WorkEntry, new CLinearizationEntry, GetEntryCtrl());
}

void CChartOutPutPageLinearization::ApplyMeasureResult()
{
    ApplyEditEntryTo(&m_WorkEntry);
}

void CChartOutPutPageLinearization::OnMeasurementFinished()
{
    // The curves are built in a local entry and m_WorkEntry is not touched before Copy, so it
    // never holds half-finished curves.
    CLinearizationEntry entry;
    ComputeCurves(entry, nullptr);
    entry.SetComplete(true);
    RefitCurves(entry.GetCurveData());
    entry.DataToBuffer();
    entry.Copy(&m_WorkEntry);
    SetCompleted(1);
    ShowMessage(IDS_CURVES_ADJUSTED, platform::MB_ICONINFORMATION);
    EnablePrintButtons(true);
    // Saving has to come before loading: the other way round, the owner's old entry would replace
    // the curves just computed.
    SaveEntry();
    LoadEntry();
}

// ---- CChartOutPutPageLinearizationKT ----

CChartOutPutPageLinearizationKT::CChartOutPutPageLinearizationKT(unsigned captionId, int wizardKind,
                                                                 int reserved, CProfileEntryCtrl* owner,
                                                                 QWidget* parent)
    : CChartOutPutPageLinearization(captionId, wizardKind, reserved, owner, parent)
{
    if (wizardKind == WizardKind::Creation)
        m_strMessage = platform::LoadString(IDS_GUIDE_CREATION);
    else if (wizardKind == WizardKind::Edit)
        m_strMessage = platform::LoadString(IDS_GUIDE_EDIT);
}

CChartOutPutPageLinearizationKT::~CChartOutPutPageLinearizationKT() = default;

bool CChartOutPutPageLinearizationKT::OnInitDialog()
{
    CChartOutPutPageLinearization::OnInitDialog();
    const bool hiFi = IsHiFiInkSetA() || IsHiFiInkSetB();
    // The flag is true in the edit wizard for any ink set, but in the creation wizard only with a
    // hi-fi set; creation with ordinary inks passes false.
    SetUpCurveStep(m_nWizardKind == WizardKind::Edit || (m_nWizardKind == WizardKind::Creation && hiFi));
    return true;
}

bool CChartOutPutPageLinearizationKT::OnSetActive()
{
    LoadCurveStep();
    return CChartOutPutPageLinearization::OnSetActive();
}

bool CChartOutPutPageLinearizationKT::OnKillActive()
{
    // The edit wizard does not store here on leaving; a finished measurement still saves there
    // through OnMeasurementFinished. IsActivated keeps a page that was not opened from writing a
    // working entry it has not loaded.
    if (m_nWizardKind != WizardKind::Edit && IsActivated())
        SaveEntry();
    return CChartOutPutPageLinearization::OnKillActive();
}

bool CChartOutPutPageLinearizationKT::WritePrintProfile(QString& path, bool chartPrint)
{
    auto* owner = dynamic_cast<CLinearizationCtrl*>(GetEntryCtrl());
    // With another owner type the cast gives null and the && skips the write, leaving path as it
    // was. The qualified name is needed because the two-argument member hides the base function of
    // the same name.
    return owner && CChartOutPutPage::WritePrintProfile(owner, IsV3Profile(), chartPrint, path);
}

bool CChartOutPutPageLinearizationKT::GetChartImagePath(QString& path)
{
    return WritePrintProfile(path, true);
}

bool CChartOutPutPageLinearizationKT::GetTestPrintImagePath(QString& path)
{
    return WritePrintProfile(path, false);
}

void CChartOutPutPageLinearizationKT::EnablePrintButtons(bool enable)
{
    EnableCurveButtons(enable);
}

// ---- CChartOutPutPageLinearizationICCProfile ----

CChartOutPutPageLinearizationICCProfile::CChartOutPutPageLinearizationICCProfile(unsigned captionId,
                                                                                 int wizardKind, int reserved,
                                                                                 CProfileEntryCtrl* owner,
                                                                                 QWidget* parent)
    : CChartOutPutPageLinearization(captionId, wizardKind, reserved, owner, parent)
{
    m_strMessage = platform::LoadString(IDS_GUIDE_ICC);
}

CChartOutPutPageLinearizationICCProfile::~CChartOutPutPageLinearizationICCProfile() = default;

bool CChartOutPutPageLinearizationICCProfile::OnInitDialog()
{
    CChartOutPutPageLinearization::OnInitDialog();
    // The chart was already saved and printed by an earlier step, so the printing, import and
    // curve edit controls have no use here.
    for (const unsigned id : {unsigned(IDC_CHART_PRINT), unsigned(IDC_OPTION), unsigned(IDC_IMPORT_ENTRY),
                              unsigned(IDC_INTERRUPT), unsigned(IDC_TEST_PRINT), unsigned(IDC_EDIT_CURVES)})
        ShowControl(id, false);
    if (auto* frame = qobject_cast<QGroupBox*>(GetDlgItem(IDC_TARGET_FRAME)))
        frame->setTitle(platform::LoadString(IDS_TARGET_CHART));
    return true;
}

bool CChartOutPutPageLinearizationICCProfile::OnSetActive()
{
    LoadEntry();
    return CChartOutPutPageLinearization::OnSetActive();
}

bool CChartOutPutPageLinearizationICCProfile::OnKillActive()
{
    // Unlike the KT page, this one saves whatever the wizard kind, provided it was activated.
    if (IsActivated())
        SaveEntry();
    return CChartOutPutPageLinearization::OnKillActive();
}
