// Repeated finds on one recordset: from the second find on a column the recordset answers from
// an index of that column, which must land where a row-by-row search lands, through sorts,
// changes, deletes, cancels and added rows. And a sort over texts beyond ASCII, which decodes
// them once before sorting.
#include "TestDb.h"

namespace ledgerwell::test {
namespace {

class RecordsetFindTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // A text that equals "k" only once letter case is folded (KELVIN SIGN), and a real.
        RunSql(m_path, "INSERT INTO Media VALUES ('M5', '\u212A', 3, 'e'), ('M6', 'Real', 1.5, 'f')");
        m_rs = Table(QStringLiteral("Media"));
        ASSERT_TRUE(m_rs);
    }

    // The media code where Find leaves the cursor, the same for every repetition: the first
    // searches row by row (a fresh view has no index), the second builds the index, the third
    // uses it.
    QString At(const char* criteria)
    {
        EXPECT_TRUE(m_rs->SetFilter(QString()) || m_rs->IsEOF());
        QString first;
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(m_rs->Find(QString::fromUtf8(criteria), &m_error)) << criteria;
            QString code = QStringLiteral("EOF");
            if (!m_rs->IsEOF())
                m_rs->GetText(QStringLiteral("MediaCode"), code);
            if (k == 0)
                first = code;
            EXPECT_EQ(code, first) << criteria << " repetition " << k;
        }
        return first;
    }

    std::unique_ptr<RecordsetAccess> m_rs;
};

TEST_F(RecordsetFindTest, RepeatedFindsLandWhereASearchLands)
{
    struct Case
    {
        const char* criteria;
        const char* code;
    };
    const Case cases[] = {
        {"Name = 'MATTE'", "M2"}, {"Name = 'k'", "M5"},          {"Kind = '1'", "M1"},
        {"Kind = 1", "M1"},       {"Kind = '1.5'", "M6"},        {"Kind = '01'", "M1"},
        {"Note = 'E'", "M5"},     {"MediaCode = 'm''4'", "M'4"}, {"Name = 'none'", "EOF"},
        {"Kind = '7'", "EOF"},    {"Name = 'REAL'", "M6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(c.criteria), QString::fromUtf8(c.code)) << c.criteria;

    ASSERT_TRUE(m_rs->SetSort(QStringLiteral("Kind DESC")));
    EXPECT_EQ(At("Kind = '1'"), QStringLiteral("M1")) << "the first of equal keys in sorted order";
    EXPECT_EQ(At("Name = 'matte'"), QStringLiteral("M2"));
    ASSERT_TRUE(m_rs->SetSort(QStringLiteral("MediaCode DESC")));
    EXPECT_EQ(At("Name = 'matte'"), QStringLiteral("M3"));
}

TEST_F(RecordsetFindTest, FindsFollowPendingChanges)
{
    EXPECT_EQ(At("Name = 'matte'"), QStringLiteral("M2"));
    ASSERT_TRUE(m_rs->SetText(QStringLiteral("Name"), QStringLiteral("Other")));
    EXPECT_EQ(At("Name = 'matte'"), QStringLiteral("M3"));
    EXPECT_EQ(At("Name = 'other'"), QStringLiteral("M2"));

    ASSERT_TRUE(m_rs->CancelUpdate());
    EXPECT_EQ(At("Name = 'matte'"), QStringLiteral("M2"));

    EXPECT_EQ(At("MediaCode = 'M3'"), QStringLiteral("M3"));
    ASSERT_TRUE(m_rs->Delete());
    EXPECT_EQ(At("Name = 'matte'"), QStringLiteral("M2"));
    EXPECT_EQ(At("MediaCode = 'M3'"), QStringLiteral("EOF")) << "a deleted row is not found";

    ASSERT_TRUE(m_rs->AddRecord());
    ASSERT_TRUE(m_rs->SetText(QStringLiteral("MediaCode"), QStringLiteral("M7")));
    ASSERT_TRUE(m_rs->SetText(QStringLiteral("Name"), QStringLiteral("Fresh")));
    EXPECT_EQ(At("Name = 'FRESH'"), QStringLiteral("M7"));

    ASSERT_TRUE(m_rs->Update(&m_error)) << m_error.GetErrorCommentW().toStdString();
    EXPECT_EQ(At("MediaCode = 'm7'"), QStringLiteral("M7"));
    EXPECT_EQ(At("MediaCode = 'M3'"), QStringLiteral("EOF"));
    EXPECT_TRUE(m_rs->FindText(QStringLiteral("Name"), QStringLiteral("Fresh")));
    EXPECT_TRUE(m_rs->FindText(QStringLiteral("Name"), QStringLiteral("Fresh")));
    EXPECT_FALSE(m_rs->FindText(QStringLiteral("Name"), QStringLiteral("fresh"))) << "found, but not exactly";
}

TEST_F(RecordsetFindTest, LongTextsFoldLettersOnly)
{
    // Past eight bytes the texts are compared a word at a time; '@' '[' '`' '{' lie 0x20 apart
    // like a letter and its capital, but are no letters.
    ASSERT_TRUE(m_rs->AddRecord());
    ASSERT_TRUE(m_rs->SetText(QStringLiteral("MediaCode"), QStringLiteral("M8")));
    ASSERT_TRUE(m_rs->SetText(QStringLiteral("Note"), QStringLiteral("Media@Name[Long`Text{Z")));
    EXPECT_EQ(At("Note = 'MEDIA@NAME[LONG`TEXT{z'"), QStringLiteral("M8"));
    EXPECT_EQ(At("Note = 'media@name[long`text{Z'"), QStringLiteral("M8"));
    EXPECT_EQ(At("Note = 'Media`Name[Long`Text{Z'"), QStringLiteral("EOF"));
    EXPECT_EQ(At("Note = 'Media@Name{Long`Text{Z'"), QStringLiteral("EOF"));
    EXPECT_EQ(At("Note = 'Media@Name[Long@Text{Z'"), QStringLiteral("EOF"));
    EXPECT_EQ(At("Note = 'Media@Name[Long`Text[Z'"), QStringLiteral("EOF"));
    EXPECT_EQ(At("Note = 'Media@Name[Long`Text{'"), QStringLiteral("EOF"));
}

TEST_F(RecordsetFindTest, SortOverWideTextsFoldsCaseAndKeepsTableOrder)
{
    auto codes = [&] {
        QStringList out;
        QString code;
        for (m_rs->MoveFirst(); !m_rs->IsEOF(); m_rs->MoveNext())
            out << (m_rs->GetText(QStringLiteral("MediaCode"), code) ? code : QStringLiteral("?"));
        return out;
    };
    ASSERT_TRUE(m_rs->SetSort(QStringLiteral("Name")));
    EXPECT_EQ(codes(), QStringList({"M1", "M'4", "M5", "M2", "M3", "M6"}));
    ASSERT_TRUE(m_rs->SetSort(QStringLiteral("Name DESC, Kind")));
    EXPECT_EQ(codes(), QStringList({"M6", "M3", "M2", "M5", "M'4", "M1"})) << "equal names by kind";
    ASSERT_TRUE(m_rs->SetFilter(QStringLiteral("Kind <> 2")));
    EXPECT_EQ(codes(), QStringList({"M6", "M3", "M5", "M'4", "M1"}));
}

TEST_F(RecordsetFindTest, SortOverLongAsciiTextsComparesPastTheirHeads)
{
    // The first sort key's ASCII texts are ordered by their first sixteen bytes first: texts
    // alike that far, texts that end inside them, capitals, and '@' against '`' (0x20 apart, no
    // letters) must still sort as the texts do; an empty cell and a wide text among them keep
    // their places.
    RunSql(m_path, "DELETE FROM Media");
    RunSql(m_path, "INSERT INTO Media VALUES "
                   "('A', 'x', 1, '0001100020000000b'), ('B', 'x', 2, '0001100020000000A'),"
                   "('C', 'x', 3, '000110002'), ('D', 'x', 4, '00011000'), ('E', 'x', 5, '0001100020000000'),"
                   "('F', 'x', 6, '000110001'), ('G', 'x', 7, 'ABC@'), ('H', 'x', 8, 'abc`'),"
                   "('I', 'x', 9, 12), ('J', 'x', 10, NULL), ('K', 'x', 11, '\u00C9t\u00E9'),"
                   "('L', 'x', 12, 'abc@'), ('M', 'x', 13, '0001100020000000a')");
    m_rs = Table(QStringLiteral("Media"));
    ASSERT_TRUE(m_rs);
    auto codes = [&] {
        QString out, code;
        for (m_rs->MoveFirst(); !m_rs->IsEOF(); m_rs->MoveNext())
            out += m_rs->GetText(QStringLiteral("MediaCode"), code) ? code : QStringLiteral("?");
        return out;
    };
    ASSERT_TRUE(m_rs->SetSort(QStringLiteral("Note")));
    EXPECT_EQ(codes(), QStringLiteral("JDFCEBMAIGLHK")) << "equal texts keep table order";
    ASSERT_TRUE(m_rs->SetSort(QStringLiteral("Note DESC")));
    EXPECT_EQ(codes(), QStringLiteral("KHGLIABMECFDJ")) << "equal texts keep table order";
    ASSERT_TRUE(m_rs->SetSort(QStringLiteral("Note DESC, Kind DESC")));
    EXPECT_EQ(codes(), QStringLiteral("KHLGIAMBECFDJ"));
}

} // namespace
} // namespace ledgerwell::test
