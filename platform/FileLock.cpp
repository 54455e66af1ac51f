#include "platform/FileLock.h"
#include "platform/SystemError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Readable by everyone, whatever the umask: flock needs only an open file, so every user of a
// shared folder can take the lock, and the empty file tells nobody anything.
constexpr mode_t kLockFileMode = 0644;

int OpenExisting(const QByteArray& name)
{
    // A lock file is never a link: one planted in a shared folder must not lead our open (and
    // the mode fix below) to a file elsewhere.
    int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // A lock file of ours left closed to others (by an older version, say) is opened to them.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 0444) != 0444)
        ::fchmod(fd, (st.st_mode & 07777) | 0444);
    return fd;
}

// The lock file opened, created when missing; -1 with errno set when it cannot be had.
int OpenLockFile(const QByteArray& name)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd =
            ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kLockFileMode);
        if (fd >= 0) {
            ::fchmod(fd, kLockFileMode); // the umask narrowed the mode of open
            return fd;
        }
        if (errno != EEXIST)
            return -1;
        const int existing = OpenExisting(name);
        // Removed between the two opens: try again.
        if (existing >= 0 || errno != ENOENT)
            return existing;
    }
    return -1;
}

} // namespace

FileLock::FileLock(const QString& path) : m_path(path) {}

FileLock::~FileLock()
{
    Unlock();
}

bool FileLock::Acquire(Mode mode, int timeoutMs)
{
    if (m_fd >= 0)
        return true;
    const int fd = OpenLockFile(QFile::encodeName(m_path));
    if (fd < 0) {
        // No wait helps a lock file that cannot be opened (no folder, no right to it).
        m_error = SystemErrorText(errno);
        return false;
    }
    const int op = (mode == Shared ? LOCK_SH : LOCK_EX) | (timeoutMs < 0 ? 0 : LOCK_NB);
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (::flock(fd, op) == 0)
            break;
        const int error = errno;
        if (error == EINTR)
            continue;
        // Only a live holder is worth waiting for, and only as long as asked; flock has no
        // time-out of its own, so the wait polls.
        if (error != EWOULDBLOCK || timer.elapsed() >= timeoutMs) {
            m_error = SystemErrorText(error);
            ::close(fd);
            return false;
        }
        QThread::msleep(10);
    }
    m_error.clear();
    m_fd = fd;
    return true;
}

bool FileLock::TryLock(Mode mode)
{
    return Acquire(mode, 0);
}

bool FileLock::Lock(Mode mode, int timeoutMs)
{
    return Acquire(mode, timeoutMs);
}

void FileLock::Unlock()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

bool FileLock::IsHeldByOther(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false; // no lock file: nobody has ever held it
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // closing drops our probe lock if we got it
    return held;
}

} // namespace platform
