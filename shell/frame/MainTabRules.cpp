/*
 * Decides button states and highlight moves from plain values, so the rules work without a window.
 * ReadMainTabInputs gathers the values from the process-wide singletons, and ComputeButtonStates
 * applies the page's rules to them. The state of the output conditions can be replaced by a query
 * function, which a mutex guards.
 */
#include "shell/frame/MainTabRules.h"

#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "platform/Singleton.h"
#include "shell/frame/InstallTools.h"

#include <mutex>

namespace {

// Buttons per page, Exit included.
constexpr int kButtonCount[MAIN_TAB_PAGE_COUNT] = {5, 6, 4, 5, 2};

constexpr int kModeZep = CAppParamSingleton::CODE_RIP_ZEP;
constexpr int kModeNone = CAppParamSingleton::CODE_RIP_NONE;

std::mutex g_queryLock;
std::function<COutputConditionState()> g_query;

// Exists for its initialiser, which registers the reset at program start so that a query set by
// one test can be dropped before the next.
const bool g_registered = [] {
    platform::RegisterTestReset([] {
        std::lock_guard lock(g_queryLock);
        g_query = nullptr;
    });
    return true;
}();

} // namespace

// Starts with everything enabled and only takes away, so Exit and buttons without a rule stay on.
// The indices are the rows of the page tables, and an unknown page gives an empty list.
std::vector<bool> ComputeButtonStates(int page, const CMainTabInputs& in)
{
    if (page < 0 || page >= MAIN_TAB_PAGE_COUNT)
        return {};
    std::vector<bool> on(kButtonCount[page], true);
    switch (page) {
    case MAIN_TAB_START:
        if (in.m_nMode == kModeNone) {
            on[0] = false; // Device Profile
            on[3] = false; // Install
        } else {
            on[0] = in.m_bDataPresent;
            on[1] = in.m_nMode != kModeZep;
            on[3] = in.m_bInstallTool;
        }
        break;
    case MAIN_TAB_DEVICE_PROFILE:
        // Stops one short of the count, leaving Exit enabled.
        for (int i = 0; i < kButtonCount[page] - 1; ++i)
            on[i] = in.m_bDataExists && in.m_nMode != kModeNone && in.m_bDataPresent;
        // The sibling tool's installation runs no metallic second stage.
        if (in.m_nMode == kModeZep)
            on[4] = false;
        break;
    case MAIN_TAB_ICC_PROFILE:
        on[2] = in.m_bMonitorDevice;
        break;
    case MAIN_TAB_SETTING:
        if (in.m_nMode == kModeNone) {
            on[0] = on[2] = on[3] = false;
        } else {
            on[2] = in.m_bDataPresent && in.m_nMode != kModeZep;
            on[3] = in.m_bDataPresent;
        }
        break;
    case MAIN_TAB_INSTALL:
        on[0] = in.m_bDataExists && in.m_bInstallTool;
        break;
    }
    return on;
}

int NextHighlight(int current, bool forward, const std::vector<bool>& enabled)
{
    const int n = int(enabled.size());
    int i = current;
    // From outside the list, forward begins at button 0 and backward at the last one. With {true,
    // false, true}, forward from 0 gives 2, and from 2 gives -1: there is no wrapping round.
    if (i < 0 || i >= n)
        i = forward ? -1 : n;
    for (i += forward ? 1 : -1; i >= 0 && i < n; i += forward ? 1 : -1)
        if (enabled[i])
            return i;
    return -1;
}

void SetOutputConditionQuery(std::function<COutputConditionState()> query)
{
    std::lock_guard lock(g_queryLock);
    g_query = std::move(query);
}

COutputConditionState ReadOutputConditionState()
{
    {
        std::lock_guard lock(g_queryLock);
        // Runs with the lock held, so the query must not call this function or
        // SetOutputConditionQuery itself.
        if (g_query)
            return g_query();
    }
    // No instance at all where the installation has no output conditions (code 99).
    const COutPutConditionDataSingleton* data = COutPutConditionDataSingleton::GetInstance();
    return COutputConditionState{data != nullptr, data && data->GetPrintDataCount() > 0};
}

CMainTabInputs ReadMainTabInputs()
{
    CMainTabInputs in;
    const COutputConditionState data = ReadOutputConditionState();
    in.m_bDataExists = data.m_bExists;
    in.m_bDataPresent = data.m_bExists && data.m_bHasModels;
    CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    // Without settings the data flags just read are kept, while the mode stays 99 and the device
    // and tool flags stay false.
    if (!settings)
        return in;
    in.m_nMode = settings->GetFlag(CAppParamSingleton::CODE_RIP);
    // The measuring-device file is read anew each time: the operator may change the instrument.
    const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
    in.m_bMonitorDevice = charts && charts->GetMeasureDeviceName() == QLatin1String(kMonitorDeviceId);
    in.m_bInstallTool = installtools::AnyInstallToolExists();
    return in;
}
