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
        resets = Resets();
    }
    for (auto it = resets.rbegin(); it != resets.rend(); ++it)
        (*it)();
}

} // namespace platform
