/*
 * Loads the status port and time-out and holds the checks that the port kinds share before
 * opening. A value the lookup does not give takes its default, and the result is range-checked.
 */
#include "outrider/Settings.h"
#include "outrider/OutputError.h"
#include "outrider/StatusProtocol.h"
#include "platform/MachineSetting.h"

namespace outrider {

bool ReadSettings(Settings& settings)
{
    const QString key = QString::fromLatin1(kSettingsKey);
    settings.statusPort =
        platform::MachineSettingDword(key, QStringLiteral("StatusPort")).value_or(kDefaultStatusPort);
    settings.timeoutMs =
        platform::MachineSettingDword(key, QStringLiteral("TimeoutMs")).value_or(kDefaultTimeoutMs);
    // 600000 ms is ten minutes; the bound also keeps the time-out well inside an int, which the
    // node's read takes.
    return settings.statusPort > 0 && settings.statusPort <= 0xFFFF && settings.timeoutMs > 0 &&
           settings.timeoutMs <= 600000;
}

bool InitializeSettings(Settings& settings, COutputError& error)
{
    error.Clear();
    // The structure is filled even when a value is out of range, so callers must go by the result.
    if (ReadSettings(settings))
        return true;
    error.Set(COutputError::ERR_SETTING, QStringLiteral("The status library's settings are out of range."));
    return false;
}

bool CanOpen(bool initialized, const char* path, COutputError& error)
{
    error.Clear();
    // Tested before the path: with both missing, the caller gets ERR_NOT_INITIALIZED.
    if (!initialized)
        return error.Set(COutputError::ERR_NOT_INITIALIZED, QStringLiteral("Not initialized.")), false;
    if (!path)
        return error.Set(COutputError::ERR_PATH, QStringLiteral("No path.")), false;
    return true;
}

} // namespace outrider
