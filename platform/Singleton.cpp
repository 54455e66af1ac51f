/*
 * Holds the list of reset callbacks that tests run between cases, and the locked part of
 * LoadState.
 */
#include "platform/Singleton.h"

#include <mutex>
#include <vector>

namespace platform {

namespace {
std::mutex& ResetMutex()
{
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Resets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void RegisterTestReset(std::function<void()> reset)
{
    std::lock_guard<std::mutex> lock(ResetMutex());
    Resets().push_back(std::move(reset));
}

void ResetSingletonsForTest()
{
    std::vector<std::function<void()>> resets;
    {
        std::lock_guard<std::mutex> lock(ResetMutex());
        // Run from a copy without the lock, so a reset may itself register another without
        // dead-locking.
        resets = Resets();
    }
    for (auto it = resets.rbegin(); it != resets.rend(); ++it)
        (*it)();
}

LoadState::LoadState()
{
    // The callback keeps this pointer and nothing removes it from the list, so a LoadState must
    // outlive the last reset.
    RegisterTestReset([this] {
        m_failed = false;
        SetError(0, QString());
    });
}

int LoadState::Code() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_code;
}

QString LoadState::Text() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text;
}

void LoadState::SetError(int code, const QString& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_code = code;
    m_text = text;
}

} // namespace platform
