/*
 * Lets the operator choose a medium and writes its code into the owner's condition on Next. The
 * model holds the list and the selection, and the widgets only mirror it. A refresh from the
 * profile and a pick in the combo both end in OnMediaChanged, which takes the dependent texts from
 * the model, shows them and updates the state of Next.
 */
#include "conditions/ui/OutPutCondition2Page.h"

#include "conditions/records/MediaData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "conditions/ui/ChoiceWidgets.h"
#include "conditions/ui/FirstSheetProfile.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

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
    : CFirstSheetPage(kTemplate, captionId, wizardKind, value, owner),
      m_model(COutPutConditionDataSingleton::GetInstance()), m_pConditionOwner(owner)
{
    m_strMessage = platform::LoadString(IDS_GUIDE);
    QGridLayout* grid = MakePageLayout();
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
    // A combo reports -1 when it is emptied or loses its selection; the model keeps its choice
    // then.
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
    // Data goes only from the model to the widgets here. A pick reaches the model through the
    // combo's signal, so saving has nothing to collect.
    if (!bSaveAndValidate) {
        ShowChoices(m_pMedia, m_model.m_media);
        m_pNameEN->setText(m_strNameEN);
        m_pMaterial->setText(m_strMaterialText);
    }
    return true;
}

void COutPutCondition2Page::ShowMissing()
{
    ShowMissingChoice(m_model.GetMissingChoice());
}

void COutPutCondition2Page::Refresh(const CProfileCtrl* profile)
{
    const int kind = ProcessKindOf(profile);
    // The launcher sets this text after construction, so it is handed over at each refresh, before
    // the model preselects.
    m_model.m_strFallbackMedia = m_strFallbackMedia;
    const CProfileCondition* own = ConditionOf(profile);
    const CProfileCondition* other = ConditionOf(m_pOtherProfile);
    m_model.Refresh(kind, own ? own->GetMediaDisplayName() : QString(),
                    other ? other->GetMediaDisplayName() : QString());
    OnMediaChanged();
}

void COutPutCondition2Page::OnMediaChanged()
{
    // Both texts are set before UpdateData, because DoDataExchange shows these members and does
    // not ask the model for them.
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
    // Without the settings object the English name is hidden too.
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
    // With no medium selected nothing is written and the result is still true; false means only
    // that there is no condition.
    if (const CMediaData* media = m_model.GetSelectedMedia())
        condition->SelectMedia(media->m_strCode);
    return true;
}

int COutPutCondition2Page::OnWizardNext()
{
    // Stays false when CommitChoice does not run the lambda or the owner has no condition; in both
    // cases the wizard does not go on.
    bool applied = false;
    if (!CommitChoice(m_model.GetMissingChoice(), [&] { applied = ApplyMedia(); }) || !applied)
        return -1;
    return CWizardPage::OnWizardNext();
}

QString COutPutCondition2Page::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}
