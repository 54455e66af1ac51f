// File access of the library (not exported): whole-file reads and replacing writes.
#pragma once

#include "Error.h"

#include <string>
#include <string_view>

namespace hueswap::detail {

// True when something (file or folder) exists at the path.
bool PathExists(const std::u16string& path);

// Reads the whole file. False with errno in error when it can't be opened or read.
bool ReadWholeFile(const std::u16string& path, std::string& bytes, int& error);

// Where a replacing write failed.
enum class WriteFailure
{
    None,
    Create,
    Write
};

// Replaces the file at the path with the bytes through the platform's atomic write (an
// unnamed temporary file linked into place), so a failed or killed save leaves the previous
// file whole and no temporary file. False with errno in error and the failing step in failure.
bool WriteFileReplacing(const std::u16string& path, const std::string& bytes, int& error,
                        WriteFailure& failure);

} // namespace hueswap::detail

namespace hueswap::detail {

// Creates the folder and every missing folder above it. An element that exists but is
// not a folder fails. False with errno in error.
bool CreateFolders(const std::u16string& folder, int& error);

} // namespace hueswap::detail

namespace hueswap::detail {

// Fills the error of a file operation: the system's code, reason HUESWAP_REASON_FILE, and the
// comment text followed by the path and ")".
void ReportFileError(CError& error, int systemError, const char* source, int line, std::u16string_view text,
                     const std::u16string& path);

// ReadWholeFile, reporting a failure as "Adjust file: Cannot open file (file name:<path>)".
bool ReadFileReporting(const std::u16string& path, std::string& bytes, CError& error, const char* source,
                       int line);

// WriteFileReplacing, reporting a failure with createText when the file could not be made and
// with writeText when it could not be written.
bool WriteFileReporting(const std::u16string& path, const std::string& bytes, CError& error,
                        const char* source, int line, std::u16string_view createText,
                        std::u16string_view writeText);

} // namespace hueswap::detail
