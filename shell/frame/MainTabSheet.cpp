/*
 * Joins the tab bar and the stack of pages and handles the keys. The tab bar's current index is
 * the master: its currentChanged signal switches the stack and, once started, activates the page.
 * Tabs, stack and m_pages must therefore share one order, which AddPage keeps. Button commands
 * leave through the command signal.
 */
#include "shell/frame/MainTabSheet.h"

#include "foundation/settings/AppParamSingleton.h"
#include "shell/frame/MainTabCtrl.h"
#include "shell/frame/MainTabPage.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>

namespace {
constexpr int kTabRowHeight = 30;
// The bar shows the sheet from 11 pixels in; the tabs begin a little further.
constexpr int kTabLeft = 15;
} // namespace

CMainTabSheet::CMainTabSheet(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("TWR"));
    // Comes first because the geometry below is computed from width() and height().
    resize(SheetSize());
    m_pTabCtrl = new CMainTabCtrl(this);
    m_pTabCtrl->setGeometry(kTabLeft, kBandHeight, width() - kTabLeft, kTabRowHeight);
    m_pStack = new QStackedWidget(this);
    m_pStack->setGeometry(0, kBandHeight + kTabRowHeight, width(), height() - kBandHeight - kTabRowHeight);
    connect(m_pTabCtrl, &QTabBar::currentChanged, this, [this](int i) {
        if (i < 0 || i >= GetPageCount())
            return;
        m_pStack->setCurrentIndex(i);
        // Until SetActivePage is first called, a tab change only switches the stack.
        if (m_bStarted)
            m_pages[i]->OnSetActive();
    });
}

QSize CMainTabSheet::SheetSize()
{
    // Sized so that the main window, which shows the sheet less 11 pixels at the left and 15 at
    // the right under an 80-pixel banner strip, gets the main window size.
    int width = 0, height = 0;
    GetMainWindowSize(width, height);
    // A main window of 800 by 600 gives a sheet of 826 by 520, and its pages are then 483 high.
    return QSize(width + 15 + 11, height - 80);
}

QSize CMainTabSheet::PageSize() const
{
    return QSize(width(), height() - kBandHeight - kTabRowHeight);
}

// The stack takes ownership of the page. It is listed before its tab is added, because the first
// addTab makes that tab current and emits currentChanged at once.
void CMainTabSheet::AddPage(CMainTabPage* page)
{
    m_pages.push_back(page);
    m_pStack->addWidget(page);
    m_pTabCtrl->addTab(page->GetCaption());
}

int CMainTabSheet::GetActiveIndex() const
{
    return m_pTabCtrl->currentIndex();
}

CMainTabPage* CMainTabSheet::GetActivePage() const
{
    const int i = GetActiveIndex();
    return i >= 0 && i < GetPageCount() ? m_pages[i] : nullptr;
}

void CMainTabSheet::SetActivePage(int i)
{
    if (i < 0 || i >= GetPageCount())
        return;
    // Set before the index changes, since the signal handler tests it.
    m_bStarted = true;
    // Qt emits no currentChanged for an unchanged index, so the page is activated directly.
    if (i == m_pTabCtrl->currentIndex())
        m_pages[i]->OnSetActive();
    else
        m_pTabCtrl->setCurrentIndex(i);
}

bool CMainTabSheet::OnTabKey(bool forward)
{
    CMainTabPage* page = GetActivePage();
    if (!page)
        return false;
    // Past the last enabled button the highlight is gone and the tab bar takes the focus; the key
    // still counts as consumed.
    if (!page->MoveHighlight(forward))
        m_pTabCtrl->setFocus(Qt::TabFocusReason);
    return true;
}

bool CMainTabSheet::OnEnterKey()
{
    if (CMainTabPage* page = GetActivePage())
        page->ActivateHighlight();
    return true;
}

void CMainTabSheet::SendCommand(unsigned id)
{
    emit command(id);
}

void CMainTabSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), CMainTabPage::kBackground);
    painter.fillRect(QRect(0, 0, width(), kBandHeight), Qt::black);
    // The tabs' base line, continued to the left edge.
    const int y = m_pTabCtrl->y() + m_pTabCtrl->BaseLineY();
    painter.setPen(QPen(CMainTabCtrl::kSelected, 2));
    painter.drawLine(0, y, m_pTabCtrl->x(), y);
}

void CMainTabSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnEnterKey();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Qt calls this for Tab and Shift+Tab; overriding it puts the highlight in place of the usual
// focus chain.
bool CMainTabSheet::focusNextPrevChild(bool next)
{
    return OnTabKey(next);
}
