#include "conditions/ui/largeparam/LargeParameterBasePage.h"

#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/largeparam/LargeParameterCtrl.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/ProfileEditSheet.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/ProfileData.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>

namespace {

constexpr unsigned IDS_IMPORT_DONE = 4015;
constexpr unsigned IDS_FONT_FACE = 200;
constexpr unsigned IDS_FONT_SIZE = 201;
constexpr int kOptionGap = 5;

QPushButton* AddButton(QWidget* parent, QHBoxLayout* layout, unsigned id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    layout->addWidget(button);
    return button;
}

} // namespace

CLargeParameterBasePage::CLargeParameterBasePage(unsigned captionId, int wizardKind, int, CProfileEntryCtrl* owner)
    : CWizardCarrierPage(IDD, captionId, wizardKind, 0, owner),
      m_font(platform::LoadString(IDS_FONT_FACE), platform::LoadString(IDS_FONT_SIZE).toInt())
{
    SetTexts(IDS_GUIDE, IDS_STEP_TITLE);
    setMinimumSize(460, 300);
    m_pOption = new QGroupBox(QStringLiteral("Option"), this);
    m_pOption->setObjectName(QString::number(IDC_OPTION));
    auto* buttons = new QHBoxLayout(m_pOption);
    AddButton(m_pOption, buttons, IDC_IMPORT, QStringLiteral("Import..."));
    AddButton(m_pOption, buttons, IDC_IMPORT2, QStringLiteral("Import..."));
    buttons->addStretch(1);
    AddButton(m_pOption, buttons, IDC_INTERRUPT, QStringLiteral("Interrupt..."));
    ConnectCommand(IDC_IMPORT, [this] { OnImport(); });
    ConnectCommand(IDC_IMPORT2, [this] { OnImport(); });
}

CLargeParameterBasePage::~CLargeParameterBasePage()
{
    for (const auto& page : m_apSubPages)
        delete page.data();
}

CLargeParameterCtrl* CLargeParameterBasePage::Ctrl() const
{
    return dynamic_cast<CLargeParameterCtrl*>(GetOwner());
}

QSize CLargeParameterBasePage::sizeHint() const
{
    QSize pages(0, 0);
    for (const auto& page : m_apSubPages)
        if (page)
            pages = pages.expandedTo(page->sizeHint());
    const int tabs = QTabBar().sizeHint().height();
    const QSize needed(pages.width() + 16,
                       pages.height() + tabs + kOptionGap + m_pOption->sizeHint().height() + 2 * kOptionGap);
    return needed.expandedTo(minimumSize());
}

void CLargeParameterBasePage::PlaceOptionFrame()
{
    const int height = m_pOption->sizeHint().height();
    m_pOption->setGeometry(8, this->height() - height - 4, width() - 16, height);
    SetSheetBottom(std::max(0, m_pOption->y() - kOptionGap));
}

bool CLargeParameterBasePage::OnInitDialog()
{
    SetSheetTop(0);
    PlaceOptionFrame();
    CWizardCarrierPage::OnInitDialog();
    // The import is never offered on this page; the edit and copy wizards cannot interrupt.
    for (unsigned id : {unsigned(IDC_IMPORT), unsigned(IDC_IMPORT2)})
        GetDlgItem(id)->hide();
    if (GetWizardKind() == WizardKind::Edit || GetWizardKind() == WizardKind::Copy)
        GetDlgItem(IDC_INTERRUPT)->hide();
    m_pOption->setVisible(!GetDlgItem(IDC_INTERRUPT)->isHidden());
    if (platform::SystemDefaultLangId() == platform::LANG_ID_JAPANESE && m_pChildSheet) {
        for (const auto& page : m_apSubPages)
            if (page)
                page->setFont(m_font);
        m_pChildSheet->GetTabControl()->setFont(m_font);
    }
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
    if (GetWizardKind() != WizardKind::Edit)
        LoadEntry();
    bool valid = true;
    CWizardPage* last = nullptr;
    for (const auto& page : m_apSubPages) {
        if (!page)
            continue;
        last = page;
        if (!page->IsInputValid()) {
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
    if (!SaveEntry() || !IsInputValid())
        return -1;
    return CWizardCarrierPage::OnWizardNext();
}

bool CLargeParameterBasePage::IsInputValid()
{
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

void CLargeParameterBasePage::resizeEvent(QResizeEvent* event)
{
    PlaceOptionFrame();
    CWizardCarrierPage::resizeEvent(event);
}
