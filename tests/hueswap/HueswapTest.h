// Helpers of the Hueswap tests: a temporary folder and whole-file bytes.
#pragma once

#include <QFile>
#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <sys/resource.h>

namespace hueswaptest {

// A folder that is removed with the object.
class TempFolder
{
public:
    // The path of a name inside the folder.
    std::u16string Path(const QString& name) const { return (m_dir.path() + "/" + name).toStdU16String(); }
    QString Folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

inline QString ToQ(const std::u16string& path)
{
    return QString::fromStdU16String(path);
}

inline std::string ReadBytes(const std::u16string& path)
{
    QFile file(ToQ(path));
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

inline void WriteBytes(const std::u16string& path, const std::string& bytes)
{
    QFile file(ToQ(path));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A record of the replacement tables, allocated as the library's lists own them, with its name.
template <typename Record> Record* Named(const char16_t* name)
{
    auto* record = new Record{};
    std::char_traits<char16_t>::copy(record->name, name, std::char_traits<char16_t>::length(name));
    return record;
}

inline std::string Narrow(const char16_t* text)
{
    return QString::fromStdU16String(text).toStdString();
}

// Runs the action under a file size limit of the given bytes, so that writes past it fail with
// EFBIG even for root; the limit and the signal it raises are restored afterwards.
template <typename Action> auto WithFileSizeLimit(rlim_t bytes, Action action)
{
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
    const auto result = action();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    return result;
}

} // namespace hueswaptest
