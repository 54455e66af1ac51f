#include "platform/FileLock.h"
#include "platform/SystemError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FileLock::FileLock(const QString& path) : m_path(path) {}

FileLock::~FileLock()
{
    Unlock();
}

bool FileLock::Acquire(Mode mode, bool wait)
{
    if (m_fd >= 0)
        return true;
    const QByteArray name = QFile::encodeName(m_path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error = SystemErrorText(errno);
        return false;
    }
    const int op = (mode == Shared ? LOCK_SH : LOCK_EX) | (wait ? 0 : LOCK_NB);
    int rc;
    do {
        rc = ::flock(fd, op);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        m_error = SystemErrorText(errno);
        ::close(fd);
        return false;
    }
    m_error.clear();
    m_fd = fd;
    return true;
}

bool FileLock::TryLock(Mode mode)
{
    return Acquire(mode, false);
}

bool FileLock::Lock(Mode mode, int timeoutMs)
{
    if (timeoutMs < 0)
        return Acquire(mode, true);
    // flock has no timeout: poll with short sleeps so the wait stays bounded.
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (Acquire(mode, false))
            return true;
        if (timer.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(10);
    }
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
