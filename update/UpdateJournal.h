#pragma once
// What the update job needs to undo itself. Before the job writes over, deletes or renames
// anything, the journal keeps the previous file (in a folder of its own inside the
// installation) or notes what was new; when a command fails, Rollback puts the previous
// version back in reverse order. Commit forgets it all once the whole update has gone
// through.

#include <QString>
#include <vector>

namespace update {

class CUpdateJournal
{
public:
    // root: the installation; the folder for the kept files is made below it when needed.
    explicit CUpdateJournal(const QString& root);
    CUpdateJournal(const CUpdateJournal&) = delete;
    CUpdateJournal& operator=(const CUpdateJournal&) = delete;

    // Before a file is written over or created.
    bool KeepFile(const QString& path);
    // Deletes a file by moving it into the journal.
    bool RemoveFile(const QString& path);
    void FolderCreated(const QString& path);
    // Creates a folder and its missing parents, each noted as created.
    bool MakePath(const QString& path);
    void Renamed(const QString& from, const QString& to);

    bool IsEmpty() const { return m_steps.empty(); }
    // Undoes every step; false when some could not be undone, and the kept files then stay
    // in BackupFolder().
    bool Rollback();
    void Commit();
    QString BackupFolder() const { return m_folder; }

private:
    enum class EStep
    {
        Created,
        Replaced,
        Removed,
        Renamed,
        Folder,
    };
    struct SStep
    {
        EStep kind;
        QString path;  // the installation's file or folder
        QString other; // the kept copy, or where a renamed file went
    };
    bool NextBackup(QString& path);

    QString m_root;
    QString m_folder;
    int m_next = 0;
    std::vector<SStep> m_steps;
};

} // namespace update
