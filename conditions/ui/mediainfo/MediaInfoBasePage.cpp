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
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "shell/wizard/WizardKind.h"
#include "shell/wizard/ui/ProfileEditSheet.h"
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

QPushButton* AddButton(QWidget* parent, unsigned id, const QString& text, const QRect& geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setGeometry(geometry);
    return button;
}

} // namespace

CMediaInfoBasePage::CMediaInfoBasePage(unsigned captionId, int wizardKind, int, CProfileEntryCtrl* owner)
    : CWizardCarrierPage(kTemplate, captionId, wizardKind, 0, owner),
      m_font(platform::LoadString(kFontFace), platform::LoadString(kFontSize).toInt())
{
    SetTexts(IDS_GUIDE, IDS_STEP_TITLE);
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

CMediaInfoBasePage::~CMediaInfoBasePage()
{
    // The sub-pages are this page's: they go before the child sheet lets go of them.
    for (const auto& page : m_apSubPages)
        delete page.data();
    m_apSubPages.clear();
}

CMediaPropertyCtrl* CMediaInfoBasePage::GetMediaCtrl() const
{
    return dynamic_cast<CMediaPropertyCtrl*>(GetOwner());
}

bool CMediaInfoBasePage::OnInitDialog()
{
    const QWidget* option = GetDlgItem(IDC_OPTION);
    SetSheetTop(0);
    SetSheetBottom(option ? option->geometry().top() - kSheetBottomGap : kDefaultSheetBottom);
    CWizardCarrierPage::OnInitDialog();
    const int kind = GetWizardKind();
    if (kind == WizardKind::Creation) {
        GetDlgItem(IDC_IMPORT_EDIT)->hide();
    } else if (kind == WizardKind::Edit || kind == WizardKind::Copy) {
        GetDlgItem(IDC_IMPORT_CREATION)->hide();
        GetDlgItem(IDC_INTERRUPT)->hide();
    }
    if (platform::SystemDefaultLangId() == platform::LANG_ID_JAPANESE)
        ApplyFont();
    if (CMediaPropertyCtrl* ctrl = GetMediaCtrl())
        ctrl->LoadFromEntry(nullptr);
    LoadEntry();
    SetCompleted(1);
    return true;
}

void CMediaInfoBasePage::ApplyFont()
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

bool CMediaInfoBasePage::LoadEntry()
{
    if (CMediaPropertyCtrl* ctrl = GetMediaCtrl())
        ctrl->LoadFromEntry(nullptr);
    for (const auto& page : m_apSubPages)
        if (page)
            page->LoadEntry();
    return true;
}

bool CMediaInfoBasePage::SaveSubPages()
{
    EnsureInitialized();
    for (int i = 0; i < GetSubPageCount(); ++i) {
        CWizardPage* page = GetSubPage(i);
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
    return SaveSubPages() && ctrl && ctrl->SaveToEntry(nullptr);
}

bool CMediaInfoBasePage::SaveEntryToProfile()
{
    CMediaPropertyCtrl* ctrl = GetMediaCtrl();
    if (!SaveSubPages() || !ctrl)
        return false;
    // The edit wizard writes into the profile as read from its file, where there is one.
    const CWizardProfile* profile =
        ctrl->GetEditProfileCtrl() ? ctrl->GetEditProfileCtrl() : ctrl->GetProfileCtrl();
    tintcore::CProfileData* data = profile ? profile->GetProfileData() : nullptr;
    tintcore::CProfileDataEntry* entry =
        data ? data->GetProfileDataEntryFromList(tintcore::ENTRY_MEDIAPROPERTY) : nullptr;
    return entry && ctrl->SaveToEntry(entry);
}

bool CMediaInfoBasePage::OnSetActive()
{
    if (GetWizardKind() != WizardKind::Edit)
        LoadEntry();
    return CWizardCarrierPage::OnSetActive();
}

bool CMediaInfoBasePage::OnKillActive()
{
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
    if (ctrl && ctrl->ImportFromFile() && LoadEntry())
        platform::MessageBoxId(this, IDS_IMPORT_DONE, platform::MB_OK | platform::MB_ICONINFORMATION);
}

void CMediaInfoBasePage::keyPressEvent(QKeyEvent* event)
{
    const QWidget* focus = QApplication::focusWidget();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(focus && focus->objectName() == QString::number(IDC_ENTER_KEEPER))) {
        event->accept();
        return;
    }
    CWizardCarrierPage::keyPressEvent(event);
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
    static_assert(std::size(subPages) == std::size(CMediaPropertyCtrl::kSubPages));
    CProfilePageFactory::Register(QString::fromLatin1(CMediaPropertyCtrl::kCarrierPage),
                                  CProfilePageFactory::MakerOf<CMediaInfoBasePage>());
    for (size_t i = 0; i < std::size(subPages); ++i)
        CProfilePageFactory::Register(QString::fromLatin1(CMediaPropertyCtrl::kSubPages[i]), subPages[i]);
}
