/*
 * Decides whether a stored name may be joined to a base folder. RelativeInside judges the text
 * alone; ResolveInside adds a walk through the folders on disk to find links that lead out.
 */
#include "update/SafePath.h"

#include "platform/FolderHandle.h"
#include "platform/Path.h"

namespace update {

std::optional<QString> RelativeInside(const QString& stored)
{
    const QString path = platform::FromStoredPath(stored);
    if (path.isEmpty() || path.startsWith(u'/') || path.contains(QChar(0)))
        return std::nullopt;
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter())
        return std::nullopt;
    // Whole parts are compared, so "a..b" passes and "a\..\b" does not.
    const QStringList parts = path.split(u'/');
    for (const QString& part : parts)
        if (part == QStringLiteral(".."))
            return std::nullopt;
    return path;
}

std::optional<QString> ResolveInside(const QString& base, const QString& stored)
{
    const auto relative = RelativeInside(stored);
    const platform::FolderHandle root = platform::FolderHandle::Open(base);
    if (!relative || !root.IsValid())
        return std::nullopt;
    // Walked as folders as far as the parts exist; below the first part that is missing (or
    // a file) nothing can lead anywhere yet.
    const platform::FolderHandle walked =
        root.Resolve(relative->split(u'/'), platform::FolderHandle::Links::FollowInside);
    // An invalid handle alone is no refusal: the walk also ends at a part that does not exist yet.
    if (!walked.IsValid() && walked.LeadsOutside())
        return std::nullopt;
    return JoinPath(base, *relative);
}

bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':');
}

QString JoinPath(const QString& folder, const QString& name)
{
    // An empty folder gives the bare name; a '/' before it would make the path absolute.
    if (folder.isEmpty() || platform::EndsWithSeparator(folder))
        return folder + name;
    return folder + u'/' + name;
}

} // namespace update
