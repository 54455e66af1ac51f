#include "outrider/Settings.h"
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
    return settings.statusPort > 0 && settings.statusPort <= 0xFFFF && settings.timeoutMs > 0 &&
           settings.timeoutMs <= 600000;
}

} // namespace outrider
