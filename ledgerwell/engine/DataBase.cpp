/*
 * Creates, opens, compacts and copies SQLite database files, and hands out recordsets over their
 * rows. Create follows the schema arrays set beforehand: it makes the tables, then the relations,
 * in one transaction on a new file, and ends by calling Open. An open database is one shared
 * Connection, which OpenTable and ExecuteCommand pass on to the code that reads rows. Compacting
 * and copying are static and use connections of their own. Failures come back as false or null,
 * with details in the caller's optional CError.
 */
#include "ledgerwell/engine/DataBase.h"

#include "ledgerwell/engine/RecordsetAccess.h"
#include "ledgerwell/engine/Snapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <map>
#include <set>

namespace ledgerwell {

bool CDataBase::m_bInitCom = false;

namespace {

constexpr const char* kSource = "DataBase";

// Doubling inner quotes keeps a name one SQL identifier whatever it contains: a"b becomes "a""b".
QString Ident(const QString& name)
{
    QString out = name;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

// A null pointer becomes a null QString, for which isEmpty is true as well, so the schema checks
// treat missing and empty names alike.
QString Text(const char16_t* p)
{
    return p ? QString::fromUtf16(p) : QString();
}

// Without an error object the details are dropped, so callers must still signal the failure
// through their return value.
void Report(CError* error, uint32_t reason, uint32_t systemCode, const QString& comment, int line)
{
    if (error)
        error->SetErrorW(systemCode, reason, kSource, line, comment);
}

// Null for an unknown number makes TableStatements refuse the whole table instead of creating a
// column of a guessed type.
const char* SqlType(int32_t adoxType)
{
    switch (adoxType) {
    case 2:
    case 3:
    case 11:
    case 17:
        return "INTEGER";
    case 4:
    case 5:
        return "REAL";
    case 7:
    case 130:
    case 202:
    case 203:
        return "TEXT";
    case 205:
        return "BLOB";
    default:
        return nullptr;
    }
}

// Null for an unknown rule makes DoCreateRelations fail before any table is dropped.
const char* Rule(int32_t rule)
{
    switch (rule) {
    case 0:
        return "NO ACTION";
    case 1:
        return "CASCADE";
    case 2:
        return "SET NULL";
    case 3:
        return "SET DEFAULT";
    default:
        return nullptr;
    }
}

// The statements that make one table with its indexes; false when the description cannot be built.
bool TableStatements(const tagTableSchema& t, const QStringList& foreignKeys, QStringList& out)
{
    const QString table = Text(t.pszTableName);
    if (table.isEmpty() || t.nColumnCount < 0 || (t.nColumnCount > 0 && !t.pColumns))
        return false;
    QStringList defs;
    QStringList indexes;
    int primaryKeys = 0;
    for (int32_t i = 0; i < t.nColumnCount; ++i) {
        const tagColumnSchema& c = t.pColumns[i];
        const QString name = Text(c.pszColumnName);
        const char* type = SqlType(c.nDataType);
        if (name.isEmpty() || !type)
            return false;
        QString def = Ident(name) + u' ' + QLatin1String(type);
        const bool isText = c.nDataType == 130 || c.nDataType == 202 || c.nDataType == 203;
        // Only a column with bIndex set as well becomes the primary key; bPrimaryKey alone gives a
        // plain column without an index.
        const bool primary = c.bIndex && c.bPrimaryKey;
        // The collation belongs to the column, so its indexes and a text primary key inherit it:
        // "abc" and "ABC" collide in a UNIQUE index. NOCASE folds ASCII letters only.
        if (isText)
            def += QStringLiteral(" COLLATE NOCASE");
        if (primary) {
            // The key is written inside the column definition, and SQLite allows only one such
            // clause in a table, so keys over several columns cannot be described.
            if (++primaryKeys > 1)
                return false;
            def += QStringLiteral(" PRIMARY KEY");
            if (c.bAutoIncrement) {
                if (qstrcmp(type, "INTEGER") != 0)
                    return false;
                def += QStringLiteral(" AUTOINCREMENT");
            }
        } else if (c.bAutoIncrement) {
            return false; // SQLite numbers only an integer primary key by itself
        }
        if (!c.bNullable)
            def += QStringLiteral(" NOT NULL");
        // SQLite does not enforce a declared text length, so the limit becomes a CHECK: size 20 on
        // column Code gives CHECK (length("Code") <= 20). NULL passes, since a CHECK fails only on
        // a false result. Type 203 stays without a limit.
        if (isText && c.nDefinedSize > 0 && c.nDataType != 203)
            def += QStringLiteral(" CHECK (length(%1) <= %2)").arg(Ident(name)).arg(c.nDefinedSize);
        defs << def;
        if (c.bIndex && !primary) {
            // Index names are shared by the whole SQLite database, so the table name goes in
            // front: column Code of table Item gives Item.Code unless the schema names the index.
            const QString indexName = table + u'.' + (c.pszIndexName ? Text(c.pszIndexName) : name);
            indexes << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                           .arg(c.bUnique ? QStringLiteral("UNIQUE ") : QString(), Ident(indexName),
                                Ident(table), Ident(name));
        }
    }
    // CREATE TABLE takes table constraints only after the last column definition.
    defs << foreignKeys;
    // Nothing is appended until every column has passed, so a false return leaves out unchanged.
    // The table must come before its indexes.
    out << QStringLiteral("CREATE TABLE %1 (%2)").arg(Ident(table), defs.join(QStringLiteral(", ")));
    out << indexes;
    return true;
}

// Stops at the first failing statement and returns its extended code. Statements already run stay
// in force until the transaction opened by Create is rolled back.
int ExecAll(sqlite3* db, const QStringList& statements)
{
    for (const QString& s : statements) {
        const int rc = sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return sqlite3_extended_errcode(db);
    }
    return SQLITE_OK;
}

bool HasColumn(sqlite3* db, const QString& table, const QString& column)
{
    sqlite3_stmt* stmt = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &stmt, nullptr) == SQLITE_OK) {
        const QByteArray t = table.toUtf8();
        sqlite3_bind_text(stmt, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        while (!found && sqlite3_step(stmt) == SQLITE_ROW)
            found = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))
                        .compare(column, Qt::CaseInsensitive) == 0;
    }
    // sqlite3_finalize accepts null, so a failed prepare needs no branch of its own.
    sqlite3_finalize(stmt);
    return found;
}

} // namespace

CDataBase::CDataBase() = default;

CDataBase::~CDataBase()
{
    Close(nullptr);
}

bool CDataBase::InitializeConponent(CError*)
{
    m_bInitCom = true;
    return true;
}

bool CDataBase::FinishConponent(CError*)
{
    m_bInitCom = false;
    return true;
}

void CDataBase::SetTableSchema(const tagTableSchema* tables, int32_t count)
{
    m_pTableSchema = tables;
    m_nTableSchemaCount = count;
}

void CDataBase::SetTableRelations(const tagRelationSchema* relations, int32_t count)
{
    m_pRelationSchema = relations;
    m_nRelationSchemaCount = count;
}

bool CDataBase::IsOpen() const
{
    return m_pConnection && m_pConnection->db;
}

bool CDataBase::Open(const QString& path, const QString& password, CError* error)
{
    Q_UNUSED(password);
    InitializeConponent(error);
    // The earlier connection goes first, so a failed Open leaves the object closed and not on its
    // former file.
    if (IsOpen())
        Close(nullptr);
    sqlite3* db = nullptr;
    const int rc =
        path.isEmpty() ? SQLITE_CANTOPEN : detail::OpenConnection(path, SQLITE_OPEN_READWRITE, &db);
    if (rc != SQLITE_OK) {
        m_pConnection.reset();
        Report(error, kReasonOpenDatabase, uint32_t(rc),
               QStringLiteral("Databases:Cannot open %1.").arg(path), __LINE__);
        return false;
    }
    m_pConnection = std::make_shared<detail::Connection>();
    m_pConnection->Attach(db);
    return true;
}

bool CDataBase::Create(const QString& path, CError* error)
{
    InitializeConponent(error);
    bool stepsFailed = false;
    // Never touch a file that was there before: the schema is built in a new file beside it.
    const int rc = detail::CreateDatabaseFile(path, [&](sqlite3* db) {
        detail::Connection catalog;
        catalog.db = db;
        int result = sqlite3_exec(db, "PRAGMA foreign_keys=OFF", nullptr, nullptr, nullptr);
        // One transaction: the new file syncs once, not after every statement.
        if (result == SQLITE_OK)
            result = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // Tables come first because DoCreateRelations looks up their columns in the new file and
        // then remakes them.
        if (result == SQLITE_OK && !(DoCreateTables(catalog, error) && DoCreateRelations(catalog, error))) {
            stepsFailed = true; // the step has reported
            result = SQLITE_ERROR;
        }
        if (result == SQLITE_OK)
            result = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // The result of ROLLBACK is dropped so that the first error code is kept, including the
        // case where BEGIN itself failed and there is nothing to roll back.
        if (result != SQLITE_OK)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        // The catalog only borrows the handle passed in, so it lets go of it before its destructor
        // runs.
        catalog.db = nullptr;
        return result;
    });
    if (rc != SQLITE_OK) {
        // SetErrorW overwrites the earlier details, so a second report would replace the more
        // exact one from the failed step.
        if (!stepsFailed)
            Report(error, kReasonChange, uint32_t(rc), QStringLiteral("DataBase: Cannot create %1").arg(path),
                   __LINE__);
        return false;
    }
    return Open(path, QString(), error);
}

bool CDataBase::DoCreateTables(detail::Connection& catalog, CError* error)
{
    // No schema counts as success and leaves a database without tables.
    if (!m_pTableSchema)
        return true;
    QStringList statements;
    bool ok = true;
    for (int32_t i = 0; ok && i < m_nTableSchemaCount; ++i)
        ok = TableStatements(m_pTableSchema[i], {}, statements);
    // All statements are collected before the first one runs, so a bad description in the last
    // table stops the work before any table is made.
    const int rc = ok ? ExecAll(catalog.db, statements) : SQLITE_ERROR;
    if (rc != SQLITE_OK) {
        Report(error, kReasonChange, uint32_t(rc), QStringLiteral("Database:cannot create table"), __LINE__);
        return false;
    }
    return true;
}

bool CDataBase::DoCreateRelations(detail::Connection& catalog, CError* error)
{
    if (!m_pRelationSchema)
        return true;
    auto fail = [&](int rc, int line) {
        Report(error, kReasonChange, uint32_t(rc), QStringLiteral("database:cannot crete relation."), line);
        return false;
    };
    // SQLite takes foreign keys only inside CREATE TABLE: the new, still empty tables are made
    // again with their keys.
    std::map<QString, QStringList> keys;
    for (int32_t i = 0; i < m_nRelationSchemaCount; ++i) {
        const tagRelationSchema& r = m_pRelationSchema[i];
        const QString table = Text(r.pszTableName), column = Text(r.pszColumnName);
        const QString related = Text(r.pszRelatedTableName), relatedColumn = Text(r.pszRelatedColumnName);
        const char* onUpdate = Rule(r.nUpdateRule);
        const char* onDelete = Rule(r.nDeleteRule);
        // SQLite accepts a foreign key whose target table or column does not exist and complains
        // only when the key is used, so both ends are looked up here.
        if (!onUpdate || !onDelete || !HasColumn(catalog.db, table, column) ||
            !HasColumn(catalog.db, related, relatedColumn))
            return fail(SQLITE_ERROR, __LINE__);
        // Grouping by the folded name puts relations written for Item and for ITEM on one table,
        // which is then remade once with both constraints.
        keys[table.toCaseFolded()] << QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4) "
                                                     "ON UPDATE %5 ON DELETE %6")
                                          .arg(Ident(Text(r.pszKeyName)), Ident(column), Ident(related),
                                               Ident(relatedColumn), QLatin1String(onUpdate),
                                               QLatin1String(onDelete));
    }
    QStringList statements;
    for (int32_t i = 0; m_pTableSchema && i < m_nTableSchemaCount; ++i) {
        const QString table = Text(m_pTableSchema[i].pszTableName);
        auto it = keys.find(table.toCaseFolded());
        if (it == keys.end())
            continue;
        // Dropping a table drops its indexes too; TableStatements writes them again along with the
        // table. Its result needs no check, because DoCreateTables has already accepted the same
        // description.
        statements << QStringLiteral("DROP TABLE %1").arg(Ident(table));
        TableStatements(m_pTableSchema[i], it->second, statements);
        keys.erase(it);
    }
    if (!keys.empty())
        return fail(SQLITE_ERROR, __LINE__); // a table that the schema did not describe
    const int rc = ExecAll(catalog.db, statements);
    if (rc != SQLITE_OK)
        return fail(rc, __LINE__);
    return true;
}

RecordsetAccess* CDataBase::OpenTable(const QString& table, const QString& filter, bool readOnly,
                                      CError* error)
{
    // A closed database gives null and leaves error as it was.
    if (!IsOpen())
        return nullptr;
    auto fail = [&](int rc, int line) -> RecordsetAccess* {
        Report(error, kReasonOpenTable, uint32_t(rc), QStringLiteral("t=%1 f=%2").arg(table, filter), line);
        return nullptr;
    };
    sqlite3* db = m_pConnection->db;
    sqlite3_stmt* stmt = nullptr;
    QString type, name;
    // The lookup ignores ASCII case and returns the name as the catalog spells it, along with
    // whether it is a table or a view.
    if (sqlite3_prepare_v2(db,
                           "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view') "
                           "AND name = ?1 COLLATE NOCASE",
                           -1, &stmt, nullptr) == SQLITE_OK) {
        // The length is in bytes, two for each UTF-16 unit. SQLITE_TRANSIENT makes SQLite take its
        // own copy of the text.
        sqlite3_bind_text16(stmt, 1, table.utf16(), int(table.size() * 2), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        }
    }
    sqlite3_finalize(stmt);
    if (name.isEmpty() || table.isEmpty())
        return fail(SQLITE_ERROR, __LINE__);
    const bool isView = type == QLatin1String("view");
    int rc = 0;
    // The rows are read when a cursor first needs them, and only those its filter selects.
    auto data = detail::OpenRows(m_pConnection, name, isView, &rc);
    if (!data)
        return fail(rc, __LINE__);
    // A view stays read-only even when the caller asks for write access.
    data->writable = !readOnly && !isView;
    auto cursor = std::make_shared<detail::Cursor>();
    cursor->data = data;
    if (!filter.isEmpty()) {
        // The filter needs the column names and kinds, so the row data must exist first. A text
        // that does not compile fails the whole open, so the caller never gets unfiltered rows by
        // mistake.
        cursor->filter = detail::CFilterExpr::Compile(
            filter, [&](const QString& c) { return data->Column(c); }, data->kinds);
        if (!cursor->filter)
            return fail(SQLITE_ERROR, __LINE__);
        cursor->filterText = filter;
    }
    // Allocated last, so the failure paths above have no recordset to delete. The caller owns the
    // result.
    auto* rs = new RecordsetAccess;
    rs->Attach(cursor);
    rs->SetTableName(table);
    return rs;
}

bool CDataBase::IsCheckTable(const QString& table, CError*)
{
    if (!IsOpen())
        return false;
    sqlite3_stmt* stmt = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(m_pConnection->db,
                           "SELECT name FROM sqlite_master WHERE type IN ('table', 'view')", -1, &stmt,
                           nullptr) == SQLITE_OK) {
        // Compares exactly, unlike OpenTable: for a table created as Item, "item" is not found
        // here, though OpenTable would open it.
        while (!found && sqlite3_step(stmt) == SQLITE_ROW)
            found = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == table;
    }
    sqlite3_finalize(stmt);
    return found;
}

RecordsetAccess* CDataBase::ExecuteCommand(const QString& command, CError* error)
{
    int rc = 0;
    auto data = detail::ReadRows(m_pConnection, command, false, &rc);
    if (!data) {
        Report(error, kReasonCommand, uint32_t(rc), QStringLiteral("DB:Excute command"), __LINE__);
        return nullptr;
    }
    auto cursor = std::make_shared<detail::Cursor>();
    cursor->data = data;
    cursor->Rebuild();
    auto* rs = new RecordsetAccess;
    // No table name is set, since the rows come from a command and not from a named table.
    rs->Attach(cursor);
    return rs;
}

bool CDataBase::Close(CError*)
{
    if (!IsOpen())
        return true;
    // Others may hold the same Connection, so resetting this pointer alone might leave it open; it
    // is closed explicitly before this share is given up. Closing a database that is not open
    // succeeds.
    m_pConnection->Close();
    m_pConnection.reset();
    return true;
}

bool CDataBase::CompactDatabase(const QString& source, const QString& destination, const QString& password,
                                CError* error)
{
    Q_UNUSED(password);
    InitializeConponent(error);
    auto fail = [&](int rc, int line) {
        Report(error, kReasonCommand, uint32_t(rc), QStringLiteral("DB:Compact database failed."), line);
        return false;
    };
    // Never over an existing file: the caller swaps the files itself.
    if (destination.isEmpty() || QFileInfo::exists(destination))
        return fail(SQLITE_CANTOPEN, __LINE__);
    sqlite3* db = nullptr;
    int rc = detail::OpenConnection(source, SQLITE_OPEN_READONLY, &db);
    if (rc != SQLITE_OK)
        return fail(rc, __LINE__);
    sqlite3_stmt* stmt = nullptr;
    // VACUUM INTO writes a compacted copy and leaves the source unchanged, so a read-only
    // connection is enough.
    rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray dst = QFile::encodeName(destination);
        sqlite3_bind_text(stmt, 1, dst.constData(), int(dst.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
        // A finished step returns SQLITE_DONE, which is mapped to SQLITE_OK so that the test below
        // knows one success value. The extended code is read while the connection is still open.
        rc = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) {
        QFile::remove(destination); // it did not exist before this call
        return fail(rc, __LINE__);
    }
    // Set only after the copy succeeded: the owner reads and writes, the group reads, and others
    // get no access.
    QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    return true;
}

bool CDataBase::CopyDatabase(const QString& source, const QString& destination, CError* error)
{
    InitializeConponent(error);
    sqlite3* src = nullptr;
    int rc = detail::OpenConnection(source, SQLITE_OPEN_READONLY, &src);
    if (rc == SQLITE_OK) {
        rc = detail::CreateDatabaseFile(destination, [src](sqlite3* dst) {
            // The copy takes its name only once it is complete, so it needs neither a
            // journal nor a wait for the disk.
            sqlite3_exec(dst, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
            sqlite3_backup* backup = sqlite3_backup_init(dst, "main", src, "main");
            if (!backup)
                return sqlite3_extended_errcode(dst);
            // All pages in one step, under one read lock of the source; a writer of another
            // program is waited for by the source's busy timeout.
            const int step = sqlite3_backup_step(backup, -1);
            const int finish = sqlite3_backup_finish(backup);
            // sqlite3_backup_finish returns SQLITE_OK even after a step that ended in SQLITE_BUSY
            // or SQLITE_LOCKED, so the step's own code wins unless it was SQLITE_DONE.
            return step == SQLITE_DONE ? finish : step;
        });
    }
    // sqlite3_close_v2 ignores a null handle, so this line serves both a successful and a failed
    // open of the source.
    sqlite3_close_v2(src);
    if (rc != SQLITE_OK) {
        Report(error, kReasonCommand, uint32_t(rc), QStringLiteral("DB:Copy database failed."), __LINE__);
        return false;
    }
    return true;
}

QStringList CDataBase::SideFileNames(const QString& databaseFileName)
{
    // The journal mode is DELETE (never WAL), so the rollback journal is the only one.
    return {databaseFileName + QStringLiteral("-journal")};
}

} // namespace ledgerwell
