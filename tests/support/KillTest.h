#pragma once
// The test side of a kill test: the job runs in a runner program (KillRunner.h) that dies at
// a chosen checkpoint, and the test kills it at each of its checkpoints in turn, each time from
// the same start, and looks at what the next start leaves.

#include "foundation/files/UndoJournal.h"
#include "support/SavedTrees.h"

#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

namespace velmora::test {

struct SKillRun
{
    bool killed = false;
    int checkpoints = 0; // passed, when not killed
};

// The runner with its arguments, the checkpoint to die at last (0: never).
inline SKillRun RunKilled(const QString& runner, QStringList arguments, int killAt)
{
    QProcess child;
    arguments << QString::number(killAt);
    child.start(runner, arguments);
    SKillRun run;
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished(5000);
        ADD_FAILURE() << "the job did not end";
        return run;
    }
    run.killed = child.exitStatus() == QProcess::CrashExit;
    run.checkpoints = child.readAllStandardOutput().trimmed().toInt();
    if (!run.killed) {
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    }
    return run;
}

// Kills the job (run) at each of its checkpoints in turn, from start each time; after each kill
// recover() does what the next start does, and check(result) looks at what it left. Until the
// job was complete every kill is undone (or finds nothing changed yet); from then on every kill
// finds it complete.
inline void KillAtEveryStep(int checkpoints, const SavedTrees& start, const std::function<SKillRun(int)>& run,
                            const std::function<CUndoJournal::ERecovery()>& recover,
                            const std::function<void(CUndoJournal::ERecovery)>& check)
{
    int undone = 0, firstComplete = 0;
    for (int step = 1; step <= checkpoints; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(start.Restore());
        ASSERT_TRUE(run(step).killed);
        const CUndoJournal::ERecovery result = recover();
        if (result == CUndoJournal::ERecovery::Completed) {
            if (firstComplete == 0)
                firstComplete = step;
        } else {
            EXPECT_EQ(firstComplete, 0) << "once complete, every later kill finds it complete";
            if (result == CUndoJournal::ERecovery::RolledBack)
                ++undone;
            else
                EXPECT_EQ(result, CUndoJournal::ERecovery::None) << "killed before it changed anything";
        }
        check(result);
    }
    EXPECT_GT(undone, checkpoints / 2);
    EXPECT_GT(firstComplete, checkpoints / 2) << "a kill after the job's last change finds it complete";
}

} // namespace velmora::test
