#pragma once
// A plain property sheet inside a window: pages shown one at a time, with a row of tabs to
// choose them (hidden when a wizard sheet drives the pages with its buttons). Activation
// follows the page protocol: a page is initialised on its first activation, the page left
// may refuse (OnKillActive), the page entered is told (OnSetActive). Carrier pages embed one
// for their sub-pages, and the wizard sheet holds its pages in one.
//
// The pages lie in a scroll area: the sheet's holder gives it room for the largest page
// (PageAreaSize), and a page that still finds less room than its controls take scrolls.
//
// The sheet never owns its pages: whoever created them deletes them, before or after the
// sheet.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class CStackedTabBar;
class CWizardPage;
class QScrollArea;
class QStackedWidget;
class QTabBar;

class CProfileEditSheet : public QWidget
{
    Q_OBJECT

public:
    explicit CProfileEditSheet(QWidget* parent = nullptr);
    ~CProfileEditSheet() override;

    // The page reports to pageHost (CWizardPage::GetSheet); null = this sheet.
    void AddPage(CWizardPage* page, QWidget* pageHost = nullptr);
    int GetPageCount() const { return int(m_apPages.size()); }
    CWizardPage* GetPage(int index) const;
    int GetPageIndex(const CWizardPage* page) const;
    int GetActiveIndex() const { return m_nActive; }
    CWizardPage* GetActivePage() const { return GetPage(m_nActive); }

    // Leaves the active page (which may refuse) and activates the page. False when the page
    // left refused or the index is outside the sheet.
    bool SetActivePage(int index);
    // Makes the page current and tells it, without asking the page left; false when the page
    // refused its activation.
    bool ActivatePage(int index);
    // Called when a page has become current, before its OnSetActive.
    void SetActivationHook(std::function<void(CWizardPage*)> hook) { m_activationHook = std::move(hook); }

    void SetTabsVisible(bool visible);
    // Tabs in as many rows as the names need, instead of one row that scrolls.
    void SetStackedTabs(bool stacked);
    QTabBar* GetTabControl() const;
    // The tab texts follow the page titles.
    void RefreshTabTexts();
    // Big enough for the largest page, with the tab rows.
    QSize PageAreaSize() const;
    // Called when the room the pages need has changed (a page initialised, controls shown).
    void SetAreaChangedHook(std::function<void()> hook) { m_areaChangedHook = std::move(hook); }
    // The scroll area that holds the pages.
    QScrollArea* GetScrollArea() const { return m_pScroll; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTabChosen(int index);
    void Arrange();
    int TabHeight(int width) const;
    // The largest page's size hint.
    QSize PagesSize() const;
    // The pages' room follows what they need now; the hook hears of a change.
    void UpdatePageRoom();

    CStackedTabBar* m_pTabs;
    QScrollArea* m_pScroll;
    QWidget* m_pRoom; // what the scroll area scrolls: the stack of pages, as large
    QStackedWidget* m_pStack;
    std::function<void()> m_areaChangedHook;
    std::vector<QPointer<CWizardPage>> m_apPages;
    int m_nActive = -1;
    bool m_bSwitching = false;
    std::function<void(CWizardPage*)> m_activationHook;
};
