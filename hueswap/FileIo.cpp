#include "FileIo.h"

#include "Text.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#if defined(__unix__)
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace hueswap::detail {

namespace {

fs::path NativePath(const std::u16string& path)
{
    return fs::path(ToUtf8(path));
}

// A name no other writer uses: the time, a process-wide counter and the object's address.
std::string TemporarySuffix()
{
    static std::atomic<unsigned> counter{0};
    const auto ticks =
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    char text[64];
    std::snprintf(text, sizeof text, ".%llx%x.tmp", ticks, counter.fetch_add(1));
    return text;
}

} // namespace

bool PathExists(const std::u16string& path)
{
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
    const bool failed = std::ferror(file) != 0;
    error = failed ? errno : 0;
    std::fclose(file);
    return !failed;
}

bool WriteFileReplacing(const std::u16string& path, const std::string& bytes, int& error,
                        WriteFailure& failure)
{
    const fs::path target = NativePath(path);
    fs::path temporary;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 100 && !file; ++attempt) {
        temporary = target;
        temporary += TemporarySuffix();
        file = std::fopen(temporary.c_str(), "wbx");
        if (!file && errno != EEXIST)
            break;
    }
    if (!file) {
        error = errno;
        failure = WriteFailure::Create;
        return false;
    }

    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
#if defined(__unix__)
    ok = ok && ::fsync(fileno(file)) == 0;
#endif
    error = ok ? 0 : errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }

    std::error_code ec;
    if (ok) {
        // A replaced file keeps its permissions.
        const fs::file_status old = fs::status(target, ec);
        if (!ec && fs::exists(old))
            fs::permissions(temporary, old.permissions(), ec);
        fs::rename(temporary, target, ec);
        if (ec) {
            ok = false;
            error = ec.value();
        }
    }
    if (!ok) {
        fs::remove(temporary, ec);
        failure = WriteFailure::Write;
        return false;
    }
    failure = WriteFailure::None;
    return true;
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
