// Helpers of the Hueswap tests: a temporary folder and whole-file bytes.
#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <string>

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

inline std::string Narrow(const char16_t* text)
{
    return QString::fromStdU16String(text).toStdString();
}

} // namespace hueswaptest
