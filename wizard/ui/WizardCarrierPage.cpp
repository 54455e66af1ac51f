/*
 * Holds a set of sub-pages and, when the page is initialised, builds a child sheet for them and
 * activates each once. Edges set beforehand, or a band of controls below the sheet, limit the
 * rectangle the child sheet gets; on a resize the band is placed first and the sheet's bottom edge
 * follows from it. The same measures feed the size hint, from which a holder can tell how much
 * room the largest sub-page needs. Sub-pages are kept in guarded pointers, so one deleted
 * elsewhere reads as null and is skipped.
 */
#include "wizard/ui/WizardCarrierPage.h"

#include "platform/StringTable.h"
#include "wizard/ui/ProfileEditSheet.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <algorithm>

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
    // A deleted sub-page still counts in GetSubPageCount, so null can also come back for an index
    // inside the range.
    return index >= 0 && index < GetSubPageCount() ? m_apSubPages[size_t(index)].data() : nullptr;
}

void CWizardCarrierPage::SetSheetTop(int y)
{
    // -1 marks an edge as not set and cannot be put back here: an edge once set can be moved but
    // not released.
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
    // Right and bottom lie one past the last pixel. A page of 500 by 300 with top 40 and bottom
    // 240 gives a sheet at (0, 40) of 500 by 200.
    const int right = m_nSheetRight >= 0 ? m_nSheetRight : client.left() + client.width();
    const int bottom = m_nSheetBottom >= 0 ? m_nSheetBottom : client.top() + client.height();
    return QRect(left, top, right - left, bottom - top);
}

void CWizardCarrierPage::SetBandBelowSheet(QWidget* band, int gap)
{
    m_pBand = band;
    if (!band)
        return;
    // The band's place belongs to the page's minimum size, so that height is preferred to the
    // present one. Minimum 400, band at 340 with height 50 and gap 8: 10 pixels stay below the
    // band and the sheet ends at 332.
    const int pageHeight = minimumHeight() > 0 ? minimumHeight() : height();
    m_nBandGap = gap;
    m_nBandSide = band->x();
    m_nBandBottom = std::max(0, pageHeight - band->geometry().bottom() - 1);
    SetSheetBottom(std::max(0, band->y() - gap));
}

void CWizardCarrierPage::PlaceBand()
{
    if (!m_pBand)
        return;
    const int bandHeight = m_pBand->height();
    // With the numbers of SetBandBelowSheet, a page grown to 500 puts the band at 500 - 10 - 50 =
    // 440 and the sheet's bottom at 432.
    m_pBand->setGeometry(m_nBandSide, height() - m_nBandBottom - bandHeight, width() - 2 * m_nBandSide,
                         bandHeight);
    SetSheetBottom(std::max(0, m_pBand->y() - m_nBandGap));
}

QSize CWizardCarrierPage::sizeHint() const
{
    if (m_apSubPages.empty())
        return CWizardPage::sizeHint();
    QSize pages(0, 0);
    // Only an existing child sheet can add its tab rows; before that the sub-pages' own hints have
    // to do.
    if (m_pChildSheet) {
        pages = m_pChildSheet->PageAreaSize();
    } else {
        for (const auto& page : m_apSubPages)
            if (page)
                pages = pages.expandedTo(page->sizeHint());
    }
    const int left = std::max(m_nSheetLeft, 0);
    const int top = std::max(m_nSheetTop, 0);
    QSize needed(left + pages.width(), top + pages.height());
    if (m_pBand)
        needed = needed.expandedTo(QSize(m_pBand->minimumSizeHint().width() + 2 * m_nBandSide,
                                         top + pages.height() + m_nBandGap + m_pBand->height() + m_nBandBottom));
    // The sheet and the band are left out because their geometry follows the page: counting them
    // would keep the hint from shrinking again.
    if (const QRect own = ControlsRect({m_pChildSheet, m_pBand}); own.isValid())
        needed = needed.expandedTo(QSize(own.right() + 1 + kControlMargin, own.bottom() + 1 + kControlMargin));
    return needed.expandedTo(minimumSize());
}

bool CWizardCarrierPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    if (m_apSubPages.empty())
        return true;
    // Comes before ChildSheetRect is used below, since it sets the bottom edge that the rectangle
    // ends at.
    PlaceBand();
    m_pChildSheet = new CProfileEditSheet(this);
    m_pChildSheet->setObjectName(QStringLiteral("ChildSheet"));
    m_pChildSheet->SetStackedTabs(true);
    // The host sheet hears of it when the sub-pages want more room.
    m_pChildSheet->SetAreaChangedHook([this] { QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest)); });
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
    PlaceBand();
    if (m_pChildSheet)
        m_pChildSheet->setGeometry(ChildSheetRect());
}
