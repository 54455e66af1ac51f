// An update killed (SIGKILL, in a process of its own) at each of its steps in turn: the next
// start leaves the installation and the shortcut folders exactly as they were before the
// update, or, when the kill fell after the update was complete, exactly as after it, with
// nothing of the journal left anywhere.
#include "UpdateFixture.h"
#include "support/KillTest.h"
#include "update/UpdateJob.h"
#include "update/UpdateTexts.h"

using namespace update;
using update::test::Differences;
using update::test::Snapshot;
using update::test::UpdateFixture;

namespace {

// Every command that changes something, each in its every form: a file replaced, new files in
// a new folder, a rename, a deletion, menu shortcuts (one renamed) in a menu folder that does
// not exist yet, a desktop shortcut.
const QByteArray kPackage =
    "[Setting]\nProcessCount=20\nOldVersion.min=2.00\nOldVersion.max=2.99\nCount=5\n"
    "[Exe.0]\nExeParam=cp\nDirCount=2\n"
    "[Exe.1]\nExeParam=rn\nDirCount=1\n"
    "[Exe.2]\nExeParam=de\nDirCount=1\n"
    "[Exe.3]\nExeParam=sk\nSKCount=3\n"
    "[Exe.4]\nExeParam=up\n"
    "[Dir.0]\nDirName=Bin\nMCount=2\nModule.0=Data.txt\nModule.1=Tool\n"
    "[Dir.1]\nDirName=Bin\nInstName=New\\Deep\nMCount=1\nModule.0=Tool\n"
    "[Fld.0]\nDirName=Param\nMCount=1\nModule.0=Old.ini\nRename.0=New.ini\n"
    "[SK.0]\nSKName=TWR_Pro\nSKParam.P=Bin\\VelmoraTintwrightII\n"
    "[SK.1]\nSKName=Backup\nSKParam.P=Bin\\Vaultkeep\nSKParam.N=Backup tool\n"
    "[SK.2]\nSKName=Desktop\nSKParam.P=Bin\\VelmoraTintwrightII\nSKParam.L=Tintwright\n";

class UpdateKillTest : public UpdateFixture
{
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        WriteList(kPackage);
        WritePackageFile(QStringLiteral("Module/Bin/Data.txt"), "new data");
        WritePackageFile(QStringLiteral("Module/Bin/Tool"), "tool");
        m_install.WriteFile(QStringLiteral("Bin/Gone.txt"), "to be deleted");
        InstallFakeVaultkeep(m_install.Root());
        // The staging files of the menu shortcuts stay in the package; they are the package's.
        m_saved =
            std::make_unique<velmora::test::SavedTrees>(QStringList{m_install.DemoDir(), m_home.path()});
        ASSERT_TRUE(m_saved->IsValid());
    }

    // The update, killed at the checkpoint (0: never); or what a start does with a killed one.
    velmora::test::SKillRun RunChild(int killAt, bool recover = false)
    {
        QStringList arguments{m_package.path()};
        if (recover)
            arguments << QStringLiteral("recover");
        return velmora::test::RunKilled(QStringLiteral(UPDATE_KILL_RUNNER), arguments, killAt);
    }

    // The installation and the shortcut folders once the media migration's stand-in, started
    // by a complete update, has written what it was given.
    Snapshot AfterMigration()
    {
        EXPECT_FALSE(WaitForVaultkeep(m_install.Root()).isEmpty()) << "the migration started";
        Snapshot all = Everything();
        all.remove(QStringLiteral("/Tintwright/Bin/Vaultkeep.args"));
        return all;
    }

    // Names of the journal's folders and of temporary files anywhere.
    QStringList Leftovers() const
    {
        QStringList found;
        for (auto it = m_now.begin(); it != m_now.end(); ++it)
            if (it.key().contains(CUpdateJob::kJournalFolder) || it.key().endsWith(QStringLiteral(".tmp")))
                found << it.key();
        return found;
    }

    Snapshot m_now;
    std::unique_ptr<velmora::test::SavedTrees> m_saved;
};

} // namespace

TEST_F(UpdateKillTest, NextStartLeavesTheInstallationBeforeOrAfter)
{
    const Snapshot before = Everything();
    // The whole update once, for the state after it and the number of its steps.
    const velmora::test::SKillRun whole = RunChild(0);
    ASSERT_FALSE(whole.killed);
    ASSERT_GT(whole.checkpoints, 10);
    const Snapshot after = AfterMigration();
    ASSERT_NE(Differences(before, after), "");

    velmora::test::KillAtEveryStep(
        whole.checkpoints, *m_saved, [this](int step) { return RunChild(step); },
        [this] {
            m_messages.clear();
            return CUpdateJob::RecoverInterrupted();
        },
        [&](CUndoJournal::ERecovery result) {
            m_now = Everything();
            EXPECT_EQ(Leftovers(), QStringList());
            EXPECT_FALSE(m_now.contains(QStringLiteral("/Tintwright/Bin/Vaultkeep.args")))
                << "no migration for an update that was not complete";
            const bool complete = result == CUndoJournal::ERecovery::Completed;
            EXPECT_EQ(Differences(complete ? after : before, m_now), "");
            if (result == CUndoJournal::ERecovery::None) {
                EXPECT_TRUE(m_messages.empty());
            } else {
                EXPECT_EQ(MessageTexts(),
                          QStringList{
                              Text(complete ? EText::InterruptedFinished : EText::InterruptedUndone, false)});
            }
        });
}

// The same update run again after a kill half-way goes through, where a journal kept only in
// memory left a mix that a second run could not finish.
TEST_F(UpdateKillTest, SameUpdateAgainAfterAKillGoesThrough)
{
    const velmora::test::SKillRun whole = RunChild(0);
    ASSERT_FALSE(whole.killed);
    const Snapshot after = AfterMigration();
    ASSERT_TRUE(m_saved->Restore());
    ASSERT_TRUE(RunChild(whole.checkpoints / 2).killed);

    CUpdateJob job;
    EXPECT_TRUE(job.Run());
    EXPECT_EQ(MessageTexts(), QStringList{Text(EText::InterruptedUndone, false)});
    m_now = AfterMigration();
    EXPECT_EQ(Differences(after, m_now), "");
    EXPECT_EQ(Leftovers(), QStringList());
}

// A start killed while it undoes a killed update: the next start finishes the undo.
TEST_F(UpdateKillTest, KillWhileUndoingIsUndoneNextTime)
{
    const Snapshot before = Everything();
    const velmora::test::SKillRun whole = RunChild(0);
    ASSERT_FALSE(whole.killed);
    WaitForVaultkeep(m_install.Root());
    const int killAt = whole.checkpoints / 2;
    int step = 1;
    for (;; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(m_saved->Restore());
        ASSERT_TRUE(RunChild(killAt).killed);
        if (!RunChild(step, true).killed)
            break;
        m_messages.clear();
        EXPECT_EQ(CUpdateJob::RecoverInterrupted(), CUndoJournal::ERecovery::RolledBack);
        m_now = Everything();
        EXPECT_EQ(Differences(before, m_now), "");
        EXPECT_EQ(Leftovers(), QStringList());
        ASSERT_LT(step, 200);
    }
    EXPECT_GT(step, 10);
}
