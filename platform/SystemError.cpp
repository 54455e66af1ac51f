#include "platform/SystemError.h"

#include <cerrno>
#include <cstring>

namespace platform {

namespace {
// strerror_r comes in two flavours; both overloads make either one compile.
[[maybe_unused]] const char* Pick(int rc, const char* buffer)
{
    return rc == 0 ? buffer : "Unknown error";
}
[[maybe_unused]] const char* Pick(const char* text, const char*)
{
    return text;
}
} // namespace

QString SystemErrorText(int errorNumber)
{
    char buffer[256] = {};
    return QString::fromLocal8Bit(Pick(strerror_r(errorNumber, buffer, sizeof buffer), buffer));
}

int LastSystemError()
{
    return errno;
}

} // namespace platform
