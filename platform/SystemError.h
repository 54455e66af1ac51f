#pragma once
// "The system's message text for an error code": on this platform the C library's text for
// an errno value.

#include <QString>

namespace platform {

QString SystemErrorText(int errorNumber);
// The calling thread's last error (errno), the stand-in for the system's last-error value.
int LastSystemError();

} // namespace platform
