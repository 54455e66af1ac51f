/*
 * Collects a job's copies and completes them in Commit. In staged mode each copy is written
 * through the journal at once and recorded as an Entry; Commit then empties the noted folders and
 * puts the entries in place in the order they were staged. In direct mode files go straight to the
 * destination, while databases are only noted until Commit.
 */
#include "vaultkeep/FileStage.h"

#include "foundation/files/UndoJournal.h"
#include "ledgerwell/engine/DataBase.h"
#include "platform/FileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace vaultkeep {
namespace {

// Shared by every stage in the process. Zero matches no copy, because Commit counts from 1.
std::atomic<int> g_failingMove{0};

} // namespace

CFileStage::CFileStage(Mode mode, CUndoJournal* journal) : m_mode(mode), m_pJournal(journal) {}

bool CFileStage::Stage(const QString& destination, bool database, const QString& source)
{
    Entry entry;
    if (!m_pJournal || !m_pJournal->Locate(destination, entry.base, entry.folder, entry.name))
        return false;
    // The engine's copy is made readable and writable for its owner alone.
    const bool made = m_pJournal->Stage(
        entry.base,
        [&](const QString& path) {
            return database ? ledgerwell::CDataBase::CopyDatabase(source, path, nullptr)
                            : platform::CopyToNewFile(source, path);
        },
        entry.staged);
    // A failed copy leaves no entry, so Commit puts only finished ones.
    if (made)
        m_files.push_back(std::move(entry));
    return made;
}

bool CFileStage::StageCopy(const QString& source, const QString& destination)
{
    if (m_mode == Mode::Direct)
        return platform::CopyToNewFile(source, destination);
    return Stage(destination, false, source);
}

bool CFileStage::StageDatabase(const QString& source, const QString& destination)
{
    if (m_mode == Mode::Direct) {
        // Nothing is read yet: a source that cannot be copied shows up only as a failed Commit.
        m_databases.emplace_back(source, destination);
        return true;
    }
    return Stage(destination, true, source);
}

void CFileStage::StageEmptyFolder(const QString& folder)
{
    // Direct mode deletes at once, so the call must come before the copies into the same folder,
    // or it would delete them too.
    if (m_mode == Mode::Direct) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(file.filePath());
        return;
    }
    m_emptyFolders << folder;
}

void CFileStage::FailMoveForTest(int n)
{
    g_failingMove = n;
}

bool CFileStage::Commit()
{
    // The database marks a complete copy: a restore refuses a folder without one.
    for (const auto& [source, destination] : m_databases)
        if (!ledgerwell::CDataBase::CopyDatabase(source, destination, nullptr))
            return false;
    m_databases.clear();
    if (m_mode == Mode::Direct)
        return true;

    // Emptying comes before the puts; the other way round it would remove the copies just put in
    // place.
    for (const QString& path : m_emptyFolders) {
        int base = -1;
        QStringList folder;
        QString name;
        if (!m_pJournal->Locate(path, base, folder, name))
            continue;
        // Locate splits off the last part as the name, but here that part is itself the folder to
        // empty, so it goes back onto the folder parts.
        folder << name;
        const platform::FolderHandle handle = m_pJournal->Folder(base, folder);
        for (const QString& entry : handle.Names())
            if (handle.Kind(entry) != platform::EntryKind::Folder)
                m_pJournal->Remove(base, folder, entry);
    }
    int count = 0;
    // The order of the tests matters: with g_failingMove at 2 the first file is put, and the
    // second fails after its folders are made but before its Put.
    for (const Entry& file : m_files)
        if (!m_pJournal->MakeFolders(file.base, file.folder) || ++count == g_failingMove ||
            !m_pJournal->Put(file.base, file.folder, file.name, file.staged))
            return false;
    m_files.clear();
    return true;
}

} // namespace vaultkeep
