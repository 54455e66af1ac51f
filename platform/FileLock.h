#pragma once
// An advisory lock held with flock() on a lock file. The kernel drops it when the holder
// ends, even by a crash, so "locked" always means "a live holder exists". Two FileLock
// objects on the same path conflict even inside one process (each opens its own file).

#include <QString>

namespace platform {

class FileLock
{
public:
    enum Mode
    {
        Shared,
        Exclusive
    };

    // The lock file is created when the lock is first taken, readable by every user whatever
    // the umask, so that all users of a shared folder can take the lock; a link is refused.
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock without waiting; false when another holder conflicts or the lock file
    // cannot be opened (ErrorText() tells which).
    bool TryLock(Mode mode = Exclusive);
    // Waits at most timeoutMs milliseconds (negative: without limit) while another holder has
    // the lock; a lock file that cannot be opened fails at once.
    bool Lock(Mode mode = Exclusive, int timeoutMs = -1);
    void Unlock();

    bool IsLocked() const { return m_fd >= 0; }
    QString Path() const { return m_path; }
    QString ErrorText() const { return m_error; }

    // True when some live holder has the lock now (probed with a shared try-lock, so a
    // shared holder is not reported; use it for exclusive holders such as named mutexes).
    static bool IsHeldByOther(const QString& path);

private:
    bool Acquire(Mode mode, int timeoutMs);

    QString m_path;
    QString m_error;
    int m_fd = -1;
};

} // namespace platform
