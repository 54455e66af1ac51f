/*
 * Exercises RecordsetAccess, a cursor over one table or view, on a small database with four Media
 * rows, an empty table and a view. Filters, sorts and finds work on the rows held by the object,
 * pending changes included. Edits gather in a batch that reaches the file on Update, so the tests
 * compare what the object shows with what CountRows reads from the file. A search without a match
 * returns false and sets no error, whereas an unknown column or a malformed filter also sets a
 * reason.
 */
#include "TestDb.h"

namespace ledgerwell::test {
namespace {

using RecordsetTest = DbFixture;

// Lists the codes in the present order, which makes the effect of a filter or sort visible. It
// moves the position and leaves it past the last row. With no row selected MoveFirst fails and the
// list stays empty.
QStringList Codes(RecordsetAccess& rs)
{
    QStringList out;
    if (!rs.MoveFirst())
        return out;
    QString code;
    while (!rs.IsEOF()) {
        rs.GetText(QStringLiteral("MediaCode"), code);
        out << code;
        // From the last row this move succeeds and sets EOF, which ends the loop.
        rs.MoveNext();
    }
    return out;
}

// There is one place before the first row and one past the last. A move onto it succeeds and sets
// BOF or EOF; a further move the same way fails.
TEST_F(RecordsetTest, NavigationOverRowsAndEnds)
{
    auto rs = Table(QStringLiteral("Media"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->GetRecordCount(), 4);
    EXPECT_TRUE(rs->IsValidPosition());
    EXPECT_TRUE(rs->MoveLast());
    EXPECT_TRUE(rs->MoveNext()) << "the move past the last row succeeds";
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_FALSE(rs->MoveNext());
    EXPECT_FALSE(rs->IsValidPosition());
    EXPECT_TRUE(rs->MoveFirst());
    EXPECT_TRUE(rs->MovePrevious());
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_FALSE(rs->MovePrevious());
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

// With no row, BOF and EOF hold at once. Reading or deleting then returns false without an error,
// unlike reading a NULL field or an unknown column.
TEST_F(RecordsetTest, EmptyTableIsValidAndQuiet)
{
    auto rs = Table(QStringLiteral("Empty"));
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->MoveFirst(&m_error));
    EXPECT_TRUE(rs->IsEmpty());
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(rs->GetRecordCount(), 0);
    QString text;
    EXPECT_FALSE(rs->GetText(QStringLiteral("Code"), text, &m_error));
    EXPECT_FALSE(rs->Delete(&m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
}

// An empty codes string and "!" differ: the first is a valid filter that matches no row, the
// second a filter that must be refused.
struct FilterCase
{
    const char* filter;
    const char* codes; // expected MediaCode list, comma-separated; "!" = rejected
};

class FilterGrammar : public DbFixture, public ::testing::WithParamInterface<FilterCase>
{
};

// SetFilter returns whether a row matched, so false alone does not tell a bad filter from one
// without a match. The error reason does, and it is checked on both paths.
TEST_P(FilterGrammar, SelectsRows)
{
    const FilterCase& c = GetParam();
    auto rs = Table(QStringLiteral("Media"));
    ASSERT_TRUE(rs);
    const QString filter = QString::fromUtf8(c.filter);
    const bool any = rs->SetFilter(filter, &m_error);
    if (QByteArray(c.codes) == "!") {
        EXPECT_FALSE(any);
        EXPECT_EQ(m_error.GetErrorReason(), kReasonFilter);
        EXPECT_EQ(m_error.GetErrorCommentW(), QStringLiteral("Media ") + filter);
        EXPECT_EQ(rs->GetRecordCount(), 4) << "a rejected filter keeps the selection";
        return;
    }
    // SkipEmptyParts turns the empty string into an empty list; a plain split would give one empty
    // entry.
    const QStringList expected = QString::fromUtf8(c.codes).split(u',', Qt::SkipEmptyParts);
    EXPECT_EQ(any, !expected.isEmpty());
    EXPECT_EQ(Codes(*rs), expected);
    EXPECT_EQ(m_error.GetErrorReason(), 0u) << "no match is no error";
}

// A quoted value is compared as a number on an integer column: '01' equals 1, while 'one' is
// refused. A doubled quote stands for one quote. The Note of M2 is NULL, so the row fails even the
// <> test. In the case with OR and AND, M1 and M3 pass by Kind = 1 alone; read from left to right,
// the same filter would select nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterGrammar,
    ::testing::Values(
        FilterCase{"Name = 'matte'", "M2,M3"},           // letter case ignored
        FilterCase{"name = 'MATTE' AND Kind = 1", "M3"}, // column names too
        FilterCase{"Kind = '1'", "M1,M3"},               // quoted number, integer column
        FilterCase{"Kind = 1", "M1,M3"}, FilterCase{"Kind <> 1", "M2,M'4"},
        FilterCase{"Kind = '01'", "M1,M3"}, FilterCase{"MediaCode = 'M''4'", "M'4"},
        FilterCase{"Name = 'It''s'", "M'4"}, FilterCase{"Note <> 'a'", "M3,M'4"}, // NULL never matches
        FilterCase{"Note = 'zz'", ""}, FilterCase{"(Kind = 1 AND Name = 'gloss') OR (Kind = 2)", "M1,M2"},
        FilterCase{"Kind = 1 OR Kind = 0 AND Name = 'x'", "M1,M3"}, // AND binds first
        FilterCase{"MediaCode='M1' ", "M1"}, FilterCase{"Nope = 1", "!"}, FilterCase{"Kind = 'one'", "!"},
        FilterCase{"Name = 'open", "!"}, FilterCase{"Name = 'x' AND", "!"}, FilterCase{"(Kind = 1", "!"},
        FilterCase{"Kind 1", "!"}));

TEST_F(RecordsetTest, EmptyFilterShowsEveryRowAgain)
{
    // SetFilter replaces this first filter and does not narrow it, so the empty filter at the end
    // gives four rows, not two.
    auto rs = Table(QStringLiteral("Media"), QStringLiteral("Kind = 1"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->GetRecordCount(), 2);
    EXPECT_FALSE(rs->SetFilter(QStringLiteral("Kind = 7"), &m_error));
    EXPECT_EQ(rs->GetRecordCount(), 0);
    EXPECT_TRUE(rs->SetFilter(QString(), &m_error));
    EXPECT_EQ(rs->GetRecordCount(), 4);
}

TEST_F(RecordsetTest, SortIsStableAndReportsUnknownColumns)
{
    auto rs = Table(QStringLiteral("Media"));
    ASSERT_TRUE(rs);
    // M2 has the highest Kind and comes first. M1 and M3 share Kind 1 and are ordered by name,
    // Gloss before Matte. M'4 has the lowest Kind.
    ASSERT_TRUE(rs->SetSort(QStringLiteral("Kind DESC, Name"), &m_error));
    EXPECT_EQ(Codes(*rs), QStringList({"M2", "M1", "M3", "M'4"}));
    ASSERT_TRUE(rs->SetSort(QStringLiteral("Name ASC"), &m_error));
    EXPECT_EQ(Codes(*rs), QStringList({"M1", "M'4", "M2", "M3"})) << "matte and Matte keep table order";
    EXPECT_FALSE(rs->SetSort(QStringLiteral("Missing ASC"), &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), kReasonChange);
    EXPECT_EQ(m_error.GetErrorCommentW(), QStringLiteral("Media Sort:Missing ASC"));
}

TEST_F(RecordsetTest, TypedFindsDemandExactValues)
{
    auto rs = Table(QStringLiteral("Media"));
    ASSERT_TRUE(rs);
    // The value is taken as it stands, so the quote is not doubled as it is in a filter.
    EXPECT_TRUE(rs->FindText(QStringLiteral("MediaCode"), QStringLiteral("M'4"), &m_error));
    // The search is not limited to the rows after the current one: the position is on M'4, the
    // last row, and M2 lies before it.
    EXPECT_TRUE(rs->FindLong(QStringLiteral("Kind"), 2, &m_error));
    QString code;
    ASSERT_TRUE(rs->GetText(QStringLiteral("MediaCode"), code));
    EXPECT_EQ(code, QStringLiteral("M2"));
    EXPECT_FALSE(rs->FindLong(QStringLiteral("Kind"), 9, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u) << "a value that does not occur is no error";
    // "matte" comes first and differs in case: the exact "Matte" that follows is not reached.
    EXPECT_FALSE(rs->FindText(QStringLiteral("Name"), QStringLiteral("Matte"), &m_error));
    EXPECT_TRUE(rs->FindText(QStringLiteral("Name"), QStringLiteral("matte"), &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), 0u);
    EXPECT_FALSE(rs->FindShort(QStringLiteral("Missing"), 1, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), kReasonFilter);
    EXPECT_EQ(m_error.GetErrorCommentW(), QStringLiteral("Media Missing"));
}

TEST_F(RecordsetTest, GettersReportNullsAndMissingColumns)
{
    auto rs = Table(QStringLiteral("Media"), QStringLiteral("MediaCode = 'M2'"));
    ASSERT_TRUE(rs);
    QString text;
    // The Note of this row is NULL. That is an error and not an empty text, so a caller can tell
    // the two apart.
    EXPECT_FALSE(rs->GetText(QStringLiteral("Note"), text, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), kReasonReadField);
    EXPECT_EQ(m_error.GetErrorCommentW(), QStringLiteral("Media Note"));
    m_error.Reset();
    int32_t n = 0;
    EXPECT_FALSE(rs->GetLong(QStringLiteral("Nope"), n, &m_error));
    EXPECT_EQ(m_error.GetErrorCommentW(), QStringLiteral("Media Nope"));
    m_error.Reset();
    EXPECT_FALSE(rs->GetLong(QStringLiteral("Name"), n, &m_error)) << "'matte' is no number";
    EXPECT_EQ(m_error.GetErrorReason(), kReasonReadField);
    int16_t s = 0;
    uint32_t u = 0;
    EXPECT_TRUE(rs->GetShort(QStringLiteral("Kind"), s));
    EXPECT_TRUE(rs->GetULong(QStringLiteral("Kind"), u));
    // The getter decides the form, not the column: the same integer reads as 16 bits, as unsigned
    // 32 bits and as decimal text.
    EXPECT_TRUE(rs->GetText(QStringLiteral("Kind"), text));
    EXPECT_EQ(text, QStringLiteral("2"));
}

TEST_F(RecordsetTest, BatchReachesTheFileOnlyOnUpdate)
{
    auto rs = Table(QStringLiteral("Media"));
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->AddRecord(&m_error));
    ASSERT_TRUE(rs->SetText(QStringLiteral("MediaCode"), QStringLiteral("N1"), &m_error));
    ASSERT_TRUE(rs->SetLong(QStringLiteral("Kind"), 5, &m_error));
    // Moving to another row neither writes the new row nor drops it; its values stay in the batch.
    ASSERT_TRUE(rs->FindText(QStringLiteral("MediaCode"), QStringLiteral("M1"), &m_error));
    ASSERT_TRUE(rs->SetText(QStringLiteral("Name"), QStringLiteral("Satin"), &m_error));
    ASSERT_TRUE(rs->FindText(QStringLiteral("MediaCode"), QStringLiteral("M3"), &m_error));
    ASSERT_TRUE(rs->Delete(&m_error));
    // Pending changes are visible to later filters on the same object, and to nothing else.
    EXPECT_TRUE(rs->SetFilter(QStringLiteral("Kind = '5'"), &m_error));
    EXPECT_FALSE(rs->SetFilter(QStringLiteral("MediaCode = 'M3'"), &m_error));
    // The file is still as it was: no N1, no Satin, and M3 not yet deleted, which makes the count
    // 1.
    EXPECT_EQ(
        CountRows(m_path, "SELECT count(*) FROM Media WHERE MediaCode IN ('N1', 'M3') OR Name = 'Satin'"), 1);
    ASSERT_TRUE(rs->SetFilter(QString(), &m_error));
    ASSERT_TRUE(rs->Update(&m_error)) << m_error.GetErrorCommentW().toStdString();
    EXPECT_EQ(CountRows(m_path, "SELECT count(*) FROM Media WHERE MediaCode = 'N1' AND Kind = 5"), 1);
    EXPECT_EQ(CountRows(m_path, "SELECT count(*) FROM Media WHERE Name = 'Satin'"), 1);
    EXPECT_EQ(CountRows(m_path, "SELECT count(*) FROM Media WHERE MediaCode = 'M3'"), 0);
    // Four rows with one added and one deleted make four again. The filter was lifted before
    // Update, so the count covers the whole table.
    EXPECT_EQ(rs->GetRecordCount(), 4);
}

TEST_F(RecordsetTest, FailingUpdateWritesNothingAndKeepsTheBatch)
{
    auto rs = Table(QStringLiteral("Media"));
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->FindText(QStringLiteral("MediaCode"), QStringLiteral("M1")));
    ASSERT_TRUE(rs->Delete());
    ASSERT_TRUE(rs->AddRecord());
    // Too long for the column, so the database refuses the row, and with it the whole batch,
    // including the deletion of M1.
    ASSERT_TRUE(rs->SetText(QStringLiteral("MediaCode"), QStringLiteral("TOO-LONG-CODE")));
    EXPECT_FALSE(rs->Update(&m_error));
    EXPECT_EQ(m_error.GetErrorReason(), kReasonChange);
    EXPECT_EQ(m_error.GetErrorCommentW(), QStringLiteral("Media Update"));
    EXPECT_EQ(CountRows(m_path, "SELECT count(*) FROM Media"), 4) << "the deletion went back too";
    // The current row's change is dropped; the deletion is still pending and goes through.
    ASSERT_TRUE(rs->CancelUpdate());
    // CancelUpdate dropped the added row, which was the current one; four rows less the deleted M1
    // leave three.
    EXPECT_EQ(rs->GetRecordCount(), 3);
    ASSERT_TRUE(rs->MoveFirst());
    ASSERT_TRUE(rs->Update(&m_error));
    EXPECT_EQ(CountRows(m_path, "SELECT count(*) FROM Media"), 3);
}

// Values filled in by the database, the running number and the column default, must be readable
// after Update without opening the table again.
TEST_F(RecordsetTest, AddedRowsReadBackDefaultsAfterUpdate)
{
    RunSql(m_path, "CREATE TABLE Counter (Id INTEGER PRIMARY KEY AUTOINCREMENT, Uninstall INTEGER DEFAULT 0, "
                   "Label TEXT)");
    auto rs = Table(QStringLiteral("Counter"));
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->AddRecord());
    ASSERT_TRUE(rs->SetText(QStringLiteral("Label"), QStringLiteral("x")));
    ASSERT_TRUE(rs->Update(&m_error));
    // Starts at -1, so that a getter that leaves the variable alone cannot pass for the default of
    // 0.
    int32_t id = 0, uninstall = -1;
    EXPECT_TRUE(rs->GetLong(QStringLiteral("Id"), id, &m_error));
    EXPECT_TRUE(rs->GetLong(QStringLiteral("Uninstall"), uninstall, &m_error));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(uninstall, 0);
}

TEST_F(RecordsetTest, ReadOnlyAndViewsRefuseChanges)
{
    // The third argument opens the table read-only. Setters and AddRecord then fail at once with
    // an error, not first at Update.
    auto ro = Table(QStringLiteral("Media"), {}, true);
    ASSERT_TRUE(ro);
    EXPECT_FALSE(ro->SetText(QStringLiteral("Name"), QStringLiteral("x"), &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), kReasonWriteField);
    EXPECT_FALSE(ro->AddRecord(&m_error));
    EXPECT_EQ(m_error.GetErrorCommentW(), QStringLiteral("Media AddRecord"));
    auto view = Table(QStringLiteral("MediaView"));
    ASSERT_TRUE(view);
    QString name;
    // The view names its columns with their table, and both the filter and the getter take that
    // form.
    EXPECT_TRUE(view->SetFilter(QStringLiteral("Media.Name = 'GLOSS'")));
    EXPECT_TRUE(view->GetText(QStringLiteral("Media.Name"), name));
    EXPECT_EQ(name, QStringLiteral("Gloss"));
}

// A view keeps the rows it has loaded, so after the commit through the table it still counts four.
// Its own Update, with nothing to write, loads the rows again and shows five.
TEST_F(RecordsetTest, ViewShowsCommittedRowsAfterItsUpdate)
{
    auto table = Table(QStringLiteral("Media"));
    auto view = Table(QStringLiteral("MediaView"));
    ASSERT_TRUE(table && view);
    ASSERT_TRUE(table->AddRecord());
    ASSERT_TRUE(table->SetText(QStringLiteral("MediaCode"), QStringLiteral("N2")));
    ASSERT_TRUE(table->Update(&m_error));
    EXPECT_EQ(view->GetRecordCount(), 4);
    ASSERT_TRUE(view->Update(&m_error));
    EXPECT_EQ(view->GetRecordCount(), 5);
}

TEST_F(RecordsetTest, ClonesShareRowsButNotThePosition)
{
    auto rs = Table(QStringLiteral("Media"));
    ASSERT_TRUE(rs);
    RecordsetAccess clone(*rs);
    EXPECT_TRUE(clone.IsClone());
    EXPECT_EQ(clone.GetTableName(), QStringLiteral("Media"));
    ASSERT_TRUE(rs->MoveLast());
    QString a, b;
    rs->GetText(QStringLiteral("MediaCode"), a);
    clone.GetText(QStringLiteral("MediaCode"), b);
    // The move to the last row was made on the original alone; the clone still stands where it
    // was.
    EXPECT_NE(a, b);
    ASSERT_TRUE(rs->SetText(QStringLiteral("Name"), QStringLiteral("Changed")));
    // Update has not been called, so the clone can find this text in the shared rows but not in
    // the file.
    ASSERT_TRUE(clone.FindText(QStringLiteral("Name"), QStringLiteral("Changed")));
    RecordAccess* record = clone.GetRecord();
    ASSERT_TRUE(record);
    ASSERT_TRUE(record->GetText(QStringLiteral("MediaCode"), b));
    EXPECT_EQ(a, b);
}

TEST_F(RecordsetTest, DeleteWalkRemovesEveryRow)
{
    auto rs = Table(QStringLiteral("Media"));
    ASSERT_TRUE(rs);
    // Taken once, because the count falls with each deletion. Tested anew in the loop, it would
    // meet the rising index halfway: after two deletions i is 2 and two rows are left.
    const int32_t n = rs->GetRecordCount();
    for (int32_t i = 0; i < n; ++i) {
        ASSERT_TRUE(rs->Delete(&m_error));
        // The result is not checked, since after the last deletion there is no row to move to.
        rs->MoveNext();
    }
    EXPECT_TRUE(rs->IsEmpty());
    EXPECT_EQ(rs->GetRecordCount(), 0);
    // The deletions are still pending. The Update below writes them together with the new row,
    // which is then the only one in the file.
    EXPECT_EQ(CountRows(m_path, "SELECT count(*) FROM Media"), 4);
    ASSERT_TRUE(rs->AddRecord());
    ASSERT_TRUE(rs->SetText(QStringLiteral("MediaCode"), QStringLiteral("ONLY")));
    ASSERT_TRUE(rs->Update(&m_error));
    EXPECT_EQ(CountRows(m_path, "SELECT count(*) FROM Media"), 1);
}

} // namespace
} // namespace ledgerwell::test

namespace ledgerwell::test {
namespace {

TEST_F(RecordsetTest, TextBeyondAsciiIgnoresLetterCaseToo)
{
    RunSql(m_path, "INSERT INTO Empty VALUES ('écru', 1), ('ÉCRU', 2), ('Ecru', 3), ('4色', 4)");
    auto rs = Table(QStringLiteral("Empty"));
    ASSERT_TRUE(rs);
    // Letter case is ignored but accents are not: the filter matches écru and ÉCRU and leaves out
    // Ecru, hence two rows.
    ASSERT_TRUE(rs->SetFilter(QStringLiteral("Code = 'Écru'")));
    EXPECT_EQ(rs->GetRecordCount(), 2);
    ASSERT_TRUE(rs->SetFilter(QStringLiteral("Code = '4色'")));
    QString text;
    ASSERT_TRUE(rs->GetText(QStringLiteral("Code"), text));
    EXPECT_EQ(text, QStringLiteral("4色"));
    ASSERT_TRUE(rs->SetFilter(QString()));
    ASSERT_TRUE(rs->SetSort(QStringLiteral("Code DESC")));
    ASSERT_TRUE(rs->GetText(QStringLiteral("Code"), text));
    // écru and ÉCRU compare equal, so either may come first and the check ignores case. Descending
    // order puts the accented letter ahead of the plain E and of the digit.
    EXPECT_TRUE(text.compare(QStringLiteral("écru"), Qt::CaseInsensitive) == 0) << text.toStdString();
}

} // namespace
} // namespace ledgerwell::test
