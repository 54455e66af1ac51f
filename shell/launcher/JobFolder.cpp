#include "shell/launcher/JobFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace launcher {

namespace {

QString WithoutTrailingSlash(QString path)
{
    if (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// The entries of a folder, hidden ones and dangling links included, links not resolved.
QFileInfoList EntriesOf(const QString& folder)
{
    QDir dir(folder);
    dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return dir.entryInfoList();
}

} // namespace

QString JobFolderName(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime h = t.time();
    return QString::asprintf("%04d%02d%02d_%02d%02d%02d_%03d/", d.year(), d.month(), d.day(), h.hour(),
                             h.minute(), h.second(), h.msec());
}

bool MakeJobFolder(const QString& jobRoot, const QDateTime& localTime, QString& subFolder)
{
    const QString root = WithoutTrailingSlash(jobRoot);
    if (!root.isEmpty() && !QFileInfo(root).isDir())
        QDir().mkpath(root);
    if (jobRoot.isEmpty())
        return false;
    const QString name = JobFolderName(localTime);
    // mkdir, not mkpath: a folder that exists already is a failure.
    if (!QDir(root).mkdir(WithoutTrailingSlash(name)))
        return false;
    subFolder = name;
    return true;
}

bool DeleteJobFolder(const QString& jobRoot, const QString& workFolder)
{
    if (jobRoot.isEmpty())
        return false;
    const QString name = WithoutTrailingSlash(workFolder);
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/'))
        return false;
    QString root = jobRoot;
    if (!root.endsWith(u'/'))
        root += u'/';
    return RemoveFolderTree(root + workFolder);
}

bool RemoveFolderTree(const QString& path)
{
    const QString folder = WithoutTrailingSlash(path);
    const QFileInfo self(folder);
    if (folder.isEmpty() || self.isSymLink() || !self.isDir())
        return false;
    for (const QFileInfo& entry : EntriesOf(folder)) {
        // A link (to a folder or a file, dangling or not) is an entry of its own: remove it.
        if (entry.isDir() && !entry.isSymLink())
            RemoveFolderTree(entry.filePath());
        else
            QFile::remove(entry.filePath());
    }
    return QDir().rmdir(folder);
}

} // namespace launcher
