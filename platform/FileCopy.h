#pragma once
// Copying a file's bytes inside the kernel where the file system allows it, so that copying
// a large tree costs what the system's own copy costs.

#include <QString>

namespace platform {

// Copies the bytes of source into a new file at target, which must not exist yet; the new
// file has the source's permissions plus reading and writing for its owner. False, with no
// file left at target, on any failure.
bool CopyToNewFile(const QString& source, const QString& target);
// The rest of an open file's bytes into another open file (descriptors of the platform layer).
bool CopyFileData(int in, int out);

} // namespace platform
