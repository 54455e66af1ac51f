/*
 * Applies the separator rules to path strings alone; nothing here looks at the disk or checks that
 * a path exists.
 */
#include "platform/Path.h"

namespace platform {

bool EndsWithSeparator(const QString& path)
{
    return path.endsWith(kPathSeparator);
}

void AddBackslash(QString& path)
{
    if (!path.isEmpty() && !EndsWithSeparator(path))
        path += kPathSeparator;
}

QString FromStoredPath(const QString& stored)
{
    QString path = stored;
    path.replace(u'\\', kPathSeparator);
    return path;
}

} // namespace platform
