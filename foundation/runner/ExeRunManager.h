#pragma once
// Runs one outside program (measuring, profile creation, device program, profile installation)
// on a worker thread, waits for it to end and sends message 1525 to the owner window:
//   success: wParam = success value, lParam = the program's exit code;
//   failure (program missing or not started): wParam = exit code (0), lParam = failure value.
// With the default values (0, 1) a program that exits with 1 and a failed start send the same
// message; WasStarted() tells them apart in the owner's handler.
//
// The owner may start the next run from its handler of 1525, call Initialize or destroy the
// runner at any time: a program that still runs is then waited for by its worker alone, which
// reports to nobody (see CModuleManager).
//
// The parameter text is split into arguments by the rules of platform/CommandLine.h and the
// program is started directly with that list; no shell ever sees it. What the program writes on
// standard error is passed on to ours and its last lines kept: the outside programs say there
// why they failed.

#include "foundation/runner/ModuleManager.h"
#include "platform/Message.h"

#include <QString>
#include <memory>

class QProcess;

class CExeRunManager : public CModuleManager
{
public:
    static constexpr unsigned WM_EXE_END = 1525; // WM_USER + 501
    static constexpr int kCannotFindFile = 4007; // "Cannot find the selected file."
    static constexpr int kFailedToExecute = 4008; // "Failed to execute the tool."
    // What failed, for FailureText.
    static constexpr unsigned IDS_MEASUREMENT_FAILED = 4991;
    static constexpr unsigned IDS_PROFILE_NOT_MADE = 4992;
    static constexpr unsigned IDS_DEVICE_NOT_SET_UP = 4993;
    static constexpr unsigned IDS_INSTALLATION_FAILED = 4994;

    CExeRunManager();
    ~CExeRunManager() override;

    // Called before every run.
    void Initialize(int successValue = 0, int failureValue = 1);
    void SetPaths(const QString& programPath, const QString& parameters);
    // True when the path is not empty and names an existing file.
    bool ProgramExists() const;
    // Starts the run; false when the worker thread could not be created (nothing is sent then).
    bool Start(const QString& programPath, const QString& parameters, QObject* notifyWnd);

    int Prepare() override;
    int Execute() override;
    int OnSucceeded() override;
    int OnFailed() override;

    // The program's folder, the working folder of the run (with its trailing '/').
    static QString WorkingFolder(const QString& programPath);

    const QString& GetProgramPath() const { return m_strProgramPath; }
    const QString& GetParameters() const { return m_strParameters; }
    quint32 GetExitCode() const { return m_dwExitCode; }
    bool WasStarted() const { return m_bStarted; }
    // The program ran and ended with an exit code other than 0, or crashed.
    bool HasFailed() const { return m_bStarted && (m_bCrashed || m_dwExitCode != 0); }
    // The last lines the program wrote on standard error, empty when it wrote none.
    // The message of a failed run: whatId (what failed, one of the IDS_ above), how the program
    // ended, and its reason when it gave one.
    QString FailureText(unsigned whatId) const;

private:
    // Sends 1525 to the notify window, with the run released while the owner handles it.
    void Notify(platform::WPARAM wParam, platform::LPARAM lParam);

    std::unique_ptr<QProcess> m_pProcess; // from Prepare to Execute, on the worker thread
    QString m_strProgramPath;
    QString m_strParameters;
    quint32 m_dwExitCode = 0;
    bool m_bStarted = false;
    bool m_bCrashed = false;
    QString m_strReason;
    int m_nSuccessValue = 0;
    int m_nFailureValue = 1;
};
