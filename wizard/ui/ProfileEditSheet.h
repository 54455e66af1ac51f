#pragma once
// A plain property sheet inside a window: pages shown one at a time, with a row of tabs to
// choose them (hidden when a wizard sheet drives the pages with its buttons). Activation
// follows the page protocol: a page is initialised on its first activation, the page left
// may refuse (OnKillActive), the page entered is told (OnSetActive). Carrier pages embed one
// for their sub-pages, and the wizard sheet holds its pages in one.
//
// The sheet never owns its pages: whoever created them deletes them, before or after the
// sheet.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class CStackedTabBar;
class CWizardPage;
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
    // Big enough for the largest page.
    QSize PageAreaSize() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void OnTabChosen(int index);
    void Arrange();
    int TabHeight(int width) const;

    CStackedTabBar* m_pTabs;
    QStackedWidget* m_pStack;
    std::vector<QPointer<CWizardPage>> m_apPages;
    int m_nActive = -1;
    bool m_bSwitching = false;
    std::function<void(CWizardPage*)> m_activationHook;
};
