#include "QueryFixture.h"

#include "ledgerwell/catalogue/ACMediaGroupTWR.h"
#include "ledgerwell/catalogue/ACMediaMaterialTWR.h"
#include "ledgerwell/catalogue/ACMediaTWR.h"

#include <QFile>
#include <vector>

namespace ledgerwell::test {
namespace {

// One row of the listing, in the order the listing hands it out.
struct Listed
{
    QString code, nameEN, nameJP, nameIN, material;
    int32_t key = -1;
    bool operator==(const Listed&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Listed& m)
{
    return os << m.code.toStdString() << "|" << m.nameEN.toStdString() << "|" << m.nameJP.toStdString() << "|"
              << m.nameIN.toStdString() << "|" << m.material.toStdString() << "|" << m.key;
}

class ACMediaTest : public QueryFixture
{
protected:
    QString Main() const { return Local(QStringLiteral("Profile")); }

    int CountMedia(const char* where = "1") const
    {
        return CountRows(Main(), (std::string("SELECT COUNT(*) FROM MediaName_TWR WHERE ") + where).c_str());
    }

    // The form-B walk; the call after the last row must be false with no reason.
    std::vector<Listed> Walk(CACMediaTWR& media)
    {
        std::vector<Listed> rows;
        m_error.Reset();
        if (!media.GetMediaTWRHeadPos(&m_error))
            return rows;
        Listed m;
        while (media.GetMediaTWRNext(m.code, m.nameEN, m.nameJP, m.nameIN, m.material, m.key, &m_error))
            rows.push_back(m);
        EXPECT_EQ(m_error.GetErrorReason(), 0u) << m_error.GetErrorCommentW().toStdString();
        return rows;
    }
};

TEST_F(ACMediaTest, ListingWalksEveryMediumInCodeOrder)
{
    CACMediaTWR media;
    EXPECT_EQ(media.GetMediaTWRCount(&m_error), 9);
    const std::vector<Listed> rows = Walk(media);
    ASSERT_EQ(rows.size(), 9u);
    // The installation's media (stored after the others) first.
    EXPECT_EQ(rows.front(), (Listed{"000100001", "Gloss vinyl", "光沢塩ビ", "Gloss vinyl", "PVC0", 4101}));
    EXPECT_EQ(rows[4].code, "000100005");
    EXPECT_EQ(rows[5], (Listed{"SHORT01", "Short code", "短いコード", "Short code", "FLM0", 4202}));
    EXPECT_EQ(rows[6].code, "USR1000001");
    EXPECT_EQ(rows[7],
              (Listed{"USR1000002", "Kid's canvas", "キッズキャンバス", "Kid's canvas", "TEX0", 4301}));
    EXPECT_EQ(rows.back(), (Listed{"USR2000001", "Matte paper", "マット紙", "Matte paper", "PAP0", 4201}));
    // A second walk on the same object starts over.
    EXPECT_EQ(Walk(media), rows);
}

TEST_F(ACMediaTest, MediumWithoutKnownMaterialStillLists)
{
    RunSql(Main(), "INSERT INTO MediaName_TWR VALUES ('USR3000001', 'a', 'b', 'c', '0000'),"
                   "('USR3000002', 'd', 'e', 'f', NULL);");
    CACMediaTWR media;
    const std::vector<Listed> rows = Walk(media);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[9], (Listed{"USR3000001", "b", "a", "c", "0000", 0}));
    EXPECT_EQ(rows[10], (Listed{"USR3000002", "e", "d", "f", "", 0}));
}

TEST_F(ACMediaTest, EmptyTableListsNothing)
{
    RunSql(Main(), "DELETE FROM MediaName_TWR;");
    CACMediaTWR media;
    EXPECT_EQ(media.GetMediaTWRCount(&m_error), 0);
    EXPECT_FALSE(media.GetMediaTWRHeadPos(&m_error));
    Listed m;
    EXPECT_FALSE(media.GetMediaTWRNext(m.code, m.nameEN, m.nameJP, m.nameIN, m.material, m.key, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

// Each add runs on the table as the cases before it left it.
TEST_F(ACMediaTest, NameRuleThroughAdd)
{
    const struct
    {
        const char* code;
        QString en, jp, in;
        int32_t result;
    } cases[] = {
        // An existing code is refused even when every name is new.
        {"USR1000001", "New EN", "New JP", "New IN", -1},
        // Same user part USR1 as USR1000001: any one of its names is taken, in its own language.
        {"USR1999999", "New EN", "光沢塩ビ", "New IN", -1},
        {"USR1999999", "Gloss vinyl", "New JP", "New IN", -1},
        {"USR1999999", "New EN", "New JP", "Gloss vinyl", -1},
        {"USR1999999", "Kid's canvas", "New JP", "New IN", -1},
        // A name of another language is no conflict.
        {"USR1999999", "光沢塩ビ", "Gloss vinyl", "New IN", 1},
        // Another user may reuse every name.
        {"USR3000001", "Gloss vinyl", "光沢塩ビ", "Gloss vinyl", 1},
        {"USR3000002", "Kid's canvas", "キッズキャンバス", "Kid's canvas", 1},
        // A difference in letter case only is free.
        {"USR1999998", "gloss VINYL", "New JP 2", "GLOSS vinyl", 1},
        // The user part is all but the last six characters.
        {"ABCD123456", "Alpha", "アルファ", "Alpha IN", 1},
        {"ABCD654321", "Alpha", "Other JP", "Other IN", -1},
        {"ABCE123456", "Alpha", "アルファ", "Alpha IN", 1},
        {"XYZ000001", "Nine", "九", "Nine IN", 1},
        {"XYZ000002", "Other", "Other JP", "Nine IN", -1},
        {"XYA000001", "Nine", "九", "Nine IN", 1},
        // A nine-character code's user part is its first four characters (the installation's
        // media-code prefix), so prefixes that share three digits are two users.
        {"000100006", "Prefix", "接頭", "Prefix IN", 1},
        {"000200006", "Prefix", "接頭", "Prefix IN", 1},
        {"000100007", "Prefix", "Other JP 2", "Other IN 2", -1},
        {"000100007", "New EN 5", "New JP 5", "Canvas matte", -1},
        // A code shorter than nine characters is blocked by any row with the name.
        {"XYZ00001", "Nine", "New JP 3", "New IN 3", -1},
        {"SHORT02", "New EN 4", "New JP 4", "Matte paper", -1},
        {"SHORT02", "New EN 4", "New JP 4", "New IN 4", 1},
        // A short stored code does not block a long one.
        {"USR4000001", "Short code", "短いコード", "Short code", 1},
    };
    int stored = CountMedia();
    for (const auto& c : cases) {
        CError error;
        CACMediaTWR media;
        EXPECT_EQ(
            media.AddMediaName(QString::fromLatin1(c.code), c.en, c.jp, c.in, QStringLiteral("PVC0"), &error),
            c.result)
            << c.code << " " << c.en.toStdString() << "/" << c.jp.toStdString() << "/" << c.in.toStdString();
        EXPECT_EQ(error.GetErrorReason(), 0u) << c.code;
        stored += c.result == 1 ? 1 : 0;
        EXPECT_EQ(CountMedia(), stored) << c.code;
    }
    EXPECT_EQ(CountMedia("MediaCode = 'USR3000002' AND NameEN = 'Kid''s canvas'"), 1);
}

TEST_F(ACMediaTest, AddStoresEachNameInItsColumnAndANewObjectListsIt)
{
    {
        CACMediaTWR media;
        EXPECT_EQ(media.GetMediaTWRCount(&m_error), 9);
        EXPECT_EQ(media.AddMediaName(QStringLiteral("USR3000009"), QStringLiteral("EN name"),
                                     QStringLiteral("JP name"), QStringLiteral("IN name"),
                                     QStringLiteral("BAN0"), &m_error),
                  1);
        // The adding object's own listing sees the row too.
        EXPECT_EQ(media.GetMediaTWRCount(&m_error), 10);
    }
    EXPECT_EQ(CountMedia("MediaCode = 'USR3000009' AND NameEN = 'EN name' AND NameJP = 'JP name' AND "
                         "NameIN = 'IN name' AND MediaMaterialCode = 'BAN0'"),
              1);
    CACMediaTWR other;
    const std::vector<Listed> rows = Walk(other);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.back(), (Listed{"USR3000009", "EN name", "JP name", "IN name", "BAN0", 4102}));
}

TEST_F(ACMediaTest, FailedAddStoresNothing)
{
    CACMediaTWR media;
    // Eleven characters: the table refuses the code when the row is stored.
    EXPECT_EQ(media.AddMediaName(QStringLiteral("USR30000011"), QStringLiteral("a"), QStringLiteral("b"),
                                 QStringLiteral("c"), QStringLiteral("PVC0"), &m_error),
              0);
    EXPECT_NE(m_error.GetErrorReason(), 0u);
    EXPECT_EQ(CountMedia(), 9);
    // The withdrawn row is gone from the object as well: the next add goes through alone.
    CError error;
    EXPECT_EQ(media.AddMediaName(QStringLiteral("USR3000001"), QStringLiteral("a"), QStringLiteral("b"),
                                 QStringLiteral("c"), QStringLiteral("PVC0"), &error),
              1);
    EXPECT_EQ(CountMedia(), 10);
    EXPECT_EQ(media.GetMediaTWRCount(&error), 10);
}

TEST_F(ACMediaTest, StoredRowIsReportedAddedWhenTheListingCannotBeReread)
{
    CACMediaTWR media;
    ASSERT_EQ(media.GetMediaTWRCount(&m_error), 9);
    // The listing joins the materials; without them it can no longer be read.
    RunSql(Main(), "DROP TABLE MediaMaterial;");
    EXPECT_EQ(media.AddMediaName(QStringLiteral("USR3000001"), QStringLiteral("a"), QStringLiteral("b"),
                                 QStringLiteral("c"), QStringLiteral("PVC0"), &m_error),
              1);
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
    EXPECT_EQ(CountMedia("MediaCode = 'USR3000001'"), 1);
}

TEST_F(ACMediaTest, DeleteRemovesOnlyAnExistingCode)
{
    CACMediaTWR media;
    EXPECT_FALSE(media.DeleteMediaName(QStringLiteral("USR9999999"), &m_error));
    EXPECT_FALSE(media.DeleteMediaName(QString(), &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
    EXPECT_EQ(CountMedia(), 9);

    EXPECT_TRUE(media.DeleteMediaName(QStringLiteral("USR1000002"), &m_error));
    EXPECT_EQ(CountMedia(), 8);
    EXPECT_EQ(CountMedia("MediaCode = 'USR1000002'"), 0);
    EXPECT_EQ(media.GetMediaTWRCount(&m_error), 8);
    // A freed code can be registered again.
    EXPECT_EQ(media.AddMediaName(QStringLiteral("USR1000002"), QStringLiteral("Kid's canvas"),
                                 QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("TEX0"), &m_error),
              1);
    // Down to the last row.
    for (const char* code : {"000100001", "000100002", "000100003", "000100004", "000100005", "SHORT01",
                             "USR1000001", "USR1000002", "USR2000001"})
        EXPECT_TRUE(media.DeleteMediaName(QString::fromLatin1(code), &m_error)) << code;
    EXPECT_EQ(CountMedia(), 0);
    EXPECT_EQ(media.GetMediaTWRCount(&m_error), 0);
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

TEST_F(ACMediaTest, FailedDeleteCommitIsReportedAndKeepsTheRow)
{
    RunSql(Main(), "CREATE TRIGGER KeepMedia BEFORE DELETE ON MediaName_TWR "
                   "BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    // With other rows beside it, and as the last row of the table.
    for (const char* others : {"0", "MediaCode <> 'USR1000001'"}) {
        RunSql(Main(), (std::string("DROP TRIGGER KeepMedia; DELETE FROM MediaName_TWR WHERE ") + others +
                        "; CREATE TRIGGER KeepMedia BEFORE DELETE ON MediaName_TWR "
                        "BEGIN SELECT RAISE(ABORT, 'kept'); END;")
                           .c_str());
        const int stored = CountMedia();
        CACMediaTWR media;
        CError error;
        EXPECT_FALSE(media.DeleteMediaName(QStringLiteral("USR1000001"), &error)) << others;
        EXPECT_NE(error.GetErrorReason(), 0u);
        EXPECT_EQ(CountMedia(), stored);
        // The object still holds the row: its code stays taken and it lists.
        error.Reset();
        EXPECT_EQ(media.AddMediaName(QStringLiteral("USR1000001"), QStringLiteral("n1"), QStringLiteral("n2"),
                                     QStringLiteral("n3"), QStringLiteral("PVC0"), &error),
                  -1);
        EXPECT_EQ(media.GetMediaTWRCount(&error), stored);
        EXPECT_EQ(Walk(media).size(), size_t(stored));
    }
}

TEST_F(ACMediaTest, MissingDatabaseFailsEveryOperation)
{
    QFile::remove(Main());
    CACMediaTWR media;
    EXPECT_EQ(media.GetMediaTWRCount(&m_error), 0);
    EXPECT_FALSE(media.GetMediaTWRHeadPos(&m_error));
    EXPECT_EQ(media.AddMediaName(QStringLiteral("USR3000001"), QStringLiteral("a"), QStringLiteral("b"),
                                 QStringLiteral("c"), QStringLiteral("PVC0"), &m_error),
              0);
    EXPECT_NE(m_error.GetErrorReason(), 0u);
    EXPECT_FALSE(media.DeleteMediaName(QStringLiteral("USR1000001"), &m_error));
    CACMediaGroupTWR groups;
    EXPECT_EQ(groups.GetMediaGroupCount(&m_error), 0);
    EXPECT_FALSE(groups.GetMediaGroupHeadPos(&m_error));
    CACMediaMaterialTWR materials(true);
    EXPECT_EQ(materials.GetMediaMaterialCount(QStringLiteral("G001"), &m_error), -1);
    // The RIP's database is still there.
    CACMediaMaterialTWR ripMaterials(false);
    EXPECT_EQ(ripMaterials.GetMediaMaterialCount(QStringLiteral("G001"), &m_error), 2);
}

TEST_F(ACMediaTest, GroupsInCodeOrder)
{
    CACMediaGroupTWR groups;
    EXPECT_EQ(groups.GetMediaGroupCount(&m_error), 4);
    ASSERT_TRUE(groups.GetMediaGroupHeadPos(&m_error));
    std::vector<std::pair<QString, int32_t>> rows;
    QString code;
    int32_t key = 0;
    while (groups.GetMediaGroupNext(code, key, &m_error))
        rows.emplace_back(code, key);
    EXPECT_EQ(rows, (std::vector<std::pair<QString, int32_t>>{
                        {"G001", 5101}, {"G002", 5102}, {"G003", 5103}, {"G004", 5104}}));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

TEST_F(ACMediaTest, MaterialsOfAGroup)
{
    const struct
    {
        const char* group;
        std::vector<std::pair<QString, int32_t>> materials;
    } cases[] = {
        {"G001", {{"BAN0", 4102}, {"PVC0", 4101}}},
        {"G003", {{"TEX0", 4301}}},
        {"G004", {}}, // a group without materials
        {"G9'9", {}},
    };
    for (bool mainDatabase : {true, false}) {
        CACMediaMaterialTWR materials(mainDatabase);
        for (const auto& c : cases) {
            const QString group = QString::fromLatin1(c.group);
            CError error;
            EXPECT_EQ(materials.GetMediaMaterialCount(group, &error),
                      c.materials.empty() ? -1 : int32_t(c.materials.size()))
                << c.group;
            EXPECT_EQ(materials.GetMediaMaterialHeadPos(group, &error), !c.materials.empty()) << c.group;
            std::vector<std::pair<QString, int32_t>> rows;
            QString code;
            int32_t key = 0;
            while (materials.GetMediaMaterialNext(code, key, &error))
                rows.emplace_back(code, key);
            EXPECT_EQ(rows, c.materials) << c.group;
            EXPECT_EQ(error.GetErrorReason(), 0u) << c.group;
        }
    }
}

TEST_F(ACMediaTest, MaterialLocalizeKey)
{
    CACMediaMaterialTWR materials(true);
    int32_t key = 0;
    EXPECT_TRUE(materials.GetMediaMaterialLocalizeKey(QStringLiteral("FLM0"), key, &m_error));
    EXPECT_EQ(key, 4202);
    key = 7;
    EXPECT_FALSE(materials.GetMediaMaterialLocalizeKey(QStringLiteral("0000"), key, &m_error));
    EXPECT_EQ(key, 7);
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
    // The lookup leaves no selection behind.
    ASSERT_TRUE(materials.GetMediaMaterialLocalizeKey(QStringLiteral("PVC0"), key, &m_error));
    EXPECT_EQ(key, 4101);
    EXPECT_EQ(materials.GetMediaMaterialCount(QStringLiteral("G002"), &m_error), 2);
}

TEST_F(ACMediaTest, MaterialsComeFromTheChosenDatabase)
{
    RunSql(Rip(QStringLiteral("Profile.mdb")), "DELETE FROM MediaMaterial WHERE MediaGroupCode = 'G001';");
    CACMediaMaterialTWR main(true), rip(false);
    EXPECT_EQ(main.GetMediaMaterialCount(QStringLiteral("G001"), &m_error), 2);
    EXPECT_EQ(rip.GetMediaMaterialCount(QStringLiteral("G001"), &m_error), -1);
}

} // namespace
} // namespace ledgerwell::test
