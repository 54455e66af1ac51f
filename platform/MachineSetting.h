#pragma once
// Single values of the machine hive, for the settings of the platform layers and the
// stand-in libraries: absent or of another type is nullopt.

#include <QString>
#include <optional>

namespace platform {

// A REG_SZ value, up to its first null character. key is below HKEY_LOCAL_MACHINE.
std::optional<QString> MachineSettingText(const QString& key, const QString& name);
// A REG_DWORD value.
std::optional<quint32> MachineSettingDword(const QString& key, const QString& name);

} // namespace platform
