/*
 * Resets the information entry of a new profile and adds one save page per wizard. The page
 * methods differ just in page class and wizard kind and all go through AddSavePage, which appends
 * the page and registers it as a step.
 */
#include "profile/entries/InfoCtrl.h"

#include "wizard/WizardKind.h"
#include "wizard/ui/WizardPage.h"
#include "tintcore/Entries.h"

using namespace tintcore;

namespace {
constexpr int kClassNumber = 19;
constexpr unsigned IDS_SAVE_PROFILE = 1052;
const QString kSavePageKT = QStringLiteral("CProfileConservationPageKT");
const QString kSavePageICC = QStringLiteral("CProfileConservationPageICCProfile");
} // namespace

CInfoCtrl::CInfoCtrl()
{
    m_nClassNumber = kClassNumber;
    // Without ROUTE_200 in the mask, AddEntryToProfile never sends this entry to the calibration
    // history. Bits the base class set stay, apart from the two cleared.
    m_nRouteMask = (m_nRouteMask | ROUTE_1 | ROUTE_2 | ROUTE_4) & ~(ROUTE_100 | ROUTE_200);
}

CInfoCtrl::~CInfoCtrl() = default;

bool CInfoCtrl::InitEntry(CProfileDataEntry* entry)
{
    if (auto* info = dynamic_cast<CInfoEntry*>(entry)) {
        // Unpacked first so that what isn't reset here, such as the profile name, survives when
        // DataToBuffer packs the entry again.
        info->BufferToData();
        info->SetText(0, QByteArray());
        info->SetText(1, QByteArray());
        info->SetLabelString(QByteArray());
        info->SetOptionInfo(0);
        info->DataToBuffer();
    }
    return true;
}

void CInfoCtrl::AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    AddSavePage(sheet, pages, kSavePageKT, WizardKind::Creation);
}

void CInfoCtrl::AddCopyPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    AddSavePage(sheet, pages, kSavePageKT, WizardKind::Creation);
}

void CInfoCtrl::AddIccPages(CWizardSheet* sheet, CWizardPageArray& pages, int wizardKind)
{
    AddSavePage(sheet, pages, kSavePageICC, wizardKind);
}

void CInfoCtrl::AddCalibrationPages(CWizardSheet* sheet, CWizardPageArray& pages, CProfileDataEntry*,
                                    CProfileDataEntry*, int)
{
    AddSavePage(sheet, pages, kSavePageICC, WizardKind::Calibration);
}

void CInfoCtrl::AddSavePage(CWizardSheet* sheet, CWizardPageArray& pages, const QString& className,
                            int wizardKind)
{
    if (CWizardPage* page = AppendPage(pages, className, IDS_SAVE_PROFILE, wizardKind))
        AddStatusStep(sheet, page, page->GetStepTitle(), 1);
}
