#include "foundation/runner/ModuleManager.h"

#include "foundation/settings/TWRException.h"
#include "platform/MessageBox.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

struct ModuleManagerRun
{
    // Held while a hook runs, except inside Unlocked(); the owner takes it to let go.
    std::mutex mutex;
    // The job, null once its owner has let go of the run (guarded by mutex).
    CModuleManager* manager = nullptr;
    std::atomic<bool> ended{false};
    std::atomic<int> result{0};
};

namespace {

// The run that the calling worker thread serves.
thread_local ModuleManagerRun* t_pRun = nullptr;

// Workers whose owners let go of them while they ran; each is joined once it has ended. The
// list lives until the process ends (never destroyed, so that a worker still running then
// does not meet a destroyed list).
struct ReleasedThreads
{
    struct Entry
    {
        std::thread thread;
        std::shared_ptr<ModuleManagerRun> run;
    };
    std::mutex mutex;
    std::condition_variable ended;
    std::vector<Entry> entries;

    // Joins the entries that have ended; the caller holds mutex.
    void JoinEnded()
    {
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->run->ended) {
                it->thread.join();
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
};

ReleasedThreads& Released()
{
    static auto* released = new ReleasedThreads;
    return *released;
}

} // namespace

CModuleManager::CModuleManager() = default;

CModuleManager::~CModuleManager()
{
    ReleaseThread();
}

int CModuleManager::ModuleManagerThreadProc(CModuleManager* manager)
{
    if (!manager)
        return kWrongClass;
    ModuleManagerRun run;
    run.manager = manager;
    ModuleManagerRun* outer = t_pRun;
    t_pRun = &run;
    const int result = RunProc(run);
    t_pRun = outer;
    return result;
}

int CModuleManager::RunProc(ModuleManagerRun& run)
{
    std::unique_lock<std::mutex> lock(run.mutex);
    CModuleManager* manager = run.manager;
    if (!manager)
        return 0; // let go of before it began
    manager->m_nState = 1;
    int result = 0;
    try {
        result = manager->Prepare();
        if (!run.manager)
            return result;
        if (result != 0)
            ThrowTWRError(unsigned(result));
        result = manager->Execute();
        if (!run.manager)
            return result;
        if (result != 0)
            ThrowTWRError(unsigned(result));
        result = manager->OnSucceeded();
    } catch (const CTWRException& e) {
        if (!run.manager)
            return result;
        if (manager->m_bReport) {
            const unsigned icon = e.GetErrorType() == CTWRException::TYPE_INFORMATION
                                      ? platform::MB_ICONINFORMATION
                                      : platform::MB_ICONERROR;
            // The box is shown on the UI thread, which may meanwhile let go of the run.
            lock.unlock();
            e.ReportError(icon);
            lock.lock();
            if (!run.manager)
                return result;
        }
        result = manager->OnFailed();
    }
    return result;
}

bool CModuleManager::Unlocked(const std::function<void()>& step)
{
    ModuleManagerRun* run = t_pRun;
    if (!run) {
        step();
        return true;
    }
    run->mutex.unlock();
    try {
        step();
    } catch (...) {
        run->mutex.lock();
        throw;
    }
    run->mutex.lock();
    return run->manager != nullptr;
}

bool CModuleManager::BeginThread()
{
    ReleaseThread();
    {
        std::lock_guard<std::mutex> lock(Released().mutex);
        Released().JoinEnded();
    }
    auto run = std::make_shared<ModuleManagerRun>();
    run->manager = this;
    std::promise<void> begun;
    std::future<void> started = begun.get_future();
    try {
        m_thread = std::thread([run, &begun] {
            t_pRun = run.get();
            begun.set_value();
            run->result = RunProc(*run);
            t_pRun = nullptr;
            std::lock_guard<std::mutex> lock(Released().mutex);
            run->ended = true;
            Released().ended.notify_all();
        });
    } catch (const std::system_error&) {
        return false;
    }
    m_pRun = std::move(run);
    started.wait();
    return true;
}

void CModuleManager::WaitForThread()
{
    if (m_thread.joinable())
        m_thread.join();
}

int CModuleManager::GetThreadResult() const
{
    return m_pRun ? m_pRun->result.load() : 0;
}

void CModuleManager::ReleaseThread()
{
    std::shared_ptr<ModuleManagerRun> run = std::move(m_pRun);
    std::thread thread = std::move(m_thread);
    if (!run)
        return;
    {
        // Waits only while a hook runs a step that holds the run (never one that waits on us).
        std::lock_guard<std::mutex> lock(run->mutex);
        run->manager = nullptr;
    }
    if (!thread.joinable())
        return;
    std::lock_guard<std::mutex> lock(Released().mutex);
    if (run->ended) {
        thread.join(); // it has returned: nothing left to wait for
        return;
    }
    Released().entries.push_back({std::move(thread), std::move(run)});
}

bool CModuleManager::WaitForReleasedThreads(int timeoutMs)
{
    ReleasedThreads& released = Released();
    std::unique_lock<std::mutex> lock(released.mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        released.JoinEnded();
        if (released.entries.empty())
            return true;
        if (released.ended.wait_until(lock, deadline) == std::cv_status::timeout) {
            released.JoinEnded();
            return released.entries.empty();
        }
    }
}
