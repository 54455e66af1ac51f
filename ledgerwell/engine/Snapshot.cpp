/*
 * Keeps the rows of an SQLite table or query in memory, gives cursors filtered and sorted views of
 * them, and writes changes back in one transaction. ReadRows loads its rows at once; OpenRows only
 * checks that the table can be read and leaves the rows to the first cursor that needs them, or to
 * ReadWaitingTables just before the file changes. Views, `order` and `touched` hold indices into
 * `rows`, so reading more appends rows and does not move them. `generation` and `cellVersion` tell
 * a cursor that its count or find index is out of date.
 */
#include "ledgerwell/engine/Snapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace ledgerwell::detail {

namespace {

constexpr int kBusyTimeoutMs = 5000;

// Finalizes its statement at the end of the scope; a null one is harmless. It must not be copied,
// since both copies would finalize the same statement.
struct Statement
{
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Makes any name usable as an SQL identifier: a"b becomes "a""b". Table and column names cannot be
// bound as parameters, so they go into the SQL text through here.
QString Quoted(const QString& identifier)
{
    QString out = identifier;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

// A value as a cell: a text or blob copied into the arena or, without one, borrowed from SQLite
// for as long as the value lives.
Cell ValueCell(sqlite3_value* v, CellArena* arena)
{
    Cell c;
    const int type = sqlite3_value_type(v);
    switch (type) {
    case SQLITE_INTEGER:
        c.kind = Cell::Int;
        c.i = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        c.kind = Cell::Real;
        c.d = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        // A text as stored, UTF-8: no conversion inside SQLite.
        const bool text = type == SQLITE_TEXT;
        const auto* bytes = static_cast<const char*>(text ? static_cast<const void*>(sqlite3_value_text(v))
                                                          : sqlite3_value_blob(v));
        // Asked after the text or blob call, since sqlite3_value_text may convert the value and so
        // change its length in bytes.
        const qsizetype size = sqlite3_value_bytes(v);
        if (arena)
            return text ? arena->AddText(bytes, size) : arena->AddBlob(bytes, size);
        // SQLite gives a null pointer for an empty blob; a borrowed cell points here instead, so
        // its bytes can be read without a null test.
        static const char kEmpty[1] = {0};
        c.kind = text ? Cell::Text : Cell::Blob;
        c.size = uint32_t(size);
        c.bytes = bytes ? bytes : kEmpty;
        c.ascii = IsAscii(c.bytes, c.size);
        break;
    }
    default:
        break;
    }
    return c;
}

// Copies into the arena because SQLite's own bytes are valid only until the statement is stepped,
// reset or finalized.
Cell ReadCell(sqlite3_stmt* stmt, int i, CellArena& arena)
{
    return ValueCell(sqlite3_column_value(stmt, i), &arena);
}

// Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy, so the arena's bytes
// need not outlast this call.
int BindCell(sqlite3_stmt* stmt, int index, const Cell& c, const CellArena& arena)
{
    switch (c.kind) {
    case Cell::Int:
        return sqlite3_bind_int64(stmt, index, c.i);
    case Cell::Real:
        return sqlite3_bind_double(stmt, index, c.d);
    case Cell::Text:
        return sqlite3_bind_text(stmt, index, arena.Bytes(c), int(c.size), SQLITE_TRANSIENT);
    case Cell::Blob:
        return sqlite3_bind_blob(stmt, index, arena.Bytes(c), int(c.size), SQLITE_TRANSIENT);
    default:
        return sqlite3_bind_null(stmt, index);
    }
}

// Sorts a declared type by the words in it, text first: VARCHAR(20) is Text, DECIMAL(10,2) is
// Numeric by its DEC, and DATE is Unknown. An expression in a SELECT has no declared type, which
// arrives as null.
ColumnKind KindOf(const char* declared)
{
    if (!declared)
        return ColumnKind::Unknown;
    const QByteArray t = QByteArray(declared).toUpper();
    if (t.contains("CHAR") || t.contains("CLOB") || t.contains("TEXT"))
        return ColumnKind::Text;
    if (t.contains("INT") || t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB") ||
        t.contains("NUM") || t.contains("DEC"))
        return ColumnKind::Numeric;
    return ColumnKind::Unknown;
}

// The tag must be the same in sqlite3_bind_pointer and sqlite3_value_pointer, or the latter gives
// null. SQLite keeps the pointer to it, so it has to be a static string.
constexpr const char* kExpressionPointer = "ledgerwell.filter";

// ledgerwell_leaf(expression, node, value): one comparison of a filter, made by the library.
void LeafFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    // Null for anything but a pointer bound by Prepare under this tag; an ordinary SQL value in
    // its place ends in the error below.
    const auto* expr = static_cast<const CFilterExpr*>(sqlite3_value_pointer(argv[0], kExpressionPointer));
    if (!expr) {
        sqlite3_result_error(context, "ledgerwell_leaf: no filter", -1);
        return;
    }
    // The value's bytes stay SQLite's for the length of the call.
    const Cell c = ValueCell(argv[2], nullptr);
    sqlite3_result_int(context, expr->MatchesLeaf(sqlite3_value_int(argv[1]), c) ? 1 : 0);
}

// Tables whose rows are not all read yet, so that a write can read them first.
struct Waiting
{
    // Weak, so that waiting in the list does not keep a table alive that nobody uses any more.
    std::weak_ptr<TableData> data;
    QString file;
    // Compared as an address only and not followed, so it may outlive the connection.
    const Connection* connection;
    // The thread that opened the table. Only that one reads it from the list, as a connection
    // belongs to one thread at a time.
    std::thread::id thread;
};

struct WaitingList
{
    std::mutex mutex;
    std::vector<Waiting> entries;
    size_t pruneAt = 64;
};

// Never destroyed: tables may be let go while the process ends.
WaitingList& Waitings()
{
    static WaitingList* const list = new WaitingList;
    return *list;
}

void AddWaiting(const std::shared_ptr<TableData>& data)
{
    WaitingList& list = Waitings();
    std::lock_guard lock(list.mutex);
    // Expired entries are swept only when the list reaches pruneAt, which is then set to twice
    // what is left. If 50 of 64 entries survive, the next sweep comes at 100, so adding stays
    // cheap on average.
    if (list.entries.size() >= list.pruneAt) {
        std::erase_if(list.entries, [](const Waiting& w) { return w.data.expired(); });
        list.pruneAt = qMax(size_t(64), list.entries.size() * 2);
    }
    list.entries.push_back({data, data->connection->file, data->connection.get(), std::this_thread::get_id()});
}

} // namespace

// Reads in full the tables opened by this thread from this file, or only those of one connection
// if `only` is given. Must run before the file is written, or those tables would later show rows
// from after the change. A failed read is not reported here; it stays in the table's readError.
void ReadWaitingTables(const QString& file, const Connection* only)
{
    std::vector<std::shared_ptr<TableData>> due;
    {
        WaitingList& list = Waitings();
        std::lock_guard lock(list.mutex);
        const auto thread = std::this_thread::get_id();
        std::erase_if(list.entries, [&](const Waiting& w) {
            // An entry that does not concern this call stays unless its table is gone. A matching
            // one leaves the list for good, and the strong reference in `due` keeps its table
            // alive until it is read.
            if (w.thread != thread || (only && w.connection != only) || w.file != file)
                return w.data.expired();
            if (auto data = w.data.lock())
                due.push_back(std::move(data));
            return true;
        });
    }
    // Outside the lock: reading may add nothing, but it takes its time.
    for (const auto& data : due)
        if (data->read != TableData::Read::All)
            data->ReadAll();
}

// Takes over the handle, which Close will close. The path is made canonical because waiting tables
// are matched by file name as text, and two connections may have reached one file through
// different spellings or links. If no canonical path exists, SQLite's own name is used.
void Connection::Attach(sqlite3* handle)
{
    db = handle;
    const char* name = sqlite3_db_filename(handle, "main");
    const QString path = name ? QString::fromUtf8(name) : QString();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    file = canonical.isEmpty() ? path : canonical;
}

Connection::~Connection()
{
    Close();
}

// May be called again, since a closed connection has a null db. The waiting tables must be read
// while db is still set: afterwards ReadAll could only fail with SQLITE_MISUSE.
void Connection::Close()
{
    if (db) {
        // What a recordset of this connection has not read yet can be read only now.
        ReadWaitingTables(file, this);
        // With statements still open, sqlite3_close_v2 puts off the real closing until they are
        // finalized.
        sqlite3_close_v2(db);
        db = nullptr;
    }
}

// Sets `out` only on success and returns an SQLite code. The caller owns the handle it gets.
int OpenConnection(const QString& path, int flags, sqlite3** out)
{
    sqlite3* db = nullptr;
    // A connection is used by one thread at a time.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Only for statements of the library: views and triggers cannot call it.
        sqlite3_create_function_v2(db, "ledgerwell_leaf", 3,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                   LeafFunction, nullptr, nullptr, nullptr);
        // Opening reads nothing from the file yet. This query makes SQLite read the schema, so
        // that a file that is no database, or one that is locked, fails here and not at the first
        // real use.
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    // Left out for a read-only connection, because changing the journal mode can write to the
    // file. SQLite holds the foreign key setting per connection, so it is made at each opening.
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_READWRITE))
        rc =
            sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The extended code says more than rc. A handle exists even after most failed openings,
        // and has to be closed then too.
        if (db && sqlite3_extended_errcode(db))
            rc = sqlite3_extended_errcode(db);
        sqlite3_close_v2(db);
        return rc;
    }
    *out = db;
    return SQLITE_OK;
}

// Builds the database under a temporary name and renames it when complete, so a failed build
// leaves nothing at `path`. An existing file is refused, not replaced. The temporary file lies in
// the target's own directory, so the rename stays within one file system.
int CreateDatabaseFile(const QString& path, const std::function<int(sqlite3*)>& build)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return SQLITE_CANTOPEN;
    const QFileInfo target(path);
    // Made with permissions 0600: the files are protected by their permissions alone.
    QTemporaryFile file(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX.new")));
    if (!file.open())
        return SQLITE_CANTOPEN;
    // Closes only Qt's handle; the file and its name remain for SQLite to open.
    file.close();
    Connection db;
    int rc = OpenConnection(file.fileName(), SQLITE_OPEN_READWRITE, &db.db);
    if (rc == SQLITE_OK)
        rc = build(db.db);
    // Closed before the rename, so that SQLite is done with the file while it still has the name
    // it was opened by.
    db.Close();
    if (rc != SQLITE_OK)
        return rc;
    if (!file.rename(path))
        return SQLITE_CANTOPEN;
    // After the rename the object stands for the finished file and would delete it when it goes
    // out of scope.
    file.setAutoRemove(false);
    return SQLITE_OK;
}

// Fills columns, kinds and the folded name index in step, leaving out the rowid when the statement
// starts with one. Of two names that differ only in case, the later one is found. The name caches
// hold positions in the old columns, so they are emptied too.
void TableData::SetColumns(sqlite3_stmt* stmt, bool withRowid)
{
    const int first = withRowid ? 1 : 0;
    const int n = sqlite3_column_count(stmt);
    columns.clear();
    kinds.clear();
    index.clear();
    m_spelled.clear();
    m_recent.fill(RecentColumn{});
    for (int i = first; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        columns << name;
        kinds.push_back(KindOf(sqlite3_column_decltype(stmt, i)));
        index.insert(name.toCaseFolded(), int(columns.size()) - 1);
    }
}

// Replaces all rows by those of the statement. If a step fails, the rows read until then stay and
// the error code is returned.
int TableData::Load(sqlite3_stmt* stmt, bool withRowid)
{
    const int first = withRowid ? 1 : 0;
    const int n = sqlite3_column_count(stmt);
    SetColumns(stmt, withRowid);
    rows.clear();
    order.clear();
    int rc;
    qint64 ordinal = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        // A result without rowid has its rows numbered 1, 2, 3 in the order they come.
        row.rowid = withRowid ? sqlite3_column_int64(stmt, 0) : ++ordinal;
        row.cells = NewCells();
        for (int i = first; i < n; ++i)
            row.cells[i - first] = ReadCell(stmt, i, arena);
        rows.push_back(std::move(row));
    }
    // Raised after a failure as well, since the old rows are gone in either case.
    ++generation;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Writes all pending changes in one transaction. Until COMMIT succeeds no row state, pending mark
// or read-back value is changed, so after a failure the same changes are still pending and Commit
// can be called again.
int TableData::Commit()
{
    if (!HasPending())
        return SQLITE_OK;
    sqlite3* db = connection ? connection->db : nullptr;
    if (!db)
        return SQLITE_MISUSE;
    if (!writable)
        return SQLITE_READONLY;

    // Every table of the file still waiting, this one included, is read before the file changes.
    ReadWaitingTables(connection->file);
    // The changed rows in table order, as a Commit over every row would take them.
    std::sort(touched.begin(), touched.end());
    // A row listed twice would be written twice, as its state changes only after the loop; an
    // added row would then be inserted two times.
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    if (!order.empty()) {
        // Turns `order` round, from place to row into row to place. With order {2, 0, 1} the ranks
        // are {1, 2, 0}, so touched rows {0, 2} are written as {2, 0}.
        std::vector<uint32_t> rank(rows.size());
        for (size_t k = 0; k < order.size(); ++k)
            rank[size_t(order[k])] = uint32_t(k);
        std::sort(touched.begin(), touched.end(), [&](uint32_t a, uint32_t b) { return rank[a] < rank[b]; });
    }

    const QString table = Quoted(source);
    // Takes the write lock at once, so a busy file is met here and not after some rows are
    // written.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    // One statement per kind of change and set of columns, prepared once for all the rows.
    std::map<std::pair<RowState, std::vector<bool>>, Statement> statements;
    Statement readBack;
    auto statementFor = [&](const Row& row, sqlite3_stmt** out) {
        const std::vector<bool> noColumns;
        // A DELETE does not depend on columns, so deleted rows are looked up without their marks
        // and share one statement.
        const std::vector<bool>& dirty =
            row.state == RowState::Deleted || !row.pending ? noColumns : row.pending->dirty;
        Statement& s = statements[{row.state, dirty}];
        if (s.stmt) {
            // A statement used before must be reset before it takes new bindings.
            sqlite3_reset(s.stmt);
            sqlite3_clear_bindings(s.stmt);
            *out = s.stmt;
            return SQLITE_OK;
        }
        QString sql;
        if (row.state == RowState::Deleted) {
            sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(table);
        } else {
            QStringList names, marks;
            // Names and marks go in column order, the same order in which the values are bound
            // further down.
            for (size_t c = 0; c < dirty.size(); ++c) {
                if (dirty[c]) {
                    names << Quoted(columns[qsizetype(c)]);
                    marks << QStringLiteral("?");
                }
            }
            if (row.state == RowState::Modified) {
                // With columns a and c marked this gives UPDATE "t" SET "a" = ?, "c" = ? WHERE
                // rowid = ?, where the rowid is parameter 3. Both arguments go into one arg call,
                // so a %2 inside the table's name is not taken for a placeholder.
                sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                          .arg(table, names.join(QStringLiteral(" = ?, ")));
            } else {
                // SQLite accepts no empty column list, so a new row with nothing set needs the
                // DEFAULT VALUES form.
                sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(table, names.join(QStringLiteral(", ")),
                                                 marks.join(QStringLiteral(", ")));
            }
        }
        const int prepared = sqlite3_prepare16_v2(db, sql.utf16(), -1, &s.stmt, nullptr);
        *out = s.stmt;
        return prepared;
    };
    // Values read back for added rows (defaults, keys), applied once the transaction is in.
    std::vector<std::pair<size_t, std::vector<Cell>>> added;
    // The statements are finalized first, so that none is still running when the transaction is
    // rolled back. `code` was taken by the caller before ROLLBACK could replace the connection's
    // last error.
    auto fail = [&](int code) {
        statements.clear();
        sqlite3_finalize(readBack.stmt);
        readBack.stmt = nullptr;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return code;
    };
    for (const uint32_t r : touched) {
        Row& row = rows[r];
        sqlite3_stmt* stmt = nullptr;
        if (row.state == RowState::Deleted) {
            // Added and deleted before it was ever saved: the file knows nothing of it, and the
            // last loop marks it Gone.
            if (row.stateBeforeDelete == RowState::Added)
                continue;
            rc = statementFor(row, &stmt);
            if (rc == SQLITE_OK)
                rc = sqlite3_bind_int64(stmt, 1, row.rowid);
        } else if (row.state == RowState::Modified || row.state == RowState::Added) {
            int bound = 0;
            const bool modified = row.state == RowState::Modified;
            // Without a marked column the UPDATE would have an empty SET list.
            if (modified &&
                !(row.pending && std::count(row.pending->dirty.begin(), row.pending->dirty.end(), true)))
                continue;
            rc = statementFor(row, &stmt);
            // `bound` counts the marked columns only, so afterwards bound + 1 is the parameter of
            // the rowid.
            for (size_t c = 0; rc == SQLITE_OK && row.pending && c < row.pending->dirty.size(); ++c)
                if (row.pending->dirty[c])
                    rc = BindCell(stmt, ++bound, Cells(row)[c], arena);
            if (rc == SQLITE_OK && modified)
                rc = sqlite3_bind_int64(stmt, bound + 1, row.rowid);
        } else {
            continue;
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            rc = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
        }
        if (rc != SQLITE_OK)
            return fail(rc);
        if (row.state == RowState::Added) {
            if (!readBack.stmt) {
                // Reads the new row back inside the transaction, because the file may have filled
                // columns that the INSERT did not name.
                const QString sql = QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid = ?").arg(table);
                rc = sqlite3_prepare16_v2(db, sql.utf16(), -1, &readBack.stmt, nullptr);
                if (rc != SQLITE_OK)
                    return fail(rc);
            }
            sqlite3_bind_int64(readBack.stmt, 1, sqlite3_last_insert_rowid(db));
            if (sqlite3_step(readBack.stmt) != SQLITE_ROW)
                return fail(sqlite3_extended_errcode(db));
            std::vector<Cell> fresh;
            // The rowid goes first, so column c of the row is found at fresh[c + 1].
            fresh.push_back(Cell{Cell::Int, false, 0, {sqlite3_column_int64(readBack.stmt, 0)}});
            for (int i = 1; i < sqlite3_column_count(readBack.stmt); ++i)
                fresh.push_back(ReadCell(readBack.stmt, i, arena));
            // Ends the read, so that the statement can take the next added row.
            sqlite3_reset(readBack.stmt);
            added.emplace_back(r, std::move(fresh));
        }
    }
    // The statements end before COMMIT, which a pending read would otherwise hold up.
    statements.clear();
    sqlite3_finalize(readBack.stmt);
    readBack.stmt = nullptr;
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc);

    for (auto& [r, fresh] : added) {
        rows[r].rowid = fresh[0].i;
        // If the table's column count no longer matches `columns`, only the rowid is taken over,
        // since the cells have room for just the known columns.
        if (fresh.size() == size_t(columns.size()) + 1)
            std::copy(fresh.begin() + 1, fresh.end(), Cells(rows[r]));
    }
    // Cells may have been overwritten by the values read back, so find indexes made before no
    // longer hold.
    ++cellVersion;
    // Rows never touched are unchanged or gone already.
    for (const uint32_t r : touched) {
        Row& row = rows[r];
        if (row.state == RowState::Deleted)
            row.state = RowState::Gone;
        else if (row.state != RowState::Gone)
            row.state = RowState::Unchanged;
        // The original values and column marks end here; what is in the file is now the row's
        // base.
        row.pending.reset();
    }
    touched.clear();
    ++generation;
    return SQLITE_OK;
}

// A row deleted after the view was built keeps its place there and is skipped when moving, so the
// positions of the others do not shift.
bool Cursor::Visible(qsizetype i) const
{
    const RowState s = data->rows[size_t(view[size_t(i)])].state;
    return s != RowState::Deleted && s != RowState::Gone;
}

// `built` is cleared before SetPos, which then leaves no current row. The count's generation is
// set to a value the data does not have, so the next count is made anew, and the find index goes
// because it holds positions in the old view.
void Cursor::Invalidate()
{
    built = false;
    view.clear();
    SetPos(0);
    countGeneration = ~quint64(0);
    m_index = FindIndex{};
}

// With the data shared, another holder could change rows before this view is first used, so the
// view is made now; otherwise it waits until something asks for it.
void Cursor::Reselect()
{
    Invalidate();
    if (data.use_count() > 1)
        Ensure();
}

// Prepare goes first, as it may append rows and change their order. If it fails, the view is still
// made from the rows at hand and counts as built, so only this call returns false; later ones
// return true.
bool Cursor::Ensure()
{
    if (built)
        return true;
    const bool read = data->Prepare(filter ? &*filter : nullptr, filterText);
    Rebuild();
    return read;
}

qsizetype Cursor::CountVisible()
{
    if (!built) {
        // A whole table that nothing has been read from is counted without reading it.
        const qint64 unread = filter ? -1 : data->UnreadCount();
        if (unread >= 0)
            return qsizetype(unread);
        Ensure();
    }
    // The count is kept until the data's generation moves, so asking again does not walk the view.
    if (countGeneration != data->generation) {
        count = 0;
        for (qsizetype i = 0; i < qsizetype(view.size()); ++i)
            count += Visible(i) ? 1 : 0;
        countGeneration = data->generation;
    }
    return count;
}

// Makes the view from the table's order, the filter and the sort keys, then stands on the first
// row. Deleted rows are left out altogether.
void Cursor::Rebuild()
{
    view.clear();
    // Rows that the query of this very filter read, unchanged since, need no second look.
    const auto& reads = data->readFilters;
    const auto it = filter ? std::find(reads.begin(), reads.end(), filterText) : reads.end();
    // The filter's place in readFilters, which ReadMore wrote into readBy of the rows it read for
    // it. With -1 every row is tested; so is a row edited since, because WriteCell takes its mark
    // away.
    const int selectedBy = it == reads.end() ? -1 : int(it - reads.begin());
    data->ForEachInOrder([&](int r) {
        const Row& row = data->rows[size_t(r)];
        if (row.state == RowState::Deleted || row.state == RowState::Gone)
            return;
        if (filter && row.readBy != selectedBy && !filter->Matches(data->Cells(row), data->arena))
            return;
        view.push_back(r);
    });
    if (!sort.empty()) {
        // Sorted as items that carry their cells, so that a comparison looks nothing up.
        struct Item
        {
            int row;
            int at; // the place in the unsorted view, where its folded keys are
            const Cell* cells;
            // An ASCII text of the first key: its first sixteen bytes without case, as two
            // numbers whose order is theirs. Heads that differ decide; equal ones leave it to
            // the texts.
            bool hasHead;
            std::pair<quint64, quint64> head;
        };
        const int firstColumn = sort.front().column;
        std::vector<Item> items;
        items.reserve(view.size());
        for (const int r : view) {
            Item item{r, int(items.size()), data->Cells(data->rows[size_t(r)]), false, {0, 0}};
            const Cell& c = item.cells[firstColumn];
            if ((c.kind == Cell::Text || c.kind == Cell::Blob) && c.ascii) {
                const char* bytes = data->arena.Bytes(c);
                // Packs the bytes with the first one highest: "Ab" becomes 0x6162 followed by
                // zeros. Shorter texts are padded with zeros, so "ab" comes before "abc".
                // Comparing the two words as numbers thus compares up to sixteen letters at once.
                for (uint32_t k = 0; k < 16; ++k) {
                    const unsigned char b = k < c.size ? static_cast<unsigned char>(bytes[k]) : 0;
                    quint64& word = k < 8 ? item.head.first : item.head.second;
                    word = word << 8 | quint64(b >= 'A' && b <= 'Z' ? b + 32 : b);
                }
                item.hasHead = true;
            }
            items.push_back(item);
        }
        // A key column with texts beyond ASCII has their folded keys made once, by row.
        std::vector<std::vector<QString>> folded(sort.size());
        for (size_t k = 0; k < sort.size(); ++k) {
            const int column = sort[k].column;
            const bool wide = std::any_of(items.begin(), items.end(), [&](const Item& item) {
                const Cell& c = item.cells[column];
                return (c.kind == Cell::Text || c.kind == Cell::Blob) && !c.ascii;
            });
            // folded[k] stays empty, which tells the comparison below to use the cells alone.
            if (!wide)
                continue;
            folded[k].resize(items.size());
            for (const Item& item : items) {
                const Cell& c = item.cells[column];
                // Stored by the item's first place and not its current one, because sorting moves
                // the items but not these keys.
                if (c.kind == Cell::Text || c.kind == Cell::Blob)
                    folded[k][size_t(item.at)] = FoldedKey(data->arena.Bytes(c), c.size);
            }
        }
        const CellArena& arena = data->arena;
        const bool firstDescending = sort.front().descending;
        // Descending swaps the test instead of negating it, so equal rows give false in both
        // directions, as the sort functions demand. Rows equal in all keys keep their table order
        // through the stable sort.
        const auto before = [&](const Item& a, const Item& b) {
            if (a.hasHead && b.hasHead && a.head != b.head)
                return firstDescending ? a.head > b.head : a.head < b.head;
            for (size_t k = 0; k < sort.size(); ++k) {
                const int column = sort[k].column;
                const bool wide = !folded[k].empty();
                const int c = CompareCells(a.cells[column], b.cells[column], arena,
                                           wide ? &folded[k][size_t(a.at)] : nullptr,
                                           wide ? &folded[k][size_t(b.at)] : nullptr);
                if (c != 0)
                    return sort[k].descending ? c > 0 : c < 0;
            }
            return false;
        };
        // Rows often come in the sort's order already: one pass tells, and a stable sort would
        // leave them as they are.
        if (!std::is_sorted(items.begin(), items.end(), before)) {
            std::stable_sort(items.begin(), items.end(), before);
            for (size_t i = 0; i < items.size(); ++i)
                view[i] = items[i].row;
        }
    }
    // Must be set before ToFirst, which returns at once on a view that is not built.
    built = true;
    countGeneration = ~quint64(0);
    m_index = FindIndex{};
    ToFirst();
}

// Null when the cursor stands before the first row, after the last or in an empty view.
Row* Cursor::Current()
{
    Ensure();
    return m_row;
}

// An index into data->rows, not a position in the view; -1 when there is no current row.
int Cursor::CurrentIndex()
{
    Ensure();
    if (pos < 0 || pos >= qsizetype(view.size()))
        return -1;
    return view[size_t(pos)];
}

// The position and the row pointer have to change together, so moves go through here. Positions
// outside the view are allowed and mean no row.
void Cursor::SetPos(qsizetype at)
{
    pos = at;
    m_row = built && at >= 0 && at < qsizetype(view.size()) ? &data->rows[size_t(view[size_t(at)])] : nullptr;
}

void Cursor::ToFirst()
{
    if (!built)
        return; // an unmade view stands on its first row
    qsizetype at = 0;
    while (at < qsizetype(view.size()) && !Visible(at))
        ++at;
    SetPos(at);
}

// With no visible row the cursor goes to the end of the view, as ToFirst does, and not to -1.
void Cursor::ToLast()
{
    Ensure();
    qsizetype at = qsizetype(view.size()) - 1;
    while (at >= 0 && !Visible(at))
        --at;
    SetPos(at < 0 ? qsizetype(view.size()) : at);
}

// On a view not yet made, Ensure first stands on the first row, so this step leads to the second.
void Cursor::Next()
{
    Ensure();
    qsizetype at = pos + 1;
    while (at < qsizetype(view.size()) && !Visible(at))
        ++at;
    SetPos(at);
}

// Stops at -1 when no visible row comes before.
void Cursor::Previous()
{
    Ensure();
    qsizetype at = pos - 1;
    while (at >= 0 && !Visible(at))
        --at;
    SetPos(at);
}

namespace {

// The cast keeps bytes from 0x80 up positive where char is signed. Only A to Z are changed,
// whatever the locale.
int Lower(char c)
{
    const int x = static_cast<unsigned char>(c);
    return x >= 'A' && x <= 'Z' ? x + 32 : x;
}

} // namespace

bool AsciiKey::operator==(const AsciiKey& other) const
{
    return size == other.size && EqualAsciiIgnoringCase(bytes, other.bytes, size);
}

// Mixes in each byte in lower case, so that "Cash" and "CASH", which are equal as keys, also get
// the same hash.
size_t AsciiKeyHash::operator()(const AsciiKey& key) const
{
    size_t h = 1469598103934665603ULL;
    for (qsizetype k = 0; k < key.size; ++k)
        h = (h ^ size_t(Lower(key.bytes[k]))) * 1099511628211ULL;
    return h;
}

// Goes to a matching row, or to the end if there is none. The scan starts at the current position
// while the index gives the first match of the whole view, so the cursor must stand on its first
// row for both to agree.
void Cursor::FindFromFirst(const CFilterExpr& expr)
{
    Ensure();
    qsizetype found = 0;
    if (FindIndexed(expr, found)) {
        SetPos(found);
        return;
    }
    while (!AtEOF() && !expr.Matches(data->Cells(*Current()), data->arena))
        Next();
}

// Returns false when the caller has to scan. A true result sets `found`, to the view's size when
// nothing matches.
bool Cursor::FindIndexed(const CFilterExpr& expr, qsizetype& found)
{
    // Only "column = literal" with an ASCII literal: a literal of other letters can equal
    // texts of other lengths once cases are folded, and a real can equal many integers.
    if (expr.m_root < 0)
        return false;
    const CFilterExpr::Node& n = expr.m_nodes[size_t(expr.m_root)];
    if (n.op != CFilterExpr::Op::Eq || !n.ascii || (n.hasNumber && !n.isInteger))
        return false;
    FindIndex& x = m_index;
    // An index for another column, or from before rows or cells changed, is thrown away together
    // with its count of uses.
    if (x.column != n.column || x.generation != data->generation || x.cellVersion != data->cellVersion) {
        x = FindIndex{};
        x.column = n.column;
        x.generation = data->generation;
        x.cellVersion = data->cellVersion;
    }
    // A single find scans; the index pays from the second find on the same column.
    if (!x.built && ++x.uses < 2)
        return false;
    if (!x.built) {
        // try_emplace keeps the first position of equal values: "cash" at 3 and 9 is found at 3.
        // Reals and texts beyond ASCII go to `others`, in view order, to be tested one by one.
        // Nulls and blobs are not entered, so an indexed find does not land on them.
        for (qsizetype i = 0; i < qsizetype(view.size()); ++i) {
            if (!Visible(i))
                continue;
            const Cell& c = data->Cells(data->rows[size_t(view[size_t(i)])])[n.column];
            if (c.kind == Cell::Text && c.ascii)
                x.texts.try_emplace(AsciiKey{c.bytes, qsizetype(c.size)}, i);
            else if (c.kind == Cell::Int)
                x.integers.try_emplace(c.i, i);
            else if (c.kind == Cell::Text || c.kind == Cell::Real)
                x.others.push_back(i);
        }
        x.built = true;
    }
    qsizetype best = qsizetype(view.size());
    if (const auto it = x.texts.find(AsciiKey{n.utf8.constData(), n.utf8.size()}); it != x.texts.end())
        best = it->second;
    // A literal such as 5 can match a text "5" as well as the integer 5; the earlier position
    // wins.
    if (n.hasNumber) {
        if (const auto it = x.integers.find(n.integer); it != x.integers.end())
            best = qMin(best, it->second);
    }
    // Positions rise, so the search ends at the best match known. With a text found at 7 and
    // others at 2 and 9, only 2 is tested.
    for (const qsizetype i : x.others) {
        if (i >= best)
            break;
        if (expr.Matches(data->Cells(data->rows[size_t(view[size_t(i)])]), data->arena)) {
            best = i;
            break;
        }
    }
    found = best;
    return true;
}

} // namespace ledgerwell::detail

namespace ledgerwell::detail {

// Runs any command and returns its rows fully read, or null with the SQLite code in `rc`. Of
// several statements in the text only the first is run.
std::shared_ptr<TableData> ReadRows(const std::shared_ptr<Connection>& connection, const QString& query,
                                    bool withRowid, int* rc)
{
    *rc = SQLITE_MISUSE;
    if (!connection || !connection->db)
        return nullptr;
    Statement s;
    *rc = sqlite3_prepare16_v2(connection->db, query.utf16(), -1, &s.stmt, nullptr);
    if (*rc != SQLITE_OK || !s.stmt) {
        if (*rc == SQLITE_OK)
            *rc = SQLITE_ERROR; // an empty command
        return nullptr;
    }
    // The command will change the file when Load steps it, so tables still waiting must have their
    // rows before that.
    if (!sqlite3_stmt_readonly(s.stmt))
        ReadWaitingTables(connection->file);
    auto data = std::make_shared<TableData>();
    data->connection = connection;
    data->query = query;
    data->withRowid = withRowid;
    *rc = data->Load(s.stmt, withRowid);
    if (*rc != SQLITE_OK)
        return nullptr;
    return data;
}

// Returns a table with its columns known and its rows unread. Views have no rowid, so they are
// read without one.
std::shared_ptr<TableData> OpenRows(const std::shared_ptr<Connection>& connection, const QString& name,
                                    bool isView, int* rc)
{
    *rc = SQLITE_MISUSE;
    if (!connection || !connection->db)
        return nullptr;
    auto data = std::make_shared<TableData>();
    data->connection = connection;
    data->source = name;
    data->isView = isView;
    data->withRowid = !isView;
    // The rowid comes first in each row because ReadMore takes it from column 0, and ReadMore's
    // merge needs the rows sorted by it.
    data->query = isView ? QStringLiteral("SELECT * FROM %1").arg(Quoted(name))
                         : QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(Quoted(name));
    Statement s;
    *rc = sqlite3_prepare16_v2(connection->db, data->query.utf16(), -1, &s.stmt, nullptr);
    if (*rc != SQLITE_OK)
        return nullptr;
    data->SetColumns(s.stmt, data->withRowid);
    // One step proves the table readable now, as reading it whole at this point did.
    *rc = sqlite3_step(s.stmt);
    // SQLITE_DONE is as good as a row here: the table is merely empty.
    if (*rc != SQLITE_ROW && *rc != SQLITE_DONE) {
        *rc = sqlite3_extended_errcode(connection->db);
        return nullptr;
    }
    *rc = SQLITE_OK;
    // Rows are still to be read, so the table also joins the waiting list; a write from this
    // thread then reads it first.
    data->read = TableData::Read::Nothing;
    AddWaiting(data);
    return data;
}

// Marks a row as made in memory, which ReadMore places after those of the file. An empty `order`
// means the order of `rows` itself, where the new row already stands last.
void TableData::NoteAdded(size_t row)
{
    rows[row].added = true;
    changed = true;
    if (!order.empty())
        order.push_back(int(row));
}

// Lets a cursor count a whole table without loading it. Gives -1 when that cannot be done; a local
// change rules it out, as the file's count would miss it. A count that succeeded is kept, a failed
// one is tried again.
qint64 TableData::UnreadCount()
{
    if (read == Read::All || changed || isView)
        return -1;
    if (m_unreadCount < 0) {
        Statement s;
        const QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(Quoted(source));
        if (connection && connection->db &&
            sqlite3_prepare16_v2(connection->db, sql.utf16(), -1, &s.stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(s.stmt) == SQLITE_ROW)
            m_unreadCount = sqlite3_column_int64(s.stmt, 0);
    }
    return m_unreadCount;
}

// Brings the rows that the filter can select into memory, by a query with the filter as its WHERE
// or by reading the whole table. False means a failed read, with its code in readError.
bool TableData::Prepare(const CFilterExpr* filter, const QString& filterText)
{
    // A few filters are each read by a query; beyond that reading the rest once is cheaper.
    constexpr size_t kMaxFilterReads = 4;
    if (read == Read::All)
        return true;
    if (!filter || isView || GetFilterPushDown() == FilterPushDown::InMemory ||
        readFilters.size() >= kMaxFilterReads)
        return ReadAll();
    if (std::find(readFilters.begin(), readFilters.end(), filterText) != readFilters.end())
        return true;
    QStringList quoted;
    for (const QString& c : columns)
        quoted << Quoted(c);
    const SqlFilter where = filter->ToSql(quoted, GetFilterPushDown() == FilterPushDown::Callback);
    const QString sql =
        QStringLiteral("SELECT rowid, * FROM %1 WHERE %2 ORDER BY rowid").arg(Quoted(source), where.where);
    Statement s;
    int rc = connection && connection->db
                 ? sqlite3_prepare16_v2(connection->db, sql.utf16(), -1, &s.stmt, nullptr)
                 : SQLITE_MISUSE;
    // SQL parameters count from 1, so values[0] is bound as parameter 1.
    for (size_t k = 0; rc == SQLITE_OK && k < where.values.size(); ++k) {
        const SqlFilter::Value& v = where.values[k];
        const int at = int(k) + 1;
        switch (v.kind) {
        case SqlFilter::Value::Integer:
            rc = sqlite3_bind_int64(s.stmt, at, v.integer);
            break;
        case SqlFilter::Value::Real:
            rc = sqlite3_bind_double(s.stmt, at, v.real);
            break;
        case SqlFilter::Value::Text:
            rc = sqlite3_bind_text(s.stmt, at, v.text.constData(), int(v.text.size()), SQLITE_TRANSIENT);
            break;
        case SqlFilter::Value::Expression:
            // SQLite gets the bare pointer and frees nothing. That holds because the statement
            // ends within this call, while the caller's filter is still there.
            rc = sqlite3_bind_pointer(s.stmt, at, const_cast<CFilterExpr*>(filter), kExpressionPointer,
                                      nullptr);
            break;
        }
    }
    // Rows are marked with the place that this filter's text takes in readFilters below, which is
    // how Rebuild knows them again. The text is added only after success, so a failed query leaves
    // no false claim.
    if (rc == SQLITE_OK)
        rc = ReadMore(s.stmt, uint8_t(readFilters.size()));
    if (rc != SQLITE_OK) {
        readError = rc;
        return false;
    }
    readFilters.push_back(filterText);
    read = Read::Some;
    readError = 0;
    return true;
}

bool TableData::ReadAll()
{
    if (read == Read::All)
        return true;
    Statement s;
    int rc = connection && connection->db
                 ? sqlite3_prepare16_v2(connection->db, query.utf16(), -1, &s.stmt, nullptr)
                 : SQLITE_MISUSE;
    // A table may hold rows read by filters and edited since, so the rest is merged in around
    // them. A view has nothing read before and is loaded whole.
    if (rc == SQLITE_OK)
        rc = withRowid ? ReadMore(s.stmt, Row::kReadByNone) : Load(s.stmt, false);
    // Whatever happened, this is the last read: the rows do not change under the cursors again.
    read = Read::All;
    if (rc != SQLITE_OK) {
        readError = rc;
        return false;
    }
    return true;
}

// Adds the statement's rows that are not in memory yet and renews the table order. Needs a
// statement with the rowid in column 0 and sorted by it. On failure the rows and their order are
// as before.
int TableData::ReadMore(sqlite3_stmt* stmt, uint8_t readBy)
{
    const int n = sqlite3_column_count(stmt);
    // The table in the file no longer has the columns this data was opened with, so its cells
    // would not fit.
    if (n != int(columns.size()) + 1)
        return SQLITE_SCHEMA;
    // The rows read before, in rowid order; the statement gives its rows in rowid order too.
    std::vector<int> before;
    std::vector<int> added;
    ForEachInOrder([&](int r) { (rows[size_t(r)].added ? added : before).push_back(r); });
    const size_t firstNew = rows.size();
    size_t next = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const qint64 rowid = sqlite3_column_int64(stmt, 0);
        // Both sides rise by rowid, so one pass finds the known rows. With 2 and 5 in memory and
        // 1, 2, 3, 5 coming in, rows 1 and 3 are added.
        while (next < before.size() && rows[size_t(before[next])].rowid < rowid)
            ++next;
        if (next < before.size() && rows[size_t(before[next])].rowid == rowid)
            continue; // read already, perhaps changed since
        Row row;
        row.rowid = rowid;
        row.readBy = readBy;
        row.cells = NewCells();
        for (int i = 1; i < n; ++i)
            row.cells[i - 1] = ReadCell(stmt, i, arena);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        const int code = sqlite3_extended_errcode(connection->db);
        while (rows.size() > firstNew)
            rows.pop_back();
        return code;
    }
    if (rows.size() == firstNew)
        return SQLITE_OK;
    // Table order: the rows read, by rowid, then the rows added, in the order they were added.
    if (before.empty() && added.empty()) {
        order.clear(); // the order of `rows`
    } else {
        // Rows stay where they are, as views hold their indices; only the order is merged. With
        // rowids 2 and 5 at indices 0 and 1, and new rowids 1 and 3 at 2 and 3, the order becomes
        // {2, 0, 3, 1}.
        std::vector<int> merged;
        merged.reserve(rows.size());
        size_t a = 0, b = firstNew;
        while (a < before.size() || b < rows.size()) {
            if (b >= rows.size() || (a < before.size() && rows[size_t(before[a])].rowid < rows[b].rowid))
                merged.push_back(before[a++]);
            else
                merged.push_back(int(b++));
        }
        merged.insert(merged.end(), added.begin(), added.end());
        order = std::move(merged);
    }
    ++generation;
    return SQLITE_OK;
}

namespace {

// Rounds halves to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
bool RealToInteger(double real, qint64& value)
{
    const double d = std::nearbyint(real);
    // Written as a negation so that NaN fails too. The bound lies just below the 64-bit limit of
    // about 9.223e18, so the cast cannot overflow.
    if (!(d >= -9.2e18 && d <= 9.2e18))
        return false;
    value = qint64(d);
    return true;
}

} // namespace

// Reals, and texts that parse as reals, are rounded. A null, a blob or a text that is no number
// returns false and leaves `value` alone.
bool CellToInteger(const Cell& cell, const CellArena& arena, qint64& value)
{
    switch (cell.kind) {
    case Cell::Int:
        value = cell.i;
        return true;
    case Cell::Real:
        return RealToInteger(cell.d, value);
    case Cell::Text: {
        bool isInt = false;
        qint64 i = 0;
        double d = 0;
        if (!ParseNumber(QString::fromUtf8(arena.Bytes(cell), cell.size), &isInt, &i, &d))
            return false;
        return isInt ? (value = i, true) : RealToInteger(d, value);
    }
    default:
        return false;
    }
}

// Returns false for nulls and blobs and leaves `out` as it was, so a caller that reuses one string
// must look at the result.
bool CellToText(const Cell& cell, const CellArena& arena, QString& out)
{
    switch (cell.kind) {
    case Cell::Text:
        if (cell.ascii && cell.size > 0) {
            // Widened in place: a caller reading field after field into one string allocates
            // nothing.
            out.resize(qsizetype(cell.size));
            QChar* to = out.data();
            const char* from = arena.Bytes(cell);
            for (uint32_t k = 0; k < cell.size; ++k)
                to[k] = QLatin1Char(from[k]);
        } else {
            out = QString::fromUtf8(arena.Bytes(cell), cell.size);
        }
        return true;
    case Cell::Int:
        out = QString::number(cell.i);
        return true;
    case Cell::Real:
        // Fifteen digits show 0.1 as "0.1", where seventeen would show 0.10000000000000001.
        out = QString::number(cell.d, 'g', 15);
        return true;
    default:
        return false;
    }
}

int TableData::Column(const QString& name) const
{
    // A walk reads the same few columns row after row: those are compared, not hashed.
    for (const auto& [spelled, column] : m_recent)
        if (spelled.size() == name.size() &&
            (spelled.constData() == name.constData() ||
             std::memcmp(spelled.constData(), name.constData(), size_t(name.size()) * sizeof(QChar)) == 0) &&
            column >= 0)
            return column;
    const int c = SpelledColumn(name);
    if (c >= 0) {
        // The entries are replaced in turn. This writes to the object in a const method, so two
        // threads must not look up columns at once.
        m_recent[m_recentNext] = {name, c};
        m_recentNext = (m_recentNext + 1) % int(m_recent.size());
    }
    return c;
}

// Finds a column whatever its case, or gives -1, and remembers each exact spelling to save folding
// it again. With 10 columns at most 56 spellings are kept.
int TableData::SpelledColumn(const QString& name) const
{
    const auto it = m_spelled.constFind(name);
    if (it != m_spelled.cend())
        return *it;
    const int c = index.value(name.toCaseFolded(), -1);
    // Only real columns, and only so many spellings: unknown names never fill the cache.
    if (c >= 0 && m_spelled.size() < 4 * columns.size() + 16)
        m_spelled.insert(name, c);
    return c;
}

// Fits a value to its column before it is stored: the text "12" becomes a number in a numeric
// column, and 12 becomes "12" in a text column. A text that is no number is refused there. Nulls
// and columns of unknown kind pass unchanged.
bool ConvertForColumn(const QVariant& value, ColumnKind kind, QVariant& out)
{
    const bool isText = value.typeId() == QMetaType::QString;
    if (kind == ColumnKind::Numeric && isText) {
        bool isInt = false;
        qint64 i = 0;
        double d = 0;
        if (!ParseNumber(value.toString(), &isInt, &i, &d))
            return false;
        out = isInt ? QVariant(qlonglong(i)) : QVariant(d);
        return true;
    }
    if (kind == ColumnKind::Text && !isText && !value.isNull()) {
        out = QVariant(value.toString());
        return true;
    }
    out = value;
    return true;
}

// Appends a row with cells but gives it no place in `order`; NoteAdded does that.
Row& TableData::AddRow()
{
    Row row;
    row.cells = NewCells();
    rows.push_back(std::move(row));
    return rows.back();
}

// Hands out the cells of one row from blocks that hold 16 rows at first, then 32, 64 and so on up
// to 4096. Full blocks are kept and not resized, so the cell pointers of earlier rows stay good.
// The width counts as at least 1, to avoid dividing by zero for a table without columns.
Cell* TableData::NewCells()
{
    const size_t width = size_t(columns.size());
    if (m_rowsLeft == 0) {
        constexpr size_t kFirstRows = 16, kLargestRows = 4096;
        m_blockRows = m_blockRows == 0 ? kFirstRows : qMin(m_blockRows * 2, kLargestRows);
        m_cellBlocks.emplace_back(m_blockRows * qMax(width, size_t(1)) * sizeof(Cell));
        m_nextCells = static_cast<Cell*>(m_cellBlocks.back().Data());
        m_rowsLeft = m_cellBlocks.back().Size() / sizeof(Cell) / qMax(width, size_t(1));
    }
    Cell* out = m_nextCells;
    // The block is raw memory, so the cells have to be constructed before anything is assigned to
    // them.
    std::uninitialized_default_construct_n(out, width);
    m_nextCells += width;
    --m_rowsLeft;
    return out;
}

// Looks at the states, since a listed row need not have a change left to save.
bool TableData::HasPending() const
{
    return std::any_of(touched.begin(), touched.end(), [this](uint32_t r) {
        const RowState s = rows[r].state;
        return s == RowState::Added || s == RowState::Modified || s == RowState::Deleted;
    });
}

bool TableData::WriteCell(size_t r, int column, const QVariant& value)
{
    if (!writable || r >= rows.size() || column < 0 || column >= columns.size())
        return false;
    Row& row = rows[r];
    if (row.state == RowState::Deleted || row.state == RowState::Gone)
        return false;
    QVariant converted;
    // Converted before anything is touched, so a refused value leaves the row as it was.
    if (!ConvertForColumn(value, kinds[size_t(column)], converted))
        return false;
    if (!row.pending) {
        row.pending = std::make_unique<Pending>();
        // The originals are copied once, at the row's first write; later writes must not replace
        // them with edited values.
        row.pending->original.assign(Cells(row), Cells(row) + columns.size());
    }
    // An added row keeps its state, so that Commit inserts it; as Modified it would be an UPDATE
    // of a row the file does not have.
    if (row.state == RowState::Unchanged) {
        row.state = RowState::Modified;
        Touch(r);
    }
    changed = true;
    // Only makes room on the first write; marks set earlier are kept.
    row.pending->dirty.resize(size_t(columns.size()), false);
    row.pending->dirty[size_t(column)] = true;
    row.readBy = Row::kReadByNone; // what the filter saw is no longer there
    Cells(row)[column] = arena.Add(converted);
    // Finds must not use an index with the old value. The generation stays, as the number of
    // visible rows is the same.
    ++cellVersion;
    return true;
}

} // namespace ledgerwell::detail
