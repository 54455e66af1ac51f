#pragma once
// Writing module files into the installation. A file is never written in place: the new
// content goes to a temporary file beside the target, which is then renamed over it, so a
// failure or a crash leaves either the old file or the new one, never half of one.

#include <QString>

namespace update {

enum class EFileResult
{
    Ok,
    SourceMissing,
    Failed,
};

// The target gets the source's content and permissions (a module may be a program).
EFileResult CopyReplacing(const QString& source, const QString& target);
// The same for an LZ-compressed (SZDD) source, which is expanded; a source that is not
// compressed is copied as it is. A damaged or truncated source fails.
EFileResult ExpandReplacing(const QString& source, const QString& target);
// Renames from to to, replacing a file that is there.
bool RenameOver(const QString& from, const QString& to);

} // namespace update
