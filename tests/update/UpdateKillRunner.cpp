// The update job in a process of its own, for the kill tests: it applies the package in the
// folder given first and dies by SIGKILL at the checkpoint numbered by the second argument
// (1 the first), as a machine that stops there would; with a third argument "recover" it does
// what the updater's start does with a killed update instead. A run that is not killed writes
// the number of checkpoints it passed and ends with 0 when its work went through.
#include "foundation/files/UndoJournal.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/Program.h"
#include "update/UpdateJob.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4)
        return 2;
    platform::SetRunningProgramPathForTest(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Update"));
    platform::SetSystemDefaultLangIdForTest(platform::LANG_ID_ENGLISH_US);
    const int killAt = std::atoi(argv[2]);
    int passed = 0;
    CUndoJournal::SetCheckpointForTest([&] {
        if (++passed == killAt)
            std::raise(SIGKILL);
    });
    platform::SetMessageBoxHandler([](const platform::MessageBoxRequest& box) {
        std::fprintf(stderr, "message box: %s\n", qPrintable(box.text));
        return int(platform::IDOK);
    });
    const bool done = argc == 4
                          ? update::CUpdateJob::RecoverInterrupted() == CUndoJournal::ERecovery::RolledBack
                          : update::CUpdateJob().Run();
    std::printf("%d\n", passed);
    return done ? 0 : 1;
}
