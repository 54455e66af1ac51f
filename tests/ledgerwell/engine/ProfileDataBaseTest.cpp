/*
 * Exercises the profile database layer on real files: path lookup by numeric id, the shared
 * instances, compaction and backups, lock files, language choice, date texts and registry values.
 * The fixture writes a registry hive and two folders into a temporary directory and leads the
 * library there through an environment variable. A test then changes what the library finds by
 * registering or unregistering a folder. Instances, explicit paths and the option key live in
 * static members, so the fixture resets them before and after a test. An opened instance stays
 * shared until it is deleted, so steps that swap a file or a setting delete it first.
 */
#include "support/DemoDatabases.h"
#include "support/OtherProgram.h"
#include "TestDb.h"

#include "ledgerwell/catalogue/ACAliasOutputName.h"
#include "ledgerwell/catalogue/ACDBInfo.h"
#include "ledgerwell/engine/DBAccess.h"
#include "ledgerwell/engine/LibrarySettings.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "ledgerwell/engine/RegistryAccess.h"
#include "platform/FileLock.h"
#include "platform/Locale.h"
#include "platform/PrivateProfile.h"
#include "platform/RegistryHive.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

namespace ledgerwell::test {
namespace {

using velmora::test::MakeDemoDatabase;
using velmora::test::OtherProgram;

// With no option key set, its ProfileDir value is the folder for ids 0, 1 and 8, and for an
// unlisted id such as 42.
const QString kIsolarc = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\Isolarc");
// Replaces the key above for id 0 once SetOptionRegistryKey has been given its last part,
// OptionRip.
const QString kOption = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\OptionRip");
const QString kTintwright = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\VelmoraTintwrightII");
const QString kLocal =
    QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\VelmoraTintwrightII\\LocalProfile");

// A machine hive and profile folders in a temporary folder; every static of the library reset.
class ProfileDbFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Creating the folder can fail, and the paths below are all built from it.
        ASSERT_TRUE(m_dir.isValid());
        m_hivePath = m_dir.filePath(QStringLiteral("machine.reg"));
        // Must be set before a test asks for a path, since the library finds the machine hive
        // through it.
        qputenv("VELMORA_MACHINE_HIVE", m_hivePath.toUtf8());
        m_rip = m_dir.filePath(QStringLiteral("rip"));
        m_local = m_dir.filePath(QStringLiteral("local"));
        QDir().mkpath(m_rip);
        QDir().mkpath(m_local);
        Register(kIsolarc, m_rip);
        Register(kLocal, m_local);
        // A failed open waits for this time, as EveryOpenAttemptWaits measures; zero spares the
        // other tests the delay.
        SetOpenWaitMilliseconds(0);
        ResetStatics();
    }

    // Closes the databases while their files still exist: m_dir removes its folder when the
    // fixture object is destroyed, which comes after TearDown.
    void TearDown() override
    {
        ResetStatics();
        qunsetenv("VELMORA_MACHINE_HIVE");
    }

    // Static members outlive a single test in the same process. The option key is accepted once,
    // so without the clearing a later test would keep the key of an earlier one. The empty clock
    // and std::nullopt take back what a test has put in place of the system's time and language.
    static void ResetStatics()
    {
        CProfileDataBase::DeleteAllInstance();
        CProfileDataBase::m_wsRegKey.clear();
        CProfileDataBase::m_wsToolProfile.clear();
        CProfileDataBase::m_wsToolRead.clear();
        CProfileDataBase::m_wsToolWrite.clear();
        SetClock({});
        platform::SetSystemDefaultLangIdForTest(std::nullopt);
    }

    // Saves the whole hive at once, because the library reads the file and not m_hive. A second
    // call for the same key replaces the folder, which the length check in PathsById relies on.
    void Register(const QString& key, const QString& folder)
    {
        m_hive.Put(key, QStringLiteral("ProfileDir"), platform::RegValue::String(folder));
        ASSERT_TRUE(m_hive.Save(m_hivePath));
    }

    // Removes the key with its subkeys but leaves the folder and its files on disk, so a lookup
    // can fail although the database is there.
    void Unregister(const QString& key)
    {
        m_hive.DeleteTree(key);
        ASSERT_TRUE(m_hive.Save(m_hivePath));
    }

    // Joins the name to the folder without touching the disk, so it also serves for files that
    // must be absent.
    QString Rip(const QString& name) const { return QDir(m_rip).filePath(name); }
    QString Local(const QString& name) const { return QDir(m_local).filePath(name); }

    QTemporaryDir m_dir;
    QString m_hivePath, m_rip, m_local;
    platform::RegistryHive m_hive;
    // Shared by the calls of a test. Reset between steps makes sure that a reason read later comes
    // from the step being checked.
    CError m_error;
};

using ProfileDataBaseTest = ProfileDbFixture;

// Creates no database file, so lookup has to work from the registry and the stored paths alone.
TEST_F(ProfileDataBaseTest, PathsById)
{
    // This folder ends in a slash and the next one does not; both must give a single separator
    // before Profile.mdb.
    Register(kOption, QStringLiteral("/opt/option/"));
    Register(kTintwright, QStringLiteral("/opt/twr"));
    // Ids 5, 6 and 7 use no registry folder: the path comes back just as it is stored here.
    CProfileDataBase::SetDataBasePath(QStringLiteral("/x/tool.mdb"), 5);
    CProfileDataBase::SetDataBasePath(QStringLiteral("/x/read.mdb"), 6);
    CProfileDataBase::SetDataBasePath(QStringLiteral("/x/write.mdb"), 7);
    const struct
    {
        uint32_t id;
        QString file;
    } cases[] = {{0, Rip("Profile.mdb")},
                 {1, Rip("Profile_old.mdb")},
                 {2, QStringLiteral("/opt/twr/Profile.mdb")},
                 {3, Local("Profile")},
                 {4, Local("Profile_old")},
                 {5, QStringLiteral("/x/tool.mdb")},
                 {6, QStringLiteral("/x/read.mdb")},
                 {7, QStringLiteral("/x/write.mdb")},
                 {8, Rip("Profile.mdb")},
                 {42, Rip("Profile.mdb")}};
    // The id goes into the message, since a failure inside the loop would otherwise not tell which
    // row it came from.
    for (const auto& c : cases) {
        QString path;
        EXPECT_TRUE(CProfileDataBase::GetDatabaseName(path, c.id)) << c.id;
        EXPECT_EQ(path, c.file) << c.id;
    }
    QString path;
    ASSERT_TRUE(CProfileDataBase::GetTempDatabaseName(path, 3));
    EXPECT_EQ(path, Local("Profile_Tmp.mdb"));
    // Extensions do not simply follow the source file. Neither Profile nor Profile_old has one,
    // yet the backup of id 3 has none while that of id 4 gets .mdb, as does the temporary name of
    // id 3.
    ASSERT_TRUE(CProfileDataBase::GetBackupDatabaseName(path, 3));
    EXPECT_EQ(path, Local("Profile_Backup"));
    ASSERT_TRUE(CProfileDataBase::GetBackupDatabaseName(path, 4));
    EXPECT_EQ(path, Local("Profile_Backup.mdb"));
    EXPECT_FALSE(CProfileDataBase::GetTempDatabaseName(path, 6)) << "explicit paths have no folder";

    // The option key chooses the RIP's key, once.
    CProfileDataBase::SetOptionRegistryKey(QStringLiteral("OptionRip"));
    // Must have no effect. If it replaced the first key, id 0 would be looked up under a key that
    // is not registered.
    CProfileDataBase::SetOptionRegistryKey(QStringLiteral("Other"));
    QString key;
    ASSERT_TRUE(CProfileDataBase::GetOptionRegistryKey(key));
    EXPECT_EQ(key, QStringLiteral("OptionRip"));
    ASSERT_TRUE(CProfileDataBase::GetDatabaseName(path, 0));
    EXPECT_EQ(path, QStringLiteral("/opt/option/Profile.mdb"));

    // A folder of 128 characters does not fit the 256-byte buffer.
    Register(kLocal, QStringLiteral("/") + QString(127, u'a'));
    EXPECT_FALSE(CProfileDataBase::GetDatabaseName(path, 3));
    // The slash and 126 letters make 127 characters; with the terminator that is 128 UTF-16 units,
    // or 256 bytes, and just fits. The folder above needs 258.
    Register(kLocal, QStringLiteral("/") + QString(126, u'a'));
    EXPECT_TRUE(CProfileDataBase::GetDatabaseName(path, 3));
}

// A missing file and a missing registry entry give the same reason, kReasonFileMissing. The error
// comment tells them apart: it holds the path if the folder was found and is empty if it was not.
TEST_F(ProfileDataBaseTest, GetInstanceOpensOnceAndReportsMissingFiles)
{
    EXPECT_EQ(CProfileDataBase::GetInstance(3, &m_error), nullptr);
    EXPECT_EQ(m_error.GetErrorReason(), kReasonFileMissing);
    EXPECT_EQ(m_error.GetSystemErrorCode(), kSystemCodeFile);
    EXPECT_EQ(m_error.GetErrorCommentW(), Local("Profile"));
    EXPECT_EQ(m_error.GetErrorFileName(), QByteArray("ProfileDataBase"));
    // A failed open leaves no entry behind, so a later call tries again once the file is there.
    EXPECT_FALSE(CProfileDataBase::IsExistInstance(3));

    // The tree delete also takes LocalProfile, which lies below this key, so id 3 loses its
    // folder.
    Unregister(kTintwright);
    m_error.Reset();
    EXPECT_EQ(CProfileDataBase::GetInstance(3, &m_error), nullptr);
    EXPECT_EQ(m_error.GetErrorReason(), kReasonFileMissing);
    EXPECT_TRUE(m_error.GetErrorCommentW().isEmpty());

    // Id 3 needs its own key alone; the ProfileDir of the parent key is not put back.
    Register(kLocal, m_local);
    ASSERT_TRUE(MakeDemoDatabase(Local("Profile"), DatabaseKind::Main));
    CProfileDataBase* first = CProfileDataBase::GetInstance(3, &m_error);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CProfileDataBase::GetInstance(3, &m_error), first);
    EXPECT_EQ(CProfileDataBase::m_mapDBInstance.size(), 1u);
    EXPECT_TRUE(QFile::exists(Local("Profile.ldb"))) << "an open database holds its lock file";
    CProfileDataBase::DeleteInstance(3);
    // The repeated call finds no instance and must do nothing.
    CProfileDataBase::DeleteInstance(3);
    EXPECT_FALSE(CProfileDataBase::IsExistInstance(3));
    EXPECT_TRUE(QFile::exists(Local("Profile.ldb"))) << "the lock file stays, free";
    // Whether a process holds a lock on the file decides, not whether the file exists.
    EXPECT_TRUE(CProfileDataBase::CheckOpenFile(3, &m_error));
}

// The first call, with no file present, is not timed. The second finds 2048 bytes that are no
// database and must take at least the 120 ms set here before it fails.
TEST_F(ProfileDataBaseTest, EveryOpenAttemptWaits)
{
    SetOpenWaitMilliseconds(120);
    QElapsedTimer timer;
    EXPECT_EQ(CProfileDataBase::GetInstance(3, &m_error), nullptr);
    QFile garbage(Local("Profile"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(2048, 'z'));
    // Closing flushes the buffered bytes, so the library finds the full garbage on disk.
    garbage.close();
    timer.start();
    EXPECT_EQ(CProfileDataBase::GetInstance(3, &m_error), nullptr);
    // Only the lower bound: a loaded machine may take longer, never shorter.
    EXPECT_GE(timer.elapsed(), 120);
    EXPECT_EQ(m_error.GetErrorReason(), kReasonOpenDatabase);
}

TEST_F(ProfileDataBaseTest, CompactionKeepsABackupAndLeavesNoTemporaryFile)
{
    EXPECT_TRUE(CProfileDataBase::CallCompactDatabase(3)) << "no file, nothing to do";
    // Success without a database must not leave a new file behind, be it a database, a backup or a
    // lock file.
    EXPECT_TRUE(QDir(m_local).entryList(QDir::Files).isEmpty());

    ASSERT_TRUE(MakeDemoDatabase(Local("Profile"), DatabaseKind::Main));
    // A temporary file left by an earlier run does not block the compaction.
    QFile stale(Local("Profile_Tmp.mdb"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left over");
    stale.close();
    ASSERT_TRUE(CProfileDataBase::CallCompactDatabase(3));
    EXPECT_FALSE(QFile::exists(Local("Profile_Tmp.mdb")));
    // The other folder is checked too, because the compaction of id 3 also looks up the folder of
    // id 0, as the last step shows.
    EXPECT_FALSE(QFile::exists(Rip("Profile_Tmp.mdb")));
    // Both files must hold the nine rows of the demo table, so neither the backup nor the
    // compacted database may be empty or cut short.
    EXPECT_EQ(CountRows(Local("Profile_Backup"), "SELECT count(*) FROM MediaName_TWR"), 9);
    EXPECT_EQ(CountRows(Local("Profile"), "SELECT count(*) FROM MediaName_TWR"), 9);

    // Id 3 still has its own folder and file at this point, and the call fails all the same.
    Unregister(kIsolarc);
    EXPECT_FALSE(CProfileDataBase::CallCompactDatabase(3)) << "the folder of id 0 must be registered";
}

TEST_F(ProfileDataBaseTest, MoveToBackupFolderNamesByTheClock)
{
    ASSERT_TRUE(MakeDemoDatabase(Local("Profile_old"), DatabaseKind::Main));
    // A fixed clock makes the name predictable. The parts are joined without leading zeros: 2010,
    // 3, 5, 7, 8 and 9 give 201035789. The stem is Profile, without _old, and the extension is
    // kept: .mdb for id 1, none for id 4.
    SetClock([] { return QDateTime(QDate(2010, 3, 5), QTime(7, 8, 9)); });
    // An open instance does not stop the move; MoveToBackupFolder closes it, as the next check
    // shows.
    ASSERT_NE(CProfileDataBase::GetInstance(4, &m_error), nullptr);
    ASSERT_TRUE(CProfileDataBase::MoveToBackupFolder(4));
    EXPECT_FALSE(CProfileDataBase::IsExistInstance(4));
    EXPECT_TRUE(QFile::exists(Local("Backup/Profile_201035789")));
    EXPECT_FALSE(QFile::exists(Local("Profile_old")));
    ASSERT_TRUE(MakeDemoDatabase(Local("Profile_old"), DatabaseKind::Main));
    // The clock still stands at the same second, so the target name is taken. The move must fail
    // and leave the source in place.
    EXPECT_FALSE(CProfileDataBase::MoveToBackupFolder(4)) << "same second, same name";
    EXPECT_TRUE(QFile::exists(Local("Profile_old")));

    // Id 1 has a Backup folder of its own below the RIP folder, so the same time stamp does not
    // clash with the backup of id 4.
    ASSERT_TRUE(MakeDemoDatabase(Rip("Profile_old.mdb"), DatabaseKind::Rip));
    ASSERT_TRUE(CProfileDataBase::MoveToBackupFolder(1));
    EXPECT_TRUE(QFile::exists(Rip("Backup/Profile_201035789.mdb")));
    EXPECT_FALSE(CProfileDataBase::MoveToBackupFolder(6)) << "explicit paths have no backup folder";
}


TEST_F(ProfileDataBaseTest, CheckOpenFileTellsLiveLocksFromStaleOnes)
{
    const QString ldb = Local("Profile.ldb");
    EXPECT_TRUE(CProfileDataBase::CheckOpenFile(3, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);

    QFile stale(ldb);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    EXPECT_TRUE(CProfileDataBase::CheckOpenFile(3, &m_error));
    EXPECT_TRUE(QFile::exists(ldb)) << "a lock file that nobody holds is free, and stays";

    {
        OtherProgram other(ldb);
        // A helper that failed to start would hold no lock, and the checks below would fail for
        // the wrong reason.
        ASSERT_TRUE(other.Started());
        EXPECT_FALSE(CProfileDataBase::CheckOpenFile(3, &m_error));
        EXPECT_EQ(m_error.GetErrorReason(), kReasonInUse);
        EXPECT_EQ(m_error.GetSystemErrorCode(), kSystemCodeFile);
        EXPECT_EQ(m_error.GetErrorCommentW(),
                  QStringLiteral(
                      "Failed to start this program because Profile-database is used by another program."));
        EXPECT_TRUE(QFile::exists(ldb));
    }

    // Without the reset, the reason left by the held lock would satisfy the check below.
    m_error.Reset();
    Unregister(kLocal);
    // With no folder to look in, the result is true and yet an error is set. Its reason equals
    // that of a held lock; the comment text tells the two cases apart.
    EXPECT_TRUE(CProfileDataBase::CheckOpenFile(3, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), kReasonInUse);
    EXPECT_EQ(m_error.GetErrorCommentW(), QStringLiteral("Failed in the setting of Profile-database."));
}

// Reaches the protected members of the access base.
class Access : public CDBAccess
{
public:
    using CDBAccess::CDBAccess;
    using CDBAccess::ConvertStringToTime;
    using CDBAccess::ConvertTimeToString;
    // Opens nothing: that waits for the first call that needs the database, so an object can be
    // made before its file exists. The inherited constructors serve for an explicit path, as in
    // Access(path, 5).
    explicit Access(uint32_t id) { m_dwDBID = id; }
    // Read after IsExistDataBase, which opens the database and with it settles the language.
    uint16_t Lang() const { return m_wLangID; }
};

// The print worker opens databases off the UI thread: threads asking at once share one instance.
TEST_F(ProfileDataBaseTest, ThreadsAskingAtOnceShareOneInstance)
{
    ASSERT_TRUE(MakeDemoDatabase(Local("Profile"), DatabaseKind::Main));
    // A longer open gives the other threads more time to arrive before the first one has stored
    // its instance.
    SetOpenWaitMilliseconds(50);
    // Sized up front, with one slot for each thread. No two threads write the same element, so no
    // lock is needed, and the joins make the results visible here.
    std::vector<CProfileDataBase*> got(6, nullptr);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&, i] {
            // Start barrier: a thread counts itself in and yields until all six have arrived, so
            // the calls to GetInstance begin close together.
            ++ready;
            while (ready < int(got.size()))
                std::this_thread::yield();
            got[i] = CProfileDataBase::GetInstance(3);
        });
    for (auto& t : threads)
        t.join();
    SetOpenWaitMilliseconds(0);
    // Without this check, six null pointers would pass as one shared instance.
    ASSERT_NE(got[0], nullptr);
    for (CProfileDataBase* db : got)
        EXPECT_EQ(db, got[0]);
    EXPECT_EQ(CProfileDataBase::m_mapDBInstance.size(), 1u);
}

// Another program opens the lock file while this one closes the database, and locks it a moment
// later: it then holds the database, and this program must see it held.
TEST_F(ProfileDataBaseTest, AProgramThatOpensTheLockFileWhileAnotherClosesHoldsTheDatabase)
{
    ASSERT_TRUE(MakeDemoDatabase(Local("Profile"), DatabaseKind::Main));
    const QString ldb = Local("Profile.ldb");
    // Prefix of three marker files: the shell writes .opened and .held, the test writes .go. They
    // order the steps of the two processes without relying on fixed delays.
    const QString marks = m_dir.filePath(QStringLiteral("other"));
    // Opened first, so that this process holds the lock file when the other program opens it.
    ASSERT_NE(CProfileDataBase::GetInstance(3, &m_error), nullptr);

    // The other program: opens the lock file, waits for the word, then takes its shared lock
    // on what it opened, as an opener caught between its open and its lock does.
    QProcess other;
    // In the script, $1 is the lock file and $2 the marker prefix. Descriptor 9 is opened without
    // a lock; flock later locks the file behind that descriptor, whatever bears the name by then.
    // The loop gives up after 200 turns of 0.05 s, about ten seconds. The final exec turns the
    // shell into sleep, which keeps the descriptor and so the lock.
    other.start(QStringLiteral("sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("exec 9<>\"$1\"; touch \"$2.opened\"; i=0; "
                                "while [ ! -e \"$2.go\" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done; "
                                "flock -s 9 && touch \"$2.held\" && exec sleep 60"),
                 QStringLiteral("sh"), ldb, marks});
    ASSERT_TRUE(other.waitForStarted(5000));
    // Polls every 10 ms for up to ten seconds. The last look at the file gives the answer, so one
    // that appears just as the time runs out still counts.
    auto waitFor = [](const QString& path) {
        QElapsedTimer timer;
        timer.start();
        while (!QFile::exists(path) && timer.elapsed() < 10000)
            QThread::msleep(10);
        return QFile::exists(path);
    };
    ASSERT_TRUE(waitFor(marks + QStringLiteral(".opened")));

    // This program closes the database and tests the lock while the other has not locked yet.
    CProfileDataBase::DeleteInstance(3);
    // An open descriptor without a lock holds nothing, so the answer is true. The lock file must
    // stay, though: if closing or checking removed it, the other program would next lock a file
    // without a name, and this program would not see it.
    EXPECT_TRUE(CProfileDataBase::CheckOpenFile(3, &m_error));

    QFile go(marks + QStringLiteral(".go"));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    ASSERT_TRUE(waitFor(marks + QStringLiteral(".held")));
    m_error.Reset();
    EXPECT_FALSE(CProfileDataBase::CheckOpenFile(3, &m_error)) << "the other program holds the database";
    EXPECT_EQ(m_error.GetErrorReason(), kReasonInUse);
    // This process has no open instance now, so the lock counts as foreign here too.
    EXPECT_TRUE(Access(3).IsOtherAppOpenDB(&m_error));
    // Ends the very process that holds descriptor 9, and the system drops the lock with it. kill
    // returns at once, so the wait is needed before the lock is tested again.
    other.kill();
    other.waitForFinished(5000);
    EXPECT_TRUE(CProfileDataBase::CheckOpenFile(3, &m_error)) << "a holder that ended holds nothing";
}

TEST_F(ProfileDataBaseTest, IsOtherAppOpenDBSeesOwnStaleAndForeignLocks)
{
    ASSERT_TRUE(MakeDemoDatabase(Local("Profile"), DatabaseKind::Main));
    Access access(3);
    // Opens the shared instance, which makes this process the holder of the lock file.
    ASSERT_TRUE(access.IsExistDataBase(&m_error));
    EXPECT_FALSE(access.IsOtherAppOpenDB(&m_error)) << "the lock is this process's own";
    // The result says that no other program holds the database, while the reason still reports it
    // as in use.
    EXPECT_EQ(m_error.GetErrorReason(), kReasonInUse);
    // Otherwise the next step would meet this process's own lock again instead of a free file.
    CProfileDataBase::DeleteAllInstance();

    QFile stale(Local("Profile.ldb"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    m_error.Reset();
    EXPECT_FALSE(Access(3).IsOtherAppOpenDB(&m_error));
    EXPECT_TRUE(QFile::exists(Local("Profile.ldb")));

    OtherProgram other(Local("Profile.ldb"));
    ASSERT_TRUE(other.Started());
    EXPECT_TRUE(Access(3).IsOtherAppOpenDB(&m_error));
}

TEST_F(ProfileDataBaseTest, LanguageFromFileTableOrSystem)
{
    ASSERT_TRUE(MakeDemoDatabase(Local("Profile"), DatabaseKind::Main));
    // Lies in the RIP folder, although the database opened here is id 3 in the local one.
    const QString langFile = Rip("LangCode.txt");
    // A listed code in the file beats the system language: 17 wins on an English system. A code
    // missing from table Lang gives 9 and not the system's choice, as 12 shows on a Japanese
    // system. The value -1 acts like a missing file: Japanese then gives 17, US English 9.
    struct
    {
        const char* file; // LangCode value, or null for no file
        unsigned short system;
        uint16_t expected;
    } cases[] = {{"17", platform::LANG_ID_ENGLISH_US, 17},
                 {"12", platform::LANG_ID_JAPANESE, 9}, // not in table Lang
                 {"-1", platform::LANG_ID_JAPANESE, 17},
                 {nullptr, platform::LANG_ID_JAPANESE, 17},
                 {nullptr, platform::LANG_ID_ENGLISH_US, 9}};
    for (const auto& c : cases) {
        // Removes the file of the row before, so that the null rows really run without one.
        QFile::remove(langFile);
        if (c.file) {
            ASSERT_TRUE(platform::WritePrivateProfileString(
                QStringLiteral("Lang"), QStringLiteral("LangCode"), QString::fromUtf8(c.file), langFile));
        }
        platform::SetSystemDefaultLangIdForTest(c.system);
        // A new instance and a new Access for each row keep the language chosen for the row before
        // from carrying over.
        CProfileDataBase::DeleteAllInstance();
        Access access(3);
        ASSERT_TRUE(access.IsExistDataBase(&m_error));
        EXPECT_EQ(access.Lang(), c.expected) << (c.file ? c.file : "no file");
    }
}

TEST_F(ProfileDataBaseTest, RecordsetsOfTheAccessBase)
{
    Access access(3);
    // A null pointer marks the failed open. On success the raw pointer belongs to the caller, so
    // the calls below put it straight into a unique_ptr.
    EXPECT_EQ(access.GetRecordsetAccess(QStringLiteral("MediaGroup"), &m_error, true), nullptr);
    ASSERT_TRUE(MakeDemoDatabase(Local("Profile"), DatabaseKind::Main));
    m_error.Reset();
    // After a failed open, the next call tries again.
    std::unique_ptr<RecordsetAccess> groups(
        access.GetRecordsetAccess(QStringLiteral("MediaGroup"), &m_error, true));
    ASSERT_TRUE(groups);
    QString code;
    // Read without a move first: a new recordset stands on its first row.
    ASSERT_TRUE(groups->GetText(QStringLiteral("MediaGroupCode"), code));
    EXPECT_EQ(code, QStringLiteral("G001"));
    std::unique_ptr<RecordsetAccess> none(
        access.GetRecordsetAccess(QStringLiteral("CheckInkset"), &m_error, true)); // a view with rows
    ASSERT_TRUE(none);
    EXPECT_TRUE(access.IsCheckTable(QStringLiteral("DisplayMediaName_TWR"), &m_error));
    // DeviceProfile is a table of the Rip kind, as the next test shows; this database is of the
    // Main kind.
    EXPECT_FALSE(access.IsCheckTable(QStringLiteral("DeviceProfile"), &m_error));
}

// A table without rows still gives a recordset, so a caller can tell it from a failed open, which
// gives null.
TEST_F(ProfileDataBaseTest, EmptyTableGivesAnEmptyRecordset)
{
    const QString path = m_dir.filePath(QStringLiteral("tool.mdb"));
    ASSERT_TRUE(CreateProfileDatabase(path, DatabaseKind::Rip, &m_error));
    Access access(path, 5);
    std::unique_ptr<RecordsetAccess> rs(
        access.GetRecordsetAccess(QStringLiteral("DeviceProfile"), &m_error, false));
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->IsEmpty());
}

TEST(DateTextTest, WritesAndReadsTwoDigitYears)
{
    // The text is hour:minute:second month/day/year. The century is guessed on reading: 95 and 99
    // become 1995 and 1999, but 90 becomes 2090, so the split lies between 90 and 95. The year
    // 2000 is written as 100 and still reads back as 2000.
    struct
    {
        uint16_t year;
        const char* text;
        uint16_t readBack;
    } cases[] = {{2010, "12:05:09 03/07/10", 2010},  {1995, "12:05:09 03/07/95", 1995},
                 {1999, "12:05:09 03/07/99", 1999},  {2009, "12:05:09 03/07/09", 2009},
                 {2000, "12:05:09 03/07/100", 2000}, {2090, "12:05:09 03/07/90", 2090}};
    for (const auto& c : cases) {
        SYSTEMTIME t;
        t.wYear = c.year;
        t.wMonth = 3;
        t.wDay = 7;
        t.wHour = 12;
        t.wMinute = 5;
        t.wSecond = 9;
        QString text;
        Access::ConvertTimeToString(t, text);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        SYSTEMTIME back;
        // The text carries no milliseconds; the value set here shows whether parsing touches the
        // field.
        back.wMilliseconds = 77;
        Access::ConvertStringToTime(text, back);
        EXPECT_EQ(back.wYear, c.readBack) << c.text;
        EXPECT_EQ(back.wMonth, 3);
        EXPECT_EQ(back.wDay, 7);
        EXPECT_EQ(back.wHour, 12);
        EXPECT_EQ(back.wMinute, 5);
        EXPECT_EQ(back.wSecond, 9);
        EXPECT_EQ(back.wMilliseconds, 77) << "other fields stay";
    }
    std::time_t value = 0;
    // For a time value the year is written as its distance from 2000: 1995 gives -5, where the
    // SYSTEMTIME form writes 95. The year 2012 gives 12, so the second text comes back unchanged.
    Access::ConvertStringToTime(QStringLiteral("00:00:00 01/01/95"), value);
    QString text;
    Access::ConvertTimeToString(value, text);
    EXPECT_EQ(text, QStringLiteral("00:00:00 01/01/-5")) << "a time value always counts from 2000";
    Access::ConvertStringToTime(QStringLiteral("23:59:58 12/31/12"), value);
    Access::ConvertTimeToString(value, text);
    EXPECT_EQ(text, QStringLiteral("23:59:58 12/31/12"));
}

using InfoTest = ProfileDbFixture;

TEST_F(InfoTest, DatabaseMemoAndVersion)
{
    ASSERT_TRUE(MakeDemoDatabase(Rip("Profile.mdb"), DatabaseKind::Rip));
    QString text;
    {
        // The block ends this object before the instances are deleted, so that the later read
        // takes the memo from the file.
        CACDBInfo info;
        ASSERT_TRUE(info.GetDBVersion(text, &m_error));
        EXPECT_EQ(text, QStringLiteral("3.2.0"));
        // The apostrophe would end an SQL literal early if it were pasted in as it is; it has to
        // come back unchanged.
        ASSERT_TRUE(info.SetDBMemo(QStringLiteral("It's new"), &m_error));
    }
    CProfileDataBase::DeleteAllInstance();
    CACDBInfo fresh;
    ASSERT_TRUE(fresh.GetDBMemo(text, &m_error));
    EXPECT_EQ(text, QStringLiteral("It's new"));

    // DBInfo exists but has no row, so GetDBVersion must fail instead of returning an empty text.
    RunSql(Local("Empty.mdb"),
           "CREATE TABLE DBInfo (Version TEXT, Memo TEXT); CREATE TABLE Lang (LangCode INTEGER)");
    CProfileDataBase::DeleteAllInstance();
    // Turns id 0 to the local folder, so CACDBInfo opens the file without rows and not the demo
    // database. The old instance had to go first, or it would be used again.
    Register(kIsolarc, m_local);
    QFile::rename(Local("Empty.mdb"), Local("Profile.mdb"));
    CACDBInfo empty;
    EXPECT_FALSE(empty.GetDBVersion(text, &m_error));
}

TEST_F(InfoTest, OutputSettingNames)
{
    ASSERT_TRUE(MakeDemoDatabase(Local("Profile"), DatabaseKind::Main));
    CACAliasOutputName names(3);
    tagOutputInfo info{QStringLiteral("VM16"), QStringLiteral("01"), QStringLiteral("001"), 720, 1440};
    QString name;
    ASSERT_TRUE(names.GetOutputSettingName(&info, name, &m_error));
    EXPECT_EQ(name, QStringLiteral("Fine 1440"));
    // No alias is stored for this model, so the alias lookup fails and GetOutputSettingName builds
    // a name from the resolution: 720 and 1440 give 720x1440.
    info.szModelCode = QStringLiteral("VB64");
    info.szModelSubCode = QStringLiteral("02");
    EXPECT_FALSE(names.GetOutputSettingAliasName(&info, name, &m_error));
    ASSERT_TRUE(names.GetOutputSettingName(&info, name, &m_error));
    EXPECT_EQ(name, QStringLiteral("720x1440"));
    info.szModelCode = QStringLiteral("V'16");
    EXPECT_TRUE(names.GetOutputSettingName(&info, name, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u) << "a quote in a code selects nothing and breaks nothing";

    // A code that looks like a placeholder stays a code.
    RunSql(Local("Profile"), "INSERT INTO AliasOutputSettingName VALUES ('720', '01', 720, 1440, 'Wrong')");
    // QString::arg would take this code for a place to fill. With values put in one after another
    // it could turn into 720 and match the row just inserted; the lookup must find nothing.
    info.szModelCode = QStringLiteral("%3");
    info.szModelSubCode = QStringLiteral("01");
    EXPECT_FALSE(CACAliasOutputName(3).GetOutputSettingAliasName(&info, name, &m_error));

    // This database has no alias table. That is a failure and not a missing alias, so there is no
    // name built from the resolution and the caller's text stays as it was.
    RunSql(Rip("Profile.mdb"), "CREATE TABLE Lang (LangCode INTEGER)");
    CACAliasOutputName missing(0);
    name = QStringLiteral("untouched");
    EXPECT_FALSE(missing.GetOutputSettingName(&info, name, &m_error));
    EXPECT_EQ(name, QStringLiteral("untouched"));
}

TEST_F(InfoTest, RegistryValues)
{
    // The user hive has its own variable, which TearDown does not remove; the last line of the
    // test does.
    qputenv("VELMORA_USER_HIVE", m_dir.filePath(QStringLiteral("user.reg")).toUtf8());
    RegistryAccess registry;
    const QString key = QStringLiteral("SOFTWARE\\Velmora\\Test");
    QString text = QStringLiteral("hello");
    uint32_t value = 30;
    EXPECT_TRUE(registry.WriteString(RegRoot::CurrentUser, key, QStringLiteral("S"), text));
    EXPECT_TRUE(registry.WriteDword(RegRoot::CurrentUser, key, QStringLiteral("D"), value));
    QString read;
    uint32_t number = 0;
    EXPECT_TRUE(registry.ReadString(RegRoot::CurrentUser, key, QStringLiteral("S"), read, 12));
    EXPECT_EQ(read, QStringLiteral("hello"));
    // The last argument is a size in bytes. One byte too few makes the read fail as a whole and
    // clear the text; it is not cut short.
    EXPECT_FALSE(registry.ReadString(RegRoot::CurrentUser, key, QStringLiteral("S"), read, 11))
        << "five characters and the terminator take 12 bytes";
    EXPECT_TRUE(read.isEmpty());
    EXPECT_TRUE(registry.ReadDword(RegRoot::CurrentUser, key, QStringLiteral("D"), number));
    EXPECT_EQ(number, 30u);
    // S holds a string. Reading it as a number fails and overwrites the 30 read before.
    EXPECT_FALSE(registry.ReadDword(RegRoot::CurrentUser, key, QStringLiteral("S"), number));
    EXPECT_EQ(number, 0xFFFFFFFFu);
    EXPECT_FALSE(registry.ReadString(RegRoot::CurrentUser, key, QStringLiteral("Missing"), read, 256));
    // The machine hive is read-only to the programs.
    EXPECT_FALSE(registry.WriteDword(RegRoot::LocalMachine, key, QStringLiteral("D"), value));
    // A failed write changes the caller's own variable: the number becomes 0xFFFFFFFF and the text
    // below is emptied. Neither may be used again as if it still held the input.
    EXPECT_EQ(value, 0xFFFFFFFFu);
    EXPECT_FALSE(registry.WriteString(RegRoot::LocalMachine, key, QStringLiteral("S"), text));
    EXPECT_TRUE(text.isEmpty());
    qunsetenv("VELMORA_USER_HIVE");
}

} // namespace
} // namespace ledgerwell::test
