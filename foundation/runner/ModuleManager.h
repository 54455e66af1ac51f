#pragma once
// The base of every long job of the main program (start-up worker, outside-program runner, chart
// printing). A job supplies four hooks; the one thread procedure runs them on a worker thread,
// turns a non-zero hook result into a CTWRException, reports it on the UI thread and tells the
// job's notify window about the outcome through the hooks.
//
// The owner keeps the object alive until the run is over (the destructor waits for the thread).

#include <QObject>
#include <atomic>
#include <memory>
#include <thread>

class CModuleManager
{
public:
    CModuleManager();
    virtual ~CModuleManager();
    CModuleManager(const CModuleManager&) = delete;
    CModuleManager& operator=(const CModuleManager&) = delete;

    void SetNotifyWnd(QObject* wnd) { m_pNotifyWnd = wnd; }
    QObject* GetNotifyWnd() const { return m_pNotifyWnd; }
    void SetCancelRequest(int value) { m_nCancelRequest = value; }
    int GetCancelRequest() const { return m_nCancelRequest; }
    // When cleared, a failure is not shown in a message box (OnFailed still runs).
    void SetReport(bool report) { m_bReport = report; }
    int GetState() const { return m_nState; }

    // First step; 0 or the string id of the failure.
    virtual int Prepare() { return 0; }
    // Main step; 0 or the string id of the failure.
    virtual int Execute() { return 0; }
    // Called when both steps returned 0.
    virtual int OnSucceeded() { return 0; }
    // Called after a CTWRException left the steps (or OnSucceeded).
    virtual int OnFailed() { return 0; }

    // Begins the worker thread with the thread procedure and returns once it has begun; false
    // when no thread could be created. (An ordinary user cannot raise a thread's priority on
    // this platform, so it runs at normal priority.)
    bool BeginThread();
    // Waits until the worker thread has ended (true at once when none was begun).
    void WaitForThread();
    // The result of the last run of the thread procedure.
    int GetThreadResult() const { return m_nThreadResult; }

    // The thread procedure shared by every job; 5002 when there is no job.
    static int ModuleManagerThreadProc(CModuleManager* manager);

    static constexpr int kWrongClass = 5002;

protected:
    std::atomic<int> m_nState{0};
    std::atomic<int> m_nCancelRequest{0};
    QObject* m_pNotifyWnd = nullptr;
    bool m_bReport = true;

private:
    std::unique_ptr<std::thread> m_pThread;
    std::atomic<int> m_nThreadResult{0};
};
