#pragma once
// A copy job's changes to a folder tree as one step: every copy is made first, in the undo
// journal's folder beside its destination; only when all are complete do they take their
// places, each change noted on disk before it is made. The job then commits the journal, or
// rolls it back and leaves the destination as it was; a kill is undone by the next start.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class CUndoJournal;

namespace vaultkeep {

class CFileStage
{
public:
    enum class Mode
    {
        Staged, // as above
        Direct, // the destination is a new folder with nothing to keep: copies go straight in,
                // but a database only on commit, so that a copy broken off has none
    };

    // Staged needs the journal, begun on the installation root.
    explicit CFileStage(Mode mode, CUndoJournal* journal = nullptr);
    CFileStage(const CFileStage&) = delete;
    CFileStage& operator=(const CFileStage&) = delete;

    // Copies the file, made writable for its owner, to take the destination's place.
    bool StageCopy(const QString& source, const QString& destination);
    // The same for a database file, read through the database engine.
    bool StageDatabase(const QString& source, const QString& destination);
    // On commit, every file directly in the folder is removed before the copies arrive; one
    // that cannot be removed stays, as a file that cannot be deleted would.
    void StageEmptyFolder(const QString& folder);
    // Puts every staged change in place; false on failure (the journal undoes what was put).
    bool Commit();

    // Makes the n-th copy that takes its place fail in the next commits (counted from 1; 0:
    // none), as a file system that refuses a rename would.
    static void FailMoveForTest(int n);

private:
    struct Entry
    {
        int base;
        QStringList folder;
        QString name;
        QString staged;
    };
    // Copies into the journal's folder of the destination's base.
    bool Stage(const QString& destination, bool database, const QString& source);

    Mode m_mode;
    CUndoJournal* m_pJournal;
    std::vector<Entry> m_files;
    std::vector<std::pair<QString, QString>> m_databases; // direct mode: source, destination
    QStringList m_emptyFolders;
};

} // namespace vaultkeep
