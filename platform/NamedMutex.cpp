#include "platform/NamedMutex.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// A folder for our lock files: made with mode 0700 when missing; one that is there already must
// be a real folder of this user (another local user could have made it first, under /tmp), and
// is kept closed to others.
bool IsOwnFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    return (st.st_mode & 077) == 0 || ::chmod(name.constData(), 0700) == 0;
}

// The user's runtime folder, or one under the temporary folder; empty when it is refused.
QString RuntimeFolder()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QDir::tempPath() + QStringLiteral("/velmora-%1").arg(::getuid());
    else
        base += QStringLiteral("/velmora");
    return IsOwnFolder(base) ? base : QString();
}

// A mutex name may hold any character; a file name keeps letters, digits, '.', '_' and '-'.
QString FileNameFor(const QString& name)
{
    QString out;
    for (const QChar c : name)
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'.' || c == u'_' || c == u'-' ? c : u'_';
    return out + QStringLiteral(".lock");
}
} // namespace

QString NamedMutex::LockFilePath(const QString& name)
{
    // Without a folder of our own there is no lock file: the mutex can then be taken by nobody,
    // so a program that needs it stops rather than share a lock with a stranger's folder.
    const QString folder = RuntimeFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + FileNameFor(name);
}

NamedMutex::NamedMutex(const QString& name) : m_lock(std::make_unique<FileLock>(LockFilePath(name)))
{
    m_lock->TryLock(FileLock::Exclusive);
}

NamedMutex::~NamedMutex() = default;

bool NamedMutex::IsOwned() const
{
    return m_lock->IsLocked();
}

bool NamedMutex::Exists(const QString& name)
{
    return FileLock::IsHeldByOther(LockFilePath(name));
}

} // namespace platform
