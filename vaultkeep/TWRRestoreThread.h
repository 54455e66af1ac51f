#pragma once
// The restore job: the data of a backup folder back into the installation. The database goes
// beside the live one as the previous copy, and the media migration carries its user media
// over.

#include "vaultkeep/ModuleManager.h"

namespace vaultkeep {

class CTWRRestoreThread : public CModuleManager
{
public:
    // "There is a curve registered with TWR newly. ..."
    static constexpr unsigned IDS_REPLACE_CURVES = 1031;

    CTWRRestoreThread();
    ~CTWRRestoreThread() override;

    int Prepare() override;
    int Execute() override;
    int OnSucceeded() override;
    int OnFailed() override;
    void SetDataFolders(const QString& sourceRoot, const QString& destinationRoot) override;
};

} // namespace vaultkeep
