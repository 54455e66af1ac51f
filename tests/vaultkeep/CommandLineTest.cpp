// The program as the updater starts it: a real process, its message boxes answered through
// VELMORA_MESSAGEBOX_ANSWERS and read back from its error output, every wait bounded.

#include "VaultkeepFixture.h"

#include "platform/NamedMutex.h"
#include "vaultkeep/ui/VaultkeepApp.h"

#include <QProcess>

namespace vaultkeep::test {
namespace {

// What one run left behind. exitCode stays -1 when the process had to be killed, a value no case
// in the tests below expects, so a hang fails the exit code check as well.
struct ProgramRun
{
    int exitCode = -1;
    QStringList boxes; // the texts of the message boxes, in order
};

class VaultkeepCommandLineTest : public VaultkeepTest
{
protected:
    // Blocks until the program ends, at most 60 seconds plus 5 for a killed one. The checks in
    // here are EXPECT and ADD_FAILURE because ASSERT returns void and would not compile in a
    // function with a result.
    ProgramRun Start(const QStringList& arguments, const QString& answers = QString())
    {
        QProcess process;
        // The child keeps the whole inherited environment and gets two variables on top. The
        // answers are inserted even when empty, so that a value set in the tester's own shell does
        // not reach the program. The offscreen platform lets Qt run without a display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VELMORA_MESSAGEBOX_ANSWERS", answers);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VELMORA_BINARY_DIR "/bin/Vaultkeep"), arguments);
        ProgramRun run;
        if (!process.waitForFinished(60000)) {
            process.kill();
            // The second wait lets the killed process be collected before QProcess is destroyed at
            // the return.
            process.waitForFinished(5000);
            ADD_FAILURE() << "Vaultkeep did not end: " << arguments.join(' ').toStdString();
            return run;
        }
        // After a crash exitCode() means nothing, so the way the process ended is checked first.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        run.exitCode = process.exitCode();
        // A box takes one line of the error output: the prefix is 12 characters long, and line
        // breaks inside the text arrive as a backslash and an n, turned back here. Lines without
        // the prefix, such as Qt warnings, are skipped.
        for (const QString& line : QString::fromUtf8(process.readAllStandardError()).split(u'\n'))
            if (line.startsWith("MessageBox: "))
                run.boxes << line.mid(12).replace("\\n", "\n");
        return run;
    }

    QString Old() const { return ProfileFolder() + QStringLiteral("Profile_old"); }
    void MakeOld()
    {
        // A failed ASSERT leaves MakeOld but not the test that called it. The row added below has
        // a code the live demo database lacks, so finding it there proves a migration.
        ASSERT_TRUE(velmora::test::MakeDemoDatabase(Old(), ledgerwell::DatabaseKind::Main));
        RunSql(Old(), "INSERT INTO MediaName_TWR (MediaCode, NameIN, NameJP, NameEN, MediaMaterialCode) "
                      "VALUES ('OLD0000001', 'Old film', 'Old JP', 'Old film', 'FLM0')");
    }
    static QString Text(unsigned id) { return platform::LoadString(id); }
};

TEST_F(VaultkeepCommandLineTest, MigrationArgumentsAndExitCodes)
{
    QFile file(m_install.DemoDir() + "/a file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString usage = CVaultkeepApp::UsageText();
    const QString root = Root();
    // A refused command line shows the usage text and ends with 1. With a valid root but nothing
    // to migrate, box 1008 asks whether to cancel, so "no" gives 0 and "yes" gives 1. The last row
    // also drops the root's trailing separator.
    const struct
    {
        const char* name;
        QStringList arguments;
        const char* answers;
        int exitCode;
        QStringList boxes;
    } cases[] = {
        {"no root", {"1"}, "", 1, {usage}},
        {"one argument too many", {"1", root, "x"}, "", 1, {usage}},
        {"a file for a root", {"1", file.fileName()}, "", 1, {usage}},
        {"a root that is not there", {"1", root + "missing/"}, "", 1, {usage}},
        {"no previous database, go on", {"1", root}, "no", 0, {Text(1008)}},
        {"no previous database, cancel", {"1", root.chopped(1)}, "yes", 1, {Text(1008)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = Start(c.arguments, QString::fromLatin1(c.answers));
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.boxes, c.boxes);
    }
}

TEST_F(VaultkeepCommandLineTest, MigrationCarriesTheMediaOver)
{
    MakeOld();
    // With and without the root's trailing separator.
    for (const QString& root : {Root(), Root().chopped(1)}) {
        SCOPED_TRACE(root.toStdString());
        // The first pass merges the row and moves the previous database into Backup. Without this
        // reset the second pass would find the row already there, and two files in Backup instead
        // of one.
        RunSql(LiveDatabase(), "DELETE FROM MediaName_TWR WHERE MediaCode = 'OLD0000001'");
        if (!QFileInfo::exists(Old()))
            MakeOld();
        QDir(ProfileFolder() + "Backup").removeRecursively();
        // "no" keeps the live media and adds the previous ones to them.
        const ProgramRun run = Start({"1", root}, "no");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.boxes, QStringList{Text(1029)}) << "four live media: replace them?";
        EXPECT_TRUE(ReadMedia(LiveDatabase()).join(',').contains("OLD0000001|Old film|Old JP|Old film|FLM0"));
        EXPECT_FALSE(QFileInfo::exists(Old()));
        EXPECT_EQ(QDir(ProfileFolder() + "Backup").entryList(QDir::Files).size(), 1);
    }
}

TEST_F(VaultkeepCommandLineTest, RunningProgramsStopTheMigration)
{
    MakeOld();
    {
        // Another Vaultkeep: this one ends at once, silently.
        platform::NamedMutex other(QStringLiteral("hVaultkeep"));
        // The mutex lives in the test process until the block ends, which frees the name for the
        // next block.
        ASSERT_TRUE(other.IsOwned());
        // Three answers are offered and none may be used: the program has to end before its first
        // question.
        const ProgramRun run = Start({"1", Root()}, "yes,yes,yes");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.boxes.isEmpty());
    }
    {
        // The main program: asked first; No ends without migrating.
        platform::NamedMutex mainProgram(QStringLiteral("hVelmoraTintwright2Instance"));
        ASSERT_TRUE(mainProgram.IsOwned());
        const ProgramRun run = Start({"1", Root()}, "no");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.boxes, QStringList{Text(1019)});
        EXPECT_TRUE(QFileInfo::exists(Old())) << "nothing migrated";

        // The mutex is still held, and the refused run left the previous database in place, so
        // this run can go through: "yes" passes box 1019, "no" keeps the live media at box 1029.
        const ProgramRun goOn = Start({"1", Root()}, "yes,no");
        EXPECT_EQ(goOn.exitCode, 0);
        EXPECT_EQ(goOn.boxes, (QStringList{Text(1019), Text(1029)}));
        EXPECT_FALSE(QFileInfo::exists(Old()));
    }
}

TEST(VaultkeepArguments, ModesIgnoreCase)
{
    using Mode = CVaultkeepApp::Mode;
    // The whole argument has to match, whatever its case: "bb" and "-b" do not count as "b". What
    // matches nothing, the empty string included, opens the dialog.
    const struct
    {
        const char* argument;
        Mode mode;
    } cases[] = {{"b", Mode::BackupOnly},      {"B", Mode::BackupOnly},     {"r", Mode::RestoreOnly},
                 {"R", Mode::RestoreOnly},     {"rd", Mode::RestoreNoCheck}, {"RD", Mode::RestoreNoCheck},
                 {"rD", Mode::RestoreNoCheck}, {"1", Mode::Migration},       {"", Mode::Dialog},
                 {"bb", Mode::Dialog},         {"-b", Mode::Dialog},         {"2", Mode::Dialog}};
    for (const auto& c : cases)
        EXPECT_EQ(CVaultkeepApp::ParseMode(QString::fromLatin1(c.argument)), c.mode) << c.argument;
}

} // namespace
} // namespace vaultkeep::test
