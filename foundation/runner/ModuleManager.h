#pragma once
// The base of every long job of the main program (start-up worker, outside-program runner, chart
// printing). A job supplies four hooks; the one thread procedure runs them on a worker thread,
// turns a non-zero hook result into a CTWRException, reports it on the UI thread and tells the
// job's notify window about the outcome through the hooks.
//
// A run belongs to its object until the owner lets go of it: by starting the next run (also from
// the handler of the previous run's end notice), by Initialize of a derived job, or by destroying
// the object. Letting go never waits for the worker: a worker still running is handed off and
// joined once it has ended, and from then on it touches nothing of the object and reports
// nothing. The hooks run with the run held, so that the owner cannot let go in the middle of one;
// a hook releases it with Unlocked() around every step that waits for something outside (an
// outside program, or a call into the UI thread such as a sent message), so that the UI thread
// never waits on a worker that waits on it.

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

struct ModuleManagerRun; // one run of a job, shared by its owner and its worker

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

    // Lets go of the previous run, begins the worker thread with the thread procedure and
    // returns once it has begun; false when no thread could be created. (An ordinary user cannot
    // raise a thread's priority on this platform, so it runs at normal priority.)
    bool BeginThread();
    // Waits until the worker thread of the current run has ended (at once when none was begun).
    // Never from the thread the job reports to while the job may still report: that thread
    // would wait on a worker that waits on it. Tests and owners that know the run is over use it.
    void WaitForThread();
    // The result of the thread procedure of the current run, once it has ended.
    int GetThreadResult() const;

    // The thread procedure shared by every job, run on the calling thread; 5002 when there is
    // no job.
    static int ModuleManagerThreadProc(CModuleManager* manager);
    // Waits at most timeoutMs for the workers whose owners let go of them while they ran to
    // end, and joins them; true when none is left.
    static bool WaitForReleasedThreads(int timeoutMs);

    static constexpr int kWrongClass = 5002;

protected:
    // Lets go of the current run without waiting for it. A derived job calls it first in its
    // destructor (its members are gone before the base destructor runs) and in its Initialize.
    void ReleaseThread();
    // For a hook: runs step with the run released, so that the owner may meanwhile let go of it
    // (start another run, or destroy the object). False when that happened: the hook must then
    // return at once without touching the object. Outside a worker it just runs step.
    static bool Unlocked(const std::function<void()>& step);

    std::atomic<int> m_nState{0};
    std::atomic<int> m_nCancelRequest{0};
    QObject* m_pNotifyWnd = nullptr;
    bool m_bReport = true;

private:
    static int RunProc(ModuleManagerRun& run);

    std::shared_ptr<ModuleManagerRun> m_pRun;
    std::thread m_thread;
};
