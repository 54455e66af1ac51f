#pragma once
// What the main view does on the start-up result (1528) and on the end of an outside program
// that it started (1525), decided without a window.

#include "platform/Message.h"

#include <QString>

namespace viewmessages {

constexpr unsigned WM_STARTUP_DONE = platform::WM_USER + 504;   // 1528, from the start-up job
constexpr unsigned WM_PROGRAM_ENDED = platform::WM_USER + 501;  // 1525, from the program runner
constexpr unsigned WM_FILES_DROPPED = platform::WM_USER + 506;  // 1530, to the view itself
constexpr unsigned TIMER_SETTINGS_CHECK = 1534;

// Another program holds the profile database.
constexpr int kDatabaseInUse = 1013017;
constexpr unsigned IDS_DATABASE_IN_USE = 1608;
constexpr unsigned IDS_NO_DEVICE_FILE = 5009;

struct CStartupOutcome
{
    bool m_bSucceeded = false;
    // On success: the frame is shown at once, or the initial-settings check comes first.
    bool m_bShowFrame = false;
    bool m_bSettingsCheck = false;
    // In a sibling-tool installation the peer hears that the program has started.
    bool m_bNotifyStart = false;
    // On failure: the message shown before the program ends.
    QString m_strMessage;
};

// mode: the installation code; media: a medium is registered; deviceFile: the measuring-device
// file exists.
CStartupOutcome PlanStartupResult(bool succeeded, int mode, bool media, bool deviceFile, int errorCode,
                                  const QString& errorText);

// The runs of outside programs the view starts, with the runner's values for success and
// failure.
enum class ProgramRun
{
    None,
    DeviceProgram, // (0, 1)
    InstallTool,   // (2, 3)
};
constexpr int kInstallSucceeded = 2;
constexpr int kInstallFailed = 3;

struct CProgramEndOutcome
{
    // The measuring-device program ended with exit code 0: is its file there now?
    bool m_bCheckDeviceFile = false;
    // The installation tool has ended, however: the profile database is opened again.
    bool m_bReopenDatabase = false;
};

CProgramEndOutcome PlanProgramEnd(platform::WPARAM wParam, platform::LPARAM lParam, ProgramRun run);

} // namespace viewmessages
