#pragma once
// Creation of the process-wide singletons.
//
// Each singleton is created once under a real in-process lock: a caller that arrives during
// creation waits and receives the instance, GetInstance is null only when creation itself
// failed, and a waiter never clears the pointer. A named marker ("h" + class name) tried a
// number of times one second apart would be no lock: two first callers could both create,
// and a waiter that gave up could clear a pointer that already holds a live instance. No
// caller can observe marker names or attempt counts, so there are none.
//
// Usage inside a class:
//     static platform::SingletonHolder<CFoo>& Holder();   // a function-local static
//     CFoo* CFoo::GetInstance() { return Holder().Get([] { return new CFoo; }); }
//     void CFoo::DeleteInstance() { Holder().Delete(); }

#include <atomic>
#include <functional>
#include <mutex>
#include <new>

#include <QString>

namespace platform {

// Tests reset every process-wide singleton (and any process-wide failure state) between
// cases. Each holder registers its Delete here; classes with further process-wide fields
// register their own reset.
void RegisterTestReset(std::function<void()> reset);
// Runs every registered reset (in reverse order of registration).
void ResetSingletonsForTest();

template <class T> class SingletonHolder
{
public:
    SingletonHolder()
    {
        RegisterTestReset([this] { Delete(); });
    }
    SingletonHolder(const SingletonHolder&) = delete;
    SingletonHolder& operator=(const SingletonHolder&) = delete;

    // The instance, created by create() (which returns null on failure) on the first call.
    // Callers arriving while another thread creates wait for it and receive its instance.
    // A failed creation is tried again by the next call.
    template <class Create> T* Get(Create&& create)
    {
        if (T* p = m_instance.load(std::memory_order_acquire))
            return p;
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        T* p = m_instance.load(std::memory_order_relaxed);
        if (!p) {
            try {
                p = create();
            } catch (const std::bad_alloc&) {
                p = nullptr;
            }
            m_instance.store(p, std::memory_order_release);
        }
        return p;
    }

    // The instance if it exists; never creates.
    T* Peek() const { return m_instance.load(std::memory_order_acquire); }

    // Deletes the instance, if any; the next Get creates a new one.
    void Delete()
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        delete m_instance.exchange(nullptr, std::memory_order_acq_rel);
    }

private:
    // Recursive: a constructor may ask for another singleton that asks back for this one
    // (it then sees null instead of dead-locking).
    std::recursive_mutex m_mutex;
    std::atomic<T*> m_instance{nullptr};
};

// The load state of a settings singleton, kept apart from the instance so that it outlives
// a failed or deleted one: a failure flag that stays set for the life of the process, and
// the last error code and text. Any thread may read it; tests reset it with the singletons.
class LoadState
{
public:
    LoadState();
    LoadState(const LoadState&) = delete;
    LoadState& operator=(const LoadState&) = delete;

    bool Failed() const { return m_failed.load(); }
    void MarkFailed() { m_failed = true; }
    int Code() const;
    QString Text() const;
    void SetError(int code, const QString& text);

private:
    std::atomic<bool> m_failed{false};
    mutable std::mutex m_mutex;
    int m_code = 0;
    QString m_text;
};

} // namespace platform
