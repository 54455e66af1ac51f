#pragma once
// The library's settings (StatusProtocol.h names them), read at Initialize.

namespace outrider {

struct Settings
{
    unsigned statusPort = 0;
    unsigned timeoutMs = 0;
};

class COutputError;

// False when a stored value is out of range (port 0 or above 65535, time-out 0).
bool ReadSettings(Settings& settings);

// What Initialize does for every port kind: reads the settings; false with the error set.
bool InitializeSettings(Settings& settings, COutputError& error);
// The checks before every Open: initialized and given a path; false with the error set.
bool CanOpen(bool initialized, const char* path, COutputError& error);

} // namespace outrider
