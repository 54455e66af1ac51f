// A restore killed (SIGKILL, in a process of its own) at each of its steps in turn: the next
// start, of the backup tool or of the main program, leaves the installation exactly as before
// the restore, or, when the kill fell after the restore was complete, exactly as after it:
// files and merged media together, never one without the other, and nothing of the journal.
#include "VaultkeepFixture.h"

#include "foundation/files/InterruptedRestore.h"
#include "support/KillTest.h"
#include "support/TreeSnapshot.h"
#include "vaultkeep/TWRBackupThread.h"

#include <QProcess>

namespace vaultkeep::test {
namespace {

using velmora::test::Differences;
using velmora::test::Snapshot;

class RestoreKillTest : public VaultkeepTest
{
protected:
    void SetUp() override
    {
        VaultkeepTest::SetUp();
        CTWRBackupThread backup;
        backup.SetReport(false);
        backup.SetRootFolder(Root());
        backup.SetChosenFolder(m_target.path());
        ASSERT_EQ(backup.Prepare(), 0);
        ASSERT_EQ(backup.Execute(), 0);
        ledgerwell::CProfileDataBase::DeleteAllInstance();
        // The operator's data changes after the backup, so that the restore replaces, brings
        // back and removes files in every folder and merges a medium back.
        Write(Root() + "User/LightInk/8bit/Gloss.curve8", "changed");
        ASSERT_TRUE(QFile::remove(Root() + "User/Variable/8bit/Matte.curve8"));
        Write(Root() + "User/Variable/16bit/New.curve16", "new since");
        Write(Root() + "Parameter/UserDataConvert16bit.dat", "changed");
        ASSERT_TRUE(QFile::remove(Root() + "Interrupt/job2.vovoroS"));
        RunSql(LiveDatabase(), "DELETE FROM MediaName_TWR WHERE MediaCode = 'SHORT01'");
        m_saved = std::make_unique<velmora::test::SavedTrees>(QStringList{m_install.DemoDir()});
        ASSERT_TRUE(m_saved->IsValid());
    }

    // The whole demo folder, the databases by their rows (a database put back is the same
    // database, not the same bytes), the engine's lock files left out.
    Snapshot State() const
    {
        Snapshot all = velmora::test::TakeSnapshot(m_install.DemoDir());
        for (auto it = all.begin(); it != all.end();) {
            const QString name = it.key().section(u'/', -1);
            if (name.endsWith(QStringLiteral(".ldb"))) {
                it = all.erase(it);
                continue;
            }
            if (it.key().contains(QStringLiteral("/LocalProfile/")) &&
                name.startsWith(QStringLiteral("Profile")) && it.value().startsWith("file "))
                it.value() = DumpDatabase(m_install.DemoDir() + it.key()).join(u'\n').toUtf8();
            ++it;
        }
        return all;
    }

    // The files a restore changes: its folders of the installation and the profile folder.
    Snapshot RestoredState() const
    {
        Snapshot all = State();
        all.removeIf([](const auto& entry) {
            const QString& path = entry.key();
            return !path.contains(QStringLiteral("/Interrupt")) && !path.contains(QStringLiteral("/User")) &&
                   !path.contains(QStringLiteral("/LocalProfile")) &&
                   !path.contains(QStringLiteral("UserDataConvert"));
        });
        return all;
    }

    velmora::test::SKillRun RunRestore(int killAt)
    {
        return velmora::test::RunKilled(QStringLiteral(RESTORE_KILL_RUNNER), {Root(), BackupFolder()},
                                        killAt);
    }

    QStringList Leftovers(const Snapshot& state) const
    {
        QStringList found;
        for (auto it = state.begin(); it != state.end(); ++it)
            if (it.key().contains(kRestoreJournalFolder))
                found << it.key();
        return found;
    }

    // What the next start said, and what it left, checked against the states before and
    // after the restore; whether it found the restore complete.
    bool ExpectBeforeOrAfter(const QString& message, const Snapshot& now, const Snapshot& before,
                             const Snapshot& after)
    {
        EXPECT_EQ(Leftovers(now), QStringList());
        if (message == platform::LoadString(4211)) {
            EXPECT_EQ(Differences(after, now), "");
            return true;
        }
        EXPECT_EQ(Differences(before, now), "");
        return false;
    }

    std::unique_ptr<velmora::test::SavedTrees> m_saved;
};

} // namespace

TEST_F(RestoreKillTest, NextStartLeavesTheInstallationBeforeOrAfter)
{
    const Snapshot before = State();
    const velmora::test::SKillRun whole = RunRestore(0);
    ASSERT_FALSE(whole.killed);
    ASSERT_GT(whole.checkpoints, 20);
    const Snapshot after = State();
    ASSERT_NE(Differences(before, after), "");
    ASSERT_TRUE(ReadMedia(LiveDatabase()).join(u',').contains(QStringLiteral("SHORT01"))) << "merged back";

    velmora::test::KillAtEveryStep(
        whole.checkpoints, *m_saved, [this](int step) { return RunRestore(step); },
        [this] {
            m_boxes.clear();
            return RecoverInterruptedRestore(Root());
        },
        [&](CUndoJournal::ERecovery result) {
            const bool complete = ExpectBeforeOrAfter(BoxTexts().value(0), State(), before, after);
            EXPECT_EQ(complete, result == CUndoJournal::ERecovery::Completed);
            if (result == CUndoJournal::ERecovery::RolledBack) {
                EXPECT_EQ(BoxTexts(), QStringList{platform::LoadString(4210)});
            } else if (result == CUndoJournal::ERecovery::None) {
                EXPECT_TRUE(m_boxes.empty());
            }
        });
}

// The next start is the backup tool's own, started by the updater: it finishes the restore
// first, then goes on with what it was asked.
TEST_F(RestoreKillTest, NextStartOfTheBackupTool)
{
    const Snapshot before = State();
    const velmora::test::SKillRun whole = RunRestore(0);
    ASSERT_FALSE(whole.killed);
    const Snapshot after = State();
    for (const int step : {1, whole.checkpoints / 2, whole.checkpoints - 3, whole.checkpoints}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(m_saved->Restore());
        ASSERT_TRUE(RunRestore(step).killed);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VELMORA_MESSAGEBOX_ANSWERS", "ok,no");
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VELMORA_BINARY_DIR "/bin/Vaultkeep"), {QStringLiteral("1"), Root()});
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), 0);
        QStringList boxes;
        for (const QString& line : QString::fromUtf8(program.readAllStandardError()).split(u'\n'))
            if (line.startsWith(QStringLiteral("MessageBox: ")))
                boxes << line.mid(12).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        ASSERT_FALSE(boxes.isEmpty());
        ExpectBeforeOrAfter(boxes.first(), State(), before, after);
        // Then the migration it was started for: there is no previous database any more.
        EXPECT_EQ(boxes.last(), platform::LoadString(1008));
    }
}

// The next start is the main program's: it finishes the restore before its databases open.
TEST_F(RestoreKillTest, NextStartOfTheMainProgram)
{
    const Snapshot before = RestoredState();
    const velmora::test::SKillRun whole = RunRestore(0);
    ASSERT_FALSE(whole.killed);
    ASSERT_TRUE(m_saved->Restore());
    ASSERT_TRUE(RunRestore(whole.checkpoints / 2).killed);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VELMORA_MESSAGE_BOXES", "stderr");
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VELMORA_BINARY_DIR "/bin/VelmoraTintwrightII"), {});
    ASSERT_TRUE(program.waitForStarted(60000));
    const QByteArray expected = "message box: " + platform::LoadString(4210).toLocal8Bit();
    QByteArray errors;
    EXPECT_TRUE(WaitFor(
        [&] {
            program.waitForReadyRead(20);
            errors += program.readAllStandardError();
            return errors.contains(expected) || program.state() == QProcess::NotRunning;
        },
        60000));
    program.kill();
    program.waitForFinished(10000);
    EXPECT_TRUE(errors.contains(expected)) << errors.toStdString();
    const Snapshot now = RestoredState();
    EXPECT_EQ(Leftovers(now), QStringList());
    EXPECT_EQ(Differences(before, now), "");
}

} // namespace vaultkeep::test
