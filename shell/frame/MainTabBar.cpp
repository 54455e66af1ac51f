/*
 * Puts the banner and the five start pages together and derives the bar's size from the sheet,
 * which the main frame then uses for its window. Button commands pass from the sheet through
 * commandRequested to the frame.
 */
#include "shell/frame/MainTabBar.h"

#include "foundation/controls/IconResource.h"
#include "shell/frame/MainTabCtrl.h"
#include "shell/frame/MainTabPage.h"
#include "shell/frame/MainTabSheet.h"
#include "shell/frame/Pictures.h"

#include <QPainter>

namespace {
constexpr unsigned IDB_BANNER = 284;
} // namespace

CMainTabBar::CMainTabBar(QWidget* parent) : QWidget(parent)
{
    EnsurePictures();
    setObjectName(QString::number(IDD));
    m_pSheet = new CMainTabSheet(this);
    m_pSheet->AddPage(new CMainTabPageStart(m_pSheet));
    m_pSheet->AddPage(new CMainTabPageDeviceProfile(m_pSheet));
    m_pSheet->AddPage(new CMainTabPageICCProfile(m_pSheet));
    m_pSheet->AddPage(new CMainTabPageSetting(m_pSheet));
    m_pSheet->AddPage(new CMainTabPageInstall(m_pSheet));
    // The sheet's left 11 pixels lie outside the bar and are cut off, so the width below is
    // reduced by the same 11. In height, 60 of the 80 added pixels hold the banner and 20 stay
    // free under the sheet.
    m_pSheet->move(-11, kBannerHeight);
    m_barSize = QSize(m_pSheet->width() - 11, m_pSheet->height() + 80);
    resize(m_barSize);
    // The picture is drawn for the bar's width; one of another size is fitted once, as loaded.
    m_banner = LoadIconImage(IDB_BANNER);
    if (!m_banner.isNull() && m_banner.size() != QSize(m_barSize.width(), kBannerHeight))
        m_banner = m_banner.scaled(m_barSize.width(), kBannerHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    connect(m_pSheet, &CMainTabSheet::command, this, &CMainTabBar::commandRequested);
}

CMainTabPage* CMainTabBar::GetPage(int i) const
{
    // An index outside the sheet gives null, so callers have to test the result.
    return i >= 0 && i < m_pSheet->GetPageCount() ? m_pSheet->GetPage(i) : nullptr;
}

void CMainTabBar::RefreshPages()
{
    for (int i = 0; i < m_pSheet->GetPageCount(); ++i)
        m_pSheet->GetPage(i)->UpdateButtons();
}

void CMainTabBar::FocusSheet(int flag)
{
    if (flag == 0) {
        if (CMainTabPage* page = m_pSheet->GetActivePage())
            page->setFocus(Qt::OtherFocusReason);
    } else {
        m_pSheet->SetActivePage(m_pSheet->GetActiveIndex());
        m_pSheet->GetTabControl()->setFocus(Qt::OtherFocusReason);
    }
}

void CMainTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), CMainTabPage::kBackground);
    // Drawn unscaled, leaving the last 8 pixels on the right in the background colour.
    if (!m_banner.isNull())
        painter.drawImage(QPoint(0, 0), m_banner, QRect(0, 0, width() - 8, kBannerHeight));
}
