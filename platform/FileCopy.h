#pragma once
// Copying a file's bytes inside the kernel where the file system allows it, so that copying
// a large tree costs what the system's own copy costs.

#include <QString>

namespace platform {

// Copies the bytes of source into a new file at target, which must not exist yet; the new
// file has the source's permissions plus reading and writing for its owner. False, with no
// file left at target, on any failure.
bool CopyToNewFile(const QString& source, const QString& target);

} // namespace platform
