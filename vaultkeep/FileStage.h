#pragma once
// A copy job's changes to a folder tree as one step: every copy is made into a hidden staging
// folder first; only when all are complete are the old files moved aside and the copies moved
// into place, and a move that fails puts back every move made. Moves stay inside one file
// system, so once the copies exist nothing is left to fail but a rename.

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QTemporaryDir;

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

    // Destinations below root are staged in one hidden folder of the root; any other in one
    // beside it.
    explicit CFileStage(const QString& root, Mode mode = Mode::Staged);
    // Removes the staging folders, and with them the files replaced by a commit.
    ~CFileStage();
    CFileStage(const CFileStage&) = delete;
    CFileStage& operator=(const CFileStage&) = delete;

    // Copies the file, made writable for its owner, to take the destination's place.
    bool StageCopy(const QString& source, const QString& destination);
    // The same for a database file, read through the database engine.
    bool StageDatabase(const QString& source, const QString& destination);
    // On commit, every file directly in the folder is removed before the copies arrive; one
    // that cannot be moved stays, as a file that cannot be deleted would.
    void StageEmptyFolder(const QString& folder);
    // Puts every staged change in place; false, with the destination as it was, on failure.
    bool Commit();

    // Makes the n-th move that puts a copy in place or its old file aside fail in the next
    // commits (counted from 1; 0: none), as a file system that refuses a rename would.
    static void FailMoveForTest(int n);

private:
    // A new path in the staging folder of the destination; empty when none can be made.
    QString NewStagePath(const QString& destination);

    struct Entry
    {
        QString staged;
        QString destination;
    };
    QString m_root;
    Mode m_mode;
    std::map<QString, std::unique_ptr<QTemporaryDir>> m_stageDirs;
    std::vector<Entry> m_files;
    std::vector<std::pair<QString, QString>> m_databases; // direct mode: source, destination
    QStringList m_emptyFolders;
    int m_nNext = 0;
};

} // namespace vaultkeep
