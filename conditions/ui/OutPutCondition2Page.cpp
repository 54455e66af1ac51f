#include "conditions/ui/OutPutCondition2Page.h"

#include "conditions/records/MediaData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "conditions/ui/ChoiceWidgets.h"
#include "conditions/ui/FirstSheetProfile.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

enum : unsigned
{
    IDS_GUIDE = 7003,
    IDS_STEP_TITLE = 1040,
};

QLineEdit* AddReadOnlyEdit(QWidget* page, unsigned id)
{
    auto* edit = new QLineEdit(page);
    edit->setObjectName(QString::number(id));
    edit->setReadOnly(true);
    // Drawn like the system's read-only edits.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
    return edit;
}

} // namespace

COutPutCondition2Page::COutPutCondition2Page(unsigned captionId, int wizardKind, int value,
                                             CProfileEntryCtrl* owner)
    : CWizardPage(kTemplate, captionId, wizardKind, value, owner),
      m_model(COutPutConditionDataSingleton::GetInstance()), m_pConditionOwner(owner)
{
    m_strMessage = platform::LoadString(IDS_GUIDE);
    setMinimumSize(460, 300);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 130);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(8);
    m_pMedia = new QComboBox(this);
    m_pMedia->setObjectName(QString::number(IDC_MEDIA));
    m_pMedia->setMinimumContentsLength(24);
    m_pNameEN = AddReadOnlyEdit(this, IDC_NAME_EN);
    m_pMaterial = AddReadOnlyEdit(this, IDC_MATERIAL);
    grid->addWidget(new QLabel(QStringLiteral("Media name"), this), 0, 0);
    grid->addWidget(m_pMedia, 0, 1);
    grid->addWidget(m_pNameEN, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Media Type"), this), 2, 0);
    grid->addWidget(m_pMaterial, 2, 1);
    layout->addLayout(grid);
    m_pMissing = new CMissingChoiceLabel(this);
    layout->addWidget(m_pMissing);
    layout->addStretch(1);
    connect(m_pMedia, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        RunCommand(
            [&] {
                m_model.ChangeMedia(index);
                OnMediaChanged();
            },
            __FILE__, __LINE__);
    });
}

bool COutPutCondition2Page::DoDataExchange(bool bSaveAndValidate)
{
    if (!bSaveAndValidate) {
        ShowChoices(m_pMedia, m_model.m_media);
        m_pNameEN->setText(m_strNameEN);
        m_pMaterial->setText(m_strMaterialText);
    }
    return true;
}

void COutPutCondition2Page::ShowMissing()
{
    const unsigned missing = m_model.GetMissingChoice();
    m_pMissing->ShowReason(missing);
    SetCompleted(missing == 0 ? 1 : 0);
}

void COutPutCondition2Page::Refresh(const CProfileCtrl* profile)
{
    const int kind = ProcessKindOf(profile);
    m_model.m_strFallbackMedia = m_strFallbackMedia;
    const CProfileCondition* own = ConditionOf(profile);
    const CProfileCondition* other = ConditionOf(m_pOtherProfile);
    m_model.Refresh(kind, own ? own->GetMediaDisplayName() : QString(),
                    other ? other->GetMediaDisplayName() : QString());
    OnMediaChanged();
}

void COutPutCondition2Page::OnMediaChanged()
{
    m_strNameEN = m_model.GetNameEN();
    m_strMaterialText = m_model.GetMaterialText();
    UpdateData(false);
    ShowMissing();
}

bool COutPutCondition2Page::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    Refresh(OwnerProfile(m_pConditionOwner));
    SetCompleted(1);
    const CAppParamSingleton* app = CAppParamSingleton::GetInstance();
    if (!app || !app->IsJapanese())
        m_pNameEN->hide();
    return true;
}

bool COutPutCondition2Page::OnSetActive()
{
    Refresh(OwnerProfile(m_pConditionOwner));
    return CWizardPage::OnSetActive();
}

bool COutPutCondition2Page::ApplyMedia()
{
    CProfileCondition* condition = ConditionOf(OwnerProfile(m_pConditionOwner));
    if (!condition)
        return false;
    if (const CMediaData* media = m_model.GetSelectedMedia())
        condition->SelectMedia(media->m_strCode);
    return true;
}

int COutPutCondition2Page::OnWizardNext()
{
    if (const unsigned missing = m_model.GetMissingChoice()) {
        platform::MessageBoxId(this, missing, platform::MB_ICONERROR);
        return -1;
    }
    return ApplyMedia() ? CWizardPage::OnWizardNext() : -1;
}

QString COutPutCondition2Page::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}

void COutPutCondition2Page::keyPressEvent(QKeyEvent* event)
{
    if (IsEnterKey(event)) {
        event->accept();
        return;
    }
    CWizardPage::keyPressEvent(event);
}
