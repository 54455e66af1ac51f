#pragma once
// The system's named mutexes between programs ("hVelmoraTintwright2Instance"): a lock file
// held with flock in the user's runtime folder. "The mutex exists" means another live
// process holds it; the kernel releases it when the holder ends, even by a crash.

#include "platform/FileLock.h"

#include <QString>
#include <memory>

namespace platform {

class NamedMutex
{
public:
    // Creates (takes) the mutex. AlreadyExists() tells whether another holder had it.
    explicit NamedMutex(const QString& name);
    ~NamedMutex();

    // True when this object holds the mutex.
    bool IsOwned() const;
    // True when the mutex was held by another holder when this object was created.
    bool AlreadyExists() const { return !IsOwned(); }

    // True when some live holder holds the mutex now (the test of the backup tool).
    static bool Exists(const QString& name);
    // The lock file that stands for the mutex.
    static QString LockFilePath(const QString& name);

private:
    std::unique_ptr<FileLock> m_lock;
};

} // namespace platform
