/*
 * Runs the registry calls against real hive files in a temporary folder, one for the machine root
 * and one for the user roots. SetUp writes both files and names them in two environment variables
 * before a test opens a key. A test opens a key to get a handle, queries or writes through it and
 * checks the status; where the file itself matters, it compares the bytes on disk. The statuses
 * keep apart a missing key or value, a refused write, an invalid path and a hive that does not
 * parse.
 */
#include "platform/RegistryStore.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace platform;

namespace {

class RegistryStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_machine = m_dir.filePath(QStringLiteral("machine.reg"));
        m_user = m_dir.filePath(QStringLiteral("cfg/user.reg"));
        qputenv("VELMORA_MACHINE_HIVE", m_machine.toUtf8());
        qputenv("VELMORA_USER_HIVE", m_user.toUtf8());
        // Saved through RegistryHive, since the Reg calls refuse writes under the machine root.
        RegistryHive machine;
        machine.Put(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\App"), QStringLiteral("CODE_RIP"),
                    RegValue::Dword(2));
        ASSERT_TRUE(machine.Save(m_machine));
        RegistryHive user;
        user.Put(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\App"), QStringLiteral("IDF"),
                 RegValue::String(QStringLiteral("/tmp/a.idf")));
        ASSERT_TRUE(user.Save(m_user));
    }
    void TearDown() override
    {
        qunsetenv("VELMORA_MACHINE_HIVE");
        qunsetenv("VELMORA_USER_HIVE");
    }
    QByteArray UserFile() const
    {
        QFile f(m_user);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QString m_machine, m_user;
};

} // namespace

TEST_F(RegistryStoreTest, HivePathsComeFromTheEnvironment)
{
    EXPECT_EQ(MachineHivePath(), m_machine);
    EXPECT_EQ(HivePath(RegRoot::CurrentUser), m_user);
    EXPECT_EQ(HivePath(RegRoot::Users), m_user);
    // With the overrides gone, the machine hive has a fixed path and the user hive follows
    // XDG_CONFIG_HOME. These checks compare path text, so the folders need not exist.
    qunsetenv("VELMORA_MACHINE_HIVE");
    qunsetenv("VELMORA_USER_HIVE");
    qputenv("XDG_CONFIG_HOME", "/xdg");
    EXPECT_EQ(MachineHivePath(), QStringLiteral("/etc/velmora/machine.reg"));
    EXPECT_EQ(UserHivePath(), QStringLiteral("/xdg/velmora/user.reg"));
    qunsetenv("XDG_CONFIG_HOME");
}

TEST_F(RegistryStoreTest, MissingKeyAndMissingValueDiffer)
{
    RegKey key;
    EXPECT_EQ(
        RegOpenKey(RegRootKey(RegRoot::LocalMachine), QStringLiteral("SOFTWARE\\Velmora\\Nope"), false, &key),
        RegStatus::NotFound);
    ASSERT_EQ(RegOpenKey(RegRootKey(RegRoot::LocalMachine), QStringLiteral("software\\velmora\\APP\\"), false,
                         &key),
              RegStatus::Ok);
    RegValue v;
    EXPECT_EQ(RegQueryValue(key, QStringLiteral("code_rip"), &v), RegStatus::Ok);
    EXPECT_EQ(v, RegValue::Dword(2));
    // The key is open and just the value is missing. The error text is read straight after, before
    // a later failure can replace it.
    EXPECT_EQ(RegQueryValue(key, QStringLiteral("FLG_X"), &v), RegStatus::NotFound);
    EXPECT_TRUE(RegLastErrorText().contains(QStringLiteral("no value \"FLG_X\"")));
    // A trailing backslash was accepted above; a leading one makes the path invalid rather than
    // not found.
    EXPECT_EQ(RegOpenKey(RegRootKey(RegRoot::LocalMachine), QStringLiteral("\\SOFTWARE"), false, &key),
              RegStatus::InvalidArgument);
}

TEST_F(RegistryStoreTest, MachineHiveIsReadOnly)
{
    RegKey key;
    EXPECT_EQ(
        RegOpenKey(RegRootKey(RegRoot::LocalMachine), QStringLiteral("SOFTWARE\\Velmora\\App"), true, &key),
        RegStatus::AccessDenied);
    EXPECT_EQ(RegCreateKey(RegRootKey(RegRoot::LocalMachine), QStringLiteral("SOFTWARE\\X"), &key),
              RegStatus::AccessDenied);
    ASSERT_EQ(
        RegOpenKey(RegRootKey(RegRoot::LocalMachine), QStringLiteral("SOFTWARE\\Velmora\\App"), false, &key),
        RegStatus::Ok);
    // The handle was opened for reading and its flag is then set by hand, so RegSetValue must also
    // judge by the root.
    key.writable = true; // even a forged handle cannot write
    EXPECT_EQ(RegSetValue(key, QStringLiteral("CODE_RIP"), RegValue::Dword(5)), RegStatus::AccessDenied);
}

TEST_F(RegistryStoreTest, WritesNeedAWritableOpenThatNeverCreates)
{
    const RegKey root = RegRootKey(RegRoot::CurrentUser);
    RegKey key;
    // Asking for write access to a missing key fails and adds nothing to the file; creating is
    // left to RegCreateKey.
    EXPECT_EQ(RegOpenKey(root, QStringLiteral("SOFTWARE\\Velmora\\Other"), true, &key), RegStatus::NotFound);
    EXPECT_FALSE(UserFile().contains("Other"));

    ASSERT_EQ(RegOpenKey(root, QStringLiteral("SOFTWARE\\Velmora\\App"), false, &key), RegStatus::Ok);
    // The user hive can be written, but this handle was opened without write access.
    EXPECT_EQ(RegSetValue(key, QStringLiteral("IDF"), RegValue::String(QStringLiteral("x"))),
              RegStatus::AccessDenied);

    ASSERT_EQ(RegOpenKey(root, QStringLiteral("SOFTWARE\\Velmora\\App"), true, &key), RegStatus::Ok);
    EXPECT_EQ(RegSetValue(key, QStringLiteral("idf"), RegValue::String(QStringLiteral("/b.idf"))),
              RegStatus::Ok);
    EXPECT_TRUE(UserFile().contains("\"IDF\"=\"/b.idf\"")) << "the value keeps the case it was created with";
    EXPECT_EQ(RegDeleteValue(key, QStringLiteral("IDF")), RegStatus::Ok);
    EXPECT_EQ(RegDeleteValue(key, QStringLiteral("IDF")), RegStatus::NotFound);

    RegKey created;
    // The path starts at the handle's key, not at the root, and both missing levels are made in
    // one call.
    ASSERT_EQ(RegCreateKey(key, QStringLiteral("Sub\\Deeper"), &created), RegStatus::Ok);
    EXPECT_EQ(RegFullPath(created), QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\App\\Sub\\Deeper"));
    EXPECT_EQ(RegDeleteKey(key, QStringLiteral("Sub")), RegStatus::AccessDenied) << "has a sub-key";
    EXPECT_EQ(RegDeleteKey(key, QStringLiteral("Sub\\Deeper")), RegStatus::Ok);
    // The handle outlives its key, and a set through it does not bring the key back.
    EXPECT_EQ(RegSetValue(created, QStringLiteral("x"), RegValue::Dword(1)), RegStatus::NotFound)
        << "a handle of a deleted key";
}

TEST_F(RegistryStoreTest, MalformedHiveIsReportedAndNeverOverwritten)
{
    const QByteArray broken = "REGEDIT4\r\n[HKEY_CURRENT_USER\\SOFTWARE]\r\n\"a\"=dword:xyz\r\n";
    QFile f(m_user);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(broken);
    f.close();
    RegKey key;
    // SOFTWARE stands before the bad line, yet the open fails: one bad line rejects the whole
    // file.
    EXPECT_EQ(RegOpenKey(RegRootKey(RegRoot::CurrentUser), QStringLiteral("SOFTWARE"), false, &key),
              RegStatus::BadHive);
    EXPECT_EQ(RegLastErrorText(), m_user + QStringLiteral(": line 3: a dword needs 1 to 8 hex digits"));
    // A failed parse leaves an empty hive, and saving that with the new key would wipe out the
    // user's text, so the create must stop before writing.
    EXPECT_EQ(RegCreateKey(RegRootKey(RegRoot::CurrentUser), QStringLiteral("SOFTWARE\\New"), &key),
              RegStatus::BadHive);
    EXPECT_EQ(UserFile(), broken);
}

TEST_F(RegistryStoreTest, ConcurrentWritersLoseNothing)
{
    RegKey key;
    ASSERT_EQ(
        RegOpenKey(RegRootKey(RegRoot::CurrentUser), QStringLiteral("SOFTWARE\\Velmora\\App"), true, &key),
        RegStatus::Ok);
    // Four threads write ten names each, v0_0 to v3_9, through copies of one handle into one file.
    // A set that saved an older state would drop another thread's value.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([key, t] {
            for (int i = 0; i < 10; ++i)
                RegSetValue(key, QStringLiteral("v%1_%2").arg(t).arg(i), RegValue::Dword(i));
        });
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 10; ++i) {
            RegValue v;
            EXPECT_EQ(RegQueryValue(key, QStringLiteral("v%1_%2").arg(t).arg(i), &v), RegStatus::Ok);
        }
}

// Creating a key that exists, or setting a value to what it holds, leaves the hive file alone.
TEST_F(RegistryStoreTest, NoWriteWhenNothingChanges)
{
    QByteArray text = UserFile();
    text.insert(text.indexOf('\n') + 1, "; a note kept by hand\r\n");
    {
        // The date far in the past makes a rewrite show in the file time even where the file
        // system's clock is coarse. The block closes the file before the first look at it.
        QFile f(m_user);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()),
                                  QFileDevice::FileModificationTime));
    }
    // Makes a new QFileInfo for each look, because one object may keep the times it has already
    // read.
    auto modified = [&] { return QFileInfo(m_user).lastModified().toUTC(); };
    const QDateTime before = modified();
    RegKey key;
    ASSERT_EQ(RegCreateKey(RegRootKey(RegRoot::CurrentUser), QStringLiteral("SOFTWARE\\Velmora\\App"), &key),
              RegStatus::Ok);
    ASSERT_EQ(RegCreateKey(RegRootKey(RegRoot::CurrentUser), QStringLiteral("software\\velmora"), &key),
              RegStatus::Ok);
    ASSERT_EQ(RegOpenKey(RegRootKey(RegRoot::CurrentUser), QStringLiteral("SOFTWARE\\Velmora\\App"), true, &key),
              RegStatus::Ok);
    ASSERT_EQ(RegSetValue(key, QStringLiteral("IDF"), RegValue::String(QStringLiteral("/tmp/a.idf"))), RegStatus::Ok);
    EXPECT_EQ(UserFile(), text);
    EXPECT_EQ(modified(), before);

    // A real change as the counter-check: it must reach the file, or the equal text above would
    // prove nothing.
    ASSERT_EQ(RegCreateKey(RegRootKey(RegRoot::CurrentUser), QStringLiteral("SOFTWARE\\Velmora\\New"), &key),
              RegStatus::Ok);
    EXPECT_NE(UserFile(), text);
    EXPECT_TRUE(UserFile().contains("[HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\New]"));
}
