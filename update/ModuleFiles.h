#pragma once
// Making the new file of a module from the package. The file is made where the update job
// stages it (a file of its own that does not exist yet); the job then puts it in place.

#include <QString>

namespace update {

enum class EFileResult
{
    Ok,
    SourceMissing,
    Failed,
};

// The target gets the source's content and permissions (a module may be a program).
EFileResult CopyModuleFile(const QString& source, const QString& target);
// The same for an LZ-compressed (SZDD) source, which is expanded; a source that is not
// compressed is copied as it is. A damaged or truncated source fails. No target is left on
// a failure.
EFileResult ExpandModuleFile(const QString& source, const QString& target);

} // namespace update
