#pragma once
// The main tab sheet ("TWR"): the owner-drawn tabs above the five pages, on a black band.
// It keeps the keyboard model of the bar: Tab and Shift+Tab move the highlight through the
// enabled buttons of the active page and back to the tab; Enter does what a click on the
// highlighted button does.

#include <QSize>
#include <QWidget>
#include <vector>

class CMainTabCtrl;
class CMainTabPage;
class QStackedWidget;

class CMainTabSheet : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBandHeight = 7;

    explicit CMainTabSheet(QWidget* parent);

    // The sheet's size and its pages' size.
    static QSize SheetSize();
    QSize PageSize() const;

    void AddPage(CMainTabPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CMainTabPage* GetPage(int i) const { return m_pages[i]; }
    CMainTabPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Activates the page, or the active one again. The pages are first activated this way,
    // once the start-up data has been loaded: until then none looks at its buttons.
    void SetActivePage(int i);
    CMainTabCtrl* GetTabControl() const { return m_pTabCtrl; }

    // The keys of the bar; true when consumed.
    bool OnTabKey(bool forward);
    bool OnEnterKey();

    // Sends a button's command towards the main view.
    void SendCommand(unsigned id);

signals:
    void command(unsigned id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    CMainTabCtrl* m_pTabCtrl;
    QStackedWidget* m_pStack;
    std::vector<CMainTabPage*> m_pages;
    bool m_bStarted = false;
};
