#pragma once
// Paths of the installation. The native separator is '/': a folder path ends with '/', and a
// relative path stored in a registry value or an INI key with '\' separators is converted when
// it becomes a file path.

#include <QString>

namespace platform {

constexpr QChar kPathSeparator = u'/';

bool EndsWithSeparator(const QString& path);
// The system's AddBackslash rule: a non-empty path that does not end with the separator
// gets one; an empty path stays empty.
void AddBackslash(QString& path);
// A path as stored in a registry value or an INI key ("Preset\LightInk8\") in native form
// ("Preset/LightInk8/").
QString FromStoredPath(const QString& stored);

} // namespace platform
