/*
 * Checks how the media of a previous database are merged into the live one, calling
 * CTWRBackupRestoreProc directly instead of through a job or the program. Each test builds
 * Profile_old beside the live database, alters it with SQL, queues the answers and then reads the
 * live table and the boxes shown. MergeMedia does the work and tells through state how far it
 * came; RestoreMedia runs the same merge for a root folder and asks whether to cancel when it
 * failed. A finished merge moves Profile_old into Backup, so a test that merges twice has to build
 * it again.
 */
#include "VaultkeepFixture.h"

#include "vaultkeep/TWRBackupRestoreProc.h"

#include "platform/Locale.h"

namespace vaultkeep::test {
namespace {

// The live database of the demo holds four user media:
//   SHORT01 "Short code", USR1000001 "Gloss vinyl", USR1000002 "Kid's canvas",
//   USR2000001 "Matte paper";
// and the five of the installation's codes 000100001 to 000100005.
class VaultkeepMigrationTest : public VaultkeepTest
{
protected:
    QString Old() const { return ProfileFolder() + QStringLiteral("Profile_old"); }

    // The previous database: the demo one with the given statements run on it.
    void MakeOld(const char* sql = "")
    {
        // The previous copy starts with the same nine media as the live database, so a difference
        // in the result comes from the statements run on it.
        ASSERT_TRUE(velmora::test::MakeDemoDatabase(Old(), ledgerwell::DatabaseKind::Main));
        RunSql(Old(), sql);
    }

    // state is written on failure too, which is how a caller learns the reason.
    bool Merge(int& state)
    {
        CTWRBackupRestoreProc proc;
        return proc.MergeMedia(state);
    }

    QStringList Moved() const { return QDir(ProfileFolder() + "Backup").entryList(QDir::Files); }
    static QString Text(unsigned id) { return platform::LoadString(id); }
};

TEST_F(VaultkeepMigrationTest, StateQuestionAndResult)
{
    // No previous database: state 2, question 1008; Yes cancels.
    for (const int answer : {platform::IDYES, platform::IDNO}) {
        m_boxes.clear();
        Answer({answer});
        CTWRBackupRestoreProc proc;
        // The question is whether to cancel, so Yes gives false and No gives true although nothing
        // was merged.
        EXPECT_EQ(proc.RestoreMedia(Root()), answer == platform::IDNO);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text, Text(1008));
        EXPECT_EQ(m_boxes[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION);
    }
    // A start value that the merge has to overwrite.
    int state = -1;
    EXPECT_FALSE(Merge(state));
    EXPECT_EQ(state, CTWRBackupRestoreProc::STATE_NO_OLD_DB);

    // A previous database without user media: nothing asked, and it stays where it is.
    MakeOld("DELETE FROM MediaName_TWR;");
    // Having nothing to carry over counts as success, unlike having no previous database. The file
    // is moved only after a merge that had media to handle.
    m_boxes.clear();
    EXPECT_TRUE(Merge(state));
    EXPECT_EQ(state, CTWRBackupRestoreProc::STATE_NO_USER_MEDIA);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(QFileInfo::exists(Old()));
    EXPECT_TRUE(CTWRBackupRestoreProc().RestoreMedia(Root()));
}

TEST_F(VaultkeepMigrationTest, EveryOldMediumReachesTheLiveDatabase)
{
    // Three new codes and one that the live database already has under another name. USR3000001
    // repeats the name "Gloss vinyl" but has another user part than USR1000001, so the name rule
    // lets it in.
    MakeOld("INSERT INTO MediaName_TWR (MediaCode, NameIN, NameJP, NameEN, MediaMaterialCode) VALUES ('OLD0000001', 'Old film', 'Old film JP', 'Old film', NULL),"
            "('OLD0000002', 'Backlit', 'Backlit JP', 'Backlit', 'FLM0'),"
            "('USR3000001', 'Gloss vinyl', 'Gloss vinyl JP', 'Gloss vinyl', 'PVC0');"
            "UPDATE MediaName_TWR SET NameEN = 'Renamed' WHERE MediaCode = 'USR1000001';");
    const QStringList live = ReadMedia(LiveDatabase());
    // The name of the moved file is made from this time without padding: 2024, 3, 5, 7, 8, 9 gives
    // 202435789.
    ledgerwell::SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); });
    Answer({platform::IDNO}); // keep the live media
    int state = -1;
    EXPECT_TRUE(Merge(state));
    EXPECT_EQ(state, CTWRBackupRestoreProc::STATE_MOVED);
    EXPECT_EQ(BoxTexts(), QStringList{Text(1029)}) << "four live media: the question comes";
    EXPECT_EQ(m_boxes[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION);

    QStringList expected = live;
    // The missing material code of OLD0000001 is stored as 0000.
    expected << "OLD0000001|Old film|Old film JP|Old film|0000" << "OLD0000002|Backlit|Backlit JP|Backlit|FLM0"
             << "USR3000001|Gloss vinyl|Gloss vinyl JP|Gloss vinyl|PVC0";
    expected.sort();
    EXPECT_EQ(ReadMedia(LiveDatabase()), expected) << "a code already there keeps its live names";
    EXPECT_FALSE(QFileInfo::exists(Old()));
    EXPECT_EQ(Moved(), QStringList{"Profile_202435789"});
}

TEST_F(VaultkeepMigrationTest, YesReplacesTheLiveMediaByThePreviousOnes)
{
    MakeOld("DELETE FROM MediaName_TWR WHERE MediaCode <> 'USR1000001';"
            "UPDATE MediaName_TWR SET NameEN = 'Renamed' WHERE MediaCode = 'USR1000001';"
            "INSERT INTO MediaName_TWR (MediaCode, NameIN, NameJP, NameEN, MediaMaterialCode) VALUES ('OLD0000001', 'Old film', 'Old JP', 'Old film', '');");
    // Yes removes the installation's five codes along with the user media: nine live rows before,
    // and afterwards just the two of the previous copy. An empty material code becomes 0000, as
    // NULL does.
    Answer({platform::IDYES});
    int state = -1;
    EXPECT_TRUE(Merge(state));
    EXPECT_EQ(ReadMedia(LiveDatabase()), (QStringList{"OLD0000001|Old film|Old JP|Old film|0000",
                                                      "USR1000001|Gloss vinyl|光沢塩ビ|Renamed|PVC0"}));
}

TEST_F(VaultkeepMigrationTest, QuestionOnlyAboveThreeLiveMedia)
{
    for (const int live : {3, 4}) {
        SCOPED_TRACE(live);
        // The open database objects have to go before the file is deleted and made again, or the
        // merge could go on using the old one.
        ledgerwell::CProfileDataBase::DeleteAllInstance();
        QFile::remove(LiveDatabase());
        ASSERT_TRUE(velmora::test::MakeDemoDatabase(LiveDatabase(), ledgerwell::DatabaseKind::Main));
        // The user media alone: without the installation's own.
        RunSql(LiveDatabase(), "DELETE FROM MediaName_TWR WHERE MediaCode LIKE '0001%';");
        if (live == 3)
            RunSql(LiveDatabase(), "DELETE FROM MediaName_TWR WHERE MediaCode = 'SHORT01';");
        MakeOld("DELETE FROM MediaName_TWR WHERE MediaCode LIKE '0001%'; INSERT INTO MediaName_TWR "
                "(MediaCode, NameIN, NameJP, NameEN, MediaMaterialCode) VALUES ('OLD0000001', 'Old film', "
                "'Old JP', 'Old film', 'FLM0');");
        m_boxes.clear();
        int state = -1;
        EXPECT_TRUE(Merge(state));
        EXPECT_EQ(BoxTexts().contains(Text(1029)), live == 4);
        // Three live media gain SHORT01 and OLD0000001, which makes five. With four, both answers
        // lead to five as well, since the previous copy holds the same four and OLD0000001.
        EXPECT_EQ(ReadMedia(LiveDatabase()).size(), qsizetype(5)) << "SHORT01 comes back from the previous copy";
        QDir(ProfileFolder() + "Backup").removeRecursively();
    }
}

TEST_F(VaultkeepMigrationTest, NameClashIsReportedOnceAndCounted)
{
    // Same user part as USR1000001 and the same English name: the name rule refuses it.
    MakeOld("INSERT INTO MediaName_TWR (MediaCode, NameIN, NameJP, NameEN, MediaMaterialCode) VALUES ('USR1000099', 'Other', 'ほかの名前', 'Gloss vinyl', 'PVC0');");
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese);
        if (japanese) {
            // The first pass moved the previous database away, so it is built again for the
            // second.
            ledgerwell::CProfileDataBase::DeleteAllInstance();
            MakeOld("INSERT INTO MediaName_TWR (MediaCode, NameIN, NameJP, NameEN, MediaMaterialCode) VALUES ('USR1000099', 'Other', 'ほかの名前', 'Gloss vinyl', 'PVC0');");
        }
        m_install.SetJapanese(japanese);
        m_boxes.clear();
        int state = -1;
        EXPECT_TRUE(Merge(state)) << "a refused name still counts as handled";
        // The box names the medium in the language of the installation: NameJP in Japanese,
        // otherwise NameEN.
        const QString name = japanese ? QStringLiteral("ほかの名前") : QStringLiteral("Gloss vinyl");
        // Filtered by its text, because the question about the live media can be among the boxes
        // too.
        EXPECT_EQ(BoxTexts().filter("Cannot restore following media").size(), 1);
        EXPECT_TRUE(BoxTexts().contains("Cannot restore following media.\nMedia Name:" + name));
        EXPECT_FALSE(ReadMedia(LiveDatabase()).join(u',').contains("USR1000099"));
    }
}

// The live media are replaced in one transaction: a medium that cannot be stored undoes the
// deletion of the live media and every add before it.
TEST_F(VaultkeepMigrationTest, FailedMergeStoresNothing)
{
    // The whole database is dumped, so that a change outside the media table would show as well.
    const QStringList live = DumpDatabase(LiveDatabase());
    for (const int replace : {platform::IDYES, platform::IDNO}) {
        SCOPED_TRACE(replace == platform::IDYES ? "replacing" : "adding");
        ledgerwell::CProfileDataBase::DeleteAllInstance();
        QDir(ProfileFolder() + "Backup").removeRecursively();
        // The live table refuses the second code; the file written past that rule.
        MakeOld("PRAGMA ignore_check_constraints = 1;"
                "INSERT INTO MediaName_TWR (MediaCode, NameIN, NameJP, NameEN, MediaMaterialCode) VALUES ('OLD0000001', 'Old film', 'Old JP', 'Old film', 'FLM0'),"
                "('USR9000000001', 'Too long', 'Too long', 'Too long', 'PVC0');");
        m_boxes.clear();
        // The first answer goes to the question about the live media, the second to the one about
        // cancelling.
        Answer({replace, platform::IDYES});
        CTWRBackupRestoreProc proc;
        EXPECT_FALSE(proc.RestoreMedia(Root())) << "Yes to the last question cancels";
        // The last question depends on how far the merge came: 1008 when there was no previous
        // database, 1007 when storing its media failed.
        EXPECT_EQ(BoxTexts(), (QStringList{Text(1029), Text(1007)})) << "the previous copy was moved";
        EXPECT_EQ(DumpDatabase(LiveDatabase()), live);
    }
}

} // namespace
} // namespace vaultkeep::test
