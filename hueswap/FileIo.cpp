/*
 * Moves whole files between disk and memory and turns failures into CError reports. Paths become
 * UTF-8 on their way to the file system. The plain functions hand back a system error number, and
 * the reporting ones wrap them, adding a message and the caller's source position; on success they
 * leave the CError as it was.
 */
#include "FileIo.h"

#include "Text.h"
#include "platform/AtomicWrite.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace hueswap::detail {

namespace {

fs::path NativePath(const std::u16string& path)
{
    return fs::path(ToUtf8(path));
}

} // namespace

bool PathExists(const std::u16string& path)
{
    // With an error_code, a path that can't be examined gives false instead of an exception.
    std::error_code ec;
    return !path.empty() && fs::exists(NativePath(path), ec);
}

bool ReadWholeFile(const std::u16string& path, std::string& bytes, int& error)
{
    bytes.clear();
    std::FILE* file = std::fopen(NativePath(path).c_str(), "rb");
    if (!file) {
        error = errno;
        return false;
    }
    char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    // fread returns 0 both at the end and on an error, so ferror tells them apart. errno is taken
    // before fclose can change it. After a read error, bytes keeps the part already read.
    const bool failed = std::ferror(file) != 0;
    error = failed ? errno : 0;
    std::fclose(file);
    return !failed;
}

bool WriteFileReplacing(const std::u16string& path, const std::string& bytes, int& error,
                        WriteFailure& failure)
{
    // The platform's one way of replacing a file: nothing half-written and no temporary file
    // is left, even when the process is killed during the write.
    const platform::AtomicWriteResult result = platform::WriteFileAtomicBytes(NativePath(path).string(), bytes);
    error = result.error;
    // A failing step other than Create counts as Write.
    failure = result.failed == platform::AtomicWriteStep::None     ? WriteFailure::None
              : result.failed == platform::AtomicWriteStep::Create ? WriteFailure::Create
                                                                   : WriteFailure::Write;
    return bool(result);
}

} // namespace hueswap::detail

namespace hueswap::detail {

bool CreateFolders(const std::u16string& folder, int& error)
{
    std::error_code ec;
    const fs::path path = NativePath(folder);
    if (fs::is_directory(path, ec))
        return true;
    fs::create_directories(path, ec);
    // Success is judged by the folder being there; if it is not and no system code says why,
    // ENOTDIR is reported.
    if (!ec && fs::is_directory(path, ec))
        return true;
    error = ec ? ec.value() : ENOTDIR;
    return false;
}

} // namespace hueswap::detail

namespace hueswap::detail {

void ReportFileError(CError& error, int systemError, const char* source, int line, std::u16string_view text,
                     const std::u16string& path)
{
    // The text must leave its bracket open: "(file name:" with path /a/b ends as "(file
    // name:/a/b)". The reason has bit 15 set, so readers take this wide comment.
    const std::u16string comment = std::u16string(text) + path + u")";
    error.SetErrorW(static_cast<std::uint32_t>(systemError), HUESWAP_REASON_FILE, source, line,
                    comment.c_str());
}

bool ReadFileReporting(const std::u16string& path, std::string& bytes, CError& error, const char* source,
                       int line)
{
    int systemError = 0;
    if (ReadWholeFile(path, bytes, systemError))
        return true;
    ReportFileError(error, systemError, source, line, u"Adjust file: Cannot open file (file name:", path);
    return false;
}

bool WriteFileReporting(const std::u16string& path, const std::string& bytes, CError& error,
                        const char* source, int line, std::u16string_view createText,
                        std::u16string_view writeText)
{
    int systemError = 0;
    WriteFailure failure = WriteFailure::None;
    if (WriteFileReplacing(path, bytes, systemError, failure))
        return true;
    ReportFileError(error, systemError, source, line,
                    failure == WriteFailure::Create ? createText : writeText, path);
    return false;
}

} // namespace hueswap::detail
