// Folder handles: walks that never leave their start through a link, and changes by name that
// never write through one.
#include "platform/FolderHandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// <tmp>/outside.txt, and <tmp>/root with a few folders and links in it.
class FolderHandleTest : public ::testing::Test
{
protected:
    // Builds the tree with plain paths first and opens the root handle last. ASSERT in here ends
    // the setup and keeps the test body from running on a half-built tree.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(Root() + QStringLiteral("/a/b")));
        ASSERT_TRUE(QDir().mkpath(Root() + QStringLiteral("/c")));
        Write(Outside(), "outside");
        // A relative target is read from the folder that holds the link, so from root/a this is
        // root/c.
        ASSERT_TRUE(QFile::link(QStringLiteral("../c"), Root() + QStringLiteral("/a/toC"))); // stays inside
        // From root/a two steps up is the temporary folder itself, the parent of root.
        ASSERT_TRUE(QFile::link(QStringLiteral("../.."), Root() + QStringLiteral("/a/up"))); // leads out
        ASSERT_TRUE(
            QFile::link(Root() + QStringLiteral("/c"), Root() + QStringLiteral("/absC"))); // absolute, inside
        ASSERT_TRUE(QFile::link(m_dir.path(), Root() + QStringLiteral("/absOut")));        // absolute, out
        // Two links that name each other, so a walk that follows them without a bound would not
        // end.
        ASSERT_TRUE(QFile::link(QStringLiteral("loop2"), Root() + QStringLiteral("/loop1")));
        ASSERT_TRUE(QFile::link(QStringLiteral("loop1"), Root() + QStringLiteral("/loop2")));
        ASSERT_TRUE(QFile::link(Outside(), Root() + QStringLiteral("/c/toFile")));
        // Nothing exists at the target. A write that went through this link would make the file
        // "made" outside root, which the tests can then look for.
        ASSERT_TRUE(
            QFile::link(m_dir.filePath(QStringLiteral("made")), Root() + QStringLiteral("/c/dangling")));
        m_root = FolderHandle::Open(Root());
        ASSERT_TRUE(m_root.IsValid());
    }

    QString Root() const { return m_dir.filePath(QStringLiteral("root")); }
    QString Outside() const { return m_dir.filePath(QStringLiteral("outside.txt")); }
    static void Write(const QString& path, const QByteArray& data)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    // Declared before m_root, so it is destroyed after it: the handle is let go before the
    // temporary folder is removed.
    QTemporaryDir m_dir;
    FolderHandle m_root;
};

} // namespace

TEST_F(FolderHandleTest, WalksFollowOnlyLinksThatStayInside)
{
    const struct
    {
        const char* path;
        // An empty string is a valid answer here and means the root itself, as for "a/toC/..": the
        // link leads to root/c and ".." goes up from there, not from root/a. The path
        // "a/up/root/c" ends inside root but is refused, because it leaves root on the way.
        const char* parts; // the folders on disk; nullptr: refused as leading out
    } cases[] = {
        {"a/b", "a/b"},           {"a/toC", "c"},      {"absC", "c"},
        {"a/./b/..", "a"},        {"a/toC/..", ""},    {"a/up", nullptr},
        {"a/up/root/c", nullptr}, {"absOut", nullptr}, {"..", nullptr},
        {"a/../..", nullptr},     {"loop1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FolderHandle folder =
            m_root.Resolve(QString::fromLatin1(c.path).split(u'/'), FolderHandle::Links::FollowInside);
        if (c.parts) {
            ASSERT_TRUE(folder.IsValid()) << folder.Error();
            EXPECT_EQ(folder.Parts().join(u'/'), QString::fromLatin1(c.parts));
        } else {
            EXPECT_FALSE(folder.IsValid());
            // A walk that goes round in a loop, as with loop1, is told as leading out too, so
            // callers have one answer for links that can't be followed.
            EXPECT_TRUE(folder.LeadsOutside()) << folder.Error();
        }
    }
    // Refusing links refuses even those inside; a missing folder is told as missing.
    EXPECT_FALSE(
        m_root.Resolve({QStringLiteral("a"), QStringLiteral("toC")}, FolderHandle::Links::Refuse).IsValid());
    // Missing() lets a caller tell a folder that isn't there from one that is refused.
    const FolderHandle missing = m_root.Resolve({QStringLiteral("x")}, FolderHandle::Links::FollowInside);
    EXPECT_TRUE(missing.Missing());
}

TEST_F(FolderHandleTest, MakingFoldersAsksFirstAndStopsAtAVeto)
{
    // Collects what the callback is asked about. It gets the whole path from the root, outermost
    // folder first, and is not asked about "a", which exists already.
    QStringList asked;
    const FolderHandle made =
        m_root.Resolve({QStringLiteral("a"), QStringLiteral("n1"), QStringLiteral("n2")},
                       FolderHandle::Links::Refuse, true, [&](const QStringList& parts) {
                           asked << parts.join(u'/');
                           return true;
                       });
    ASSERT_TRUE(made.IsValid());
    EXPECT_EQ(asked, (QStringList{QStringLiteral("a/n1"), QStringLiteral("a/n1/n2")}));
    EXPECT_TRUE(QFileInfo(Root() + QStringLiteral("/a/n1/n2")).isDir());

    // With the callback answering false the walk fails, and the folder it was asked about must not
    // be on disk.
    const FolderHandle vetoed = m_root.Resolve({QStringLiteral("v")}, FolderHandle::Links::Refuse, true,
                                               [](const QStringList&) { return false; });
    EXPECT_FALSE(vetoed.IsValid());
    EXPECT_FALSE(QFileInfo::exists(Root() + QStringLiteral("/v")));
    // Through a link that leads out nothing is made.
    EXPECT_FALSE(m_root
                     .Resolve({QStringLiteral("a"), QStringLiteral("up"), QStringLiteral("new")},
                              FolderHandle::Links::FollowInside, true)
                     .IsValid());
    // The link a/up leads to the temporary folder, so a walk that followed it would have left
    // "new" here, beside root.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("new"))));
}

// A link at the name that is written, renamed over or removed is the link itself: what it
// leads to is never touched, nor made.
TEST_F(FolderHandleTest, ChangesByNameNeverGoThroughALink)
{
    const FolderHandle c = m_root.Resolve({QStringLiteral("c")}, FolderHandle::Links::Refuse);
    ASSERT_TRUE(c.IsValid());
    // The kind is that of the entry itself. Though toFile leads to a plain file, it is told as a
    // link, and the calls below refuse it for reading and for permissions.
    EXPECT_EQ(c.Kind(QStringLiteral("toFile")), EntryKind::Link);
    EXPECT_EQ(c.OpenFile(QStringLiteral("toFile"), QIODevice::ReadOnly), nullptr);
    EXPECT_FALSE(c.Permissions(QStringLiteral("toFile")));
    EXPECT_FALSE(c.SetPermissions(QStringLiteral("toFile"), QFile::ReadOwner));

    // Writing is allowed where opening was not, because the new file takes the place of the link.
    // The outside file keeps its text, which the read below proves.
    ASSERT_TRUE(c.WriteFile(QStringLiteral("toFile"), "replaced", QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(c.Kind(QStringLiteral("toFile")), EntryKind::File);
    EXPECT_EQ(Read(Outside()), "outside");

    ASSERT_TRUE(c.WriteFile(QStringLiteral("new"), "new", QFile::ReadOwner | QFile::WriteOwner));
    // The last argument says whether an existing entry may be replaced. A dangling link counts as
    // an entry though its target is missing, so a check that followed the link would wrongly find
    // the name free.
    EXPECT_FALSE(c.Rename(QStringLiteral("new"), c, QStringLiteral("dangling"), false))
        << "never over an entry";
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("made"))));
    // With replacing allowed, the link gives way to the file, and still nothing appears at the
    // link's target.
    ASSERT_TRUE(c.Rename(QStringLiteral("new"), c, QStringLiteral("dangling"), true));
    EXPECT_EQ(c.Kind(QStringLiteral("dangling")), EntryKind::File);
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("made"))));

    const FolderHandle a = m_root.Resolve({QStringLiteral("a")}, FolderHandle::Links::Refuse);
    // The link leads to the folder above root. Only the link may go, so root must still be there
    // afterwards.
    ASSERT_TRUE(a.Remove(QStringLiteral("up")));
    EXPECT_TRUE(QFileInfo(Root()).isDir());
    EXPECT_FALSE(a.Remove(QStringLiteral("b"))) << "a folder is not a file";
    // A copy of a link is a link.
    ASSERT_TRUE(a.CopyEntry(QStringLiteral("toC"), a, QStringLiteral("copy")));
    // The copy sits in the same folder as toC, so the same relative target "../c" leads to root/c
    // from there as well. Qt gives the target as an absolute path.
    EXPECT_EQ(QFileInfo(Root() + QStringLiteral("/a/copy")).symLinkTarget(),
              QFileInfo(Root() + QStringLiteral("/c")).filePath());
}

TEST_F(FolderHandleTest, LockIsExclusiveBetweenHandles)
{
    // A second, separate handle on the same folder: the lock must hold between handles even within
    // one process.
    const FolderHandle other = FolderHandle::Open(Root());
    ASSERT_TRUE(m_root.TryLock());
    EXPECT_FALSE(other.TryLock());
    // Assigning an empty handle lets the old one go, and its lock with it. There is no unlock call
    // here, so the lock lasts as long as the handle that took it.
    m_root = FolderHandle();
    EXPECT_TRUE(other.TryLock());
    // IsAt asks whether the entry of that name in the given folder is this very folder. It holds
    // for "root" seen from the temporary folder and fails for "c", another folder.
    EXPECT_TRUE(other.IsAt(FolderHandle::Open(m_dir.path()), QStringLiteral("root")));
    EXPECT_FALSE(other.IsAt(FolderHandle::Open(Root()), QStringLiteral("c")));
}
