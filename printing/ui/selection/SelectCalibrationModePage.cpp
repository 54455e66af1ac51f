/*
 * Offers two calibration modes as radio buttons and records the checked one as a flag when the
 * operator presses Next. Setting up the page checks the basic mode and clears both flags, so in
 * this code a flag becomes 1 only through Next.
 */
#include "printing/ui/selection/SelectCalibrationModePage.h"

#include "platform/StringTable.h"
#include "printing/ui/selection/SelectionWidgets.h"
#include "profile/entries/ProfileEntryCtrl.h"

#include <QButtonGroup>

namespace {

enum : unsigned
{
    IDS_GUIDE = 7041,      // "\nPlease choose an adjustment method of calibration.\n"
    IDS_STEP_TITLE = 3051, // "Select calibration mode"
};

} // namespace

CSelectCalibrationModePage::CSelectCalibrationModePage(unsigned captionId, int wizardKind, int /*value*/,
                                                       CProfileEntryCtrl* owner)
    : CWizardPage(kTemplate, captionId, wizardKind, 0, owner)
{
    m_strMessage = platform::LoadString(IDS_GUIDE);
    m_pModes = MakeChoicePage(
        this, {{IDC_BASIC, QStringLiteral("Adjusts the linearization of each inks.(Basic)")},
               {IDC_ADVANCED,
                QStringLiteral("Adjusts the linearization, the hue of RGB and graybalance.(Advanced)")}});
}

bool CSelectCalibrationModePage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    Choose(m_pModes, IDC_BASIC);
    m_bBasic = 0;
    m_bAdvanced = 0;
    // The page can count as completed at once because the basic mode is already checked.
    SetCompleted(1);
    return true;
}

int CSelectCalibrationModePage::OnWizardNext()
{
    // The flag is set before the base class handles Next, so it is in place for whatever that step
    // triggers.
    if (IsChosen(m_pModes, IDC_BASIC))
        m_bBasic = 1;
    else if (IsChosen(m_pModes, IDC_ADVANCED))
        m_bAdvanced = 1;
    return CWizardPage::OnWizardNext();
}

QString CSelectCalibrationModePage::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}
