/*
 * Asks the kernel for the running executable through /proc/self/exe, unless a stored override,
 * guarded by a mutex, answers first.
 */
#include "platform/Program.h"

#include <QFileInfo>
#include <QMutex>

#include <climits>
#include <unistd.h>

namespace platform {

namespace {
QMutex g_mutex;
std::optional<QString> g_override;
} // namespace

QString RunningProgramPath()
{
    {
        QMutexLocker lock(&g_mutex);
        if (g_override)
            return *g_override;
    }
    char buffer[PATH_MAX];
    // readlink writes no terminating null, so the byte count it returns sets the length of the
    // path; an error or zero gives an empty path.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    return QFile::decodeName(QByteArray(buffer, n));
}

QString ProgramBaseName(const QString& programPath)
{
    QString name = programPath.mid(programPath.lastIndexOf(u'/') + 1);
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

void SetRunningProgramPathForTest(std::optional<QString> path)
{
    QMutexLocker lock(&g_mutex);
    g_override = std::move(path);
}

} // namespace platform
