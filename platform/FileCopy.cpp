/*
 * Copies file bytes inside the kernel first and falls back to a read and write loop when the
 * kernel refuses the pair of descriptors. CopyToNewFile opens both files, hands them to
 * CopyFileData, sets the mode and removes its new file on failure. Both loops use the descriptors'
 * own positions, so the fallback goes on where the kernel stopped.
 */
#include "platform/FileCopy.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The rest of the file by reading and writing, where the kernel cannot copy between the two.
bool CopyByReading(int in, int out)
{
    static thread_local char block[1 << 17];
    for (;;) {
        const ssize_t n = ::read(in, block, sizeof block);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, block + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += w;
        }
    }
}

} // namespace

bool CopyFileData(int in, int out)
{
    for (;;) {
        // Null offsets make both file positions move on. At 1 GiB a call, 2.5 GiB takes at least
        // three copying calls, and one more returning 0 ends the loop.
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (n == 0)
            return true;
        if (n > 0)
            continue;
        if (errno == EINTR)
            continue;
        if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
            return CopyByReading(in, out);
        return false;
    }
}

bool CopyToNewFile(const QString& source, const QString& target)
{
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat info;
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return false;
    }
    const QByteArray to = QFile::encodeName(target);
    // A source of mode 0444 gives 0644 here.
    const mode_t mode = (info.st_mode & 07777) | S_IRUSR | S_IWUSR;
    // O_EXCL makes an existing target fail here, so the unlink below is reached only for a file
    // this call made.
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (out < 0) {
        ::close(in);
        return false;
    }
    // The mode given to open is cut by the umask; the copy keeps the source's.
    bool ok = CopyFileData(in, out) && ::fchmod(out, mode) == 0;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (!ok)
        ::unlink(to.constData());
    return ok;
}

} // namespace platform
