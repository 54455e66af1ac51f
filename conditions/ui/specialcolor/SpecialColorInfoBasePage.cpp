/*
 * Decides when the special-colour entry is read and written around a set of sub-pages. Loading has
 * the controller read its entry first and the sub-pages show the result; saving runs the other
 * way, sub-pages first and controller last. Outside the edit wizard this happens whenever the page
 * is entered or left, while in the edit wizard the activation handlers here do neither.
 */
#include "conditions/ui/specialcolor/SpecialColorInfoBasePage.h"

#include "conditions/specialcolor/controllers/SpecialColorInfoCtrl.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/ProfileData.h"


CSpecialColorInfoBasePage::CSpecialColorInfoBasePage(unsigned captionId, int wizardKind, int, CProfileEntryCtrl* owner)
    : CEntryCarrierPage(IDS_GUIDE, captionId, wizardKind, owner)
{
    // Goes with the SetCompleted(1) calls in OnInitDialog and OnSetActive, which mark the page as
    // completed.
    SetCompletionRequired(true);
}

CSpecialColorInfoCtrl* CSpecialColorInfoBasePage::GetSpecialColorCtrl() const
{
    return dynamic_cast<CSpecialColorInfoCtrl*>(GetOwner());
}

bool CSpecialColorInfoBasePage::OnInitDialog()
{
    PlaceSheetAboveOption();
    CWizardCarrierPage::OnInitDialog();
    const int kind = GetWizardKind();
    // Creation hides the two import buttons only, so the frame still has the Interrupt button in
    // it.
    if (kind == WizardKind::Creation) {
        GetDlgItem(IDC_IMPORT_EDIT)->hide();
        GetDlgItem(IDC_IMPORT_CREATION)->hide();
    } else if (kind == WizardKind::Edit || kind == WizardKind::Copy) {
        GetDlgItem(IDC_IMPORT_CREATION)->hide();
        GetDlgItem(IDC_IMPORT_EDIT)->hide();
        GetDlgItem(IDC_INTERRUPT)->hide();
        // No button is left in the frame: it would stand empty.
        GetDlgItem(IDC_OPTION)->hide();
    }
    ApplyFontOnJapaneseSystem();
    if (CSpecialColorInfoCtrl* ctrl = GetSpecialColorCtrl())
        ctrl->LoadFromEntry(nullptr);
    LoadEntry();
    // A sub-page that ends the wizard asks the wizard's sheet, not the child sheet.
    if (CWizardSheet* sheet = GetWizardSheet())
        for (const auto& page : m_apSubPages)
            if (page)
                page->SetSheet(sheet);
    SetCompleted(1);
    return true;
}

bool CSpecialColorInfoBasePage::LoadEntry()
{
    if (CSpecialColorInfoCtrl* ctrl = GetSpecialColorCtrl())
        ctrl->LoadFromEntry(nullptr);
    LoadSubPages();
    return true;
}

void CSpecialColorInfoBasePage::SaveSubPages()
{
    // The sub-pages are initialised before they are asked for values. Their return values are not
    // used; success is decided by the controller's write.
    EnsureInitialized();
    for (const auto& page : m_apSubPages)
        if (page)
            page->SaveEntry();
}

bool CSpecialColorInfoBasePage::SaveEntry()
{
    SaveSubPages();
    CSpecialColorInfoCtrl* ctrl = GetSpecialColorCtrl();
    return ctrl && ctrl->SaveToEntry(nullptr);
}

bool CSpecialColorInfoBasePage::SaveEntryToProfile()
{
    SaveSubPages();
    CSpecialColorInfoCtrl* ctrl = GetSpecialColorCtrl();
    if (!ctrl)
        return false;
    // SaveEntry passes null to the controller, whereas here the target entry is looked up and
    // handed over. Without such an entry the save fails.
    tintcore::CProfileDataEntry* entry = TargetEntry(tintcore::ENTRY_SPECIALCOLORINFO);
    return entry && ctrl->SaveToEntry(entry);
}

bool CSpecialColorInfoBasePage::OnSetActive()
{
    if (GetWizardKind() != WizardKind::Edit)
        LoadEntry();
    const bool shown = CWizardCarrierPage::OnSetActive();
    SetCompleted(1);
    return shown;
}

bool CSpecialColorInfoBasePage::OnKillActive()
{
    // The kind is tested first, so the edit wizard skips the save. Elsewhere a failed save returns
    // false and the page is not left.
    if (GetWizardKind() != WizardKind::Edit && !SaveEntry())
        return false;
    return CWizardCarrierPage::OnKillActive();
}

int CSpecialColorInfoBasePage::OnWizardNext()
{
    // Saves in every kind of wizard, the edit wizard included, where OnKillActive does not. On
    // failure -1 is returned and the base class step is not run.
    if (!SaveEntry())
        return -1;
    return CWizardCarrierPage::OnWizardNext();
}

void CSpecialColorInfoBasePage::OnImport()
{
    CSpecialColorInfoCtrl* ctrl = GetSpecialColorCtrl();
    // An import that returns false leaves the sub-pages as they are and reports nothing.
    if (!ctrl || !ctrl->ImportFromFile())
        return;
    LoadEntry();
    ReportImportDone();
}

