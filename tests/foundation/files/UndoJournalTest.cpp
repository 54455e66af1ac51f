// The undo journal: every kind of change undone exactly, committed changes kept, the journal's
// folders gone either way, and a journal left by a kill (its last line cut) undone by Recover.
#include "foundation/files/UndoJournal.h"
#include "support/TreeSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kName = QStringLiteral(".journal");

class UndoJournalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid() && m_other.isValid());
        Write(Root() + "/f1", "one");
        QFile::setPermissions(Root() + "/f1", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        Write(Root() + "/f2", "two");
        Write(Root() + "/f3", "three");
        QFile::setPermissions(Root() + "/f3", QFile::ReadOwner | QFile::ReadGroup);
        Write(Root() + "/db", "database");
        Write(m_dir.filePath("outside"), "outside");
        ASSERT_TRUE(QDir().mkpath(Root() + "/D"));
        ASSERT_TRUE(QFile::link(m_dir.filePath("outside"), Root() + "/D/link"));
        Write(m_other.filePath("menu.desktop"), "menu");
    }

    QString Root() const { return m_dir.filePath("root"); }
    static void Write(const QString& path, const QByteArray& data)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
    static bool Staged(CUndoJournal& journal, int base, const QByteArray& data, QString& name)
    {
        return journal.Stage(
            base,
            [&](const QString& path) {
                QFile f(path);
                return f.open(QIODevice::WriteOnly | QIODevice::NewOnly) && f.write(data) == data.size();
            },
            name);
    }
    velmora::test::Snapshot All() const
    {
        velmora::test::Snapshot all = velmora::test::TakeSnapshot(m_dir.path());
        for (auto [k, v] : velmora::test::TakeSnapshot(m_other.path()).asKeyValueRange())
            all.insert("other" + k, v);
        return all;
    }

    // One change of every kind, in two bases.
    void ChangeEverything(CUndoJournal& journal)
    {
        ASSERT_TRUE(journal.Begin(Root()));
        const int other = journal.AddBase(m_other.path(), CUndoJournal::Links::Refuse);
        ASSERT_EQ(other, 1);
        QString s;
        ASSERT_TRUE(Staged(journal, 0, "new one", s) && journal.Put(0, {}, "f1", s));
        ASSERT_TRUE(Staged(journal, 0, "no link", s) && journal.Put(0, {"D"}, "link", s));
        ASSERT_TRUE(journal.MakeFolders(0, {"X", "Y"}));
        ASSERT_TRUE(Staged(journal, 0, "new", s) && journal.Put(0, {"X", "Y"}, "n", s));
        ASSERT_TRUE(journal.Remove(0, {}, "f2"));
        ASSERT_TRUE(journal.Remove(0, {}, "missing")) << "nothing there is removed already";
        ASSERT_TRUE(journal.Rename(0, {}, "f3", {"D"}, "f4", true));
        ASSERT_TRUE(journal.Guard(0, {}, "db",
                                  [&](const QString& path) { return QFile::copy(Root() + "/db", path); },
                                  {"db-journal"}));
        Write(Root() + "/db", "changed in place");
        Write(Root() + "/db-journal", "left by the change");
        ASSERT_TRUE(Staged(journal, other, "new menu", s) && journal.Put(other, {}, "menu.desktop", s));
        EXPECT_EQ(QFile::permissions(Root() + "/D/f4") & QFile::WriteOwner, QFile::WriteOwner);
    }

    QTemporaryDir m_dir, m_other;
};

} // namespace

TEST_F(UndoJournalTest, RollbackPutsEveryChangeBack)
{
    const auto before = All();
    CUndoJournal journal(kName);
    ChangeEverything(journal);
    ASSERT_NE(All(), before);
    EXPECT_TRUE(journal.Rollback());
    EXPECT_EQ(All(), before);
}

TEST_F(UndoJournalTest, CommitKeepsEveryChangeAndNoJournal)
{
    CUndoJournal journal(kName);
    ChangeEverything(journal);
    EXPECT_TRUE(journal.Commit());
    QFile f(Root() + "/X/Y/n");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "new");
    EXPECT_EQ(QFileInfo(Root() + "/D/link").isSymLink(), false);
    EXPECT_FALSE(QFileInfo::exists(Root() + "/f2"));
    EXPECT_FALSE(QFileInfo::exists(Root() + "/" + kName));
    EXPECT_FALSE(QFileInfo::exists(m_other.filePath(kName)));
    EXPECT_EQ(CUndoJournal::Recover(Root(), kName), CUndoJournal::ERecovery::None);
}

TEST_F(UndoJournalTest, RunningJournalIsLeftAloneAndAnotherCannotBegin)
{
    CUndoJournal journal(kName);
    ASSERT_TRUE(journal.Begin(Root()));
    EXPECT_EQ(CUndoJournal::Recover(Root(), kName), CUndoJournal::ERecovery::Busy);
    CUndoJournal second(kName);
    EXPECT_FALSE(second.Begin(Root()));
    EXPECT_TRUE(journal.Commit());
    EXPECT_TRUE(second.Begin(Root()));
}

// The job's own paths never reach the journal's folder, nor lead out of a base, nor put a file
// through a link: NewOnly finds even a dangling one in the way.
TEST_F(UndoJournalTest, PathsStayOutOfTheJournalAndTheirBase)
{
    ASSERT_TRUE(QFile::link("../..", Root() + "/D/up"));
    ASSERT_TRUE(QFile::link(m_dir.filePath("made"), Root() + "/D/dangling"));
    const auto before = All();
    CUndoJournal journal(kName);
    ASSERT_TRUE(journal.Begin(Root()));
    QString s;
    EXPECT_FALSE(journal.MakeFolders(0, {kName, "x"}));
    EXPECT_TRUE(journal.LeadsOutside());
    ASSERT_TRUE(Staged(journal, 0, "x", s));
    EXPECT_FALSE(journal.Put(0, {kName}, "x", s));
    EXPECT_TRUE(journal.LeadsOutside());
    EXPECT_FALSE(journal.Put(0, {"D", "up"}, "x", s));
    EXPECT_TRUE(journal.LeadsOutside());
    EXPECT_FALSE(journal.Put(0, {"D"}, "dangling", s, CUndoJournal::EPut::NewOnly));
    EXPECT_FALSE(journal.LeadsOutside());
    EXPECT_FALSE(journal.Rename(0, {}, "f1", {"D"}, "dangling"));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("made")));
    EXPECT_TRUE(journal.Rollback());
    EXPECT_EQ(All(), before);
}

// What a kill leaves: a journal whose last line was cut while it was written. The cut record's
// change never began; the ones before it are undone.
TEST_F(UndoJournalTest, RecoverUndoesAJournalCutByAKill)
{
    const auto before = All();
    ASSERT_TRUE(QDir().mkpath(Root() + "/" + kName));
    ASSERT_TRUE(QDir().mkpath(Root() + "/New"));
    ASSERT_TRUE(QFile::rename(Root() + "/f2", Root() + "/" + kName + "/k1"));
    Write(Root() + "/" + kName + "/journal",
          "base\t0\t" + Root().toUtf8() + "\nmkdir\t0\tNew\nremove\t0\t\tf2\tk1\nremove\t0\t\tf1\tk");
    QString kept;
    EXPECT_EQ(CUndoJournal::Recover(Root(), kName, {}, &kept), CUndoJournal::ERecovery::RolledBack);
    EXPECT_EQ(All(), before);
    // A folder of the journal without a journal in it: made, but nothing was noted yet.
    ASSERT_TRUE(QDir().mkpath(Root() + "/" + kName));
    EXPECT_EQ(CUndoJournal::Recover(Root(), kName, {}, &kept), CUndoJournal::ERecovery::None);
    EXPECT_EQ(All(), before);
}

// A journal that names a folder the program does not change things in (a damaged or planted
// one) is not followed there.
TEST_F(UndoJournalTest, RecoverFollowsNoJournalOutOfTheFoldersItIsGiven)
{
    ASSERT_TRUE(QDir().mkpath(Root() + "/" + kName));
    Write(Root() + "/" + kName + "/journal", "base\t0\t" + Root().toUtf8() + "\nbase\t1\t" +
                                                 m_dir.path().toUtf8() + "\nput\t1\t\toutside\ts9\t-\t0\n");
    EXPECT_EQ(CUndoJournal::Recover(Root(), kName), CUndoJournal::ERecovery::Failed);
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath("outside")));
}
