/*
 * Passes the activation, leaving and commit steps of a carrier page on to all its sub-pages,
 * whichever tab is showing, and deletes the sub-pages together with itself.
 */
#include "wizard/ui/WizardMultiPage.h"

#include "platform/Locale.h"
#include "platform/StringTable.h"
#include "wizard/ui/ProfileEditSheet.h"

#include <QTabBar>

CWizardMultiPage::CWizardMultiPage(unsigned captionId, int wizardKind, int childExStyle,
                                   CWizardPageOwner* owner, QWidget* parent)
    : CWizardCarrierPage(IDD, captionId, wizardKind, childExStyle, owner, parent),
      m_font(platform::LoadString(200), platform::LoadString(201).toInt())
{
}

CWizardMultiPage::~CWizardMultiPage()
{
    // Runs before the base destructor deletes the child sheet. The pointers are guarded, so a
    // sub-page already gone is null here and deleting it does nothing.
    for (auto& page : m_apSubPages)
        delete page.data();
    m_apSubPages.clear();
}

bool CWizardMultiPage::OnInitDialog()
{
    CWizardCarrierPage::OnInitDialog();
    if (!m_pChildSheet)
        return true;
    if (platform::SystemDefaultLangId() == platform::LANG_ID_JAPANESE) {
        for (const auto& page : m_apSubPages)
            if (page)
                page->setFont(m_font);
        m_pChildSheet->GetTabControl()->setFont(m_font);
    }
    m_pChildSheet->SetActivePage(0);
    return true;
}

bool CWizardMultiPage::OnSetActive()
{
    for (const auto& page : m_apSubPages)
        if (page)
            page->OnSetActive();
    return CWizardCarrierPage::OnSetActive();
}

bool CWizardMultiPage::OnKillActive()
{
    // The sub-pages' answers are not used: the carrier's own result decides whether the page may
    // be left.
    for (const auto& page : m_apSubPages)
        if (page)
            page->OnKillActive();
    return CWizardCarrierPage::OnKillActive();
}

void CWizardMultiPage::CommitSubPages()
{
    // In any other state the sub-pages' entries stay as they are.
    if (m_nCompleted != 1)
        return;
    for (const auto& page : m_apSubPages)
        if (page)
            page->OnKillActive();
}

int CWizardMultiPage::OnWizardNext()
{
    // Must come before the base step, which can end the sheet on the last page.
    CommitSubPages();
    return CWizardCarrierPage::OnWizardNext();
}

bool CWizardMultiPage::OnWizardFinish()
{
    CommitSubPages();
    return CWizardCarrierPage::OnWizardFinish();
}
