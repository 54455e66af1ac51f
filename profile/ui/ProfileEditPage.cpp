/*
 * Carries the sub-pages of one profile entry and moves their edits between controls, entries and
 * profile. In the edit wizard each activation reloads the entries, and every way out ends in
 * OnWizardBack: Cancel and Finish refuse to end the wizard and post a press of Back instead. The
 * m_bCancel flag travels with that request and tells OnWizardBack whether to save or to drop the
 * edits. In other wizard kinds the calls go on to the carrier page.
 */
#include "profile/ui/ProfileEditPage.h"

#include "platform/Message.h"
#include "platform/StringTable.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/ui/ProfileEditSelectPage.h"
#include "wizard/WizardButtons.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/ProfileEditSheet.h"
#include "wizard/ui/WizardSheet.h"

CProfileEditPage::CProfileEditPage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner,
                                   QWidget* parent)
    : CWizardCarrierPage(IDD, captionId, wizardKind, unused, owner, parent)
{
    setMinimumSize(440, 280);
}

CProfileEditPage::~CProfileEditPage() = default;

QString CProfileEditPage::GetListText() const
{
    return m_strListText.isEmpty() ? platform::LoadString(GetCaptionId()) : m_strListText;
}

bool CProfileEditPage::InEditWizard() const
{
    return GetWizardKind() == WizardKind::Edit;
}

// The child sheet opens on its last page: with three sub-pages that is index 2.
bool CProfileEditPage::OnInitDialog()
{
    CWizardCarrierPage::OnInitDialog();
    // The font of the program's own texts reaches the sub-pages through the sheet.
    if (CProfileEditSheet* child = GetChildSheet())
        child->SetActivePage(child->GetPageCount() - 1);
    return true;
}

bool CProfileEditPage::OnSetActive()
{
    if (!CWizardCarrierPage::OnSetActive())
        return false;
    if (!InEditWizard())
        return true;
    // Stays -1 when there is no sub-page to ask, and the completed state is then left alone.
    int complete = -1;
    for (int i = 0; i < GetSubPageCount(); ++i) {
        if (CWizardPage* page = GetSubPage(i)) {
            // Reloading on each visit is what discards edits after a Cancel: the controls are
            // filled from the entry again.
            page->LoadEntry();
            complete = page->IsInputValid() ? 1 : 0;
        }
    }
    if (complete >= 0)
        SetCompleted(complete);
    return true;
}

bool CProfileEditPage::SaveSubPages(bool entriesFirst)
{
    for (int i = 0; i < GetSubPageCount(); ++i) {
        CWizardPage* page = GetSubPage(i);
        if (!page)
            continue;
        // A failed SaveEntry skips the write to the profile. Saving stops at the first failure
        // without undoing earlier pages: if page 1 of 0 to 2 fails, page 0 stays saved, page 2 is
        // not reached and page 1 is shown.
        const bool saved = (!entriesFirst || page->SaveEntry()) && page->SaveEntryToProfile();
        if (!saved) {
            if (CProfileEditSheet* child = GetChildSheet())
                child->SetActivePage(i);
            return false;
        }
    }
    return true;
}

int CProfileEditPage::OnWizardBack()
{
    if (!InEditWizard())
        return CWizardCarrierPage::OnWizardBack();
    if (!m_bCancel && !SaveSubPages(true))
        return -1;
    // Cleared once it has been used, otherwise the next visit to this page would also leave
    // without saving.
    m_bCancel = false;
    const CWizardSheet* sheet = GetWizardSheet();
    if (sheet && qobject_cast<CProfileEditSelectPage*>(sheet->GetPage(0)))
        return int(CProfileEditSelectPage::IDD);
    return CWizardCarrierPage::OnWizardBack();
}

void CProfileEditPage::RequestReturn()
{
    if (CWizardSheet* sheet = FindRequestSheet())
        platform::PostMessage(sheet, kWmPressButton, platform::WPARAM(PSBTN_BACK));
}

bool CProfileEditPage::OnQueryCancel()
{
    if (!InEditWizard())
        return CWizardCarrierPage::OnQueryCancel();
    // Must be set before the posted Back is handled, since OnWizardBack reads it to skip the save.
    m_bCancel = true;
    // A curve-select page shows the curves it chose, not its entry: it starts over.
    for (int i = 0; i < GetSubPageCount(); ++i)
        if (CWizardPage* page = GetSubPage(i); page && page->inherits("CCurveSelectPage"))
            page->OnInitDialog();
    RequestReturn();
    return false;
}

// Leaves m_bCancel untouched, so the Back it requests saves the sub-pages. False keeps the wizard
// running.
bool CProfileEditPage::OnWizardFinish()
{
    if (!InEditWizard())
        return CWizardCarrierPage::OnWizardFinish();
    RequestReturn();
    return false;
}

bool CProfileEditPage::SaveEntryToProfile()
{
    // Passing false leaves out SaveEntry: the entries go into the profile as they stand, without
    // taking the controls over first.
    return SaveSubPages(false);
}
