#pragma once
// The one way the system replaces a file: the bytes go to an unnamed temporary file in the
// file's folder, are flushed to disk and linked into place in one step (a rename over an old
// file), so a crash, a kill or a full disk never leaves a half-written file or a temporary file
// behind. An existing file keeps its permissions; a symbolic link is written through.
// Plain C++ and POSIX, so that the libraries built without Qt (Hueswap) write the same way;
// the rest of the system calls it through WriteFileAtomic (AtomicFile.h).

#include <string>
#include <string_view>

namespace platform {

enum class AtomicWriteStep
{
    None,   // written
    Create, // the temporary file could not be made
    Write,  // writing, flushing or linking it into place failed
};

struct AtomicWriteResult
{
    AtomicWriteStep failed = AtomicWriteStep::None;
    int error = 0; // errno of the failed step
    explicit operator bool() const { return failed == AtomicWriteStep::None; }
};

// Replaces the file at path (a path in the file system's encoding) with the bytes. On failure
// the old file is untouched.
AtomicWriteResult WriteFileAtomicBytes(const std::string& path, std::string_view bytes);

} // namespace platform
