#pragma once
// The application object. It decides whether this process may run at all (one instance per
// user session, a usable installation, and a start by the sibling profile tool when that tool
// is in charge), puts up the splash window and builds the main window, whose view starts the
// start-up job. The main window stays hidden until the job has reported. At exit it closes the
// profile databases.

#include "shell/frame/MainFrame.h"

#include <QObject>
#include <QStringList>
#include <memory>

class CSplashWnd;

namespace platform {
class NamedMutex;
}

class CVelmoraTintwrightApp : public QObject
{
    Q_OBJECT
public:
    // The lock that marks a running main program; the backup tool tests it.
    static constexpr const char* kInstanceMutex = "hVelmoraTintwright2Instance";
    static constexpr int kSplashStepMs = 110;
    static constexpr int kSplashCells = 18;

    // arguments: the command line without the program name.
    CVelmoraTintwrightApp(QStringList arguments, CMainFrame::StartupJobFactory startupJob);
    ~CVelmoraTintwrightApp() override;

    // The start-up up to the message loop; false: the process ends (after ExitInstance).
    bool InitInstance();
    // Closes the windows, then every profile database instance, then the database component.
    int ExitInstance();
    // 4020 when the settings did not load (after showing why and deleting the settings), else 0.
    int CheckSettings();
    // The view calls this when the start-up job has reported.
    void CloseSplash();
    // Reads the launch options, connects the peer link when a peer host is given, and returns
    // whether the program was started as the peer's slave.
    bool ProcessLaunchOptions();
    void OnAppAbout();
    // The operator's session ends (platform/SessionEnd.h): the main window closes, and with it
    // the program, through its usual end.
    void EndSession();

    CMainFrame* GetMainWnd() const { return m_pMainWnd.get(); }
    CSplashWnd* GetSplash() const { return m_pSplash; }
    // The exit code of the message loop: 1 when the start-up failed.
    int GetExitCode() const;

private:
    QStringList m_arguments;
    CMainFrame::StartupJobFactory m_startupJob;
    std::unique_ptr<platform::NamedMutex> m_pInstanceMutex;
    CSplashWnd* m_pSplash = nullptr;
    std::unique_ptr<CMainFrame> m_pMainWnd;
};
