/*
 * Runs the backup and restore jobs on a temporary installation and compares files, folders and
 * database contents before and after. A job works on its own thread and ends by sending a message
 * to JobOwner, which keeps the outcome and deletes the job, while the test waits for that message.
 * Answers to message boxes are queued before the job starts, in the order the boxes will come, and
 * the boxes shown are read back afterwards. Backups made within one test get the same folder name,
 * so a second one needs the first removed.
 */
#include "VaultkeepFixture.h"

#include "vaultkeep/TWRBackupThread.h"
#include "vaultkeep/TWRRestoreThread.h"

#include <QElapsedTimer>
#include <optional>

namespace vaultkeep::test {
namespace {

// Stands for the dialog: receives a job's completion message and deletes the job there.
class JobOwner : public QObject
{
public:
    // Owned from the start of the job until its completion message is handled.
    CModuleManager* job = nullptr;
    // Empty until the completion message arrives, so it also serves as the condition the tests
    // wait for.
    std::optional<unsigned> message;
    bool failed = false;
    QString backupName;

    bool event(QEvent* e) override
    {
        // The event type is a value obtained at run time, and comparing it first is what makes the
        // static_cast below valid.
        if (e->type() != platform::MessageEvent::Type())
            return QObject::event(e);
        auto* m = static_cast<platform::MessageEvent*>(e);
        message = m->message();
        // A wParam other than zero means that the job failed.
        failed = m->wParam() != 0;
        // The name has to be copied out before the job is deleted. For a restore job the cast
        // gives null, and the name of the last backup stays.
        if (auto* backup = dynamic_cast<CTWRBackupThread*>(job))
            backupName = backup->GetBackupName();
        delete job;
        job = nullptr;
        return true;
    }
};

class VaultkeepJobsTest : public VaultkeepTest
{
protected:
    // Runs the job to its completion message; true when it succeeded.
    bool Run(CModuleManager* job, unsigned expectedMessage)
    {
        // From here the job belongs to m_owner, and a caller must not use its pointer after Run
        // returns.
        m_owner.job = job;
        // A test often runs a backup and then a restore. With the backup's message still set, the
        // wait for the restore would end at once.
        m_owner.message.reset();
        // With the report off, a failed job adds no box of its own, so m_boxes holds just what was
        // asked or said on the way.
        job->SetReport(false);
        job->SetRootFolder(Root());
        if (!job->Start(&m_owner)) {
            ADD_FAILURE() << "the job did not start";
            delete job;
            return false;
        }
        // Start returns while the job is still working; the message is delivered to m_owner during
        // this wait.
        EXPECT_TRUE(WaitFor([&] { return m_owner.message.has_value(); })) << "no completion message";
        EXPECT_EQ(m_owner.message.value_or(0), expectedMessage);
        return m_owner.message && !m_owner.failed;
    }

    bool Backup()
    {
        auto* job = new CTWRBackupThread;
        // The parent folder: the job makes the dated backup folder inside it.
        job->SetChosenFolder(m_target.path());
        return Run(job, WM_BACKUP_END);
    }

    bool Restore(const QString& folder)
    {
        auto* job = new CTWRRestoreThread;
        // Unlike for a backup, this is the backup folder itself and not its parent.
        job->SetChosenFolder(folder);
        return Run(job, WM_RESTORE_END);
    }

    // No staging folder is left in the installation or the backup.
    void ExpectNoStagingLeft()
    {
        for (const QString& folder : {Root(), ProfileFolder(), BackupFolder()}) {
            // The names begin with a dot, which hides them on Unix, so without QDir::Hidden a
            // leftover folder would go unseen. it.next() in the message is evaluated only when the
            // check fails.
            QDirIterator it(folder, {QStringLiteral(".vaultkeep-*")}, QDir::Dirs | QDir::Hidden,
                            QDirIterator::Subdirectories);
            EXPECT_FALSE(it.hasNext()) << it.next().toStdString();
        }
    }

    JobOwner m_owner;
};

TEST_F(VaultkeepJobsTest, BackupHoldsExactlyTheToolsTreeWithAndWithoutUser)
{
    for (const bool withUser : {true, false}) {
        SCOPED_TRACE(withUser ? "with User" : "without User");
        if (!withUser) {
            ASSERT_TRUE(QDir(Root() + "User").removeRecursively());
            // The second backup gets the same name as the first, and a job refuses a folder that
            // exists.
            ASSERT_TRUE(QDir(BackupFolder()).removeRecursively());
        }
        // Taken after User was removed, so that it fits both passes.
        const Tree before = InstallationData();
        ASSERT_TRUE(Backup());
        EXPECT_EQ(m_owner.backupName, "VIRODBackup20240131_142501");

        Tree backup = ReadTree(BackupFolder());
        ASSERT_EQ(backup.count("Profile/Profile"), 1u);
        // The database is compared by its contents, since two database files can hold the same
        // data in different bytes. It then leaves the map, and the other files are compared byte
        // for byte.
        EXPECT_EQ(DumpDatabase(BackupFolder() + "/Profile/Profile"), DumpDatabase(LiveDatabase()));
        backup.erase("Profile/Profile");
        EXPECT_EQ(Names(backup), BackedUpFiles(withUser));
        for (const auto& [name, bytes] : backup)
            EXPECT_EQ(bytes, before.at(name)) << name.toStdString();
        // The comparison of files would miss an empty or surplus folder, so the folders are listed
        // as well: ten with User, three without. Both lists are sorted because QDirIterator
        // promises no order.
        QStringList folders;
        QDirIterator it(BackupFolder(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            folders << QDir(BackupFolder()).relativeFilePath(it.next());
        folders.sort();
        QStringList expected{"Interrupt", "Parameter", "Profile"};
        if (withUser)
            expected << "User" << "User/LightInk" << "User/LightInk/16bit" << "User/LightInk/8bit" << "User/Variable"
                     << "User/Variable/16bit" << "User/Variable/8bit";
        expected.sort();
        EXPECT_EQ(folders, expected);
        EXPECT_EQ(InstallationData(), before) << "a backup changes nothing of the installation";
    }
}

TEST_F(VaultkeepJobsTest, BackupNeverReusesAFolderOfItsName)
{
    ASSERT_TRUE(QDir().mkdir(BackupFolder()));
    EXPECT_FALSE(Backup());
    // The job gives up before it writes anything into a folder it did not make.
    EXPECT_TRUE(QDir(BackupFolder()).isEmpty());
    // Nor a chosen folder that is not there: only one level is made.
    auto* job = new CTWRBackupThread;
    job->SetChosenFolder(m_target.filePath("missing"));
    EXPECT_FALSE(Run(job, WM_BACKUP_END));
    EXPECT_FALSE(QFileInfo::exists(m_target.filePath("missing")));
}

// A backup broken off has no database, so no restore takes it for a whole one.
TEST_F(VaultkeepJobsTest, BrokenBackupCannotBeRestored)
{
    const QString broken = Root() + "User/Variable/16bit/Broken.curve16";
    // A link to a file that does not exist: the folder lists it but it cannot be read, so the
    // backup fails after the interrupt files were copied and before the database is.
    ASSERT_TRUE(QFile::link(Root() + "nowhere", broken));
    EXPECT_FALSE(Backup());
    EXPECT_TRUE(QFileInfo::exists(BackupFolder() + "/Interrupt/job2.vovoroS")) << "copied before the failure";
    EXPECT_FALSE(QFileInfo::exists(BackupFolder() + "/Profile/Profile"));

    // With the link gone, the missing database is what is left to stop the restore.
    ASSERT_TRUE(QFile::remove(broken));
    const Tree mine = InstallationData();
    // Yes to replacing the curves, so the untouched installation below is not owed to a No.
    Answer({platform::IDYES});
    EXPECT_FALSE(Restore(BackupFolder()));
    EXPECT_TRUE(BoxTexts().contains(platform::LoadString(CModuleManager::IDS_NO_BACKUP_FILE)));
    EXPECT_EQ(InstallationData(), mine);
}

TEST_F(VaultkeepJobsTest, BackupThenRestoreGivesBackEveryFile)
{
    // The user media alone, so that one removed leaves three.
    RunSql(LiveDatabase(), "DELETE FROM MediaName_TWR WHERE MediaCode LIKE '0001%'");
    const Tree original = InstallationData();
    const QStringList liveMedia = ReadMedia(LiveDatabase());
    ASSERT_TRUE(Backup());
    ExpectNoStagingLeft();

    // The operator's data changes after the backup.
    const QString root = Root();
    // One file changed, one removed and one added among the curves, then a changed conversion
    // file, a removed interrupt file and a removed medium: each has to be undone in its own way.
    Write(root + "User/LightInk/8bit/Gloss.curve8", "changed");
    ASSERT_TRUE(QFile::remove(root + "User/Variable/8bit/Matte.curve8"));
    Write(root + "User/Variable/16bit/New.curve16", "new since");
    Write(root + "Parameter/UserDataConvert16bit.dat", "changed");
    ASSERT_TRUE(QFile::remove(root + "Interrupt/job2.vovoroS"));
    RunSql(LiveDatabase(), "DELETE FROM MediaName_TWR WHERE MediaCode = 'SHORT01'");

    Answer({platform::IDYES}); // replace the installation's curves
    ASSERT_TRUE(Restore(BackupFolder()));
    EXPECT_EQ(BoxTexts(), QStringList{platform::LoadString(CTWRRestoreThread::IDS_REPLACE_CURVES)})
        << "three live media: the migration does not ask";
    ExpectNoStagingLeft();

    // Every file of the backup is back byte for byte, and the curve folders hold only what
    // the backup held; the other files of the parameter and interrupt folders stay.
    Tree expected = original;
    const QStringList backedUp = BackedUpFiles(true);
    // The demo has files under User that a backup leaves out. They go when the curve folders are
    // replaced, so they are not expected back, and neither is New.curve16, which was never in
    // original.
    std::erase_if(expected, [&](const auto& file) {
        return file.first.startsWith("User/") && !backedUp.contains(file.first);
    });
    const Tree restored = InstallationData();
    EXPECT_EQ(restored, expected) << Names(restored).join(", ").toStdString();
    EXPECT_EQ(ReadMedia(LiveDatabase()), liveMedia) << "the removed medium came back through the migration";
    EXPECT_FALSE(QFileInfo::exists(ProfileFolder() + "Profile_old")) << "moved into Backup";
    // The restore puts the backup's database beside the live one as Profile_old, and the migration
    // moves it into Backup once its media are merged. The live file itself is not overwritten, so
    // the dump of the moved file is what has to equal the backup.
    const QStringList moved = QDir(ProfileFolder() + "Backup").entryList(QDir::Files);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(DumpDatabase(ProfileFolder() + "Backup/" + moved[0]), DumpDatabase(BackupFolder() + "/Profile/Profile"));
}

TEST_F(VaultkeepJobsTest, RestoreWithoutCurvesRestoresDatabaseAndInterruptsOnly)
{
    ASSERT_TRUE(Backup());
    Write(Root() + "User/LightInk/8bit/Gloss.curve8", "mine");
    Write(Root() + "Parameter/UserDataConvert8bit.dat", "mine");
    ASSERT_TRUE(QFile::remove(Root() + "Interrupt/Job one.vovoro"));
    const Tree mine = InstallationData();

    // The No also covers the conversion file in Parameter, which keeps "mine" just as the curve
    // does. The interrupt files and the database are restored all the same.
    Answer({platform::IDNO}); // keep the installation's curves
    ASSERT_TRUE(Restore(BackupFolder()));
    Tree after = InstallationData();
    EXPECT_EQ(after.at("Interrupt/Job one.vovoro"), ReadTree(BackupFolder()).at("Interrupt/Job one.vovoro"));
    // mine was taken after this file was removed, so it has to go before the two trees can be
    // equal.
    after.erase("Interrupt/Job one.vovoro");
    Tree expected = mine;
    EXPECT_EQ(after, expected);
    EXPECT_EQ(QDir(ProfileFolder() + "Backup").entryList(QDir::Files).size(), 1) << "the database was restored";
}

TEST_F(VaultkeepJobsTest, RestoreIntoAnInstallationWithoutUserMakesTheTreeWithoutAsking)
{
    ASSERT_TRUE(Backup());
    const Tree backup = ReadTree(BackupFolder());
    // Without User there are no curves to lose, and so there is nothing to ask.
    ASSERT_TRUE(QDir(Root() + "User").removeRecursively());
    ASSERT_TRUE(Restore(BackupFolder()));
    EXPECT_FALSE(BoxTexts().contains(platform::LoadString(CTWRRestoreThread::IDS_REPLACE_CURVES)));
    // Indexing with [] gives empty bytes for a file that is missing, which fails the comparison
    // with its name, where at() would throw and end the test.
    for (const QString& name : BackedUpFiles(true))
        EXPECT_EQ(InstallationData()[name], backup.at(name)) << name.toStdString();
}

TEST_F(VaultkeepJobsTest, BackupWithoutUserLeavesTheInstallationsCurvesAlone)
{
    const Tree original = InstallationData();
    const QString user = Root() + "User";
    // User is moved away for the backup alone and then put back: the backup has no curves while
    // the installation still has them.
    ASSERT_TRUE(QDir().rename(user, Root() + "User.away"));
    ASSERT_TRUE(Backup());
    ASSERT_TRUE(QDir().rename(Root() + "User.away", user));
    ASSERT_TRUE(Restore(BackupFolder()));
    // The question depends on both sides: with no curves in the backup nothing would be replaced,
    // so it is not asked.
    EXPECT_FALSE(BoxTexts().contains(platform::LoadString(CTWRRestoreThread::IDS_REPLACE_CURVES)));
    EXPECT_EQ(InstallationData(), original);
}

// A backup that lacks one curve folder leaves that folder of the installation alone rather
// than emptying it.
TEST_F(VaultkeepJobsTest, MissingCurveFolderInTheBackupKeepsTheInstallationsCurves)
{
    ASSERT_TRUE(Backup());
    ASSERT_TRUE(QDir(BackupFolder() + "/User/Variable/16bit").removeRecursively());
    Write(Root() + "User/Variable/16bit/Mine.curve16", "mine");
    Write(Root() + "User/LightInk/16bit/Mine.curve16", "mine");
    const Tree before = InstallationData();
    // Yes allows the replacement, but it is carried out folder by folder: Mine.curve16 stays under
    // Variable/16bit, which the backup lacks, and goes from LightInk/16bit, which it has.
    Answer({platform::IDYES});
    ASSERT_TRUE(Restore(BackupFolder()));
    const Tree after = InstallationData();
    for (const auto& [name, bytes] : before) {
        if (name.startsWith("User/Variable/16bit/")) {
            EXPECT_EQ(after.at(name), bytes) << name.toStdString();
        }
    }
    EXPECT_EQ(after.count("User/LightInk/16bit/Mine.curve16"), 0u) << "a folder the backup has is replaced";
}

TEST_F(VaultkeepJobsTest, RestoreFromAFolderWithoutDatabaseCopiesNothing)
{
    ASSERT_TRUE(Backup());
    ASSERT_TRUE(QFile::remove(BackupFolder() + "/Profile/Profile"));
    Write(Root() + "User/LightInk/8bit/Gloss.curve8", "mine");
    const Tree mine = InstallationData();
    Answer({platform::IDYES});
    EXPECT_FALSE(Restore(BackupFolder()));
    // Box 0 is the question about the curves and box 1 the missing database. value() gives an
    // empty string if there is no second box, so the check fails instead of stopping the program.
    EXPECT_EQ(BoxTexts().value(1), platform::LoadString(CModuleManager::IDS_NO_BACKUP_FILE));
    EXPECT_EQ(InstallationData(), mine);
    // The migration never had a previous database to work on.
    EXPECT_FALSE(QFileInfo::exists(ProfileFolder() + "Profile_old"));
}

// The copy is finished in full before anything of the installation is replaced, and a
// failure while replacing puts back what was replaced.
TEST_F(VaultkeepJobsTest, InterruptedRestoreLeavesTheInstallationUntouched)
{
    ASSERT_TRUE(Backup());
    // Kept in memory to mend the damaged backup after each case.
    const Tree backup = ReadTree(BackupFolder());
    // The operator's data after the backup: what a failed restore must keep.
    Write(Root() + "User/LightInk/8bit/Gloss.curve8", "mine");
    Write(Root() + "User/Variable/16bit/Extra.curve16", "mine too");
    Write(Root() + "Parameter/UserDataConvert8bit.dat", "mine");
    ASSERT_TRUE(QFile::remove(Root() + "Interrupt/job2.vovoroS"));
    // A restore needs this name for the backup's database. The text is no database at all, so
    // finding it again shows that the earlier file was put back and not rebuilt.
    Write(ProfileFolder() + "Profile_old", "an earlier previous copy");
    const Tree mine = InstallationData();
    const QStringList liveMedia = DumpDatabase(LiveDatabase());

    // The state a failed restore has to leave: the files, the earlier Profile_old, the live
    // database and no staging folders. The loops below rely on it too, as each attempt starts from
    // what the last one left.
    auto expectUntouched = [&] {
        EXPECT_EQ(InstallationData(), mine);
        EXPECT_EQ(ReadTree(ProfileFolder()).at("Profile_old"), "an earlier previous copy");
        EXPECT_EQ(DumpDatabase(LiveDatabase()), liveMedia);
        ExpectNoStagingLeft();
    };

    // Failures while copying.
    const struct
    {
        const char* name;
        const char* file;
        QByteArray damage; // empty: the file is missing
    } damaged[] = {
        {"conversion file missing in the backup", "Parameter/UserDataConvert16bit.dat", {}},
        {"backup database is no database", "Profile/Profile", Bytes(8192)},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        const QString path = BackupFolder() + u'/' + QLatin1StringView(d.file);
        if (d.damage.isEmpty())
            ASSERT_TRUE(QFile::remove(path));
        else
            Write(path, d.damage);
        Answer({platform::IDYES});
        EXPECT_FALSE(Restore(BackupFolder()));
        expectUntouched();
        // Mended again, so that each case fails through its own damage and the moves below start
        // from a whole backup.
        Write(path, backup.at(QLatin1StringView(d.file)));
    }

    // A failure at every move of the replacement in turn, until the restore goes through.
    int move = 1;
    for (;; ++move) {
        SCOPED_TRACE(move);
        // Makes the move of this number fail. With move at 5, four copies have already taken their
        // places and must be taken back.
        CFileStage::FailMoveForTest(move);
        Answer({platform::IDYES});
        if (Restore(BackupFolder()))
            break;
        expectUntouched();
        // Ends the loop should the restore never go through.
        ASSERT_LT(move, 100);
    }
    // Each of the 14 copies takes its place in turn; with none failing the restore goes through.
    EXPECT_EQ(move, 15);
}

TEST_F(VaultkeepJobsTest, RestoreNeedsTheInstallationsFolders)
{
    ASSERT_TRUE(Backup());
    for (const QString& folder : {Root() + "Parameter", Root() + "Interrupt", ProfileFolder()}) {
        SCOPED_TRACE(folder.toStdString());
        // ProfileFolder() ends with a separator. Left on, it would turn "X/" into "X/.away", a
        // name inside the folder that is to be renamed.
        const QString away = folder.chopped(folder.endsWith(u'/') ? 1 : 0) + ".away";
        ASSERT_TRUE(QDir().rename(folder, away));
        EXPECT_FALSE(Restore(BackupFolder()));
        // No answer was queued: the folders are checked before the question about the curves.
        EXPECT_TRUE(m_boxes.empty()) << "without a message of its own";
        ASSERT_TRUE(QDir().rename(away, folder));
    }
}

TEST_F(VaultkeepJobsTest, CancelledMigrationFailsTheRestore)
{
    ASSERT_TRUE(Backup());
    // A medium the live database refuses: the merge fails and asks whether to cancel.
    RunSql(BackupFolder() + "/Profile/Profile",
           "PRAGMA ignore_check_constraints = 1;"
           "INSERT INTO MediaName_TWR (MediaCode, NameIN, NameJP, NameEN, MediaMaterialCode) VALUES ('USR9000000001', 'Long', 'Long', 'Long', 'PVC0');");
    const QStringList live = DumpDatabase(LiveDatabase());
    Write(Root() + "User/LightInk/8bit/Gloss.curve8", "mine");
    const Tree mine = InstallationData();
    // Yes comes first because it leaves the installation as it was, and the second pass can start
    // from the same state. After No the curves are replaced and mine no longer holds.
    for (const int answer : {platform::IDYES, platform::IDNO}) {
        // The boxes are counted from zero in each pass, so that m_boxes[2] is the last question of
        // this one.
        m_boxes.clear();
        QDir(ProfileFolder() + "Backup").removeRecursively();
        // Curves replaced, live media replaced, then the answer to "cancel?".
        Answer({platform::IDYES, platform::IDYES, answer});
        // No means "do not cancel": the restore then succeeds with the files replaced, although no
        // medium was merged.
        EXPECT_EQ(Restore(BackupFolder()), answer == platform::IDNO);
        ASSERT_EQ(m_boxes.size(), 3u);
        EXPECT_EQ(m_boxes[2].text, platform::LoadString(1007));
        EXPECT_EQ(DumpDatabase(LiveDatabase()), live) << "the failed merge stored nothing";
        ExpectNoStagingLeft();
        if (answer == platform::IDYES) {
            // The copy and the merge are one: cancelled, the files are as they were too, and
            // the previous database did not stay in the backup folder.
            EXPECT_EQ(InstallationData(), mine);
            EXPECT_TRUE(QDir(ProfileFolder() + "Backup").entryList(QDir::Files).isEmpty());
            EXPECT_FALSE(QFileInfo::exists(ProfileFolder() + "Profile_old"));
        } else {
            EXPECT_EQ(InstallationData().at("User/LightInk/8bit/Gloss.curve8"),
                      ReadTree(BackupFolder()).at("User/LightInk/8bit/Gloss.curve8"));
        }
    }
}

// The start wait keeps the end from coming sooner, but the dialog that started the job goes
// on painting and answering meanwhile.
TEST_F(VaultkeepJobsTest, StartWaitRunsOnTheWorker)
{
    constexpr int kStartWait = 300;
    // The first of the three delays is the wait at the start of a job. The others are zero, so the
    // time measured below comes from it.
    CModuleManager::SetDelaysForTest(CModuleManager::Delays{kStartWait, 0, 0});
    auto* job = new CTWRBackupThread;
    job->SetChosenFolder(m_target.path());
    job->SetReport(false);
    job->SetRootFolder(Root());
    m_owner.job = job;
    // The steps of Run are written out here because the time has to be taken right after Start,
    // before anything waits for the message.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(job->Start(&m_owner));
    EXPECT_LT(clock.elapsed(), kStartWait) << "Start waited on the caller's thread";
    ASSERT_TRUE(WaitFor([&] { return m_owner.message.has_value(); }));
    // The clock has run since before Start, so an end before 300 ms would mean that the wait was
    // skipped.
    EXPECT_GE(clock.elapsed(), kStartWait);
    EXPECT_FALSE(m_owner.failed);
    // The delays are static and would slow every later test in the same process.
    CModuleManager::SetDelaysForTest(CModuleManager::Delays{0, 0, 0});
}

TEST_F(VaultkeepJobsTest, JobReportsItsFailureWhenAsked)
{
    ASSERT_TRUE(QDir().mkdir(BackupFolder()));
    // Not through Run, which turns the report off. The folder made above already has the backup's
    // name and makes the job fail.
    auto* job = new CTWRBackupThread;
    job->SetChosenFolder(m_target.path());
    m_owner.job = job;
    job->SetRootFolder(Root());
    ASSERT_TRUE(job->Start(&m_owner));
    ASSERT_TRUE(WaitFor([&] { return m_owner.message.has_value(); }));
    EXPECT_TRUE(m_owner.failed);
    ASSERT_EQ(m_boxes.size(), 1u) << "the report flag is on by default";
    // The style also carries the buttons, so the mask singles out the icon.
    EXPECT_EQ(m_boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
}

TEST(VaultkeepPaths, RootFolderRule)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // CheckRootFolder changes its argument: a missing trailing separator is added even when the
    // answer is false. The empty string becomes "/" and is still refused, although "/" is a
    // folder, so an empty argument never selects the file system's root.
    const struct
    {
        QString given, normalised;
        bool folder;
    } cases[] = {
        {dir.path(), dir.path() + "/", true},
        {dir.path() + "/", dir.path() + "/", true},
        {dir.filePath("file"), dir.filePath("file") + "/", false},
        {dir.filePath("missing/"), dir.filePath("missing/"), false},
        {"", "/", false},
    };
    for (const auto& c : cases) {
        QString root = c.given;
        EXPECT_EQ(CheckRootFolder(root), c.folder) << c.given.toStdString();
        EXPECT_EQ(root, c.normalised);
    }
    // Month, day and the parts of the time are padded to two digits, which makes the names sort by
    // date: 4 March, 5:06:07 gives 20250304_050607.
    EXPECT_EQ(CTWRBackupThread::BackupName(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7))),
              "VIRODBackup20250304_050607");
}

} // namespace
} // namespace vaultkeep::test
