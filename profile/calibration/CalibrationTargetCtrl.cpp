/*
 * Gives calibration target entries their empty start and adds the wizard page that measures the
 * basis. The creation and calibration-basis wizards share AddTargetPage and differ in the wizard
 * kind they pass and in the ink-set test that creation makes first.
 */
#include "profile/calibration/CalibrationTargetCtrl.h"

#include "platform/StringTable.h"
#include "profile/calibration/CalibrationRun.h"
#include "profile/curves/CurvePages.h"
#include "wizard/WizardKind.h"
#include "tintcore/ProfileDataEntry.h"

using namespace tintcore;

namespace {
constexpr unsigned IDS_ENTRY_NAME = 7131;
constexpr unsigned IDS_SET_BASIS = 7106;
const QString kTargetPage = QStringLiteral("CChartOutPutPageCalibrationTarget");
} // namespace

CCalibrationTargetCtrl::CCalibrationTargetCtrl()
{
    m_nClassNumber = kClassNumber;
    m_nRouteMask = calibrationrun::RouteMaskOf(m_nRouteMask);
}

CCalibrationTargetCtrl::~CCalibrationTargetCtrl() = default;

bool CCalibrationTargetCtrl::InitEntry(CProfileDataEntry* entry)
{
    if (!entry)
        return false;
    // A new target has no measurement yet, hence incomplete; calibrationrun::InitContainer marks
    // it complete afterwards for a container's children.
    entry->SetComplete(false);
    entry->SetLabelString(QByteArray());
    entry->SetOptionInfo(0);
    // Packed after the settings above, so that the buffer is made from them.
    entry->DataToBuffer();
    return true;
}

void CCalibrationTargetCtrl::AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    if (IsHiFiInkSetA() || IsHiFiInkSetB() || IsMetallicProfile())
        return;
    AddTargetPage(sheet, pages, WizardKind::Creation);
}

void CCalibrationTargetCtrl::AddCalibrationBasisPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    AddTargetPage(sheet, pages, WizardKind::CalibrationBasis);
}

void CCalibrationTargetCtrl::GetEntryName(QString& name)
{
    name = platform::LoadString(IDS_ENTRY_NAME);
}

void CCalibrationTargetCtrl::AddTargetPage(CWizardSheet* sheet, CWizardPageArray& pages, int wizardKind)
{
    // The appended page goes straight to AddSteps, which ties it to the sheet and this controller.
    CCurvePages::AddSteps(sheet, AppendPage(pages, kTargetPage, IDS_SET_BASIS, wizardKind), this);
}
