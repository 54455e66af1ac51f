/*
 * Records changes to the installation as steps in memory and keeps earlier files under numbered
 * names in a temporary folder below the root. KeepFile comes before a write, Renamed and
 * FolderCreated note a change already made, and RemoveFile and MakePath make the change
 * themselves. Rollback takes the newest step first, so a new folder is emptied before it is
 * removed.
 */
#include "update/UpdateJournal.h"

#include "update/ModuleFiles.h"
#include "update/SafePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>

namespace update {

namespace {

// exists() follows a link, so a link whose target is gone needs the second test to count as
// present.
bool Exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A second name for the same file costs nothing and cannot fail half-way; a copy serves
// where the file system has no links.
bool KeepCopy(const QString& from, const QString& to)
{
    std::error_code error;
    // Both names then share the same contents, so a new file must take the place of the old one;
    // writing into the old one would change the kept copy too.
    std::filesystem::create_hard_link(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(),
                                      error);
    return !error || QFile::copy(from, to);
}

} // namespace

CUpdateJournal::CUpdateJournal(const QString& root) : m_root(root) {}

bool CUpdateJournal::NextBackup(QString& path)
{
    if (m_folder.isEmpty()) {
        QTemporaryDir dir(JoinPath(m_root, QStringLiteral(".update-undo-XXXXXX")));
        if (!dir.isValid())
            return false;
        // dir goes out of scope here and would otherwise delete the folder the journal goes on
        // using.
        dir.setAutoRemove(false);
        m_folder = dir.path();
    }
    path = JoinPath(m_folder, QString::number(m_next++));
    return true;
}

bool CUpdateJournal::KeepFile(const QString& path)
{
    if (!Exists(path)) {
        m_steps.push_back({EStep::Created, path, {}});
        return true;
    }
    QString backup;
    if (!NextBackup(backup) || !KeepCopy(path, backup))
        return false;
    m_steps.push_back({EStep::Replaced, path, backup});
    return true;
}

bool CUpdateJournal::RemoveFile(const QString& path)
{
    QString backup;
    if (!NextBackup(backup))
        return false;
    if (!RenameOver(path, backup) && !(QFile::copy(path, backup) && QFile::remove(path)))
        return false;
    m_steps.push_back({EStep::Removed, path, backup});
    return true;
}

void CUpdateJournal::FolderCreated(const QString& path)
{
    m_steps.push_back({EStep::Folder, path, {}});
}

bool CUpdateJournal::MakePath(const QString& path)
{
    QStringList missing;
    // With root/a present and root/a/b/c asked for, missing becomes a/b, then a/b/c, so parents
    // are made first. The isRoot test ends the walk, since the parent of a root is itself.
    for (QFileInfo info(path); !info.exists(); info = QFileInfo(info.absolutePath())) {
        missing.prepend(info.absoluteFilePath());
        if (info.isRoot())
            break;
    }
    for (const QString& folder : missing) {
        if (!QDir().mkdir(folder))
            return false;
        FolderCreated(folder);
    }
    return true;
}

void CUpdateJournal::Renamed(const QString& from, const QString& to)
{
    m_steps.push_back({EStep::Renamed, from, to});
}

bool CUpdateJournal::Rollback()
{
    bool complete = true;
    for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) {
        switch (step->kind) {
        case EStep::Created:
            if (Exists(step->path) && !QFile::remove(step->path))
                complete = false;
            break;
        case EStep::Replaced:
        case EStep::Removed:
        case EStep::Renamed:
            // For Renamed, path is the old name and other the new one, so the same move back
            // serves all three kinds.
            if (!RenameOver(step->other, step->path))
                complete = false;
            break;
        case EStep::Folder:
            // A folder someone else has put files into meanwhile stays; it harms nothing.
            QDir().rmdir(step->path);
            break;
        }
    }
    // After a failure the steps are gone but m_folder is still set, so the caller can name the
    // folder.
    m_steps.clear();
    if (complete)
        Commit();
    return complete;
}

void CUpdateJournal::Commit()
{
    m_steps.clear();
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
    m_folder.clear();
}

} // namespace update
