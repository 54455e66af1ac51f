#pragma once
// The start-up job of the main program: on a worker thread it starts the database component,
// creates every process-wide singleton in its fixed order and checks that each one loaded,
// writes the INI defaults the main screen needs, and tells the main view the outcome with
// message 1528 (wParam 0 success, 1 failure). At the first singleton that fails it deletes
// all of them again and keeps that singleton's error code and text for the view to report
// (with string 4020 "Failed to initialize the application.").
//
// The view creates the job, clears its report flag (the view reports, not the worker), calls
// Start with itself as the notify window and reads GetErrorCode / GetErrorText after 1528
// with wParam 1, and GetUnsavedFiles after 1528 with wParam 0. At program end the wizard
// launcher's end deletes the singletons in the exit order (ExitSingletons), after the peer's
// terminate notice in a sibling-tool installation.

#include "foundation/runner/ModuleManager.h"
#include "platform/Message.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <vector>

class CInitApp : public CModuleManager
{
public:
    // Posted to the notify window when the job has ended.
    static constexpr unsigned WM_INITAPP_FINISHED = platform::WM_USER + 504; // 1528
    static constexpr platform::WPARAM kSucceeded = 0;
    static constexpr platform::WPARAM kFailed = 1;
    // "Failed to initialize the application."
    static constexpr int kFailureMessage = 4020;
    static constexpr int kStartGraceMilliseconds = 500;
    static constexpr int kFailurePauseMilliseconds = 1000;

    // One process-wide singleton of the start-up: its creation with its load check (true when
    // it loaded), the error it keeps and its delete operation.
    struct CSingletonStep
    {
        QString name;
        std::function<bool()> create;
        std::function<int()> errorCode;
        std::function<QString()> errorText;
        std::function<void()> deleteInstance;
    };

    // The fourteen singletons of the program.
    CInitApp();
    // Other steps, in their creation order (tests).
    explicit CInitApp(std::vector<CSingletonStep> steps);
    ~CInitApp() override;

    // Begins the worker thread; false when no thread could be made. The outcome is posted no
    // sooner than the start grace after the call; the caller does not wait for it.
    bool Start(QObject* notifyWnd);
    // The start grace of this job (kStartGraceMilliseconds unless set; benchmarks measure the
    // start-up beyond it with 0).
    void SetStartGraceMilliseconds(int milliseconds) { m_nStartGraceMs = milliseconds < 0 ? 0 : milliseconds; }

    int Prepare() override;
    int Execute() override;
    int OnSucceeded() override;
    int OnFailed() override;

    // Deletes every singleton of the start-up in creation order and keeps the code and text.
    void SetError(int code, const QString& text);
    int GetErrorCode() const { return m_nErrorCode; }
    QString GetErrorText() const { return m_strErrorText; }

    // The singletons in start-up order: settings, model parameters, the eight preset
    // libraries, output conditions, the selected condition, input profiles, chart definitions.
    static std::vector<CSingletonStep> StartupSingletons();

    // The program's end: in a sibling-tool installation the peer's terminate notice first,
    // then every process-wide singleton in the exit order.
    static void DeleteSingletonsAtExit();
    struct CExitStep
    {
        QString name;
        std::function<void()> deleteInstance;
    };
    // Settings, chart definitions, input profiles, model parameters, output conditions, the
    // eight preset libraries, the selected condition, value-to-string tables, peer link.
    static std::vector<CExitStep> ExitSingletons();

    // "DISP_UNIT" "UnitID" of the option INI, when absent or 999: 1 on a US English system,
    // else 0. False when the write failed.
    static bool WriteDisplayUnitDefault();
    // "ETHER_BUFF" and "ETHER_TIMEOUT" of the port settings INI, only when "ETHER_BUFF"
    // "Value" is absent. False when a write failed (the writes stop there).
    static bool WriteEthernetDefaults();
    // The INI files whose defaults could not be written: the start-up goes on without them,
    // and the view tells the operator after 1528 with wParam 0.
    QStringList GetUnsavedFiles() const { return m_unsavedFiles; }

private:
    std::vector<CSingletonStep> m_steps;
    std::chrono::steady_clock::time_point m_graceEnd;
    int m_nStartGraceMs = kStartGraceMilliseconds;
    int m_nErrorCode = 0;
    QString m_strErrorText;
    QStringList m_unsavedFiles;
};
