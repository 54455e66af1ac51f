#include "conditions/ui/specialcolor/SpecialColorInfoBasePage.h"

#include "conditions/specialcolor/controllers/SpecialColorInfoCtrl.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "shell/wizard/WizardKind.h"
#include "shell/wizard/ui/ProfileEditSheet.h"
#include "shell/wizard/ui/WizardSheet.h"
#include "tintcore/ProfileData.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>

namespace {

constexpr int kSheetBottomGap = 5;
constexpr int kDefaultSheetBottom = 200;
constexpr unsigned kFontFace = 200;
constexpr unsigned kFontSize = 201;
// Child controls of a sub-page that take the carrier's font.
constexpr unsigned kLastFontId = 9998;

void AddButton(QWidget* parent, unsigned id, const QString& text, const QRect& geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setGeometry(geometry);
}

} // namespace

CSpecialColorInfoBasePage::CSpecialColorInfoBasePage(unsigned captionId, int wizardKind, int, CProfileEntryCtrl* owner)
    : CWizardCarrierPage(kTemplate, captionId, wizardKind, 0, owner),
      m_font(platform::LoadString(kFontFace), platform::LoadString(kFontSize).toInt())
{
    SetTexts(IDS_GUIDE, IDS_STEP_TITLE);
    SetCompletionRequired(true);
    setMinimumSize(490, 270);
    auto* option = new QGroupBox(QStringLiteral("Option"), this);
    option->setObjectName(QString::number(IDC_OPTION));
    option->setGeometry(4, 218, 482, 50);
    AddButton(this, IDC_IMPORT_CREATION, QStringLiteral("Import..."), QRect(16, 238, 100, 24));
    AddButton(this, IDC_IMPORT_EDIT, QStringLiteral("Import..."), QRect(16, 238, 100, 24));
    AddButton(this, IDC_INTERRUPT, QStringLiteral("Interrupt..."), QRect(374, 238, 100, 24));
    ConnectCommand(IDC_IMPORT_CREATION, [this] { OnImport(); });
    ConnectCommand(IDC_IMPORT_EDIT, [this] { OnImport(); });
}

CSpecialColorInfoBasePage::~CSpecialColorInfoBasePage()
{
    // The sub-pages are this page's: they go before the child sheet lets go of them.
    for (const auto& page : m_apSubPages)
        delete page.data();
    m_apSubPages.clear();
}

CSpecialColorInfoCtrl* CSpecialColorInfoBasePage::GetSpecialColorCtrl() const
{
    return dynamic_cast<CSpecialColorInfoCtrl*>(GetOwner());
}

bool CSpecialColorInfoBasePage::OnInitDialog()
{
    const QWidget* option = GetDlgItem(IDC_OPTION);
    SetSheetTop(0);
    SetSheetBottom(option ? option->geometry().top() - kSheetBottomGap : kDefaultSheetBottom);
    CWizardCarrierPage::OnInitDialog();
    const int kind = GetWizardKind();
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
    if (platform::SystemDefaultLangId() == platform::LANG_ID_JAPANESE)
        ApplyFont();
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

void CSpecialColorInfoBasePage::ApplyFont()
{
    for (const auto& page : m_apSubPages) {
        if (!page)
            continue;
        for (QWidget* child : page->findChildren<QWidget*>()) {
            bool numbered = false;
            const unsigned id = child->objectName().toUInt(&numbered);
            if (numbered && id <= kLastFontId)
                child->setFont(m_font);
        }
    }
    if (m_pChildSheet && m_pChildSheet->GetTabControl())
        m_pChildSheet->GetTabControl()->setFont(m_font);
}

bool CSpecialColorInfoBasePage::LoadEntry()
{
    if (CSpecialColorInfoCtrl* ctrl = GetSpecialColorCtrl())
        ctrl->LoadFromEntry(nullptr);
    for (const auto& page : m_apSubPages)
        if (page)
            page->LoadEntry();
    return true;
}

void CSpecialColorInfoBasePage::SaveSubPages()
{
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
    // The edit wizard writes into the profile as read from its file, where there is one.
    const CWizardProfile* profile = ctrl->GetEditProfileCtrl() ? ctrl->GetEditProfileCtrl() : ctrl->GetProfileCtrl();
    tintcore::CProfileData* data = profile ? profile->GetProfileData() : nullptr;
    tintcore::CProfileDataEntry* entry =
        data ? data->GetProfileDataEntryFromList(tintcore::ENTRY_SPECIALCOLORINFO) : nullptr;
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
    if (GetWizardKind() != WizardKind::Edit && !SaveEntry())
        return false;
    return CWizardCarrierPage::OnKillActive();
}

int CSpecialColorInfoBasePage::OnWizardNext()
{
    if (!SaveEntry())
        return -1;
    return CWizardCarrierPage::OnWizardNext();
}

void CSpecialColorInfoBasePage::OnImport()
{
    CSpecialColorInfoCtrl* ctrl = GetSpecialColorCtrl();
    if (!ctrl || !ctrl->ImportFromFile())
        return;
    LoadEntry();
    platform::MessageBoxId(this, IDS_IMPORT_DONE, platform::MB_OK | platform::MB_ICONINFORMATION);
}

void CSpecialColorInfoBasePage::keyPressEvent(QKeyEvent* event)
{
    const QWidget* focus = QApplication::focusWidget();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(focus && focus->objectName() == QString::number(IDC_ENTER_KEEPER))) {
        event->accept();
        return;
    }
    CWizardCarrierPage::keyPressEvent(event);
}
