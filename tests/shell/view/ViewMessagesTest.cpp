// The start-up result (1528) and the end of an outside program (1525), decided without a window.

#include "shell/view/ViewMessages.h"

#include <gtest/gtest.h>

using namespace viewmessages;

namespace {

// Every row passes success with code 0 and empty text, so the outcome depends on mode and the two
// flags. Frame and settings check are opposites in each row: mode 2 needs both the medium and the
// device file, while mode 99 needs the device file alone. Mode 10 adds the notification in both of
// its rows, even when the missing medium sends the start to the check.
TEST(ViewMessagesTest, StartupResult)
{
    struct Case
    {
        const char* name;
        int mode;
        bool media, deviceFile;
        bool showFrame, check, notify;
    };
    const Case cases[] = {
        {"medium and device file", 2, true, true, true, false, false},
        {"no medium", 2, false, true, false, true, false},
        {"no device file", 2, true, false, false, true, false},
        {"mode 99 needs no medium", 99, false, true, true, false, false},
        {"mode 99 still needs the device file", 99, false, false, false, true, false},
        {"sibling tool in charge: the peer hears of the start", 10, true, true, true, false, true},
        {"sibling tool, check first: the peer still hears", 10, false, true, false, true, true},
    };
    for (const Case& c : cases) {
        const CStartupOutcome o = PlanStartupResult(true, c.mode, c.media, c.deviceFile, 0, QString());
        EXPECT_TRUE(o.m_bSucceeded) << c.name;
        EXPECT_EQ(o.m_bShowFrame, c.showFrame) << c.name;
        EXPECT_EQ(o.m_bSettingsCheck, c.check) << c.name;
        EXPECT_EQ(o.m_bNotifyStart, c.notify) << c.name;
        EXPECT_TRUE(o.m_strMessage.isEmpty()) << c.name;
    }
}

// The message grows with what is known: code 0 gives the bare sentence, a code adds a line with
// "[1011001]", and a text adds ":(fileName003)" after it. Code 1013017 replaces the whole
// sentence, and its text "Profile.mdb" does not appear.
TEST(ViewMessagesTest, StartupFailureMessages)
{
    struct Case
    {
        int code;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {0, "", "Failed to initialize the application."},
        {1011001, "", "Failed to initialize the application.\n[1011001]"},
        {1015002, "fileName003", "Failed to initialize the application.\n[1015002]:(fileName003)"},
        {1013017, "Profile.mdb", "Kestrune or Tintkeeper is working.\nPlease terminate these application and restart TWR."},
    };
    for (const Case& c : cases) {
        // Mode 2 with medium and device file would show the frame on success, so the cleared flags
        // below come from the failure alone.
        const CStartupOutcome o = PlanStartupResult(false, 2, true, true, c.code, QString::fromUtf8(c.text));
        EXPECT_FALSE(o.m_bSucceeded);
        EXPECT_FALSE(o.m_bShowFrame || o.m_bSettingsCheck || o.m_bNotifyStart);
        EXPECT_EQ(o.m_strMessage, QString::fromUtf8(c.message)) << c.code;
    }
}

// The device file is checked when the device program ended with l equal to 0; any other l blocks
// it. Reopening the database ignores l: it follows from an InstallTool run or from w equal to 2,
// as the last row shows without a run.
TEST(ViewMessagesTest, ProgramEnd)
{
    struct Case
    {
        const char* name;
        platform::WPARAM w;
        platform::LPARAM l;
        ProgramRun run;
        bool checkDevice, reopen;
    };
    const Case cases[] = {
        {"device program ended with 0", 0, 0, ProgramRun::DeviceProgram, true, false},
        {"device program ended with 3", 0, 3, ProgramRun::DeviceProgram, false, false},
        {"device program could not start", 0, 1, ProgramRun::DeviceProgram, false, false},
        {"installation tool ended", 2, 0, ProgramRun::InstallTool, false, true},
        {"installation tool ended with an error code", 2, 5, ProgramRun::InstallTool, false, true},
        // Released for the tool, so opened again also when the tool could not start.
        {"installation tool could not start", 0, 3, ProgramRun::InstallTool, false, true},
        {"a pair with value 2 from no run of the view", 2, 0, ProgramRun::None, false, true},
    };
    for (const Case& c : cases) {
        const CProgramEndOutcome o = PlanProgramEnd(c.w, c.l, c.run);
        EXPECT_EQ(o.m_bCheckDeviceFile, c.checkDevice) << c.name;
        EXPECT_EQ(o.m_bReopenDatabase, c.reopen) << c.name;
    }
}

} // namespace
