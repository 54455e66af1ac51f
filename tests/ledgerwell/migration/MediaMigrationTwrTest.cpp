#include "QueryFixture.h"

#include "ledgerwell/migration/NewDBAccessTWR.h"
#include "ledgerwell/migration/OldDBAccessTWR.h"

#include <QFile>
#include <algorithm>
#include <vector>

namespace ledgerwell::test {
namespace {

struct Medium
{
    QString code, nameIN, nameJP, nameEN, material;
    bool operator==(const Medium&) const = default;
};

// Every row of MediaName_TWR of a file, in stored order, read straight from SQLite.
std::vector<Medium> ReadMedia(const QString& path)
{
    std::vector<Medium> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "SELECT MediaCode, NameIN, NameJP, NameEN, MediaMaterialCode FROM MediaName_TWR "
                           "ORDER BY MediaCode",
                           -1, &stmt, nullptr) == SQLITE_OK) {
        auto text = [&](int c) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
        };
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows.push_back({text(0), text(1), text(2), text(3), text(4)});
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

class MediaMigrationTwrTest : public QueryFixture
{
protected:
    void SetUp() override
    {
        QueryFixture::SetUp();
        // The previous database: the demo one with media of its own.
        ASSERT_TRUE(QFile::copy(Local("Profile"), Old()));
        RunSql(Old(), "INSERT INTO MediaName_TWR (MediaCode, NameIN, NameJP, NameEN, MediaMaterialCode) VALUES "
                      "('OLD0000001', 'Old film', 'Old film JP', 'Old film', NULL),"
                      "('OLD0000002', 'Backlit', 'バックライト', 'Backlit', 'FLM0');");
    }

    QString Old() const { return Local("Profile_old"); }
    QString New() const { return Local("Profile"); }

    // Reads the previous media with the form-B walk.
    std::vector<Medium> WalkOld(COldDBAccessTWR& old)
    {
        std::vector<Medium> rows;
        EXPECT_TRUE(old.GetTWRMediaListStartPos(&m_error));
        Medium m;
        while (old.GetTWRMediaNext(m.code, m.nameIN, m.nameJP, m.nameEN, m.material, &m_error))
            rows.push_back(m);
        return rows;
    }
};

TEST_F(MediaMigrationTwrTest, OldWalkReadsEveryRowIncludingTheLast)
{
    COldDBAccessTWR old;
    EXPECT_EQ(old.GetTWRMediaListCount(&m_error), 11);
    const std::vector<Medium> rows = WalkOld(old);
    ASSERT_EQ(rows.size(), 11u);
    auto has = [&](const Medium& m) { return std::find(rows.begin(), rows.end(), m) != rows.end(); };
    EXPECT_TRUE(has({"USR1000001", "Gloss vinyl", "光沢塩ビ", "Gloss vinyl", "PVC0"}));
    // The material cannot be read: the row still arrives, with an empty material.
    EXPECT_TRUE(has({"OLD0000001", "Old film", "Old film JP", "Old film", ""}));
    EXPECT_TRUE(has({"OLD0000002", "Backlit", "バックライト", "Backlit", "FLM0"}));
    EXPECT_TRUE(has({"SHORT01", "Short code", "短いコード", "Short code", "FLM0"}));
    EXPECT_TRUE(has({"000100005", "Silver film Si", "シルバーフィルム Si", "Silver film Si", "FLM0"}));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
    // A second walk on the same object starts over.
    EXPECT_EQ(WalkOld(old).size(), 11u);
}

TEST_F(MediaMigrationTwrTest, OldReaderWithoutDatabaseFails)
{
    QFile::remove(Old());
    COldDBAccessTWR old;
    EXPECT_EQ(old.GetTWRMediaListCount(&m_error), 0);
    EXPECT_FALSE(old.GetTWRMediaListStartPos(&m_error));
    Medium m;
    EXPECT_FALSE(old.GetTWRMediaNext(m.code, m.nameIN, m.nameJP, m.nameEN, m.material, &m_error));
}

TEST_F(MediaMigrationTwrTest, NameRuleOfTheCurrentDatabase)
{
    const struct
    {
        const char* code;
        QString in, jp, en;
        bool free;
    } cases[] = {
        // Same user part USR1 as USR1000001: its IN name is taken, whatever the other names.
        {"USR1999999", "Gloss vinyl", "新しい", "Brand new", false},
        {"USR1999999", "Brand new", "新しい", "Gloss vinyl", false},
        {"USR1999999", "Brand new", "光沢塩ビ", "Brand new", false},
        // Another user may reuse every name.
        {"USR3000001", "Gloss vinyl", "光沢塩ビ", "Gloss vinyl", true},
        // A difference in letter case only is free.
        {"USR1999999", "gloss VINYL", "新しい", "gloss vinyl", true},
        // A short code is blocked by any row with the name.
        {"SHORT02", "Matte paper", "新しい", "Brand new", false},
        {"SHORT02", "Brand new", "新しい", "Brand new", true},
        // Quotes in names go through the rule as they are.
        {"USR1999999", "Kid's canvas", "新しい", "Brand new", false},
        {"USR9999999", "Kid's canvas", "新しい", "Kid's canvas", true},
    };
    CNewDBAccessTWR current;
    for (const auto& c : cases) {
        CError error;
        EXPECT_EQ(current.IsRegisterableMediaName(QString::fromLatin1(c.code), c.in, c.jp, c.en, &error), c.free)
            << c.code << " " << c.in.toStdString() << "/" << c.jp.toStdString() << "/" << c.en.toStdString();
        EXPECT_EQ(error.GetErrorReason(), 0u);
    }
    // Each check clears its filter: the whole table is seen afterwards.
    EXPECT_EQ(current.GetMediaCount(&m_error), 9);
    EXPECT_TRUE(current.IsSameMediaCode(QStringLiteral("SHORT01"), &m_error));
    EXPECT_FALSE(current.IsSameMediaCode(QStringLiteral("SHORT99"), &m_error));
    EXPECT_EQ(current.GetMediaCount(&m_error), 9);
}

// The backup tool's merge: empty the current table, then add each previous medium that is
// new and free, giving an empty material "0000".
TEST_F(MediaMigrationTwrTest, MergeReplacingTheCurrentMediaLosesNothing)
{
    RunSql(New(), "DELETE FROM MediaName_TWR WHERE MediaCode = 'SHORT01';"
                  "INSERT INTO MediaName_TWR VALUES ('NEW0000001', 'Only new', 'Only new', 'Only new', 'PAP0');");
    {
        COldDBAccessTWR old;
        CNewDBAccessTWR current;
        ASSERT_EQ(current.GetMediaCount(&m_error), 9);
        ASSERT_TRUE(current.DeleteTWRMediaAll(&m_error));
        for (Medium m : WalkOld(old)) {
            ASSERT_FALSE(current.IsSameMediaCode(m.code, &m_error));
            ASSERT_TRUE(current.IsRegisterableMediaName(m.code, m.nameIN, m.nameJP, m.nameEN, &m_error));
            if (m.material.isEmpty())
                m.material = QStringLiteral("0000");
            ASSERT_TRUE(current.AddTWRMedia(m.code, m.nameIN, m.nameJP, m.nameEN, m.material, &m_error))
                << m_error.GetErrorCommentW().toStdString();
        }
    }
    std::vector<Medium> expected = ReadMedia(Old());
    for (Medium& m : expected)
        if (m.material.isEmpty())
            m.material = QStringLiteral("0000");
    EXPECT_EQ(ReadMedia(New()), expected);
}

TEST_F(MediaMigrationTwrTest, DeletionsWithoutAnAddAreDropped)
{
    const std::vector<Medium> before = ReadMedia(New());
    {
        CNewDBAccessTWR current;
        EXPECT_TRUE(current.DeleteTWRMediaAll(&m_error));
    }
    EXPECT_EQ(ReadMedia(New()), before);
}

TEST_F(MediaMigrationTwrTest, FailedAddLeavesTheOldMediaInPlace)
{
    const std::vector<Medium> before = ReadMedia(New());
    {
        CNewDBAccessTWR current;
        ASSERT_TRUE(current.DeleteTWRMediaAll(&m_error));
        // Eleven characters: the table refuses the code, and the whole transaction with it.
        EXPECT_FALSE(current.AddTWRMedia(QStringLiteral("USR10000011"), QStringLiteral("a"), QStringLiteral("b"),
                                         QStringLiteral("c"), QStringLiteral("PVC0"), &m_error));
        EXPECT_NE(m_error.GetErrorReason(), 0u);
    }
    EXPECT_EQ(ReadMedia(New()), before);
}

// In a batch the deletions and every add wait for one commit; the checks see them already.
TEST_F(MediaMigrationTwrTest, BatchIsStoredWholeOrNotAtAll)
{
    const std::vector<Medium> before = ReadMedia(New());
    const QString code = QStringLiteral("OLD0000009");
    auto add = [&](CNewDBAccessTWR& current, const QString& mediaCode) {
        return current.AddTWRMedia(mediaCode, QStringLiteral("Batch"), QStringLiteral("Batch JP"),
                                   QStringLiteral("Batch"), QStringLiteral("0000"), &m_error);
    };
    {
        CNewDBAccessTWR current;
        current.BeginTWRMediaBatch();
        ASSERT_TRUE(current.DeleteTWRMediaAll(&m_error));
        ASSERT_TRUE(add(current, code));
        EXPECT_EQ(current.GetMediaCount(&m_error), 1);
        EXPECT_TRUE(current.IsSameMediaCode(code, &m_error));
        EXPECT_FALSE(current.IsSameMediaCode(QStringLiteral("USR1000001"), &m_error));
        EXPECT_EQ(ReadMedia(New()), before) << "nothing is stored before the commit";
    }
    EXPECT_EQ(ReadMedia(New()), before) << "an object ending without the commit stores nothing";

    {
        CNewDBAccessTWR current;
        current.BeginTWRMediaBatch();
        ASSERT_TRUE(current.DeleteTWRMediaAll(&m_error));
        ASSERT_TRUE(add(current, code));
        ASSERT_TRUE(current.CommitTWRMedia(&m_error)) << m_error.GetErrorCommentW().toStdString();
    }
    EXPECT_EQ(ReadMedia(New()), (std::vector<Medium>{{code, "Batch", "Batch JP", "Batch", "0000"}}));

    // Deletions alone are a batch too, wherever the walk left the cursor.
    {
        CNewDBAccessTWR current;
        current.BeginTWRMediaBatch();
        ASSERT_TRUE(current.DeleteTWRMediaAll(&m_error));
        ASSERT_TRUE(current.CommitTWRMedia(&m_error));
    }
    EXPECT_TRUE(ReadMedia(New()).empty());
}

TEST_F(MediaMigrationTwrTest, EmptyCurrentTableDeletesNothing)
{
    RunSql(New(), "DELETE FROM MediaName_TWR;");
    CNewDBAccessTWR current;
    EXPECT_EQ(current.GetMediaCount(&m_error), 0);
    EXPECT_TRUE(current.DeleteTWRMediaAll(&m_error));
    EXPECT_TRUE(current.AddTWRMedia(QStringLiteral("USR1000001"), QStringLiteral("a"), QStringLiteral("b"),
                                    QStringLiteral("c"), QStringLiteral("PVC0"), &m_error));
    EXPECT_EQ(ReadMedia(New()).size(), 1u);
}

TEST_F(MediaMigrationTwrTest, MissingCurrentDatabase)
{
    QFile::remove(New());
    CNewDBAccessTWR current;
    EXPECT_EQ(current.GetMediaCount(&m_error), -1);
    EXPECT_FALSE(current.DeleteTWRMediaAll(&m_error));
    EXPECT_FALSE(current.AddTWRMedia(QStringLiteral("X"), {}, {}, {}, {}, &m_error));
}

} // namespace
} // namespace ledgerwell::test
