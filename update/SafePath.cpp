#include "update/SafePath.h"

#include "platform/Path.h"

#include <QDir>
#include <QFileInfo>

namespace update {

namespace {

bool IsInside(const QString& canonicalBase, const QString& canonicalPath)
{
    return canonicalPath == canonicalBase || canonicalPath.startsWith(JoinPath(canonicalBase, QString()));
}

} // namespace

std::optional<QString> RelativeInside(const QString& stored)
{
    const QString path = platform::FromStoredPath(stored);
    if (path.isEmpty() || path.startsWith(u'/'))
        return std::nullopt;
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter())
        return std::nullopt;
    const QStringList parts = path.split(u'/');
    for (const QString& part : parts)
        if (part == QStringLiteral(".."))
            return std::nullopt;
    return path;
}

std::optional<QString> ResolveInside(const QString& base, const QString& stored)
{
    const auto relative = RelativeInside(stored);
    const QString canonicalBase = QFileInfo(base).canonicalFilePath();
    if (!relative || canonicalBase.isEmpty())
        return std::nullopt;
    // Each existing part of the path, and a link even when it dangles, must stay inside;
    // below the first part that is missing nothing can lead anywhere yet.
    QString path = base;
    for (const QString& part : relative->split(u'/', Qt::SkipEmptyParts)) {
        path = JoinPath(path, part);
        const QFileInfo info(path);
        if (info.isSymLink()) {
            const QString target = info.canonicalFilePath();
            if (target.isEmpty() || !IsInside(canonicalBase, target))
                return std::nullopt;
        } else if (!info.exists()) {
            break;
        }
    }
    return JoinPath(base, *relative);
}

bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':');
}

QString JoinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || platform::EndsWithSeparator(folder))
        return folder + name;
    return folder + u'/' + name;
}

} // namespace update
