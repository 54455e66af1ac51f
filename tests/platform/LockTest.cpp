// Locks between processes and threads: file locks, named mutexes, singleton creation.
#include "platform/FileLock.h"
#include "platform/NamedMutex.h"
#include "platform/Singleton.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platform;

TEST(FileLock, ExclusiveConflictsSharedDoesNot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Profile.ldb"));
    FileLock a(path), b(path);
    ASSERT_TRUE(a.TryLock(FileLock::Shared));
    EXPECT_TRUE(b.TryLock(FileLock::Shared));
    b.Unlock();
    EXPECT_FALSE(b.TryLock(FileLock::Exclusive));
    a.Unlock();
    ASSERT_TRUE(a.TryLock(FileLock::Exclusive));
    EXPECT_TRUE(FileLock::IsHeldByOther(path));
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(b.Lock(FileLock::Shared, 50)) << "the wait is bounded";
    EXPECT_GE(t.elapsed(), 45);
    a.Unlock();
    EXPECT_FALSE(FileLock::IsHeldByOther(path));
    EXPECT_TRUE(b.Lock(FileLock::Exclusive, 50));
    FileLock bad(dir.filePath(QStringLiteral("no/such/dir.lock")));
    EXPECT_FALSE(bad.TryLock());
    EXPECT_FALSE(bad.ErrorText().isEmpty());
}

TEST(NamedMutex, ExistsWhileALiveHolderHasIt)
{
    const QString name = QStringLiteral("hVelmoraTest/%1").arg(QCoreApplication::applicationPid());
    EXPECT_FALSE(NamedMutex::Exists(name));
    {
        NamedMutex first(name);
        EXPECT_TRUE(first.IsOwned());
        EXPECT_TRUE(NamedMutex::Exists(name));
        NamedMutex second(name);
        EXPECT_TRUE(second.AlreadyExists());
    }
    EXPECT_FALSE(NamedMutex::Exists(name));
    EXPECT_FALSE(NamedMutex::LockFilePath(name).contains(QStringLiteral("Test/")));
}

namespace {
// Named mutexes without a runtime folder, with a temporary folder of the test's own as TMPDIR;
// both put back at the end.
struct FallbackFolder
{
    struct Restore
    {
        const char* name;
        bool was = qEnvironmentVariableIsSet(name);
        QByteArray value = qgetenv(name);
        ~Restore() { was ? qputenv(name, value) : qunsetenv(name); }
    };
    QTemporaryDir tmp;
    Restore runtime{"XDG_RUNTIME_DIR"}, temp{"TMPDIR"};
    FallbackFolder()
    {
        qputenv("XDG_RUNTIME_DIR", "");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    }
    // The folder the lock files then go to.
    QString Path() const { return tmp.path() + QStringLiteral("/velmora-%1").arg(::getuid()); }
};
} // namespace

// Without a runtime folder the lock files live in a folder of the user's own under the temporary
// folder, made closed to others and never reached through a link.
TEST(NamedMutex, FallbackFolderIsOursAndClosed)
{
    FallbackFolder fallback;
    ASSERT_TRUE(fallback.tmp.isValid());
    const QString folder = fallback.Path();
    const QString name = QStringLiteral("hVelmoraFallbackTest");
    struct stat st {};

    {
        NamedMutex mutex(name);
        EXPECT_TRUE(mutex.IsOwned());
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    // Ours but opened to others: closed again.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    EXPECT_TRUE(NamedMutex(name).IsOwned());
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A link planted in its place, to a folder anyone may write: refused.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    const QString open = fallback.tmp.path() + QStringLiteral("/open");
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    ASSERT_TRUE(QFile::link(open, folder));
    EXPECT_TRUE(NamedMutex::LockFilePath(name).isEmpty());
    EXPECT_FALSE(NamedMutex(name).IsOwned());
    EXPECT_TRUE(QDir(open).isEmpty());
}

// A fallback folder that another user made first is refused.
TEST(NamedMutex, FallbackFolderOfAnotherUserIsRefused)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can make a folder that belongs to another user";
    FallbackFolder fallback;
    ASSERT_TRUE(fallback.tmp.isValid());
    const QString folder = fallback.Path();
    const QString name = QStringLiteral("hVelmoraFallbackTest");
    ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    EXPECT_TRUE(NamedMutex::LockFilePath(name).isEmpty());
    EXPECT_FALSE(NamedMutex(name).IsOwned());
    EXPECT_TRUE(QDir(folder).isEmpty());
}

namespace {
struct Counted
{
    static std::atomic<int> created;
    Counted() { ++created; }
};
std::atomic<int> Counted::created{0};
} // namespace

TEST(Singleton, CreatesOnceAndWaitersReceiveTheInstance)
{
    static SingletonHolder<Counted> holder;
    Counted::created = 0;
    std::atomic<bool> go{false};
    std::vector<Counted*> seen(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            seen[i] = holder.Get([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20)); // a slow constructor
                return new Counted;
            });
        });
    go = true;
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(Counted::created, 1);
    for (Counted* p : seen)
        EXPECT_EQ(p, seen[0]);
    ASSERT_NE(seen[0], nullptr);

    holder.Delete();
    EXPECT_EQ(holder.Peek(), nullptr);
    EXPECT_EQ(holder.Get([]() -> Counted* { return nullptr; }), nullptr) << "null only when creation fails";
    EXPECT_NE(holder.Get([] { return new Counted; }), nullptr) << "a failed creation is tried again";
    ResetSingletonsForTest();
    EXPECT_EQ(holder.Peek(), nullptr);
}
