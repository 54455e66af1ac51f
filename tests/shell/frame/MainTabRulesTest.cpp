// The tab pages' enable rules and the keyboard highlight, without windows.

#include "shell/frame/MainTabRules.h"

#include "support/TempInstallation.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct RuleCase
{
    const char* name;
    int page;
    CMainTabInputs inputs;
    std::vector<bool> enabled;
};

// mode, data exists, data present, monitor device, install tool
CMainTabInputs In(int mode, bool exists, bool present, bool monitor = false, bool tool = false)
{
    return CMainTabInputs{mode, exists, present, monitor, tool};
}

class MainTabRulesTest : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(MainTabRulesTest, EnablesTheButtons)
{
    EXPECT_EQ(ComputeButtonStates(GetParam().page, GetParam().inputs), GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, MainTabRulesTest,
    ::testing::Values(
        // Start: Device Profile, ICC Profile, Setting, Install, Exit.
        RuleCase{"StartNoInstallation", MAIN_TAB_START, In(99, false, false, true, true),
                 {false, true, true, false, true}},
        RuleCase{"StartStandAlone", MAIN_TAB_START, In(2, true, true, false, true), {true, true, true, true, true}},
        RuleCase{"StartNoModels", MAIN_TAB_START, In(2, true, false, false, false), {false, true, true, false, true}},
        RuleCase{"StartPeerInCharge", MAIN_TAB_START, In(10, true, true, false, true),
                 {true, false, true, true, true}},
        // Device Profile: five buttons and Exit.
        RuleCase{"DeviceNoData", MAIN_TAB_DEVICE_PROFILE, In(2, false, false),
                 {false, false, false, false, false, true}},
        RuleCase{"DeviceData", MAIN_TAB_DEVICE_PROFILE, In(20, true, true), {true, true, true, true, true, true}},
        // The sibling tool's installation: no metallic creation.
        RuleCase{"DevicePeerInCharge", MAIN_TAB_DEVICE_PROFILE, In(10, true, true), {true, true, true, true, false, true}},
        RuleCase{"DeviceNoModels", MAIN_TAB_DEVICE_PROFILE, In(2, true, false),
                 {false, false, false, false, false, true}},
        RuleCase{"DeviceNoInstallation", MAIN_TAB_DEVICE_PROFILE, In(99, true, true),
                 {false, false, false, false, false, true}},
        // ICC Profile: CMYK, RGB, monitor (only with the monitor instrument), Exit.
        RuleCase{"IccNoMonitorDevice", MAIN_TAB_ICC_PROFILE, In(2, true, true, false), {true, true, false, true}},
        RuleCase{"IccMonitorDevice", MAIN_TAB_ICC_PROFILE, In(99, false, false, true), {true, true, true, true}},
        // Setting: Media name, Measurement, Output port, Option, Exit.
        RuleCase{"SettingNoInstallation", MAIN_TAB_SETTING, In(99, true, true), {false, true, false, false, true}},
        RuleCase{"SettingData", MAIN_TAB_SETTING, In(2, true, true), {true, true, true, true, true}},
        RuleCase{"SettingNoData", MAIN_TAB_SETTING, In(2, false, false), {true, true, false, false, true}},
        RuleCase{"SettingPeerInCharge", MAIN_TAB_SETTING, In(10, true, true), {true, true, false, true, true}},
        // Install: Start install, Exit.
        RuleCase{"InstallTool", MAIN_TAB_INSTALL, In(2, true, false, false, true), {true, true}},
        RuleCase{"InstallNoTool", MAIN_TAB_INSTALL, In(2, true, true, false, false), {false, true}},
        RuleCase{"InstallNoData", MAIN_TAB_INSTALL, In(2, false, false, false, true), {false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainTabHighlightTest, CyclesThroughEnabledButtonsAndBackToTheTab)
{
    const std::vector<bool> enabled = {false, true, false, true, true};
    // Forward from none: 1, 3, 4, then past the end.
    EXPECT_EQ(NextHighlight(-1, true, enabled), 1);
    EXPECT_EQ(NextHighlight(1, true, enabled), 3);
    EXPECT_EQ(NextHighlight(3, true, enabled), 4);
    EXPECT_EQ(NextHighlight(4, true, enabled), -1);
    // Backward from none starts at the last.
    EXPECT_EQ(NextHighlight(-1, false, enabled), 4);
    EXPECT_EQ(NextHighlight(3, false, enabled), 1);
    EXPECT_EQ(NextHighlight(1, false, enabled), -1);
    EXPECT_EQ(NextHighlight(-1, true, {false, false}), -1);
}

TEST(MainTabDeviceFileTest, OnlyTheMonitorInstrumentCounts)
{
    TempInstallation install;
    SetOutputConditionQuery([] { return COutputConditionState{true, true}; });
    QFile::remove(install.Path(QStringLiteral("Device/MeasureDevice.txt")));
    EXPECT_FALSE(ReadMainTabInputs().m_bMonitorDevice); // no file
    for (const auto& [bytes, monitor] : std::vector<std::pair<QByteArray, bool>>{
             {"DeviceMinilino", true},
             {QByteArray("DeviceMinilino\0rest", 19), true}, // the text ends at a null byte
             {"DeviceDTP41", false},
             {"DeviceMinilino\r\n", false}, // compared as the whole text
             {"devicEminilino", false}}) {
        install.WriteFile(QStringLiteral("Device/MeasureDevice.txt"), bytes);
        EXPECT_EQ(ReadMainTabInputs().m_bMonitorDevice, monitor) << bytes.constData();
    }
}

} // namespace
