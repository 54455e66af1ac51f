// The restore job in a process of its own, for the kill tests: it restores the backup folder
// given second into the installation given first, answering every question with Yes, and dies
// at the checkpoint given last (KillRunner.h). It ends with 0 when the restore went through.
#include "ledgerwell/engine/LibrarySettings.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "support/KillRunner.h"
#include "vaultkeep/TWRRestoreThread.h"
#include "vaultkeep/VaultkeepStrings.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    vaultkeep::UseVaultkeepStrings();
    vaultkeep::CModuleManager::SetDelaysForTest(vaultkeep::CModuleManager::Delays{0, 0, 0});
    // The previous database's name in the backup folder comes from the clock.
    ledgerwell::SetClock([] { return QDateTime(QDate(2024, 2, 1), QTime(9, 30, 0)); });
    int passed = 0;
    velmora::test::DieAtCheckpoint(std::atoi(argv[3]), passed);
    velmora::test::AnswerMessageBoxesOnStandardError();
    vaultkeep::CTWRRestoreThread job;
    job.SetReport(false);
    job.SetRootFolder(QString::fromLocal8Bit(argv[1]));
    job.SetChosenFolder(QString::fromLocal8Bit(argv[2]));
    const bool done = job.Prepare() == 0 && job.Execute() == 0;
    ledgerwell::CProfileDataBase::DeleteAllInstance();
    std::printf("%d\n", passed);
    return done ? 0 : 1;
}
