#pragma once
// Where a module list may write. Its folder and file names are joined to the installation
// root, so a name must not lead out of it: no absolute path, no drive, no ".." part, and no
// symbolic link on the way that points elsewhere. The whole list is looked at before anything
// is changed; every path is walked again when it is used (FolderHandle.h), so a link that the
// update itself moves or makes cannot lead a later step out either.

#include <QString>
#include <optional>

namespace update {

// A relative path as the list stores it ('\' separators) in native form, or nullopt when
// it is empty, absolute (also "C:..." and "\\server"), or has a ".." part.
std::optional<QString> RelativeInside(const QString& stored);
// base + the stored relative path, or nullopt when the path fails RelativeInside or a
// symbolic link on the way (the last part included) leads out of base. base must exist.
std::optional<QString> ResolveInside(const QString& base, const QString& stored);
// A file name without any folder part, usable as one entry of a folder.
bool IsPlainName(const QString& name);
// folder + '/' + name without doubling a separator the folder already ends with.
QString JoinPath(const QString& folder, const QString& name);

} // namespace update
