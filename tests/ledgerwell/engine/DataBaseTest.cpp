/*
 * Exercises the database layer on real SQLite files: opening, reading tables, creating from a
 * schema, compacting and copying, and the error object that reports failures. Most tests start
 * from the open m_db of the fixture, whose Media table has four rows, and put further files next
 * to it in m_dir. A failure is judged by the return value, by the reason and comment in CError,
 * and often by the files left in the directory. Finished files are counted by path, apart from the
 * object under test.
 */
#include "TestDb.h"

#include <QDir>
#include <QFile>

namespace ledgerwell::test {
namespace {

using DataBaseTest = DbFixture;

const tagColumnSchema kParentColumns[] = {
    {u"Code", 202, 4, 0, 0, 1, 1, u"PrimaryKey", 1},
    {u"Name", 202, 64, 1, 0, 0, 0, nullptr, 0},
};
// The insert in CreateBuildsTablesKeysAndRelations sets only ParentCode: Id is generated and
// Serial may stay null.
const tagColumnSchema kChildColumns[] = {
    {u"Id", 3, 0, 0, 1, 1, 1, u"PrimaryKey", 1},
    {u"ParentCode", 202, 4, 0, 0, 0, 1, u"ParentCode", 0},
    {u"Serial", 202, 8, 1, 0, 0, 1, u"Serial", 1},
};
// The number after each column array must equal its length, since a pointer carries no size.
const tagTableSchema kTables[] = {{u"Parent", kParentColumns, 2}, {u"Child", kChildColumns, 3}};
// Names the referring table and column first, then the table and column they point to. The names
// must match the column arrays above.
const tagRelationSchema kRelations[] = {{u"ParentChild", u"Child", u"ParentCode", u"Parent", u"Code", 1, 1}};

TEST_F(DataBaseTest, OpenFailuresLeaveTheObjectClosed)
{
    const QString garbage = m_dir.filePath(QStringLiteral("garbage.mdb"));
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // SQLite reads the file header only on first access, so merely opening such a file succeeds.
    // Open has to touch the content to refuse it.
    f.write(QByteArray(4096, 'x'));
    f.close();
    for (const QString& path : {m_dir.filePath(QStringLiteral("missing.mdb")), garbage, m_dir.path()}) {
        // A new object and error for each path, so nothing left from the round before can satisfy
        // the checks.
        CDataBase db;
        CError error;
        EXPECT_FALSE(db.Open(path, QStringLiteral("secret-pass"), &error));
        EXPECT_FALSE(db.IsOpen());
        EXPECT_EQ(error.GetErrorReason(), kReasonOpenDatabase);
        EXPECT_TRUE(error.IsCommentUnicode());
        // The comment is compared in full and holds the path but not the password.
        EXPECT_EQ(error.GetErrorCommentW(), QStringLiteral("Databases:Cannot open %1.").arg(path));
        EXPECT_EQ(error.GetErrorFileName(), QByteArray("DataBase"));
    }
    // SQLite creates a missing file by default, so this holds only if Open asks for an existing
    // one.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("missing.mdb")))) << "open never creates";
}

TEST_F(DataBaseTest, ReopenClosesTheOldConnection)
{
    const QString other = m_dir.filePath(QStringLiteral("Other.mdb"));
    RunSql(other, "CREATE TABLE OnlyHere (x INTEGER)");
    // Opened on the first connection and kept across the reopening below.
    auto before = Table(QStringLiteral("Media"));
    ASSERT_TRUE(m_db.Open(other, QString(), &m_error));
    EXPECT_TRUE(m_db.IsCheckTable(QStringLiteral("OnlyHere")));
    EXPECT_FALSE(m_db.IsCheckTable(QStringLiteral("Media")));
    // A recordset of the closed connection keeps its rows but can no longer write.
    ASSERT_TRUE(before->SetText(QStringLiteral("Name"), QStringLiteral("x")));
    // SetText changes only the row held in memory, so the lost connection is noticed here and not
    // before.
    EXPECT_FALSE(before->Update(&m_error));
    EXPECT_TRUE(m_db.Close());
    EXPECT_TRUE(m_db.Close()) << "closing a closed object is fine";
}

TEST_F(DataBaseTest, OpenTableReportsTableAndFilter)
{
    CDataBase closed;
    CError untouched;
    // On a closed object the result is null and the error stays as it was, so the reason can't
    // explain this case.
    EXPECT_EQ(closed.OpenTable(QStringLiteral("Media"), {}, true, &untouched), nullptr);
    EXPECT_EQ(untouched.GetErrorReason(), 0u);

    EXPECT_FALSE(Table(QStringLiteral("Nothing"), QStringLiteral("a = 1")));
    EXPECT_EQ(m_error.GetErrorReason(), kReasonOpenTable);
    EXPECT_EQ(m_error.GetErrorCommentW(), QStringLiteral("t=Nothing f=a = 1"));
    // This table exists and only the column in the filter is unknown; the comment names both parts
    // all the same.
    EXPECT_FALSE(Table(QStringLiteral("Media"), QStringLiteral("Bad = 1")));
    EXPECT_EQ(m_error.GetErrorCommentW(), QStringLiteral("t=Media f=Bad = 1"));

    auto rs = Table(QStringLiteral("Media"), QStringLiteral("Kind = 2"));
    ASSERT_TRUE(rs);
    QString code;
    // The recordset stands on its first matching row right after opening, so no move is needed.
    ASSERT_TRUE(rs->GetText(QStringLiteral("MediaCode"), code));
    EXPECT_EQ(code, QStringLiteral("M2"));
}

TEST_F(DataBaseTest, IsCheckTableIsExactAndSeesViews)
{
    EXPECT_TRUE(m_db.IsCheckTable(QStringLiteral("Media")));
    EXPECT_TRUE(m_db.IsCheckTable(QStringLiteral("MediaView")));
    // SQLite itself ignores letter case in table names, so the exact match has to come from
    // IsCheckTable.
    EXPECT_FALSE(m_db.IsCheckTable(QStringLiteral("media")));
    EXPECT_FALSE(m_db.IsCheckTable(QStringLiteral("Nothing")));
}

TEST_F(DataBaseTest, CreateBuildsTablesKeysAndRelations)
{
    const QString path = m_dir.filePath(QStringLiteral("New.mdb"));
    CDataBase db;
    // Tables and relations have to be set before Create, which builds the file from them.
    db.SetTableSchema(kTables, 2);
    db.SetTableRelations(kRelations, 1);
    ASSERT_TRUE(db.Create(path, &m_error)) << m_error.GetErrorCommentW().toStdString();
    EXPECT_TRUE(db.IsOpen());
    // The caller owns the recordset that OpenTable returns, hence the unique_ptr here and below.
    std::unique_ptr<RecordsetAccess> parent(db.OpenTable(QStringLiteral("Parent"), {}, false, &m_error));
    ASSERT_TRUE(parent);
    ASSERT_TRUE(parent->AddRecord());
    ASSERT_TRUE(parent->SetText(QStringLiteral("Code"), QStringLiteral("P1")));
    ASSERT_TRUE(parent->Update(&m_error));
    std::unique_ptr<RecordsetAccess> child(db.OpenTable(QStringLiteral("Child"), {}, false, &m_error));
    ASSERT_TRUE(child);
    ASSERT_TRUE(child->AddRecord());
    ASSERT_TRUE(child->SetText(QStringLiteral("ParentCode"), QStringLiteral("P1")));
    ASSERT_TRUE(child->Update(&m_error)) << m_error.GetErrorCommentW().toStdString();
    int32_t id = 0;
    // After Update the recordset still stands on the new row and shows the key that the database
    // generated.
    EXPECT_TRUE(child->GetLong(QStringLiteral("Id"), id));
    EXPECT_EQ(id, 1) << "auto-increment key";
    // The relation is enforced; a second primary key value and a nullable column behave.
    ASSERT_TRUE(child->AddRecord());
    ASSERT_TRUE(child->SetText(QStringLiteral("ParentCode"), QStringLiteral("NONE")));
    // No parent has the code NONE. SQLite checks foreign keys only on connections that switch this
    // on, so the refusal shows that the connection made by Create does.
    EXPECT_FALSE(child->Update(&m_error));
    // Drops the refused row, which would otherwise stay pending in the recordset.
    ASSERT_TRUE(child->CancelUpdate());
    ASSERT_TRUE(parent->AddRecord());
    ASSERT_TRUE(parent->SetText(QStringLiteral("Code"), QStringLiteral("p1")));
    // SQLite compares text byte by byte by default, so P1 and p1 collide only if the key column
    // was created to ignore case.
    EXPECT_FALSE(parent->Update(&m_error)) << "text keys ignore letter case";
    db.Close();
    // The index is named after its table and its schema name. Index names are shared by a whole
    // SQLite database, so the prefix lets two tables use the same one.
    EXPECT_EQ(
        CountRows(path, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'Child.Serial'"),
        1);
    EXPECT_EQ(CountRows(path, "SELECT count(*) FROM pragma_foreign_key_list('Child')"), 1);
}

TEST_F(DataBaseTest, CreateFailuresRemoveOnlyTheNewFile)
{
    // The relation points to a column that Parent doesn't have.
    const tagRelationSchema badRelation[] = {{u"K", u"Child", u"ParentCode", u"Parent", u"Missing", 0, 0}};
    const tagColumnSchema badColumns[] = {{u"X", 999, 0, 0, 0, 0, 0, nullptr, 0}};
    // The first table is valid and the second is not, so the failure comes after work has begun on
    // the file.
    const tagTableSchema badTables[] = {{u"Parent", kParentColumns, 2}, {u"Bad", badColumns, 1}};
    struct Case
    {
        const tagTableSchema* tables;
        int count;
        const tagRelationSchema* relations;
        // Compared letter by letter with the message, so the text must stay equal to the one that
        // Create sets.
        const char* comment;
    } cases[] = {{kTables, 2, badRelation, "database:cannot crete relation."},
                 {badTables, 2, nullptr, "Database:cannot create table"}};
    for (const Case& c : cases) {
        const QString path = m_dir.filePath(QStringLiteral("Failed.mdb"));
        CDataBase db;
        CError error;
        db.SetTableSchema(c.tables, c.count);
        db.SetTableRelations(c.relations, c.relations ? 1 : 0);
        EXPECT_FALSE(db.Create(path, &error));
        EXPECT_EQ(error.GetErrorReason(), kReasonChange);
        EXPECT_EQ(error.GetErrorCommentW(), QString::fromUtf8(c.comment));
        EXPECT_FALSE(QFile::exists(path));
        // The one file left is the database of the fixture.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left";
    }
    // An existing database is refused and kept.
    CDataBase db;
    CError error;
    EXPECT_FALSE(db.Create(m_path, &error));
    EXPECT_EQ(error.GetErrorCommentW(), QStringLiteral("DataBase: Cannot create %1").arg(m_path));
    EXPECT_EQ(CountRows(m_path, "SELECT count(*) FROM Media"), 4);
}

TEST_F(DataBaseTest, CreateWithoutSchemaMakesAnEmptyDatabase)
{
    const QString path = m_dir.filePath(QStringLiteral("Blank.mdb"));
    CDataBase db;
    ASSERT_TRUE(db.Create(path, &m_error));
    EXPECT_TRUE(db.IsOpen());
    // The new file gives users outside the owner and group neither read nor write access.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOther | QFile::WriteOther), 0);
}

TEST_F(DataBaseTest, CompactCopiesRowsAndRefusesAnExistingDestination)
{
    // The source is closed first, so the compaction doesn't compete with the fixture's own
    // connection.
    m_db.Close();
    const QString dst = m_dir.filePath(QStringLiteral("Profile_Tmp.mdb"));
    ASSERT_TRUE(CDataBase::CompactDatabase(m_path, dst, QStringLiteral("pw"), &m_error));
    EXPECT_EQ(CountRows(dst, "SELECT count(*) FROM Media"), 4);
    EXPECT_EQ(CountRows(dst, "SELECT count(*) FROM MediaView"), 4);
    // In this journal mode the data sits in the main file after a commit, with no write-ahead log
    // beside it to be moved along.
    EXPECT_EQ(CountRows(dst, "SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'delete'"), 1);
    // The destination exists since the first call, and that alone makes the second one fail.
    EXPECT_FALSE(CDataBase::CompactDatabase(m_path, dst, QString(), &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), kReasonCommand);
    EXPECT_EQ(m_error.GetErrorCommentW(), QStringLiteral("DB:Compact database failed."));
    m_error.Reset();
    const QString missing = m_dir.filePath(QStringLiteral("none.mdb"));
    EXPECT_FALSE(
        CDataBase::CompactDatabase(missing, m_dir.filePath(QStringLiteral("x.mdb")), QString(), &m_error));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("x.mdb"))));
}

TEST_F(DataBaseTest, CopyTakesTheCommittedStateWhileAnotherConnectionWrites)
{
    // Another program in the middle of a change: its rows are not committed yet.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.toUtf8().constData(), &writer), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once but still lets others read. The copy therefore
    // has to manage with read access.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE; INSERT INTO Media VALUES ('M5', 'New', 1, 'e');", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const QString dst = m_dir.filePath(QStringLiteral("Copy"));
    // The result is only kept here and asserted after the writer has committed and closed. An
    // ASSERT at this point would leave the test with the transaction and the connection still
    // open.
    const bool copied = CDataBase::CopyDatabase(m_path, dst, &m_error);
    sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    ASSERT_TRUE(copied) << m_error.GetErrorCommentW().toStdString();
    // M5 was not committed when the copy was made, so it is missing here; the original below has
    // it as its fifth row.
    EXPECT_EQ(CountRows(dst, "SELECT count(*) FROM Media"), 4);
    EXPECT_EQ(CountRows(dst, "SELECT count(*) FROM MediaView"), 4);
    EXPECT_EQ(CountRows(m_path, "SELECT count(*) FROM Media"), 5);

    // Never over an existing file; a file that is no database gives no file at all.
    EXPECT_FALSE(CDataBase::CopyDatabase(m_path, dst, &m_error));
    EXPECT_EQ(CountRows(dst, "SELECT count(*) FROM Media"), 4);
    const QString text = m_dir.filePath(QStringLiteral("text.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    m_error.Reset();
    const QString none = m_dir.filePath(QStringLiteral("none"));
    EXPECT_FALSE(CDataBase::CopyDatabase(text, none, &m_error));
    EXPECT_EQ(m_error.GetErrorReason(), kReasonCommand);
    EXPECT_FALSE(QFile::exists(none));
    // The three are the database of the fixture, Copy and text.txt.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 3) << "no temporary file stays behind";
}

TEST_F(DataBaseTest, ComponentFlag)
{
    EXPECT_TRUE(CDataBase::InitializeConponent());
    EXPECT_TRUE(CDataBase::m_bInitCom);
    // The flag is static and outlives the test, so it is set back before the end.
    EXPECT_TRUE(CDataBase::FinishConponent());
    EXPECT_FALSE(CDataBase::m_bInitCom);
}

TEST(ErrorTest, CommentsAndFields)
{
    CError e;
    e.SetErrorA(1, 0x00010001, "A", 10, "narrow");
    EXPECT_FALSE(e.IsCommentUnicode());
    // The narrow and the wide comment are stored apart: this call replaces the code, reason, file
    // and line but leaves "narrow" in place. IsCommentUnicode tells which kind was set last.
    e.SetErrorW(2, kReasonFilter, "B", 20, QStringLiteral("wide"));
    EXPECT_TRUE(e.IsCommentUnicode());
    EXPECT_EQ(e.GetErrorCommentA(), QByteArray("narrow"));
    EXPECT_EQ(e.GetErrorCommentW(), QStringLiteral("wide"));
    // Copy construction and assignment are separate paths, so both results go through the same
    // checks.
    CError copy(e), assigned;
    assigned = e;
    for (const CError* c : {&copy, &assigned}) {
        EXPECT_EQ(c->GetSystemErrorCode(), 2u);
        EXPECT_EQ(c->GetErrorReason(), kReasonFilter);
        EXPECT_EQ(c->GetErrorFileName(), QByteArray("B"));
        EXPECT_EQ(c->GetErrorLine(), 20);
        EXPECT_EQ(c->GetErrorCommentA(), QByteArray("narrow"));
        EXPECT_EQ(c->GetErrorCommentW(), QStringLiteral("wide"));
    }
    // Clears both comments, not just the one set last.
    e.Reset();
    EXPECT_EQ(e.GetErrorReason(), 0u);
    EXPECT_EQ(e.GetSystemErrorCode(), 0u);
    EXPECT_EQ(e.GetErrorLine(), 0);
    EXPECT_TRUE(e.GetErrorFileName().isEmpty());
    EXPECT_TRUE(e.GetErrorCommentA().isEmpty());
    EXPECT_TRUE(e.GetErrorCommentW().isEmpty());
}

} // namespace
} // namespace ledgerwell::test
