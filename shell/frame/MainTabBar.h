#pragma once
// The main screen's bar: a banner above the tab sheet with the program's start pages.

#include <QImage>
#include <QSize>
#include <QWidget>

class CMainTabSheet;
class CMainTabPage;

class CMainTabBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 261;
    static constexpr int kBannerHeight = 60;

    explicit CMainTabBar(QWidget* parent);

    // The bar's size: the sheet less 11 pixels in width, plus 80 in height.
    QSize GetBarSize() const { return m_barSize; }
    CMainTabSheet* GetSheet() const { return m_pSheet; }
    CMainTabPage* GetPage(int i) const;

    // Updates the buttons of all five pages (after the media names changed).
    void RefreshPages();
    // 0: the focus goes to the active page; otherwise the active tab is activated again.
    void FocusSheet(int flag);

signals:
    // A page's button asks the main view to run its command.
    void commandRequested(unsigned id);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CMainTabSheet* m_pSheet;
    QSize m_barSize;
    QImage m_banner;
};
