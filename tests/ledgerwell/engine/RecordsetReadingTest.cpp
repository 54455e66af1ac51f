// How a recordset reads its rows: its filter runs inside the query (as SQL where SQL compares as
// the filter does, by a call back into the library where it does not) and gives the rows that
// evaluating it in memory gives, in the same order; rows are read when first needed, and still
// show the table as it was when it opened.
#include "TestDb.h"

#include "ledgerwell/engine/Filter.h"

#include <functional>
#include <numeric>

namespace ledgerwell::test {
namespace {

using detail::FilterPushDown;

// Every kind of value a filter meets: texts in several letter cases and beyond ASCII (with the
// long s and the Kelvin sign, which equal ASCII letters once case is folded), texts holding the
// wildcard characters of SQL, an empty text, numbers as integers, reals and texts, NULLs, a
// blob, and an integer too large for a double to hold exactly.
const char* const kMixedSql = R"(
CREATE TABLE Mixed (Code TEXT NOT NULL, Name TEXT, Num INTEGER, Val REAL, Other);
INSERT INTO Mixed VALUES
  ('C1', 'Gloss', 1, 1.5, 'x'), ('C2', 'gloss', 2, 2.0, 5), ('C3', 'GLOSS', NULL, NULL, '5'),
  ('C4', 'Écru', 10, 10.0, NULL), ('C5', 'ÉCRU', 1, 0.5, 'X'), ('C6', 'ſki', 3, NULL, 'ski'),
  ('C7', 'Kiln', 4, 4.0, 'kiln'), ('C8', '50%', -3, -3.0, '%'), ('C9', 'A_B', 5, NULL, 'a_b'),
  ('C10', '', 0, 0.0, ''), ('C11', 'Gloss', 'abc', NULL, x'00FF'),
  ('C12', 'big', 9007199254740993, 9007199254740992.0, 9007199254740993);
)";

struct ReadCase
{
    const char* filter;
    const char* codes; // comma-separated, in table order
};

class FilterPaths : public DbFixture, public ::testing::WithParamInterface<ReadCase>
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        RunSql(m_path, kMixedSql);
    }
    void TearDown() override { detail::SetFilterPushDown(FilterPushDown::Sql); }

    // The codes a freshly opened table shows under the filter, read the given way.
    QStringList Read(FilterPushDown mode, const QString& filter)
    {
        detail::SetFilterPushDown(mode);
        auto rs = Table(QStringLiteral("Mixed"));
        EXPECT_TRUE(rs);
        QStringList out;
        if (!rs)
            return out;
        const bool any = rs->SetFilter(filter, &m_error);
        EXPECT_EQ(m_error.GetErrorReason(), 0u) << filter.toStdString();
        QString code;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            rs->GetText(QStringLiteral("Code"), code);
            out << code;
        }
        EXPECT_EQ(any, !out.isEmpty());
        EXPECT_EQ(rs->GetRecordCount(), out.size());
        return out;
    }
};

TEST_P(FilterPaths, QueryAndMemoryAgree)
{
    const QString filter = QString::fromUtf8(GetParam().filter);
    const QStringList expected = QString::fromUtf8(GetParam().codes).split(u',', Qt::SkipEmptyParts);
    EXPECT_EQ(Read(FilterPushDown::InMemory, filter), expected) << "in memory";
    EXPECT_EQ(Read(FilterPushDown::Sql, filter), expected) << "as SQL";
    EXPECT_EQ(Read(FilterPushDown::Callback, filter), expected) << "by call back";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterPaths,
    ::testing::Values(
        // text case: ASCII letters fold in SQL as in the filter
        ReadCase{"Name = 'gloss'", "C1,C2,C3,C11"}, ReadCase{"Name <> 'GLOSS'", "C4,C5,C6,C7,C8,C9,C10,C12"},
        // beyond ASCII, and ASCII letters that a letter beyond ASCII equals: the call back
        ReadCase{"Name = 'écru'", "C4,C5"}, ReadCase{"Name = 'SKI'", "C6"}, ReadCase{"Name = 'kiln'", "C7"},
        ReadCase{"Name <> 'kiln'", "C1,C2,C3,C4,C5,C6,C8,C9,C10,C11,C12"},
        // wildcards of SQL are plain characters here
        ReadCase{"Name = '50%'", "C8"}, ReadCase{"Name = '5_%'", ""}, ReadCase{"Name = 'a_b'", "C9"},
        ReadCase{"Other = '%'", "C8"}, ReadCase{"Name = ''", "C10"},
        // numbers: integers, reals and texts that read as numbers; NULL never matches
        ReadCase{"Num = 1", "C1,C5"}, ReadCase{"Num = '01'", "C1,C5"}, ReadCase{"Num = 1.0", "C1,C5"},
        ReadCase{"Num <> 1", "C2,C4,C6,C7,C8,C9,C10,C11,C12"}, ReadCase{"Num = -3", "C8"},
        ReadCase{"Val = 2", "C2"}, ReadCase{"Val = '0.5'", "C5"}, ReadCase{"Val <> 1.5", "C2,C4,C5,C7,C8,C10,C12"},
        ReadCase{"Num = 9007199254740992.0", "C12"}, ReadCase{"Num = 9007199254740992", ""},
        ReadCase{"Val = 9007199254740993", "C12"},
        // numbers compared with texts: a column without a type holds both, and a blob matches nothing
        ReadCase{"Other = 5", "C2,C3"}, ReadCase{"Other = '5.0'", "C2"}, ReadCase{"Other = 'x'", "C1,C5"},
        ReadCase{"Other <> 'x'", "C3,C6,C7,C8,C9,C10"}, ReadCase{"Other <> 5", "C1,C5,C6,C7,C8,C9,C10,C12"},
        // combinations; AND binds first
        ReadCase{"Code = 'C1' OR Num = 2 AND Name = 'GLOSS'", "C1,C2"},
        ReadCase{"(Name = 'gloss' OR Name = 'écru') AND Num <> 2", "C1,C4,C5,C11"},
        ReadCase{"Name = 'écru' AND (Val = 0.5 OR Other = 'ski')", "C5"},
        // empty results
        ReadCase{"Name = 'nothing'", ""}, ReadCase{"Num = 1 AND Num = 2", ""}));

TEST_F(FilterPaths, LaterFiltersMergeInTableOrderAndSeePendingChanges)
{
    auto rs = Table(QStringLiteral("Mixed"));
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->SetFilter(QStringLiteral("Num = 1")));
    EXPECT_EQ(rs->GetRecordCount(), 2);
    // C5 now matches a second filter in memory only; C2 matches it in the file only.
    ASSERT_TRUE(rs->MoveLast());
    ASSERT_TRUE(rs->SetText(QStringLiteral("Name"), QStringLiteral("Satin")));
    ASSERT_TRUE(rs->SetFilter(QStringLiteral("Name = 'satin' OR Num = 2")));
    QStringList codes;
    QString code;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        rs->GetText(QStringLiteral("Code"), code);
        codes << code;
    }
    EXPECT_EQ(codes, QStringList({"C2", "C5"}));
    ASSERT_TRUE(rs->SetFilter(QString()));
    EXPECT_EQ(rs->GetRecordCount(), 12);
    codes.clear();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        rs->GetText(QStringLiteral("Code"), code);
        codes << code;
    }
    EXPECT_EQ(codes, QStringList({"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", "C11", "C12"}));
    EXPECT_EQ(CountRows(m_path, "SELECT count(*) FROM Mixed WHERE Name = 'Satin'"), 0);
}

// A recordset shows the table as it was when it opened, whatever it has read by then.
class SnapshotTest : public DbFixture
{
protected:
    QStringList Codes(RecordsetAccess& rs)
    {
        QStringList out;
        rs.SetFilter(QString());
        QString code;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            rs.GetText(QStringLiteral("MediaCode"), code);
            out << code;
        }
        return out;
    }
    const QStringList m_all{"M1", "M2", "M3", "M'4"};
};

TEST_F(SnapshotTest, WritesThroughTheLibraryDoNotReachOpenRecordsets)
{
    auto untouched = Table(QStringLiteral("Media"));
    auto counted = Table(QStringLiteral("Media"));
    auto filtered = Table(QStringLiteral("Media"), QStringLiteral("Kind = 1"));
    auto view = Table(QStringLiteral("MediaView"));
    ASSERT_TRUE(untouched && counted && filtered && view);
    EXPECT_EQ(counted->GetRecordCount(), 4);
    EXPECT_EQ(filtered->GetRecordCount(), 2);

    auto writer = Table(QStringLiteral("Media"));
    ASSERT_TRUE(writer->AddRecord());
    ASSERT_TRUE(writer->SetText(QStringLiteral("MediaCode"), QStringLiteral("N1")));
    ASSERT_TRUE(writer->Update(&m_error));
    std::unique_ptr<RecordsetAccess> command(
        m_db.ExecuteCommand(QStringLiteral("DELETE FROM Media WHERE Kind = 2"), &m_error));
    ASSERT_TRUE(command);
    EXPECT_EQ(CountRows(m_path, "SELECT count(*) FROM Media"), 4);

    EXPECT_EQ(Codes(*untouched), m_all);
    EXPECT_EQ(Codes(*counted), m_all);
    EXPECT_EQ(Codes(*filtered), m_all);
    EXPECT_EQ(view->GetRecordCount(), 4);
    EXPECT_EQ(Codes(*Table(QStringLiteral("Media"))), QStringList({"M1", "M3", "M'4", "N1"}));
}

TEST_F(SnapshotTest, RefusedFilterOrSortLeavesTheCursorOnTheFirstRow)
{
    auto rs = Table(QStringLiteral("Media"));
    ASSERT_TRUE(rs);
    QString code;
    for (const auto& refuse : {std::function<bool()>([&] { return rs->SetFilter(QStringLiteral("Nope = 1")); }),
                               std::function<bool()>([&] { return rs->SetSort(QStringLiteral("Nope")); })}) {
        ASSERT_TRUE(rs->MoveLast());
        EXPECT_FALSE(refuse());
        ASSERT_TRUE(rs->GetText(QStringLiteral("MediaCode"), code));
        EXPECT_EQ(code, QStringLiteral("M1"));
    }
}

TEST_F(SnapshotTest, ClonesKeepTheSelectionMadeBeforeTheOtherChangedTheRows)
{
    auto rs = Table(QStringLiteral("Media"));
    ASSERT_TRUE(rs);
    RecordsetAccess clone(*rs);
    ASSERT_TRUE(rs->AddRecord());
    ASSERT_TRUE(rs->SetText(QStringLiteral("MediaCode"), QStringLiteral("N1")));
    EXPECT_EQ(rs->GetRecordCount(), 5);
    EXPECT_EQ(clone.GetRecordCount(), 4) << "the clone's view was made before the row was added";
    ASSERT_TRUE(clone.SetFilter(QStringLiteral("Kind = 1")));
    ASSERT_TRUE(rs->FindText(QStringLiteral("MediaCode"), QStringLiteral("M2")));
    ASSERT_TRUE(rs->SetLong(QStringLiteral("Kind"), 1));
    EXPECT_EQ(clone.GetRecordCount(), 2) << "the selection was made before M2 changed";
}

TEST_F(SnapshotTest, RecordsetsKeepTheirRowsWhenTheDatabaseCloses)
{
    auto rs = Table(QStringLiteral("Media"));
    auto filtered = Table(QStringLiteral("Media"), QStringLiteral("Name = 'matte'"));
    ASSERT_TRUE(rs && filtered);
    EXPECT_EQ(filtered->GetRecordCount(), 2);
    RecordsetAccess clone(*rs);
    ASSERT_TRUE(m_db.Close(&m_error));
    EXPECT_EQ(Codes(*rs), m_all);
    EXPECT_EQ(Codes(*filtered), m_all);
    EXPECT_EQ(Codes(clone), m_all);
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

} // namespace
} // namespace ledgerwell::test

namespace ledgerwell::test {
namespace {

TEST(FilterSql, WideTwinsAreTheLettersThatFoldFromBeyondAscii)
{
    for (char32_t u = 0x80; u <= 0x10FFFF; ++u) {
        const char32_t folded = QChar::toCaseFolded(u);
        if (folded < 0x80) {
            EXPECT_TRUE(detail::HasWideTwin(char(folded)) && detail::HasWideTwin(char(QChar::toUpper(folded))))
                << "U+" << std::hex << uint32_t(u);
        }
    }
    EXPECT_FALSE(detail::HasWideTwin('e'));
}

} // namespace
} // namespace ledgerwell::test

namespace ledgerwell::test {
namespace {

using SortTest = DbFixture;

TEST_F(SortTest, TextsBeyondAsciiSortAsTheyCompareIgnoringCase)
{
    // Letters whose folding is special: sharp s, long s, Kelvin sign, final sigma, dotted and
    // dotless i, Cherokee (folds to capitals), letters beyond the 16-bit range, full-width ones.
    const QStringList texts = {QStringLiteral("ß"),  QStringLiteral("ss"), QStringLiteral("ſ"),
                               QStringLiteral("S"),  QStringLiteral("K"),  QStringLiteral("k"),
                               QStringLiteral("ς"),  QStringLiteral("Σ"),  QStringLiteral("σ"),
                               QStringLiteral("İ"),  QStringLiteral("ı"),  QStringLiteral("i"),
                               QStringLiteral("Ꭰ"),  QStringLiteral("ꭰ"),  QStringLiteral("𐐀"),
                               QStringLiteral("𐐨"), QStringLiteral("Ａ"), QStringLiteral("ａb"),
                               QStringLiteral("a"),  QStringLiteral("")};
    QByteArray sql = "INSERT INTO Empty VALUES ";
    for (qsizetype i = 0; i < texts.size(); ++i)
        sql += (i ? ", ('" : "('") + texts[i].toUtf8() + "', " + QByteArray::number(i) + ")";
    RunSql(m_path, sql.constData());
    std::vector<int> expected(size_t(texts.size()));
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](int a, int b) { return texts[a].compare(texts[b], Qt::CaseInsensitive) < 0; });
    auto rs = Table(QStringLiteral("Empty"));
    ASSERT_TRUE(rs && rs->SetSort(QStringLiteral("Code")));
    std::vector<int> order;
    for (int32_t value = 0; !rs->IsEOF(); rs->MoveNext())
        if (rs->GetLong(QStringLiteral("Value"), value))
            order.push_back(value);
    EXPECT_EQ(order, expected);
}

} // namespace
} // namespace ledgerwell::test
