/*
 * Runs the carrier step of the large parameters. On load the controller reads its values first and
 * the sub-pages then take theirs from it; on save the sub-pages write back before StoreParameters
 * is called. Completion hangs on the sub-pages' IsInputValid, asked on activation and again on
 * Next. Outside the edit wizard the page reloads when activated and saves when left; in the edit
 * wizard neither happens, and the entry is stored on Next or by a direct save.
 */
#include "conditions/ui/largeparam/LargeParameterBasePage.h"

#include "conditions/ui/EntryCarrierPage.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/largeparam/LargeParameterCtrl.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/ProfileEditSheet.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/ProfileData.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QTabBar>

namespace {

constexpr unsigned IDS_IMPORT_DONE = 4015;
constexpr unsigned IDS_FONT_FACE = 200;
constexpr unsigned IDS_FONT_SIZE = 201;
constexpr int kOptionGap = 5;

} // namespace

CLargeParameterBasePage::CLargeParameterBasePage(unsigned captionId, int wizardKind, int, CProfileEntryCtrl* owner)
    : CWizardCarrierPage(IDD, captionId, wizardKind, 0, owner),
      m_font(platform::LoadString(IDS_FONT_FACE), platform::LoadString(IDS_FONT_SIZE).toInt())
{
    SetTexts(IDS_GUIDE, IDS_STEP_TITLE);
    setMinimumSize(460, 300);
    // At the page's bottom, as high as its buttons need.
    m_pOption = MakeOptionFrame(this, QRect(8, 296, 444, 0));
    ConnectCommand(IDC_IMPORT, [this] { OnImport(); });
    ConnectCommand(IDC_IMPORT2, [this] { OnImport(); });
}

CLargeParameterBasePage::~CLargeParameterBasePage()
{
    // An empty slot gives null here, which delete accepts.
    for (const auto& page : m_apSubPages)
        delete page.data();
}

CLargeParameterCtrl* CLargeParameterBasePage::Ctrl() const
{
    return dynamic_cast<CLargeParameterCtrl*>(GetOwner());
}

bool CLargeParameterBasePage::OnInitDialog()
{
    SetSheetTop(0);
    SetBandBelowSheet(m_pOption, kOptionGap);
    CWizardCarrierPage::OnInitDialog();
    // The import is never offered on this page; the edit and copy wizards cannot interrupt.
    for (unsigned id : {unsigned(IDC_IMPORT), unsigned(IDC_IMPORT2)})
        GetDlgItem(id)->hide();
    if (GetWizardKind() == WizardKind::Edit || GetWizardKind() == WizardKind::Copy)
        GetDlgItem(IDC_INTERRUPT)->hide();
    // Both import buttons are hidden by now, so the interrupt button alone decides: without it, in
    // the edit and copy wizards, the frame would stand empty.
    m_pOption->setVisible(!GetDlgItem(IDC_INTERRUPT)->isHidden());
    if (platform::SystemDefaultLangId() == platform::LANG_ID_JAPANESE && m_pChildSheet) {
        for (const auto& page : m_apSubPages)
            if (page)
                page->setFont(m_font);
        m_pChildSheet->GetTabControl()->setFont(m_font);
    }
    // The controller reads first, because the sub-pages take their choice from its preset numbers.
    if (CLargeParameterCtrl* ctrl = Ctrl())
        ctrl->LoadParameters();
    for (const auto& page : m_apSubPages)
        if (page)
            page->LoadEntry();
    if (CWizardSheet* sheet = GetWizardSheet())
        for (const auto& page : m_apSubPages)
            if (page)
                page->SetSheet(sheet);
    SetCompleted(1);
    return true;
}

bool CLargeParameterBasePage::OnSetActive()
{
    // Leaving the page does not save in the edit wizard, so a reload here would overwrite picks
    // not yet stored.
    if (GetWizardKind() != WizardKind::Edit)
        LoadEntry();
    bool valid = true;
    CWizardPage* last = nullptr;
    for (const auto& page : m_apSubPages) {
        if (!page)
            continue;
        last = page;
        if (!page->IsInputValid()) {
            // The first unsuitable page ends the search and stays in last, so that
            // UpdateInputState below shows its warning and not the state of a later page.
            valid = false;
            break;
        }
    }
    SetCompleted(valid ? 1 : 0);
    if (last)
        last->UpdateInputState();
    return CWizardCarrierPage::OnSetActive();
}

bool CLargeParameterBasePage::OnKillActive()
{
    if (GetWizardKind() != WizardKind::Edit)
        SaveEntry();
    return CWizardCarrierPage::OnKillActive();
}

int CLargeParameterBasePage::OnWizardNext()
{
    // The sub-pages' choices are saved before they are checked; -1 holds the wizard on this step.
    if (!SaveEntry() || !IsInputValid())
        return -1;
    return CWizardCarrierPage::OnWizardNext();
}

bool CLargeParameterBasePage::IsInputValid()
{
    // Without sub-pages the answer is true and the completion stays as it was.
    for (const auto& page : m_apSubPages) {
        if (!page)
            continue;
        if (!page->IsInputValid()) {
            SetCompleted(0);
            page->UpdateInputState();
            return false;
        }
        SetCompleted(1);
    }
    return true;
}

void CLargeParameterBasePage::OnImport()
{
    CLargeParameterCtrl* ctrl = Ctrl();
    if (ctrl && ctrl->ImportFromFile() && LoadEntry())
        platform::MessageBoxId(this, IDS_IMPORT_DONE, platform::MB_ICONINFORMATION);
}

bool CLargeParameterBasePage::LoadEntry()
{
    if (CLargeParameterCtrl* ctrl = Ctrl())
        ctrl->LoadParameters();
    for (const auto& page : m_apSubPages)
        if (page)
            page->LoadEntry();
    return true;
}

bool CLargeParameterBasePage::SaveSubPages()
{
    bool saved = true;
    // SaveEntry stands before saved in the condition, so that one page's failure does not keep the
    // later ones from saving.
    for (const auto& page : m_apSubPages)
        if (page)
            saved = page->SaveEntry() && saved;
    return saved;
}

bool CLargeParameterBasePage::SaveEntry()
{
    SaveSubPages();
    CLargeParameterCtrl* ctrl = Ctrl();
    return ctrl && ctrl->StoreParameters();
}

bool CLargeParameterBasePage::SaveEntryToProfile()
{
    SaveSubPages();
    CLargeParameterCtrl* ctrl = Ctrl();
    const CWizardProfile* edited = ctrl ? ctrl->GetEditProfileCtrl() : nullptr;
    tintcore::CProfileData* data = edited ? edited->GetProfileData() : nullptr;
    tintcore::CProfileDataEntry* entry =
        data ? data->GetProfileDataEntryFromList(tintcore::ENTRY_LARGEPARAMETER) : nullptr;
    // A missing link anywhere from the controller to the entry leaves entry null, so ctrl is not
    // null where it is used here.
    return entry && ctrl->StoreParameters(entry);
}

void CLargeParameterBasePage::keyPressEvent(QKeyEvent* event)
{
    // Enter must not end the step.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    CWizardCarrierPage::keyPressEvent(event);
}
