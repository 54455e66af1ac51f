/*
 * Carries the media sub-pages and moves their values in two stages: the sub-pages exchange values
 * with the media controller, and the controller exchanges them with the profile entry. Saving goes
 * through SaveSubPages first, and a refusal there stops the step, the leaving of the page and the
 * writing of the entry alike. RegisterMediaInfoPages makes the carrier and its sub-pages known to
 * the page factory.
 */
#include "conditions/ui/mediainfo/MediaInfoBasePage.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "conditions/ui/mediainfo/MediaInfoAdjustmentPage.h"
#include "conditions/ui/mediainfo/MediaInfoChoicePage.h"
#include "conditions/ui/mediainfo/MediaInfoCuringPage.h"
#include "conditions/ui/mediainfo/MediaInfoDotSize_SDPage.h"
#include "conditions/ui/mediainfo/MediaInfoFeedSetting.h"
#include "conditions/ui/mediainfo/MediaInfoHeaterPageForMetallic.h"
#include "conditions/ui/mediainfo/MediaInfoMaskParamPage.h"
#include "conditions/ui/mediainfo/MediaInfoPassPage.h"
#include "conditions/ui/mediainfo/MediaInfoSwitchComboPage.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/ProfileEditSheet.h"
#include "tintcore/ProfileData.h"

CMediaInfoBasePage::CMediaInfoBasePage(unsigned captionId, int wizardKind, int, CProfileEntryCtrl* owner)
    : CEntryCarrierPage(IDS_GUIDE, captionId, wizardKind, owner)
{
}

CMediaPropertyCtrl* CMediaInfoBasePage::GetMediaCtrl() const
{
    return dynamic_cast<CMediaPropertyCtrl*>(GetOwner());
}

bool CMediaInfoBasePage::OnInitDialog()
{
    PlaceSheetAboveOption();
    CWizardCarrierPage::OnInitDialog();
    const int kind = GetWizardKind();
    // There is one import button for creation and one for editing, and each wizard kind hides the
    // other's. Kinds not named here keep all the buttons.
    if (kind == WizardKind::Creation) {
        GetDlgItem(IDC_IMPORT_EDIT)->hide();
    } else if (kind == WizardKind::Edit || kind == WizardKind::Copy) {
        GetDlgItem(IDC_IMPORT_CREATION)->hide();
        GetDlgItem(IDC_INTERRUPT)->hide();
    }
    ApplyFontOnJapaneseSystem();
    if (CMediaPropertyCtrl* ctrl = GetMediaCtrl())
        ctrl->LoadFromEntry(nullptr);
    LoadEntry();
    SetCompleted(1);
    return true;
}

bool CMediaInfoBasePage::LoadEntry()
{
    // The controller is filled before the sub-pages, which show what it holds.
    if (CMediaPropertyCtrl* ctrl = GetMediaCtrl())
        ctrl->LoadFromEntry(nullptr);
    LoadSubPages();
    return true;
}

bool CMediaInfoBasePage::SaveSubPages()
{
    EnsureInitialized();
    for (int i = 0; i < GetSubPageCount(); ++i) {
        CWizardPage* page = GetSubPage(i);
        // The first refusal ends the loop. If page 1 refuses, page 0 has already written its
        // values to the controller, the later pages have not been asked, and page 1 comes to the
        // front so that the operator sees the value in question.
        if (page && !page->SaveEntry()) {
            if (m_pChildSheet)
                m_pChildSheet->SetActivePage(i);
            return false;
        }
    }
    return true;
}

bool CMediaInfoBasePage::SaveEntry()
{
    CMediaPropertyCtrl* ctrl = GetMediaCtrl();
    // The order matters: a refused sub-page value keeps the controller from writing a partly
    // updated state to the entry.
    return SaveSubPages() && ctrl && ctrl->SaveToEntry(nullptr);
}

bool CMediaInfoBasePage::SaveEntryToProfile()
{
    CMediaPropertyCtrl* ctrl = GetMediaCtrl();
    if (!SaveSubPages() || !ctrl)
        return false;
    // Looked up only after the sub-pages have saved; without a media property entry the save
    // fails.
    tintcore::CProfileDataEntry* entry = TargetEntry(tintcore::ENTRY_MEDIAPROPERTY);
    return entry && ctrl->SaveToEntry(entry);
}

bool CMediaInfoBasePage::OnSetActive()
{
    // In the edit wizard leaving the page does not save, so a reload would discard changes not yet
    // stored.
    if (GetWizardKind() != WizardKind::Edit)
        LoadEntry();
    return CWizardCarrierPage::OnSetActive();
}

bool CMediaInfoBasePage::OnKillActive()
{
    // A refused value keeps the page active, so it cannot be left with input that was not stored.
    if (GetWizardKind() != WizardKind::Edit && !SaveEntry())
        return false;
    return CWizardCarrierPage::OnKillActive();
}

int CMediaInfoBasePage::OnWizardNext()
{
    if (!SaveEntry())
        return -1;
    return CWizardCarrierPage::OnWizardNext();
}

void CMediaInfoBasePage::OnImport()
{
    CMediaPropertyCtrl* ctrl = GetMediaCtrl();
    // The import is reported only once the sub-pages show the imported values.
    if (ctrl && ctrl->ImportFromFile() && LoadEntry())
        ReportImportDone();
}

void RegisterMediaInfoPages()
{
    // In the order of CMediaPropertyCtrl::kSubPages.
    const CProfilePageFactory::Maker subPages[] = {
        CProfilePageFactory::MakerOf<CMediaInfoHeaterPageForMetallic>(),
        CProfilePageFactory::MakerOf<CMediaInfoAdjustmentPage>(),
        CProfilePageFactory::MakerOf<CMediaInfoHeaterPage>(),
        CProfilePageFactory::MakerOf<CMediaInfoDotSizePage>(),
        CProfilePageFactory::MakerOf<CMediaInfoFeedSetting>(),
        CProfilePageFactory::MakerOf<CMediaInfoWaveFormPage>(),
        CProfilePageFactory::MakerOf<CMediaInfoDotSize_SDPage>(),
        CProfilePageFactory::MakerOf<CMediaInfoMaskParamPage>(),
        CProfilePageFactory::MakerOf<CMediaInfoPassPage>(),
        CProfilePageFactory::MakerOf<CMediaInfoCuringPage>(),
        CProfilePageFactory::MakerOf<CMediaInfoTopBlowerPage>(),
        CProfilePageFactory::MakerOf<CMediaInfoFeedDirectionPage>(),
    };
    // Catches a page added to only one of the two lists. It compares the lengths alone, so two
    // entries swapped in one list would still compile and register pages under each other's names.
    static_assert(std::size(subPages) == std::size(CMediaPropertyCtrl::kSubPages));
    CProfilePageFactory::Register(QString::fromLatin1(CMediaPropertyCtrl::kCarrierPage),
                                  CProfilePageFactory::MakerOf<CMediaInfoBasePage>());
    // Name and maker are paired by index alone.
    for (size_t i = 0; i < std::size(subPages); ++i)
        CProfilePageFactory::Register(QString::fromLatin1(CMediaPropertyCtrl::kSubPages[i]), subPages[i]);
}
