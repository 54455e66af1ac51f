// The update job in a process of its own, for the kill tests: it applies the package in the
// folder given first and dies at the checkpoint given last (KillRunner.h); with "recover"
// between them it does what the updater's start does with a killed update instead. It ends
// with 0 when its work went through.
#include "platform/Locale.h"
#include "platform/Program.h"
#include "support/KillRunner.h"
#include "update/UpdateJob.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4)
        return 2;
    platform::SetRunningProgramPathForTest(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Update"));
    platform::SetSystemDefaultLangIdForTest(platform::LANG_ID_ENGLISH_US);
    int passed = 0;
    velmora::test::DieAtCheckpoint(std::atoi(argv[argc - 1]), passed);
    velmora::test::AnswerMessageBoxesOnStandardError();
    const bool done = argc == 4
                          ? update::CUpdateJob::RecoverInterrupted() == CUndoJournal::ERecovery::RolledBack
                          : update::CUpdateJob().Run();
    std::printf("%d\n", passed);
    return done ? 0 : 1;
}
