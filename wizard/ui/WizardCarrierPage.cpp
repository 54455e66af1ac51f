#include "wizard/ui/WizardCarrierPage.h"

#include "platform/StringTable.h"
#include "wizard/ui/ProfileEditSheet.h"

#include <QResizeEvent>

CWizardCarrierPage::CWizardCarrierPage(unsigned templateId, unsigned captionId, int wizardKind,
                                       int childExStyle, CWizardPageOwner* owner, QWidget* parent)
    : CWizardPage(templateId, captionId, wizardKind, 0, owner, parent), m_nChildExStyle(childExStyle)
{
}

CWizardCarrierPage::~CWizardCarrierPage()
{
    // Releases the sub-pages to their owner before Qt deletes the child widgets.
    delete m_pChildSheet;
}

unsigned CWizardCarrierPage::SetTexts(unsigned messageId, unsigned stepTitleId)
{
    m_strMessage = platform::LoadString(messageId);
    m_nStepTitleId = stepTitleId;
    return stepTitleId;
}

void CWizardCarrierPage::SetMessage(const QString& message)
{
    m_strMessage = message;
}

void CWizardCarrierPage::AddSubPage(CWizardPage* page)
{
    if (page)
        m_apSubPages.emplace_back(page);
}

CWizardPage* CWizardCarrierPage::GetSubPage(int index) const
{
    return index >= 0 && index < GetSubPageCount() ? m_apSubPages[size_t(index)].data() : nullptr;
}

void CWizardCarrierPage::SetSheetTop(int y)
{
    if (y >= 0)
        m_nSheetTop = y;
}

void CWizardCarrierPage::SetSheetLeft(int x)
{
    if (x >= 0)
        m_nSheetLeft = x;
}

void CWizardCarrierPage::SetSheetBottom(int y)
{
    if (y >= 0)
        m_nSheetBottom = y;
}

void CWizardCarrierPage::SetSheetRight(int x)
{
    if (x >= 0)
        m_nSheetRight = x;
}

QRect CWizardCarrierPage::ChildSheetRect() const
{
    const QRect client = rect();
    const int left = m_nSheetLeft >= 0 ? m_nSheetLeft : client.left();
    const int top = m_nSheetTop >= 0 ? m_nSheetTop : client.top();
    const int right = m_nSheetRight >= 0 ? m_nSheetRight : client.left() + client.width();
    const int bottom = m_nSheetBottom >= 0 ? m_nSheetBottom : client.top() + client.height();
    return QRect(left, top, right - left, bottom - top);
}

bool CWizardCarrierPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    if (m_apSubPages.empty())
        return true;
    m_pChildSheet = new CProfileEditSheet(this);
    m_pChildSheet->setObjectName(QStringLiteral("ChildSheet"));
    m_pChildSheet->SetStackedTabs(true);
    for (const auto& page : m_apSubPages)
        if (page)
            m_pChildSheet->AddPage(page);
    m_pChildSheet->setGeometry(ChildSheetRect());
    m_pChildSheet->show();
    // Every sub-page once, last to first, so that all exist and the first ends active.
    for (int i = m_pChildSheet->GetPageCount() - 1; i >= 0; --i)
        m_pChildSheet->SetActivePage(i);
    return true;
}

bool CWizardCarrierPage::IsInputValid()
{
    for (const auto& page : m_apSubPages)
        if (page && !page->IsInputValid())
            return false;
    return true;
}

QString CWizardCarrierPage::GetStepTitle()
{
    return m_nStepTitleId != 0 ? platform::LoadString(m_nStepTitleId) : QString();
}

void CWizardCarrierPage::resizeEvent(QResizeEvent* event)
{
    CWizardPage::resizeEvent(event);
    if (m_pChildSheet)
        m_pChildSheet->setGeometry(ChildSheetRect());
}
