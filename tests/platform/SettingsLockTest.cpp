// The lock of the settings writes between programs and users: a write waits (at most ten
// seconds) only while another live process holds the lock, fails at once on a lock file that
// cannot be opened, and leaves lock files that every user can open.
#include "platform/FileLock.h"
#include "platform/PrivateProfile.h"
#include "support/OtherProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

constexpr uid_t kNobody = 65534;

mode_t ModeOf(const QString& path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A temporary folder every user can reach and write, with a copy of the INI writer program in
// it that the user nobody can start: the build folder may lie inside a folder closed to others
// (root's home, a private temporary folder), where nobody cannot reach the program. Invalid,
// with the reason, when neither the temporary folder nor /tmp gives one.
class SharedFolder
{
public:
    // The writer's result: its exit code (0 written, 1 refused) and how long it took.
    struct Writer
    {
        int exitCode = -1;
        qint64 elapsedMs = 0;
    };

    SharedFolder()
    {
        const bool root = ::getuid() == 0;
        for (const QString& base : {QDir::tempPath(), QStringLiteral("/tmp")}) {
            if (root && !OpenToAll(base)) {
                m_why += base + QStringLiteral(" is closed to other users. ");
                continue;
            }
            m_dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/velmora-shared-XXXXXX"));
            m_program = m_dir->filePath(QStringLiteral("ini-writer"));
            if (!m_dir->isValid() || ::chmod(QFile::encodeName(m_dir->path()).constData(), 0777) != 0 ||
                !QFile::copy(QStringLiteral(INI_WRITER), m_program) ||
                ::chmod(QFile::encodeName(m_program).constData(), 0755) != 0) {
                m_why += QStringLiteral("No shared folder with the INI writer in %1. ").arg(base);
                continue;
            }
            // Without arguments the writer ends with 2 once it runs; the libraries it needs may
            // lie out of another user's reach too.
            const int probe = Run({}, root).exitCode;
            if (probe == 2) {
                m_valid = true;
                return;
            }
            m_why += QStringLiteral("The INI writer in %1 does not start as another user (exit code %2). ")
                         .arg(base)
                         .arg(probe);
        }
    }

    bool IsValid() const { return m_valid; }
    QString Why() const { return m_why; }
    QString FilePath(const QString& name) const { return m_dir->filePath(name); }

    // The writer writing one key into file, as the user nobody when asOtherUser (the tests run
    // as root, who can open every file), else as ourselves.
    Writer Write(const QString& file, bool asOtherUser) const
    {
        return Run({file, QStringLiteral("k"), QStringLiteral("1")}, asOtherUser);
    }

private:
    // Every folder from the root down to path lets other users through.
    static bool OpenToAll(const QString& path)
    {
        QString folder = QFileInfo(path).canonicalFilePath();
        while (!folder.isEmpty()) {
            struct stat st
            {
            };
            if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !(st.st_mode & S_IXOTH))
                return false;
            if (folder == QLatin1String("/"))
                return true;
            folder = QFileInfo(folder).path();
        }
        return false;
    }

    Writer Run(const QStringList& arguments, bool asOtherUser) const
    {
        QProcess writer;
        writer.setWorkingDirectory(m_dir->path());
        if (asOtherUser)
            writer.setChildProcessModifier([] {
                if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                    ::_exit(3);
            });
        QElapsedTimer clock;
        clock.start();
        writer.start(m_program, arguments);
        if (!writer.waitForFinished(30000) || writer.exitStatus() != QProcess::NormalExit)
            return {};
        return {writer.exitCode(), clock.elapsed()};
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_program;
    QString m_why;
    bool m_valid = false;
};

// Restores the process's umask.
struct Umask
{
    explicit Umask(mode_t mask) : old(::umask(mask)) {}
    ~Umask() { ::umask(old); }
    mode_t old;
};

} // namespace

// Before, each of these polled for the full ten seconds: four writes at a wizard's end froze the
// window 40 s, and a start-up with a read-only settings folder took 90 s.
TEST(SettingsLock, ALockFileThatCannotBeOpenedFailsAtOnce)
{
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    ASSERT_TRUE(QFile(notAFolder).open(QIODevice::WriteOnly));
    const QString linked = dir.filePath(QStringLiteral("Linked.ini"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere")), linked + QStringLiteral(".lock")));
    for (const QString& file : {dir.filePath(QStringLiteral("no/such/folder/Etc.ini")),
                                notAFolder + QStringLiteral("/Etc.ini"), linked}) {
        SCOPED_TRACE(file.toStdString());
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(
            WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("1"), file));
        EXPECT_LT(clock.elapsed(), 1000);
        FileLock lock(file + QStringLiteral(".lock"));
        EXPECT_FALSE(lock.Lock(FileLock::Exclusive, 10000));
        EXPECT_FALSE(lock.ErrorText().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("elsewhere")))) << "nothing made through the link";
}

// Another user's lock file closed to others (a lock file of ours, unreadable, when the tests
// cannot be another user) fails the other program's write at once.
TEST(SettingsLock, AClosedLockFileOfAnotherUserFailsAtOnce)
{
    const SharedFolder shared;
    if (!shared.IsValid())
        GTEST_SKIP() << shared.Why().toStdString();
    const QString ini = shared.FilePath(QStringLiteral("Etc.ini"));
    const QByteArray lockName = QFile::encodeName(ini + QStringLiteral(".lock"));
    ASSERT_TRUE(QFile(ini + QStringLiteral(".lock")).open(QIODevice::WriteOnly));
    const bool root = ::getuid() == 0;
    ASSERT_EQ(::chmod(lockName.constData(), root ? 0600 : 0), 0);
    const SharedFolder::Writer writer = shared.Write(ini, root);
    EXPECT_EQ(writer.exitCode, 1);
    EXPECT_LT(writer.elapsedMs, 3000);
    EXPECT_FALSE(QFile::exists(ini));
}

TEST(SettingsLock, LockFilesAreOpenToEveryUserWhateverTheUmask)
{
    const SharedFolder shared;
    if (!shared.IsValid())
        GTEST_SKIP() << shared.Why().toStdString();
    const QString ini = shared.FilePath(QStringLiteral("Etc.ini"));
    const QString lockFile = ini + QStringLiteral(".lock");
    {
        const Umask closed(077);
        ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("first"),
                                              QStringLiteral("1"), ini));
    }
    EXPECT_EQ(ModeOf(lockFile), 0644u);
    if (::getuid() == 0) {
        // Another user takes the lock file we made, and its write lands.
        ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0666), 0);
        const SharedFolder::Writer writer = shared.Write(ini, true);
        EXPECT_EQ(writer.exitCode, 0);
        EXPECT_EQ(GetPrivateProfileString(QStringLiteral("Keys"), QStringLiteral("k0"), {}, ini), "0");
        EXPECT_EQ(GetPrivateProfileString(QStringLiteral("S"), QStringLiteral("first"), {}, ini), "1");
    }

    // A lock file of ours left closed to others (an older version's) is opened up when used.
    ASSERT_EQ(::chmod(QFile::encodeName(lockFile).constData(), 0600), 0);
    FileLock lock(lockFile);
    ASSERT_TRUE(lock.TryLock());
    EXPECT_EQ(ModeOf(lockFile), 0644u);
}

// A real second process holds the lock: the writer waits while it runs and takes the lock when it
// ends; one that is stopped (SIGSTOP) holds the lock for good, and the write fails after its ten
// seconds without touching the file, so the caller can tell the operator.
TEST(SettingsLock, WaitsOnlyWhileALiveProcessHoldsTheLock)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Etc.ini"));
    const QString lockFile = ini + QStringLiteral(".lock");
    ASSERT_TRUE(
        WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("before"), ini));
    const QByteArray before = Read(ini);
    {
        velmora::test::OtherProgram holder(lockFile);
        ASSERT_TRUE(holder.Started());
        ASSERT_TRUE(FileLock::IsHeldByOther(lockFile));
        std::thread release([pid = pid_t(holder.ProcessId())] {
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            ::kill(pid, SIGKILL);
        });
        QElapsedTimer clock;
        clock.start();
        const bool written = WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"),
                                                       QStringLiteral("waited"), ini);
        const qint64 elapsed = clock.elapsed();
        release.join();
        EXPECT_TRUE(written);
        EXPECT_GE(elapsed, 600);
        EXPECT_LT(elapsed, 9000);
    }

    velmora::test::OtherProgram holder(lockFile);
    ASSERT_TRUE(holder.Started());
    ASSERT_EQ(::kill(pid_t(holder.ProcessId()), SIGSTOP), 0);
    const QByteArray held = Read(ini);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(
        WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("lost?"), ini));
    EXPECT_GE(clock.elapsed(), 9900);
    EXPECT_LT(clock.elapsed(), 13000);
    EXPECT_EQ(Read(ini), held);
    EXPECT_NE(held, before);
    ::kill(pid_t(holder.ProcessId()), SIGCONT);
}
