/*
 * Shows a set of wizard pages behind a tab bar, one at a time, inside a scroll area. A tab click
 * or SetActivePage first asks the current page whether it may be left, then ActivatePage moves the
 * tab bar, the stack and the active index together. Tabs, stack and page list share one index, so
 * pages must be added to all of them in the same order. Size changes in a page flow back through
 * the event filter into the room's minimum size.
 */
#include "wizard/ui/ProfileEditSheet.h"

#include "wizard/WizardGuard.h"
#include "wizard/ui/StackedTabBar.h"
#include "wizard/ui/WizardPage.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <algorithm>

CProfileEditSheet::CProfileEditSheet(QWidget* parent) : QWidget(parent)
{
    m_pTabs = new CStackedTabBar(this);
    m_pTabs->setObjectName(QStringLiteral("12320"));
    m_pTabs->setExpanding(false);
    m_pTabs->setUsesScrollButtons(true);
    m_pTabs->setDrawBase(true);
    m_pScroll = new QScrollArea(this);
    m_pScroll->setObjectName(QStringLiteral("PageScroll"));
    m_pScroll->setFrameShape(QFrame::NoFrame);
    m_pScroll->setFocusPolicy(Qt::NoFocus);
    m_pScroll->setWidgetResizable(true);
    // The pages lie in a plain room that the scroll area sizes: a page whose layout trades height
    // for width would otherwise have the scroll area size the stack to its preferred height.
    m_pRoom = new QWidget;
    m_pStack = new QStackedWidget(m_pRoom);
    // The stack is not in a layout, so the filter has to pass the room's resizes on to it.
    m_pRoom->installEventFilter(this);
    m_pScroll->setWidget(m_pRoom);
    // The page area shows what lies under it (the sheet's button face).
    m_pScroll->viewport()->setAutoFillBackground(false);
    m_pRoom->setAutoFillBackground(false);
    connect(m_pTabs, &QTabBar::currentChanged, this, [this](int index) { OnTabChosen(index); });
    Arrange();
}

// The page loop must run here, before the base destructor deletes the child widgets. Null entries
// are skipped.
CProfileEditSheet::~CProfileEditSheet()
{
    m_pRoom->removeEventFilter(this);
    // The pages belong to their creator: take them out of the widget tree so that Qt does not
    // delete them with the sheet.
    for (const auto& page : m_apPages) {
        if (page) {
            page->removeEventFilter(this);
            page->hide();
            m_pStack->removeWidget(page);
            page->setParent(nullptr);
        }
    }
}

void CProfileEditSheet::AddPage(CWizardPage* page, QWidget* pageHost)
{
    if (!page)
        return;
    m_apPages.emplace_back(page);
    page->SetHostSheet(pageHost ? pageHost : this);
    m_pStack->addWidget(page);
    page->installEventFilter(this);
    // QTabBar makes the first added tab current and signals it; the flag keeps that from
    // activating the page before anyone asked for it.
    m_bSwitching = true;
    m_pTabs->addTab(page->GetPageTitle());
    m_bSwitching = false;
    Arrange();
}

CWizardPage* CProfileEditSheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_apPages[size_t(index)].data() : nullptr;
}

int CProfileEditSheet::GetPageIndex(const CWizardPage* page) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (page && m_apPages[size_t(i)] == page)
            return i;
    return -1;
}

bool CProfileEditSheet::SetActivePage(int index)
{
    CWizardPage* target = GetPage(index);
    if (!target)
        return false;
    // Choosing the active page again succeeds without running its leave and enter handlers.
    if (index == m_nActive)
        return true;
    // A refusal leaves the index and the stack untouched.
    if (CWizardPage* current = GetActivePage(); current && !current->OnKillActive())
        return false;
    ActivatePage(index);
    return true;
}

// Switches without asking the page being left; SetActivePage does that beforehand. The result is
// the new page's own answer from OnSetActive.
bool CProfileEditSheet::ActivatePage(int index)
{
    CWizardPage* page = GetPage(index);
    if (!page)
        return false;
    m_nActive = index;
    m_bSwitching = true;
    m_pTabs->setCurrentIndex(index);
    m_bSwitching = false;
    m_pStack->setCurrentWidget(page);
    // Comes before the measuring, the hook and OnSetActive, so that all three meet an initialized
    // page.
    page->EnsureInitialized();
    UpdatePageRoom();
    if (m_activationHook)
        m_activationHook(page);
    const bool active = page->OnSetActive();
    // Measured a second time because OnSetActive may show or hide controls.
    UpdatePageRoom();
    return active;
}

void CProfileEditSheet::OnTabChosen(int index)
{
    if (m_bSwitching)
        return;
    bool moved = false;
    CallGuarded([&] { moved = SetActivePage(index); });
    // The tab bar has already moved by now, so a refused or failed change must put it back. If the
    // exception came from within ActivatePage, m_nActive is already the new index and the tab
    // stays there.
    if (!moved && m_nActive >= 0) {
        m_bSwitching = true;
        m_pTabs->setCurrentIndex(m_nActive);
        m_bSwitching = false;
    }
}

void CProfileEditSheet::SetTabsVisible(bool visible)
{
    m_pTabs->setVisible(visible);
    Arrange();
}

QTabBar* CProfileEditSheet::GetTabControl() const
{
    return m_pTabs;
}

void CProfileEditSheet::SetStackedTabs(bool stacked)
{
    m_pTabs->SetStacked(stacked);
    Arrange();
}

void CProfileEditSheet::RefreshTabTexts()
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (CWizardPage* page = GetPage(i))
            m_pTabs->setTabText(i, page->GetPageTitle());
    Arrange();
}

QSize CProfileEditSheet::PagesSize() const
{
    QSize size(0, 0);
    // Takes the largest width and the largest height separately, over hidden pages too, so the
    // area need not change with each tab. Pages of 300 x 200 and 250 x 400 need 300 x 400.
    for (const auto& page : m_apPages)
        if (page)
            size = size.expandedTo(page->sizeHint()).expandedTo(page->minimumSize());
    return size;
}

QSize CProfileEditSheet::PageAreaSize() const
{
    QSize size = PagesSize();
    if (!m_pTabs->isHidden())
        size.rheight() += TabHeight(std::max(width(), size.width()));
    return size;
}

void CProfileEditSheet::UpdatePageRoom()
{
    const QSize needed = PagesSize();
    // Stops repeated layout requests from calling the hook when nothing has changed.
    if (needed == m_pRoom->minimumSize())
        return;
    m_pRoom->setMinimumSize(needed);
    // Fills the viewport but never goes below the need: a 400 x 300 viewport and a need of 500 x
    // 200 give 500 x 300, which scrolls sideways.
    m_pRoom->resize(m_pScroll->viewport()->size().expandedTo(needed));
    if (m_areaChangedHook)
        m_areaChangedHook();
}

bool CProfileEditSheet::eventFilter(QObject* watched, QEvent* event)
{
    // A page without a layout hears of its controls shown, hidden or resized this way.
    if (event->type() == QEvent::LayoutRequest && qobject_cast<CWizardPage*>(watched))
        UpdatePageRoom();
    else if (event->type() == QEvent::Resize && watched == m_pRoom)
        m_pStack->setGeometry(m_pRoom->rect());
    return QWidget::eventFilter(watched, event);
}

int CProfileEditSheet::TabHeight(int width) const
{
    if (m_pTabs->isHidden())
        return 0;
    return m_pTabs->IsStacked() ? m_pTabs->heightForWidth(width) : m_pTabs->sizeHint().height();
}

bool CProfileEditSheet::event(QEvent* event)
{
    // The tab rows changed their height (a new font).
    if (event->type() == QEvent::LayoutRequest)
        Arrange();
    return QWidget::event(event);
}

void CProfileEditSheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Arrange();
}

// A hidden tab bar counts as height 0, so the scroll area then takes the whole sheet.
void CProfileEditSheet::Arrange()
{
    const int tabHeight = TabHeight(width());
    m_pTabs->setGeometry(0, 0, width(), tabHeight);
    m_pScroll->setGeometry(0, tabHeight, width(), height() - tabHeight);
}
