#pragma once
// A job's changes to an installation as one unit that survives a kill. Before each change the
// journal writes on disk what it takes to undo it, and keeps what the change replaces or
// removes; Commit forgets it all once the job is complete, Rollback undoes it. When the
// process dies half-way, the next start of a program calls Recover, which undoes what the
// journal holds (or, after the commit, only clears it away). Nothing the journal keeps
// survives either: no folder of it is left behind.
//
// The changes are made in bases: folders the job works in (the installation root first).
// Each base gets a hidden folder of the journal's name for the files the job prepares and the
// ones it keeps, so every change is a rename inside one file system. The base folders
// themselves are trusted; below them every path is walked at the moment it is used
// (FolderHandle.h), never through a link that leaves the base, and the journal's own folders
// are out of reach of the job's paths.

#include "platform/FolderHandle.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class CUndoJournal
{
public:
    using Links = platform::FolderHandle::Links;

    enum class ERecovery
    {
        None,       // no journal, or one of a job that had changed nothing
        RolledBack, // a job that had not finished: undone
        Completed,  // a job that had finished but not cleared its journal: cleared
        Busy,       // the job is still running in another process
        Failed,     // something could not be undone; the journal stays for the next start
    };
    enum class EPut
    {
        Replace, // whatever file or link is at the name is replaced (and kept)
        NewOnly, // fails when anything is at the name
    };

    // folderName: the hidden folder of the journal in each base (".update-journal").
    explicit CUndoJournal(QString folderName);
    // A journal neither committed nor rolled back is rolled back.
    ~CUndoJournal();
    CUndoJournal(const CUndoJournal&) = delete;
    CUndoJournal& operator=(const CUndoJournal&) = delete;

    // Starts the journal in the installation root, which becomes base 0 (links inside it are
    // followed while they stay inside). False when a journal is there already (another job
    // runs, or one waits to be recovered) or it cannot be made.
    bool Begin(const QString& root);
    bool IsOpen() const { return m_bOpen; }
    const QString& FolderName() const { return m_strName; }

    // A further folder the job changes things in; the same folder gives the same index. -1
    // when it cannot be opened.
    int AddBase(const QString& folder, Links links);
    QString BasePath(int base) const;
    // Where a full path lies: the first base it is below and the folders between, or, below
    // none, its own folder added as a base. False when that cannot be opened.
    bool Locate(const QString& path, int& base, QStringList& folder, QString& name);
    // The existing folder at the parts below a base, walked now; invalid (with its error) when
    // it is missing, leads out of the base or into the journal's folder.
    platform::FolderHandle Folder(int base, const QStringList& parts);

    // Makes the missing folders of the parts below a base, each noted before it is made.
    bool MakeFolders(int base, const QStringList& parts);
    // A new file of the job's own, made by make at the path it is given (inside the base's
    // journal folder); staged is its name for Put. Nothing is changed yet.
    bool Stage(int base, const std::function<bool(const QString& path)>& make, QString& staged);
    // Puts a staged file at name in the folder: over a file or link that is there (kept), or
    // as a new entry. Never over a folder.
    bool Put(int base, const QStringList& folder, const QString& name, const QString& staged,
             EPut put = EPut::Replace);
    // Removes a file or link (kept); true when nothing is there.
    bool Remove(int base, const QStringList& folder, const QString& name);
    // Renames an entry, never over another; with makeWritable a file is made writable for its
    // owner first. The old permissions come back with an undo.
    bool Rename(int base, const QStringList& fromFolder, const QString& from, const QStringList& toFolder,
                const QString& to, bool makeWritable = false);
    // A file that something else is about to change in place (a database): copy makes a copy
    // at the path it is given, which an undo puts back, first removing the side files named
    // (left over by the change) beside it.
    bool Guard(int base, const QStringList& folder, const QString& name,
               const std::function<bool(const QString& path)>& copy, const QStringList& sideFiles = {});

    // Makes the job's changes final and clears the journal away.
    bool Commit();
    // Undoes the job's changes and clears the journal away; false when some change could not be
    // undone, and the journal then stays in KeptFolder() for the next start.
    bool Rollback();
    QString KeptFolder() const;
    // Whether the last failure was a path that leads out of its base or into the journal.
    bool LeadsOutside() const { return m_bOutside; }

    // What the next start does with a journal left in the root (keptFolder: where it stays when
    // that fails). otherBases: the only folders besides the root that the job may have changed
    // things in; a journal that names another is not followed there, whatever it holds.
    static ERecovery Recover(const QString& root, const QString& folderName,
                             const QStringList& otherBases = {}, QString* keptFolder = nullptr);

    // Each point at which a kill leaves something for Recover to do. Tests make the process die
    // at one of them.
    static void Checkpoint();
    static void SetCheckpointForTest(std::function<void()> checkpoint);

private:
    struct SBase
    {
        QString path;
        Links links;
        platform::FolderHandle handle;
        platform::FolderHandle staging; // the journal's folder in the base, made when first needed
    };

    bool Note(const QStringList& fields);
    // The folder at the parts below a base, walked now; false (noting why) when it is not there,
    // leads out of the base or into the journal's folder.
    bool Reach(int base, const QStringList& parts, platform::FolderHandle& folder);
    const platform::FolderHandle* Staging(int base);
    QStringList OtherBases() const;
    QString NewName(QChar kind);

    QString m_strName;
    bool m_bOpen = false;
    bool m_bOutside = false;
    bool m_bMissing = false;
    int m_nNext = 0;
    std::vector<SBase> m_bases;
    std::unique_ptr<QFile> m_pLog;
};
