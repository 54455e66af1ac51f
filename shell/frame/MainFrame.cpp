/*
 * Builds the main window and switches it between the start-page screen and the list screen. Both
 * switches run SetLayout, where PlanLayout updates m_state and names the target rectangle;
 * UpdateAccelerators reads that state, so it has to come later. Menu items, tool buttons, keys and
 * tab-page buttons all end in OnCommand, which offers the id to the view, then tries the frame's
 * own commands and at last emits applicationCommand. Closing the list screen leads back to the
 * main screen unless start-up failed or the session ends.
 */
#include "shell/frame/MainFrame.h"

#include "foundation/controls/IconResource.h"
#include "platform/StringTable.h"
#include "shell/frame/MainTabBar.h"
#include "shell/frame/MainTabSheet.h"
#include "shell/frame/Pictures.h"
#include "shell/frame/VelmoraTintwrightView.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

struct MenuItem
{
    unsigned id; // 0: a separator
    const char* text;
};

struct Menu
{
    const char* title;
    std::vector<MenuItem> items;
};

// Menu 128. A text after the tab is the key shown beside the item; the keys themselves are
// the accelerators below.
const std::vector<Menu>& MenuResource()
{
    // The order counts: RemoveListScreenMenuItems picks entries by position, File items 0 to 6
    // with the separator counted and Setting as top menu 4. A moved or added entry needs the
    // numbers there changed too.
    static const std::vector<Menu> menu = {
        {"&File",
         {{32788, "&New Profile Creation..."},
          {32794, "&Resume Profile Creation..."},
          {57601, "&Open Profile...\tCtrl+O"},
          {32791, "&Install Profile..."},
          {32865, "&Delete Profile From List...\tCtrl+D"},
          {0, nullptr},
          {CMainFrame::ID_APP_EXIT, "E&xit"}}},
        {"&Edit",
         {{32789, "Profile &Edit...\tCtrl+E"},
          {32790, "Profile &Copy...\tCtrl+C"},
          {32887, "&ICC Profile Edit..."},
          {0, nullptr},
          {32883, "&Add Information for Replacement"}}},
        {"&Calibration", {{32884, "Set &Basis"}, {32885, "&Calibration"}, {32886, "&Equalization"}}},
        {"&View",
         {{32876, "Ink consumption"},
          {0, nullptr},
          {CMainFrame::ID_VIEW_TOOLBAR, "&Toolbar\tCtrl+T"},
          {CMainFrame::ID_VIEW_STATUS_BAR, "&Status Bar\tCtrl+S"},
          {32808, "&Back\tCtrl+B"}}},
        {"&Setting",
         {{32797, "&Media Name Registration..."},
          {32803, "Measurement Device Selection(&G)..."},
          {32805, "Output &Port Selection..."},
          {32868, "Option(&J)..."}}},
        {"&Help", {{CMainFrame::ID_APP_ABOUT, "&About VelmoraTintwrightII..."}}},
    };
    return menu;
}

// Accelerator table 128 (all with Ctrl), and on which screen the view lets each through.
struct Accelerator
{
    char key;
    unsigned id;
    bool onMainScreen;
    bool onListScreen;
};

// CreateAccelerators makes one action per row in this order, and UpdateAccelerators pairs the two
// by index. Ctrl+N, for example, works on the main screen only, Ctrl+O on the list screen only and
// Ctrl+C on both.
constexpr Accelerator kAccelerators[] = {
    {'X', CMainFrame::ID_APP_EXIT, true, true},
    {'B', 32808, false, true},
    {'C', 32790, true, true},
    {'D', 32865, false, true},
    {'E', 32789, false, true},
    {'I', 32791, true, false},
    {'N', 32788, true, false},
    {'O', 57601, false, true},
    {'R', 32794, true, false},
    {'G', 32803, true, false},
    {'M', 32797, true, false},
    {'J', 32868, true, false},
    {'P', 32805, true, false},
    {'S', CMainFrame::ID_VIEW_STATUS_BAR, false, true},
    {'T', CMainFrame::ID_VIEW_TOOLBAR, false, true},
    {'K', 1114, true, false},
    {'L', 1184, true, false},
};

// Tool bar 128: the commands, in order, with their texts 33000 to 33008.
constexpr unsigned kToolBarCommands[] = {57601, 32789, 32790, 32865, 32808, 32884, 32885, 32886, 32883};
constexpr unsigned kToolBarFirstText = 33000;
constexpr unsigned IDB_TOOLBAR = 233;
constexpr unsigned IDB_TOOLBAR_HOT = 308;
// The size of one picture in the strips: button i takes the 60 pixels from x = i * 60, so the
// third (i = 2) starts at 120 and has text 33002.
const QSize kToolImage(60, 48);
const QSize kToolButton(67, 68);

constexpr int kListWidth = 1000;
constexpr int kListHeight = 700;

// Halves the space left over, counted from the desktop's corner: 1000 by 700 on a 1920 by 1080
// desktop at (0, 0) lands at (460, 190). A size larger than the desktop gives a corner outside it.
QRect CentredOn(const QRect& desktop, const QSize& size)
{
    return QRect(QPoint(desktop.left() + (desktop.width() - size.width()) / 2,
                        desktop.top() + (desktop.height() - size.height()) / 2),
                 size);
}

// Right and bottom lie just outside, so a width is a plain difference: edges 100, 50, 1100, 750
// give 1000 by 700. QRect's two-corner constructor counts both corners in and would come out one
// pixel larger each way.
QRect FromEdges(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

} // namespace

CMainFrame::CMainFrame(StartupJobFactory startupJob, ScreenCtrlFactory screenCtrl) : QMainWindow(nullptr)
{
    EnsurePictures();
    // The view first: its construction starts the start-up job, which runs while the rest of
    // the window is built.
    m_pStack = new QStackedWidget(this);
    m_pView = new CVelmoraTintwrightView(this, std::move(startupJob), std::move(screenCtrl));
    setObjectName(QString::number(IDR_MAINFRAME));
    setWindowTitle(QStringLiteral("VelmoraTintwrightII"));
    setWindowIcon(QIcon(QPixmap::fromImage(LoadIconImage(IDR_MAINFRAME))));
    // Both bars and the bar size have to exist before ShowMainScreen at the end: ReloadMenu reads
    // the bars' visibility, and SetLayout takes the size from m_nBarWidth and m_nBarHeight.
    CreateToolBar();
    CreateStatusBar();
    m_pTabBar = new CMainTabBar(this);
    m_nBarWidth = m_pTabBar->GetBarSize().width() - 15;
    m_nBarHeight = m_pTabBar->GetBarSize().height();
    m_pStack->addWidget(m_pTabBar);
    m_pStack->addWidget(m_pView);
    setCentralWidget(m_pStack);
    connect(m_pTabBar, &CMainTabBar::commandRequested, this, [this](unsigned id) {
        // The command goes to the view with the frame focused.
        setFocus(Qt::OtherFocusReason);
        OnCommand(id);
    });
    CreateAccelerators();
    ShowMainScreen(LAYOUT_MAIN_FIRST);
}

CMainFrame::~CMainFrame()
{
    // The layout is kept while the frame can still tell its rectangles.
    m_pView->SaveViewSettings();
}

void CMainFrame::CreateToolBar()
{
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setObjectName(QString::number(ID_VIEW_TOOLBAR));
    m_pToolBar->setMovable(false);
    m_pToolBar->setFloatable(false);
    m_pToolBar->setIconSize(kToolImage);
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Keeps the bar out of the window's context menu, so that it is toggled through ShowToolBar,
    // which also sets the check mark in the View menu.
    m_pToolBar->toggleViewAction()->setVisible(false);
    const QImage strip = LoadIconImage(IDB_TOOLBAR);
    const QImage hot = LoadIconImage(IDB_TOOLBAR_HOT);
    for (int i = 0; i < int(std::size(kToolBarCommands)); ++i) {
        const unsigned id = kToolBarCommands[i];
        const QRect cell(QPoint(i * kToolImage.width(), 0), kToolImage);
        QIcon icon;
        if (!strip.isNull())
            icon.addPixmap(QPixmap::fromImage(strip.copy(cell)), QIcon::Normal);
        if (!hot.isNull())
            icon.addPixmap(QPixmap::fromImage(hot.copy(cell)), QIcon::Active);
        const QString text = platform::LoadString(kToolBarFirstText + i);
        QAction* action = m_pToolBar->addAction(icon, text);
        action->setObjectName(QString::number(id));
        action->setToolTip(text);
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        // At least the bar's button size; wider where a text needs it, so that none is cut.
        if (QWidget* button = m_pToolBar->widgetForAction(action))
            button->setMinimumSize(kToolButton);
    }
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QString::number(ID_VIEW_STATUS_BAR));
    // The lock-key indicators; the key states are not known here, so they stay dimmed.
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        auto* pane = new QLabel(QString::fromLatin1(indicator), bar);
        pane->setEnabled(false);
        pane->setFrameShape(QFrame::StyledPanel);
        bar->addPermanentWidget(pane);
    }
}

void CMainFrame::CreateAccelerators()
{
    for (const Accelerator& a : kAccelerators) {
        auto* action = new QAction(this);
        // An upper-case letter's character code is also its Qt key value ('X' is Qt::Key_X), so
        // the table must hold capitals.
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(a.key)));
        action->setShortcutContext(Qt::WindowShortcut);
        const unsigned id = a.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        addAction(action);
        m_accelerators.push_back(action);
    }
}

void CMainFrame::UpdateAccelerators()
{
    for (size_t i = 0; i < m_accelerators.size(); ++i)
        m_accelerators[i]->setEnabled(m_state.m_bMainScreen ? kAccelerators[i].onMainScreen
                                                            : kAccelerators[i].onListScreen);
}

void CMainFrame::ClearMenuBar()
{
    QMenuBar* bar = menuBar();
    // clear() takes out the actions, but the submenus stay children of the bar. Without the loop
    // below old ones would pile up, and CheckMenuItem would still find their items by name.
    bar->clear();
    // Later: the command that reloads the menu may come from one of these menus.
    for (QMenu* menu : bar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        menu->setParent(nullptr);
        menu->deleteLater();
    }
}

void CMainFrame::ReloadMenu()
{
    ClearMenuBar();
    QMenuBar* bar = menuBar();
    for (const Menu& menu : MenuResource()) {
        QMenu* sub = bar->addMenu(QString::fromLatin1(menu.title));
        for (const MenuItem& item : menu.items) {
            if (item.id == 0) {
                sub->addSeparator();
                continue;
            }
            QAction* action = sub->addAction(QString::fromLatin1(item.text));
            action->setObjectName(QString::number(item.id));
            const unsigned id = item.id;
            // isHidden() tells whether the bar itself was hidden, even while the whole frame is
            // off the screen; isVisible() would be false then and clear both marks.
            if (id == ID_VIEW_TOOLBAR || id == ID_VIEW_STATUS_BAR) {
                action->setCheckable(true);
                action->setChecked(id == ID_VIEW_TOOLBAR ? !m_pToolBar->isHidden() : !statusBar()->isHidden());
            }
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        }
    }
    bar->setVisible(true);
}

void CMainFrame::RemoveListScreenMenuItems()
{
    QMenuBar* bar = menuBar();
    QList<QAction*> top = bar->actions();
    // File keeps Open Profile and Delete Profile From List.
    if (QMenu* file = top.value(0) ? top.value(0)->menu() : nullptr) {
        // A copy taken before the first removal, so the positions stay those of MenuResource: New,
        // Resume, Install, the separator and Exit go, 2 and 4 stay.
        const QList<QAction*> items = file->actions();
        for (int position : {6, 5, 3, 1, 0})
            if (position < items.size())
                file->removeAction(items[position]);
    }
    // Setting goes.
    if (top.size() > 4)
        bar->removeAction(top[4]);
}

// Doesn't touch the window: it returns the target and records the switch in state. When a screen
// is left, its rectangle is saved from current, so the call has to come before the window moves.
// Modes 0 and 4 leave m_bShow at its default false, so the frame stays hidden after them.
CFramePlacement CMainFrame::PlanLayout(int mode, CFrameLayoutState& state, const QRect& desktop, const QSize& bar,
                                       const QRect& current, bool minimised)
{
    CFramePlacement placement;
    switch (mode) {
    case LAYOUT_MAIN_FIRST:
        placement.m_rcTarget = CentredOn(desktop, bar);
        state.m_bMainScreen = true;
        // Both stored rectangles are dropped, and the constructor runs this mode; remembered ones
        // therefore have to be set after construction, through SetMainRect and SetListRect.
        state.m_rcMain = state.m_rcList = QRect();
        break;
    case LAYOUT_MAIN_REMEMBERED:
        // Keeps the stored corner but caps each side at the bar: a stored 800 by 400 with a bar of
        // 600 by 500 gives 600 by 400.
        placement.m_rcTarget = QRect(state.m_rcMain.topLeft(), QSize(std::min(bar.width(), state.m_rcMain.width()),
                                                                     std::min(bar.height(), state.m_rcMain.height())));
        state.m_bMainScreen = true;
        break;
    case LAYOUT_LIST_FIRST: {
        QRect target = CentredOn(desktop, QSize(kListWidth, kListHeight));
        // On a desktop smaller than the list window the centred corner turns negative: at 800 by
        // 600 it is (-100, -50) and becomes (0, 0), which keeps the top left in view.
        target.moveTo(std::max(target.left(), 0), std::max(target.top(), 0));
        placement.m_rcTarget = target;
        state.m_rcMain = current;
        state.m_bMainScreen = false;
        placement.m_bShow = true;
        break;
    }
    case LAYOUT_LIST_REMEMBERED:
        placement.m_rcTarget = state.m_rcList;
        state.m_rcMain = current;
        state.m_bMainScreen = false;
        placement.m_bShow = true;
        break;
    case LAYOUT_MAIN_BACK:
        state.m_bMainScreen = true;
        // A minimised window's geometry is not taken as the list rectangle; the one stored earlier
        // stays.
        if (!minimised)
            state.m_rcList = current;
        placement.m_rcTarget = state.m_rcMain;
        placement.m_bShow = true;
        break;
    default:
        placement.m_rcTarget = current;
        placement.m_bShow = !current.isNull();
        break;
    }
    return placement;
}

void CMainFrame::SetLayout(int mode)
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const bool minimised = isMinimized();
    // geometry() and the minimised flag are read before the state change below can alter them.
    const CFramePlacement placement =
        PlanLayout(mode, m_state, desktop, GetBarSize(), geometry(), minimised);
    // Placed in the normal state: a maximised list window comes back at its main rectangle.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    if (m_state.m_bMainScreen) {
        setGeometry(placement.m_rcTarget);
        setMaximumSize(GetBarSize()); // the main screen never grows beyond the bar
    } else {
        // The limit is lifted first, or the main screen's maximum would cut the larger list
        // rectangle down to the bar's size.
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setGeometry(placement.m_rcTarget);
    }
    if (placement.m_bShow)
        show();
    else
        hide();
}

void CMainFrame::ShowMainScreen(int layoutMode)
{
    ReloadMenu();
    ClearMenuBar(); // no menu commands on the main screen
    menuBar()->setVisible(false);
    SetLayout(layoutMode);
    ShowTabBar(true);
    ShowStatusBar(false);
    ShowToolBar(false);
    SetMaximizeBox(false);
    UpdateAccelerators();
    // The focus comes last, when the tab bar is the stack's current widget; a page still hidden
    // behind the view could not take it.
    m_pTabBar->FocusSheet(0);
}

void CMainFrame::ShowListScreen(int layoutMode)
{
    SetLayout(layoutMode);
    ShowTabBar(false);
    ShowToolBar(true);
    ShowStatusBar(true);
    SetMaximizeBox(true);
    // Comes after the two bars are shown, because the check marks are taken from them. It restores
    // the complete menu, so the trimming has to follow it.
    ReloadMenu();
    RemoveListScreenMenuItems();
    UpdateAccelerators();
    m_pView->UpdateCommandStates();
}

void CMainFrame::GetLayoutRects(QRect& main, QRect& list)
{
    // On the main screen the stored rectangle may be out of date, as the operator can move the
    // window, so it is refreshed first. A minimised frame keeps the stored one.
    if (m_state.m_bMainScreen && !isMinimized())
        m_state.m_rcMain = geometry();
    main = m_state.m_rcMain;
    list = m_state.m_rcList;
}

void CMainFrame::SetMainRect(int left, int top, int right, int bottom)
{
    m_state.m_rcMain = FromEdges(left, top, right, bottom);
}

void CMainFrame::SetListRect(int left, int top, int right, int bottom)
{
    m_state.m_rcList = FromEdges(left, top, right, bottom);
}

void CMainFrame::ShowStatusBar(bool show)
{
    statusBar()->setVisible(show);
    CheckMenuItem(ID_VIEW_STATUS_BAR, show);
}

void CMainFrame::ShowToolBar(bool show)
{
    m_pToolBar->setVisible(show);
    CheckMenuItem(ID_VIEW_TOOLBAR, show);
}

// findChildren goes down into the submenus. While the main screen has no menu nothing is found.
// setChecked raises toggled but not triggered, so OnCommand is not run again.
void CMainFrame::CheckMenuItem(unsigned id, bool check)
{
    for (QAction* action : menuBar()->findChildren<QAction*>(QString::number(id)))
        action->setChecked(check);
}

void CMainFrame::ShowTabBar(bool show)
{
    m_pStack->setCurrentWidget(show ? static_cast<QWidget*>(m_pTabBar) : static_cast<QWidget*>(m_pView));
}

void CMainFrame::SetMaximizeBox(bool on)
{
    if (bool(windowFlags() & Qt::WindowMaximizeButtonHint) == on)
        return;
    // New window flags take effect when the window is shown again.
    const bool visible = isVisible();
    // Changing a flag hides the window, so its visibility is read beforehand, and a frame that was
    // hidden stays hidden.
    setWindowFlag(Qt::WindowMaximizeButtonHint, on);
    if (visible)
        show();
}

void CMainFrame::SetFrameEnabled(bool enable, bool first)
{
    if (!enable) {
        setEnabled(false);
        hide();
        return;
    }
    // Cleared before show(), which would otherwise bring the frame back minimised.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    setEnabled(true);
    raise();
    activateWindow();
    m_pTabBar->FocusSheet(first ? 1 : 0);
}

void CMainFrame::OnCommand(unsigned id)
{
    if (m_pView->OnCommand(id))
        return;
    switch (id) {
    // close() still passes through closeEvent, so on the list screen Ctrl+X goes back to the main
    // screen and does not end the program.
    case ID_APP_EXIT: close(); return;
    case ID_VIEW_TOOLBAR: ShowToolBar(m_pToolBar->isHidden()); return;
    case ID_VIEW_STATUS_BAR: ShowStatusBar(statusBar()->isHidden()); return;
    default: emit applicationCommand(id); return;
    }
}

bool CMainFrame::event(QEvent* event)
{
    if (event->type() == platform::MessageEvent::Type()) {
        auto* message = static_cast<platform::MessageEvent*>(event);
        if (message->message() == WM_STARTUP_FAILED) {
            // Set before the close, so that closeEvent accepts it from either screen. The close is
            // queued and runs after this handler has returned.
            m_bClosing = true;
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
            return true;
        }
    }
    return QMainWindow::event(event);
}

void CMainFrame::EndSession()
{
    m_bEndingSession = true;
    close();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!m_bClosing && !m_bEndingSession && !m_state.m_bMainScreen) {
        // Closing the list screen only goes back to the main screen.
        event->ignore();
        ShowMainScreen(LAYOUT_MAIN_BACK);
        return;
    }
    event->accept();
    // Only an accepted close gets here; going back from the list screen sends no closed().
    emit closed();
}

void CMainFrame::keyPressEvent(QKeyEvent* event)
{
    // The key arrives here when the focused child has left it unhandled, since Qt passes such keys
    // up to the parent.
    if (m_state.m_bMainScreen && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        m_pTabBar->GetSheet()->OnEnterKey();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool CMainFrame::focusNextPrevChild(bool next)
{
    if (m_state.m_bMainScreen)
        return m_pTabBar->GetSheet()->OnTabKey(next);
    return QMainWindow::focusNextPrevChild(next);
}
