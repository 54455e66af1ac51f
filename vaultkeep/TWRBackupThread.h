#pragma once
// The backup job: a new folder named after the local time inside the folder the operator chose,
// with the tree a restore reads, filled from the installation.

#include "vaultkeep/ModuleManager.h"

namespace vaultkeep {

class CTWRBackupThread : public CModuleManager
{
public:
    CTWRBackupThread();
    ~CTWRBackupThread() override;

    // "VIRODBackupYYYYMMDD_hhmmss" of the folder the job made; empty before Prepare.
    const QString& GetBackupName() const { return m_strBackupName; }
    static QString BackupName(const QDateTime& time);

    int Prepare() override;
    int Execute() override;
    int OnSucceeded() override;
    int OnFailed() override;

private:
    QString m_strBackupName;
};

} // namespace vaultkeep
