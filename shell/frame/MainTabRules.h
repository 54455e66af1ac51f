#pragma once
// What the main tab pages decide without a window: which buttons are enabled, and where the
// keyboard highlight moves.

#include <QString>
#include <functional>
#include <vector>

// The five pages in tab order.
enum MainTabPageIndex
{
    MAIN_TAB_START = 0,
    MAIN_TAB_DEVICE_PROFILE = 1,
    MAIN_TAB_ICC_PROFILE = 2,
    MAIN_TAB_SETTING = 3,
    MAIN_TAB_INSTALL = 4,
    MAIN_TAB_PAGE_COUNT = 5,
};

// What the enable rules look at.
struct CMainTabInputs
{
    int m_nMode = 99;             // the installation code (settings flag 0)
    bool m_bDataExists = false;   // the output-condition data exists at all
    bool m_bDataPresent = false;  // it exists and lists at least one printer model
    bool m_bMonitorDevice = false; // the measuring-device file names the monitor instrument
    bool m_bInstallTool = false;  // a profile-installation tool is on disk
};

// The enabled state of every button of the page, Exit (always enabled) last, as the page's
// first update gives it.
std::vector<bool> ComputeButtonStates(int page, const CMainTabInputs& inputs);

// The next button to highlight from `current` (-1: none) among the enabled ones; -1 when the
// highlight runs past the last (first) button and goes back to the tab.
int NextHighlight(int current, bool forward, const std::vector<bool>& enabled);

// The measuring-device identifier of the instrument that monitor profiles are measured with.
inline constexpr const char* kMonitorDeviceId = "DeviceMinilino";

// Whether the output-condition data exists and lists any printer model.
struct COutputConditionState
{
    bool m_bExists = false;
    bool m_bHasModels = false;
};
// The process-wide output-condition data says it; tests put a state of theirs in its place (an
// empty function restores the data's).
void SetOutputConditionQuery(std::function<COutputConditionState()> query);
COutputConditionState ReadOutputConditionState();

// The inputs as the installation and the loaded data give them now.
CMainTabInputs ReadMainTabInputs();
