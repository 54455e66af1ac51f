#pragma once
// The main view: the hub of the main program. It owns the start-up job, which it starts when
// it is created, and decides on its result (message 1528) whether the main window opens or the
// program ends with the failure shown. Commands of the menus, the tool bar, the keys and the
// tab pages come to it first.

#include "shell/frame/MainFrame.h"
#include "shell/frame/MainListViewEx.h"

#include <memory>

class CInitApp;

class CVelmoraTintwrightView : public CMainListViewEx
{
    Q_OBJECT
public:
    static constexpr unsigned WM_STARTUP_DONE = 1528; // CInitApp::WM_INITAPP_FINISHED
    static constexpr unsigned ID_SWITCH_TO_LIST = 1114;
    static constexpr unsigned ID_BACK = 32808;
    static constexpr unsigned ID_EXIT = 1098;

    CVelmoraTintwrightView(CMainFrame* frame, CMainFrame::StartupJobFactory startupJob);
    ~CVelmoraTintwrightView() override;

    // True when the view handled the command.
    bool OnCommand(unsigned id);
    // The start-up job while it runs (null once the start-up has succeeded).
    CInitApp* GetStartupJob() const { return m_pStartupJob.get(); }
    bool IsFirstActivation() const { return m_bFirstActivation; }

    void SetFrameEnabled(bool enable, bool first);

signals:
    // The start-up job has reported, before anything else happens: the splash goes.
    void startupFinished();

protected:
    bool event(QEvent* event) override;

private:
    void OnStartupDone(bool succeeded);

    CMainFrame* m_pFrame;
    std::unique_ptr<CInitApp> m_pStartupJob;
    bool m_bFirstActivation = true;
    int m_nListLayoutMode = CMainFrame::LAYOUT_LIST_FIRST;
};
