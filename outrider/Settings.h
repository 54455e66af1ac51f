#pragma once
// The library's settings (StatusProtocol.h names them), read at Initialize.

namespace outrider {

struct Settings
{
    unsigned statusPort = 0;
    unsigned timeoutMs = 0;
};

// False when a stored value is out of range (port 0 or above 65535, time-out 0).
bool ReadSettings(Settings& settings);

} // namespace outrider
