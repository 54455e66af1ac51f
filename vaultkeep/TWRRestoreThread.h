#pragma once
// The restore job: the data of a backup folder back into the installation. The database goes
// beside the live one as the previous copy, and the media migration carries its user media
// over.

#include "foundation/files/UndoJournal.h"
#include "vaultkeep/ModuleManager.h"
#include "vaultkeep/TWRBackupRestoreProc.h"

namespace vaultkeep {

class CTWRRestoreThread : public CModuleManager
{
public:
    // "There is a curve registered with TWR newly. ..."
    static constexpr unsigned IDS_REPLACE_CURVES = 1031;
    // "The data of the interrupted restoration could not be put back completely. ..."
    static constexpr unsigned IDS_RESTORE_KEPT = 4212;

    CTWRRestoreThread();
    ~CTWRRestoreThread() override;

    int Prepare() override;
    int Execute() override;
    int OnSucceeded() override;
    int OnFailed() override;
    void SetDataFolders(const QString& sourceRoot, const QString& destinationRoot) override;

private:
    // The installation's "User" tree, when the backup has one and the installation not.
    bool MakeUserTree(CUndoJournal& journal);
    CTWRBackupRestoreProc::SHooks MigrationHooks(CUndoJournal& journal);

    bool m_bMakeUserTree = false;
};

} // namespace vaultkeep
