#include "foundation/files/FileKind.h"

#include "foundation/files/FileKindTable.h"
#include "foundation/settings/Registry.h"

#include "platform/Path.h"
#include "platform/Program.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

QString WithSeparator(QString path)
{
    platform::AddBackslash(path);
    return path;
}

// The folder of a module: the program's own for an empty name; a library of the program is
// loaded from the program's folder unless its name is a full path.
QString ModuleFolder(const QString& module)
{
    if (!module.isEmpty() && QFileInfo(module).isAbsolute())
        return WithSeparator(QFileInfo(module).absolutePath());
    return WithSeparator(QFileInfo(platform::RunningProgramPath()).absolutePath());
}

// The installation's "SiroDestRoot" value; false when it cannot be read.
bool ReadDestRoot(QString& root)
{
    const std::unique_ptr<Registry> key =
        Registry::HKLM.OpenKey(QStringLiteral("SOFTWARE\\Harrowgate Lab.\\Sirocca"));
    QString value;
    if (!key || !key->QueryString(QStringLiteral("SiroDestRoot"), value))
        return false;
    root = platform::FromStoredPath(value);
    return true;
}

// Root + folder for a row: '@' folders hang below the data root, the others below the
// service root. ".." is resolved on the text, so that it does not depend on the folder it
// climbs out of existing.
QString KindFolder(const FileKindRow& row, const QString& module)
{
    const QString folder = QString::fromLatin1(row.folder);
    const QString joined = folder.startsWith(u'@') ? GetKindDataRoot(module) + folder.mid(1)
                                                   : GetKindServiceRoot(module) + folder;
    return WithSeparator(QDir::cleanPath(joined));
}

bool HasDot(const QString& fileName)
{
    return fileName.contains(u'.');
}

// The names in the kind's folder that match "*" + the kind's extension, by name. A bare
// "*" extension matches every file.
QStringList KindMatches(const FileKindRow& row, QString& folder)
{
    folder = KindFolder(row, {});
    const QString ext = QString::fromLatin1(row.extension);
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (ext.isEmpty() || ext == u".*")
        return files;
    QStringList matches;
    for (const QString& name : files)
        if (name.endsWith(ext))
            matches.append(name);
    return matches;
}

} // namespace

QString GetKindDataRoot(const QString& module)
{
    QString root;
    if (ReadDestRoot(root))
        return WithSeparator(root);
    return ModuleFolder(module);
}

QString GetKindServiceRoot(const QString& module)
{
    QString root;
    if (ReadDestRoot(root))
        return WithSeparator(root) + QStringLiteral("service/");
    return ModuleFolder(module);
}

bool GetKindPath(QString& result, const QString& fileName, int kind, const QString& module)
{
    const FileKindRow* row = FindFileKind(kind);
    if (!row)
        return false;
    result = KindFolder(*row, module) + fileName;
    if (!HasDot(fileName))
        result += QString::fromLatin1(row->extension);
    return true;
}

bool GetKindPathWithExt(QString& result, const QString& fileName, int kind, const QString& module)
{
    const FileKindRow* row = FindFileKind(kind);
    if (!row)
        return false;
    result = KindFolder(*row, module) + fileName + QString::fromLatin1(row->extension);
    return true;
}

bool GetKindFolder(QString& result, int kind)
{
    const FileKindRow* row = FindFileKind(kind);
    if (!row) {
        result = GetKindServiceRoot();
        return false;
    }
    result = KindFolder(*row, {});
    return true;
}

bool AppendKindExtension(QString& path, int kind)
{
    const FileKindRow* row = FindFileKind(kind);
    if (!row)
        return false;
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot >= 0)
        path.truncate(dot);
    path += QString::fromLatin1(row->extension);
    return true;
}

int DeleteKindFiles(int kind)
{
    const FileKindRow* row = FindFileKind(kind);
    if (!row)
        return 0;
    QString folder;
    int deleted = 0;
    for (const QString& name : KindMatches(*row, folder))
        deleted += QFile::remove(folder + name) ? 1 : 0;
    return deleted;
}

int DeleteKindFileVariants(const QString& fileName, int kind)
{
    const FileKindRow* row = FindFileKind(kind);
    if (!row || fileName.isEmpty())
        return 0;
    const QString folder = KindFolder(*row, {});
    int deleted = 0;
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // A name's extension follows its last point: "b.cuv.bak" is "b.cuv" with one, no
    // variant of "b".
    for (const QString& name : files)
        if (name == fileName || name.left(name.lastIndexOf(u'.')) == fileName)
            deleted += QFile::remove(folder + name) ? 1 : 0;
    return deleted;
}

int ListKindFiles(int kind, int slotCount, QString* paths)
{
    const FileKindRow* row = FindFileKind(kind);
    if (!row)
        return 0;
    QString folder;
    const QStringList matches = KindMatches(*row, folder);
    if (!paths)
        return int(matches.size());
    int copied = 0;
    for (const QString& name : matches) {
        if (copied >= slotCount)
            break;
        paths[copied++] = folder + name;
    }
    return copied;
}
