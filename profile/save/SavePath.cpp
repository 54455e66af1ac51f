/*
 * Answers the path questions of the profile save and open pages and derives the names of the files
 * that sit beside a profile.
 */
#include "profile/save/SavePath.h"

#include "foundation/controls/FileDialog.h"
#include "foundation/files/FileSpec.h"
#include "platform/StringTable.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

bool IsProfilePathTooLong(const QString& path)
{
    // 255 characters pass, 256 do not.
    return path.size() >= kMaxProfilePathChars;
}

bool IsSavePathComplete(const QString& path)
{
    return !path.isEmpty() && IsValidFilePath(path);
}

bool IsBareDrive(const QString& path)
{
    // The length is tested first, which keeps both index accesses in range.
    return path.size() == 2 && path[0].isLetter() && path[1] == u':';
}

bool IsOpenPathComplete(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile() && IsValidFilePath(path) && !IsBareDrive(path);
}

QString WithFilterExtension(const QString& path, unsigned filterId)
{
    const QString filter = platform::LoadString(filterId);
    if (IsFilterExtensionOf(filter, path))
        return path;
    QStringList extensions;
    ParseFilterExtensions(filter, extensions);
    // The extension is added, never swapped: with a filter whose first extension is .icc, "a.b"
    // becomes "a.b.icc". A filter that yields no extension leaves the path alone.
    return extensions.isEmpty() ? path : path + extensions.first();
}

QString LabelFilePath(const QString& profilePath)
{
    return CFileSpec(profilePath).GetPathWithoutExtension() + QStringLiteral(".txt");
}

QString CompanionFilePath(const QString& interruptionPath)
{
    return interruptionPath + u'S';
}

bool IsReadOnlyFile(const QString& path)
{
    return QFileInfo(path).isFile() && !(QFile::permissions(path) & QFileDevice::WriteOwner);
}

bool ClearReadOnly(const QString& path)
{
    // The bit is added to the present permissions, so the others stay as they are.
    return QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
}
