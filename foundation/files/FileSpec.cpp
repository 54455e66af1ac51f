#include "foundation/files/FileSpec.h"

#include "platform/Path.h"
#include "platform/Program.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

QString WithSeparator(QString path)
{
    platform::AddBackslash(path);
    return path;
}

// The user's standard folders by the shell's names for them.
bool ShellFolder(const QString& valueName, QString& folder)
{
    static const struct
    {
        const char* name;
        QStandardPaths::StandardLocation location;
    } folders[] = {
        {"Desktop", QStandardPaths::DesktopLocation},    {"Favorites", QStandardPaths::HomeLocation},
        {"Personal", QStandardPaths::DocumentsLocation}, {"My Pictures", QStandardPaths::PicturesLocation},
        {"My Music", QStandardPaths::MusicLocation},     {"My Video", QStandardPaths::MoviesLocation},
        {"Fonts", QStandardPaths::FontsLocation},
    };
    for (const auto& f : folders) {
        if (valueName == QLatin1String(f.name)) {
            folder = QStandardPaths::writableLocation(f.location);
            return !folder.isEmpty();
        }
    }
    return false;
}

} // namespace

CFileSpec::CFileSpec(const QString& path)
{
    SetFullPath(path);
}

CFileSpec::CFileSpec(int specialFolder)
{
    Initialize(specialFolder);
}

CFileSpec::~CFileSpec() = default;

void CFileSpec::Clear()
{
    m_drive.clear();
    m_folder.clear();
    m_name.clear();
    m_extension.clear();
}

void CFileSpec::SetFullPath(const QString& path)
{
    Clear();
    const qsizetype slash = path.lastIndexOf(u'/');
    m_folder = path.left(slash + 1);
    const QString last = path.mid(slash + 1);
    const qsizetype dot = last.lastIndexOf(u'.');
    m_name = dot < 0 ? last : last.left(dot);
    m_extension = dot < 0 ? QString() : last.mid(dot);
}

void CFileSpec::SetFileName(const QString& fileName)
{
    const CFileSpec other(fileName);
    m_name = other.m_name;
    m_extension = other.m_extension;
}

void CFileSpec::Initialize(int specialFolder)
{
    Clear();
    switch (specialFolder) {
    case FS_PROGRAM:
        SetFullPath(platform::RunningProgramPath());
        break;
    case FS_PROGRAM_FOLDER:
        SetFullPath(CFileSpec(platform::RunningProgramPath()).Folder());
        break;
    case FS_WINDOWS:
        SetFullPath(QStringLiteral("/etc/"));
        break;
    case FS_SYSTEM:
        SetFullPath(QStringLiteral("/usr/lib/"));
        break;
    case FS_TEMP:
        SetFullPath(WithSeparator(QDir::tempPath()));
        break;
    case FS_DESKTOP:
        SetShellFolder(QStringLiteral("Desktop"));
        break;
    case FS_FAVORITES:
        SetShellFolder(QStringLiteral("Favorites"));
        break;
    case FS_TEMP_FILE: {
        // The file stays, made exclusively and readable by its owner only, as the platform's
        // temporary-name call leaves it: a name handed back without its file could be taken by
        // another local user before the caller opens it.
        QTemporaryFile file(WithSeparator(QDir::tempPath()) + QStringLiteral("~XXXXXX"));
        file.setAutoRemove(false);
        if (file.open())
            SetFullPath(file.fileName());
        break;
    }
    default:
        break;
    }
}

void CFileSpec::SetShellFolder(const QString& valueName)
{
    QString folder;
    if (ShellFolder(valueName, folder))
        SetFullPath(WithSeparator(folder));
}

QString CFileSpec::GetFolder() const
{
    return m_drive + (m_folder.endsWith(u'/') ? m_folder : m_folder + u'/');
}

bool CFileSpec::Exists() const
{
    const QString path = GetFullPath();
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool IsValidFilePath(const QString& path)
{
    // 1. A separator splits the folder from the last part.
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return false;
    const QString folder = path.left(slash);
    const QString last = path.mid(slash + 1);
    // 2. No separator of the other platform in either.
    if (folder.contains(u'\\') || last.contains(u'\\'))
        return false;
    // 3, 4. A network path's leading "//" is allowed; no doubled separator follows, and the
    // rest does not start with one.
    const bool network = path.startsWith(QLatin1String("//"));
    const QString rest = network ? path.mid(2) : path;
    if (rest.contains(QLatin1String("//")))
        return false;
    if (network && rest.startsWith(u'/'))
        return false;
    // 5. The folder exists; the part before the first '/' of an absolute path is the root.
    const QString searched = folder.isEmpty() ? QStringLiteral("/") : folder;
    if (!QFileInfo(searched).isDir())
        return false;
    // 6. A last part.
    if (last.isEmpty())
        return false;
    // 7. The last part names no sub-folder.
    return !QFileInfo(WithSeparator(searched) + last).isDir();
}
