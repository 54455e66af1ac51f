/*
 * Turns plain message values into outcome structs of flags and acts on none of them, so showing,
 * checking and reopening are left to the caller. Both functions start from an outcome with no flag
 * set and raise only what applies.
 */
#include "shell/view/ViewMessages.h"

#include "platform/StringTable.h"
#include "shell/frame/AppTexts.h"
#include "shell/view/ViewCommands.h"

namespace viewmessages {

CStartupOutcome PlanStartupResult(bool succeeded, int mode, bool media, bool deviceFile, int errorCode,
                                  const QString& errorText)
{
    CStartupOutcome outcome;
    outcome.m_bSucceeded = succeeded;
    if (!succeeded) {
        outcome.m_strMessage = errorCode == kDatabaseInUse ? platform::LoadString(IDS_DATABASE_IN_USE)
                                                           : apptexts::StartupFailureText(errorCode, errorText);
        return outcome;
    }
    // kModeNone needs no registered medium here, but the device file is needed in any mode. A
    // success sets exactly one of this flag and m_bSettingsCheck.
    outcome.m_bShowFrame = (mode == viewcommands::kModeNone || media) && deviceFile;
    outcome.m_bSettingsCheck = !outcome.m_bShowFrame;
    outcome.m_bNotifyStart = mode == viewcommands::kModeZep;
    return outcome;
}

CProgramEndOutcome PlanProgramEnd(platform::WPARAM wParam, platform::LPARAM lParam, ProgramRun run)
{
    CProgramEndOutcome outcome;
    if (wParam == 0 && lParam == 0) {
        outcome.m_bCheckDeviceFile = true;
    } else if (wParam == kInstallSucceeded) {
        outcome.m_bReopenDatabase = true;
    }
    // The database was released for the tool also when the tool could not start.
    if (run == ProgramRun::InstallTool && lParam == kInstallFailed)
        outcome.m_bReopenDatabase = true;
    return outcome;
}

} // namespace viewmessages
