#pragma once
// The main window. It shows one of two screens:
//   - the main screen: only the tab bar with the start pages, at the bar's size, which the
//     window cannot grow beyond, without menu commands;
//   - the list screen: the main view with a tool bar, a status bar and a reduced menu, freely
//     sizable.
// It remembers one window rectangle per screen. Rectangles are the window's geometry without
// the window manager's decorations, so a stored rectangle restores exactly.
//
// Around modal windows and outside programs the frame is hidden and disabled, not minimised:
// window managers minimise a dialog together with the window it is transient for (and may map
// a dialog opened for a minimised window minimised), so a wizard would vanish with the frame;
// a withdrawn parent leaves its dialogs on screen.

#include "platform/Message.h"

#include <QMainWindow>
#include <QRect>
#include <functional>
#include <memory>

class CMainTabBar;
class CInitApp;
class CScreenCtrlBase;
class CVelmoraTintwrightView;
class QAction;
class QStackedWidget;
class QToolBar;

// Where SetLayout puts the frame, worked out from the frame's state alone.
struct CFrameLayoutState
{
    QRect m_rcMain;
    QRect m_rcList;
    bool m_bMainScreen = true;
};

struct CFramePlacement
{
    QRect m_rcTarget;
    bool m_bShow = false;
};

class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr unsigned WM_STARTUP_FAILED = platform::WM_USER + 505; // 1529
    static constexpr unsigned IDR_MAINFRAME = 128;

    // Layout modes.
    enum
    {
        LAYOUT_MAIN_FIRST = 0,
        LAYOUT_LIST_FIRST = 1,
        LAYOUT_LIST_REMEMBERED = 2,
        LAYOUT_MAIN_BACK = 3,
        LAYOUT_MAIN_REMEMBERED = 4,
    };

    // Commands the frame itself knows.
    enum : unsigned
    {
        ID_APP_EXIT = 57665,
        ID_APP_ABOUT = 57664,
        ID_VIEW_TOOLBAR = 59392,
        ID_VIEW_STATUS_BAR = 59393,
    };

    // Makes the start-up job (the program's, or one with other steps in tests).
    using StartupJobFactory = std::function<std::unique_ptr<CInitApp>()>;
    // Makes the view's wizard launcher (the program's when empty, or a test's).
    using ScreenCtrlFactory = std::function<std::unique_ptr<CScreenCtrlBase>()>;

    // Creates the tool bar, the status bar, the tab bar and the view (which starts the
    // start-up job), then the main screen, hidden.
    explicit CMainFrame(StartupJobFactory startupJob, ScreenCtrlFactory screenCtrl = {});
    ~CMainFrame() override;

    CMainTabBar* GetTabBar() const { return m_pTabBar; }
    CVelmoraTintwrightView* GetView() const { return m_pView; }
    QToolBar* GetToolBar() const { return m_pToolBar; }
    bool IsMainScreen() const { return m_state.m_bMainScreen; }
    // True once the failed start-up has closed (or is closing) the frame.
    bool IsClosingAfterFailure() const { return m_bClosing; }
    QSize GetBarSize() const { return QSize(m_nBarWidth, m_nBarHeight); }

    // Restores, enables and focuses the frame (first: the tab bar activates its page again), or
    // hides and disables it while a modal window or an outside program runs.
    void SetFrameEnabled(bool enable, bool first);
    void ShowMainScreen(int layoutMode);
    // The list screen, in layout mode 1 (first) or 2 (remembered).
    void ShowListScreen(int layoutMode);
    void SetLayout(int mode);
    void ReloadMenu();
    void GetLayoutRects(QRect& main, QRect& list);
    // Rectangles as stored: left, top, right, bottom (right and bottom outside).
    void SetMainRect(int left, int top, int right, int bottom);
    void SetListRect(int left, int top, int right, int bottom);
    void ShowStatusBar(bool show);
    void ShowToolBar(bool show);
    void ShowTabBar(bool show);
    void SetMaximizeBox(bool on);

    // A command of a menu, the tool bar, a key or a tab page: the view first, then the frame;
    // what neither handles goes to the application.
    void OnCommand(unsigned id);
    // The operator's session ends: the frame closes for good from either screen, and the
    // program ends as when the operator closes it.
    void EndSession();

    static CFramePlacement PlanLayout(int mode, CFrameLayoutState& state, const QRect& desktop, const QSize& bar,
                                      const QRect& current, bool minimised);

signals:
    // A command for the application (the about box).
    void applicationCommand(unsigned id);
    // The frame has closed: the program ends.
    void closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void CreateToolBar();
    void CreateStatusBar();
    void CreateAccelerators();
    void UpdateAccelerators();
    void RemoveListScreenMenuItems();
    void CheckMenuItem(unsigned id, bool check);
    void ClearMenuBar();

    CMainTabBar* m_pTabBar = nullptr;
    CVelmoraTintwrightView* m_pView = nullptr;
    QStackedWidget* m_pStack = nullptr;
    QToolBar* m_pToolBar = nullptr;
    std::vector<QAction*> m_accelerators;
    CFrameLayoutState m_state;
    bool m_bClosing = false;
    bool m_bEndingSession = false;
    int m_nBarWidth = 0;
    int m_nBarHeight = 0;
};
