#pragma once
// What the wizard launcher needs of the main view: the window its wizard timers are set on,
// the main window that parents its sheets and its busy window, and the main frame's switch
// between hidden-and-disabled (while a modal window runs) and restored-and-enabled.

class QObject;
class QWidget;

class CLauncherView
{
public:
    virtual ~CLauncherView();

    // A numbered timer on the view's window (platform::SetTimer); its expiry reaches the
    // view's timer handler, which kills it and calls CScreenCtrl::OnWizardTimer.
    virtual void SetWizardTimer(unsigned timerId, int milliseconds) = 0;
    // The parent of the sheets and the busy window; null when there is none.
    virtual QWidget* GetMainWindow() const = 0;
    // CMainFrame::SetFrameEnabled.
    virtual void SetFrameEnabled(bool enable, bool first) = 0;
};
