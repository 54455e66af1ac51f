#include "platform/NamedMutex.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace platform {

namespace {
QString RuntimeFolder()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QDir::tempPath() + QStringLiteral("/velmora-%1").arg(::getuid());
    else
        base += QStringLiteral("/velmora");
    QDir().mkpath(base);
    QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return base;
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
    return RuntimeFolder() + u'/' + FileNameFor(name);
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
