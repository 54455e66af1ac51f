#include "platform/AtomicWrite.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

AtomicWriteResult Failed(AtomicWriteStep step, int error)
{
    return AtomicWriteResult{step, error};
}

// A name in the folder that no other writer uses at the same time; O_EXCL or link() decide.
std::string TemporaryName(const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%x.%llx%x.tmp", static_cast<unsigned>(::getpid()), ticks,
                  counter.fetch_add(1));
    return target + suffix;
}

bool WriteAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Gives a temporary file (named or not) the name target: in one step over an old file.
int LinkIntoPlace(int fd, const std::string& named, const std::string& target, bool targetExists)
{
    if (!named.empty())
        return ::rename(named.c_str(), target.c_str()) == 0 ? 0 : errno;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (!targetExists) {
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    // An old file: a name of its own first, then a rename over the old one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = TemporaryName(target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        if (::rename(temporary.c_str(), target.c_str()) == 0)
            return 0;
        const int error = errno;
        ::unlink(temporary.c_str());
        return error;
    }
    return EEXIST;
}

} // namespace

AtomicWriteResult WriteFileAtomicBytes(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return Failed(AtomicWriteStep::Create, ENOENT);
    // A link is written through: the file it names is replaced, the link stays.
    std::string target = path;
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved))
            target = resolved;
    }
    const bool exists = ::stat(target.c_str(), &st) == 0;
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);

    // Unnamed where the file system can: nothing is left when the process dies before the link.
    std::string named;
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            named = TemporaryName(target);
            fd = ::open(named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST)
                break;
        }
    }
    if (fd < 0)
        return Failed(AtomicWriteStep::Create, errno);

    int error = 0;
    if (exists && ::fchmod(fd, st.st_mode & 07777) != 0)
        error = errno;
    if (error == 0 && (!WriteAll(fd, bytes) || ::fsync(fd) != 0))
        error = errno;
    if (error == 0)
        error = LinkIntoPlace(fd, named, target, exists);
    ::close(fd);
    if (error != 0) {
        if (!named.empty())
            ::unlink(named.c_str());
        return Failed(AtomicWriteStep::Write, error);
    }
    return {};
}

} // namespace platform
