/*
 * Copies the rows of an SQLite query into memory, lets cells be changed there and writes the
 * changes back in one transaction. ReadRows prepares the query and has TableData::Load fill the
 * rows; WriteCell marks changed cells, and Commit turns row states and marks into statements that
 * address rows by rowid. A Cursor owns no rows: its view is a filtered and sorted list of row
 * numbers into the shared TableData. Load and Commit raise the generation, which tells a cursor
 * that its cached count is out of date.
 */
#include "ledgerwell/Snapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace ledgerwell::detail {

namespace {

// SQLite retries a locked database for up to five seconds before it reports SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 5000;

// Finalizes the statement when the scope ends, so the early returns below need no cleanup.
// Finalizing a null statement does nothing, which covers a failed prepare.
struct Statement
{
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Inner quotes are doubled before the outer ones are added, so a"b becomes "a""b" and stays one
// identifier in the SQL text.
QString Quoted(const QString& identifier)
{
    QString out = identifier;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

// Parameter numbers start at 1. The variant's type picks the storage type, and a type without a
// case of its own goes in as text.
int Bind(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return sqlite3_bind_null(stmt, index);
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::Bool:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. The local array is gone
        // when the statement is stepped.
        return sqlite3_bind_blob64(stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        // A variant that has a type but holds no value is stored as NULL rather than as an empty
        // text.
        if (value.isNull())
            return sqlite3_bind_null(stmt, index);
        const QString s = value.toString();
        // The length counts bytes, two for each UTF-16 unit: "abc" is passed as 6.
        return sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

// Goes by the type of the stored value, not by the column's declared type, since SQLite may hold
// different types in one column. NULL becomes an invalid variant, which Bind turns back into NULL.
QVariant Cell(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
        const void* p = sqlite3_column_text16(stmt, i);
        // Asked for after the text call, because that call may convert the value to UTF-16 and so
        // change its size. Half the bytes are the characters.
        const int bytes = sqlite3_column_bytes16(stmt, i);
        return QVariant(QString(static_cast<const QChar*>(p), bytes / 2));
    }
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(stmt, i);
        return QVariant(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(stmt, i)));
    }
    default:
        return QVariant();
    }
}

// Looks for parts of the declared type, text parts first: VARCHAR(10) is Text, DECIMAL(8,2) is
// Numeric, BLOB is Unknown. An expression column has no declared type and is Unknown too.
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

} // namespace

Connection::~Connection()
{
    Close();
}

// Can be called twice: the pointer is cleared, so the destructor does nothing after an explicit
// Close.
void Connection::Close()
{
    if (db) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
}

// Returns an SQLite code and sets *out on success only; the caller then owns the handle.
int OpenConnection(const QString& path, int flags, sqlite3** out)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // SQLite reads a file only when it is first needed. This query forces that read, so a file
        // that is no database fails here and not in a later call.
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    // Foreign keys are a setting of the connection, not of the file, so they are switched on at
    // each open for writing.
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_READWRITE))
        rc =
            sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The extended code is read before the handle is closed. A failed open can still return a
        // handle that must be closed, or none at all when memory ran out.
        if (db && sqlite3_extended_errcode(db))
            rc = sqlite3_extended_errcode(db);
        sqlite3_close_v2(db);
        return rc;
    }
    *out = db;
    return SQLITE_OK;
}

// Builds the database under a temporary name in the target's folder and renames it at the end, so
// a failed build leaves nothing at path. An existing file is refused, not replaced.
int CreateDatabaseFile(const QString& path, const std::function<int(sqlite3*)>& build)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return SQLITE_CANTOPEN;
    const QFileInfo target(path);
    // Made with permissions 0600: the files are protected by their permissions alone.
    QTemporaryFile file(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX.new")));
    if (!file.open())
        return SQLITE_CANTOPEN;
    // Closing keeps the empty file on disk, and SQLite takes an empty file as a new database.
    file.close();
    Connection db;
    int rc = OpenConnection(file.fileName(), SQLITE_OPEN_READWRITE, &db.db);
    if (rc == SQLITE_OK)
        rc = build(db.db);
    // The connection is closed before the rename, so SQLite no longer uses the file when its name
    // changes.
    db.Close();
    if (rc != SQLITE_OK)
        return rc;
    if (!file.rename(path))
        return SQLITE_CANTOPEN;
    // Without this the destructor would remove the finished database. On the failing paths above
    // it is meant to remove the temporary file.
    file.setAutoRemove(false);
    return SQLITE_OK;
}

// Runs the first statement of the text and drops the rows it may return. The texts in binds fill
// the parameters from 1 on.
int Exec(sqlite3* db, const char* sql, const QStringList& binds)
{
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    for (int i = 0; i < binds.size(); ++i)
        Bind(s.stmt, i + 1, binds[i]);
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Needs a statement that has not been stepped. With withRowid, result column 0 is the rowid: it
// goes to row.rowid and is left out of columns, kinds and values, which all share one numbering
// from 0.
int TableData::Load(sqlite3_stmt* stmt, bool withRowid)
{
    const int first = withRowid ? 1 : 0;
    const int n = sqlite3_column_count(stmt);
    columns.clear();
    kinds.clear();
    index.clear();
    rows.clear();
    for (int i = first; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        columns << name;
        kinds.push_back(KindOf(sqlite3_column_decltype(stmt, i)));
        // Keys are case-folded so that lookups can ignore letter case. When two columns have the
        // same name, the later one is found.
        index.insert(name.toCaseFolded(), int(columns.size()) - 1);
    }
    int rc;
    qint64 ordinal = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        // Without a rowid the rows are numbered 1, 2, 3 in reading order; such a number is no key
        // of a table.
        row.rowid = withRowid ? sqlite3_column_int64(stmt, 0) : ++ordinal;
        row.values.reserve(n - first);
        for (int i = first; i < n; ++i)
            row.values.append(Cell(stmt, i));
        rows.push_back(std::move(row));
    }
    ++generation;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Either all pending changes are stored or none. The rows in memory stay untouched until COMMIT
// has succeeded, so after a failure their states and marks are still there for another try.
int TableData::Commit()
{
    if (!HasPending())
        return SQLITE_OK;
    sqlite3* db = connection ? connection->db : nullptr;
    if (!db)
        return SQLITE_MISUSE;
    if (!writable)
        return SQLITE_READONLY;

    const QString table = Quoted(source);
    // IMMEDIATE takes the write lock now, so a busy database is reported before any change is
    // made.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    // Values read back for added rows (defaults, keys), applied once the transaction is in.
    std::vector<std::pair<size_t, Row>> added;
    auto fail = [&](int code) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return code;
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        Row& row = rows[r];
        Statement s;
        if (row.state == RowState::Deleted) {
            // The row was added and deleted between two commits, so the database never had it.
            if (row.stateBeforeDelete == RowState::Added)
                continue;
            const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(table);
            rc = sqlite3_prepare16_v2(db, sql.utf16(), -1, &s.stmt, nullptr);
            if (rc == SQLITE_OK)
                rc = sqlite3_bind_int64(s.stmt, 1, row.rowid);
        } else if (row.state == RowState::Modified) {
            QStringList sets;
            QList<QVariant> values;
            for (size_t c = 0; c < row.dirty.size(); ++c) {
                if (row.dirty[c]) {
                    sets << Quoted(columns[qsizetype(c)]) + QStringLiteral(" = ?");
                    values << row.values[qsizetype(c)];
                }
            }
            // An UPDATE with an empty SET list would be a syntax error.
            if (sets.isEmpty())
                continue;
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                    .arg(table, sets.join(QStringLiteral(", ")));
            rc = sqlite3_prepare16_v2(db, sql.utf16(), -1, &s.stmt, nullptr);
            for (int i = 0; rc == SQLITE_OK && i < values.size(); ++i)
                rc = Bind(s.stmt, i + 1, values[i]);
            // The rowid is the last parameter: with two changed cells it is number 3.
            if (rc == SQLITE_OK)
                rc = sqlite3_bind_int64(s.stmt, int(values.size()) + 1, row.rowid);
        } else if (row.state == RowState::Added) {
            QStringList names, marks;
            QList<QVariant> values;
            for (size_t c = 0; c < row.dirty.size(); ++c) {
                if (row.dirty[c]) {
                    names << Quoted(columns[qsizetype(c)]);
                    marks << QStringLiteral("?");
                    values << row.values[qsizetype(c)];
                }
            }
            // Only cells that were written are named, so the other columns get their defaults. The
            // arg call with several texts replaces all marks in one pass, so a column name that
            // contains %2 is not filled in again.
            const QString sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                      .arg(table, names.join(QStringLiteral(", ")),
                                                           marks.join(QStringLiteral(", ")));
            rc = sqlite3_prepare16_v2(db, sql.utf16(), -1, &s.stmt, nullptr);
            for (int i = 0; rc == SQLITE_OK && i < values.size(); ++i)
                rc = Bind(s.stmt, i + 1, values[i]);
        } else {
            continue;
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(s.stmt);
            // The code is read before fail runs ROLLBACK, which would overwrite it.
            rc = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
        }
        if (rc != SQLITE_OK)
            return fail(rc);
        if (row.state == RowState::Added) {
            Statement back;
            const QString sql = QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid = ?").arg(table);
            rc = sqlite3_prepare16_v2(db, sql.utf16(), -1, &back.stmt, nullptr);
            if (rc != SQLITE_OK)
                return fail(rc);
            // The new rowid is asked for before another INSERT on this connection can replace it.
            sqlite3_bind_int64(back.stmt, 1, sqlite3_last_insert_rowid(db));
            if (sqlite3_step(back.stmt) != SQLITE_ROW)
                return fail(sqlite3_extended_errcode(db));
            Row fresh;
            fresh.rowid = sqlite3_column_int64(back.stmt, 0);
            for (int i = 1; i < sqlite3_column_count(back.stmt); ++i)
                fresh.values.append(Cell(back.stmt, i));
            added.emplace_back(r, std::move(fresh));
        }
    }
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // A refused COMMIT can leave the transaction open, so it is rolled back like any other
    // failure.
    if (rc != SQLITE_OK)
        return fail(rc);

    // The read-back holds the columns of the whole table. When the query selected another number
    // of them, the positions do not match and the written values are kept.
    for (auto& [r, fresh] : added) {
        rows[r].rowid = fresh.rowid;
        if (fresh.values.size() == rows[r].values.size())
            rows[r].values = std::move(fresh.values);
    }
    // Deleted rows become Gone but keep their place in rows, because the views of cursors hold row
    // numbers that would shift if a row were erased.
    for (Row& row : rows) {
        if (row.state == RowState::Deleted)
            row.state = RowState::Gone;
        else if (row.state != RowState::Gone)
            row.state = RowState::Unchanged;
        row.original.clear();
        row.dirty.clear();
    }
    ++generation;
    return SQLITE_OK;
}

// The argument is a position in the view; view[i] gives the row number.
bool Cursor::Visible(qsizetype i) const
{
    const RowState s = data->rows[size_t(view[size_t(i)])].state;
    return s != RowState::Deleted && s != RowState::Gone;
}

// Counts again only after the generation has changed, so code that changes row states must raise
// it.
qsizetype Cursor::CountVisible() const
{
    if (countGeneration != data->generation) {
        count = 0;
        for (qsizetype i = 0; i < qsizetype(view.size()); ++i)
            count += Visible(i) ? 1 : 0;
        countGeneration = data->generation;
    }
    return count;
}

// Filters first, then sorts. Both see the values in memory, including changes not yet committed,
// and rows that compare equal keep their loaded order.
void Cursor::Rebuild()
{
    view.clear();
    for (size_t r = 0; r < data->rows.size(); ++r) {
        const Row& row = data->rows[r];
        if (row.state == RowState::Deleted || row.state == RowState::Gone)
            continue;
        if (filter && !filter->Matches(row.values.constData()))
            continue;
        view.push_back(int(r));
    }
    if (!sort.empty()) {
        const auto& rows = data->rows;
        std::stable_sort(view.begin(), view.end(), [&](int a, int b) {
            for (const SortKey& k : sort) {
                // The first key that differs decides, and later keys only break ties. DESC turns
                // the sign round: c = 1 puts a before b.
                const int c =
                    CompareCells(rows[size_t(a)].values[k.column], rows[size_t(b)].values[k.column]);
                if (c != 0)
                    return k.descending ? c > 0 : c < 0;
            }
            return false;
        });
    }
    // The view changed while the generation did not. This value, which counting up from 0 does not
    // reach in practice, forces a new count.
    countGeneration = ~quint64(0);
    ToFirst();
}

// Null before the first and after the last position. The pointer holds only until rows is loaded
// again or grows.
Row* Cursor::Current()
{
    if (pos < 0 || pos >= qsizetype(view.size()))
        return nullptr;
    return &data->rows[size_t(view[size_t(pos)])];
}

void Cursor::ToFirst()
{
    pos = 0;
    while (pos < qsizetype(view.size()) && !Visible(pos))
        ++pos;
}

void Cursor::ToLast()
{
    pos = qsizetype(view.size()) - 1;
    while (pos >= 0 && !Visible(pos))
        --pos;
    // With no visible row the position goes past the end, as in ToFirst, so both show an empty
    // selection in the same way.
    if (pos < 0)
        pos = qsizetype(view.size());
}

void Cursor::Next()
{
    ++pos;
    while (pos < qsizetype(view.size()) && !Visible(pos))
        ++pos;
}

void Cursor::Previous()
{
    --pos;
    while (pos >= 0 && !Visible(pos))
        --pos;
}

} // namespace ledgerwell::detail

namespace ledgerwell::detail {

// Sets *rc on each path and returns null on failure. The result shares ownership of the
// connection, which therefore lives as long as the data.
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
    auto data = std::make_shared<TableData>();
    data->connection = connection;
    data->query = query;
    data->withRowid = withRowid;
    *rc = data->Load(s.stmt, withRowid);
    if (*rc != SQLITE_OK)
        return nullptr;
    return data;
}

bool CellToInteger(const QVariant& cell, qint64& value)
{
    switch (cell.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::Bool:
        value = cell.toLongLong();
        return true;
    case QMetaType::Double: {
        const double d = std::nearbyint(cell.toDouble());
        // The limits lie just inside the 64-bit range, since converting a larger double is
        // undefined. The negated test also refuses NaN, which fails each comparison.
        if (!(d >= -9.2e18 && d <= 9.2e18))
            return false;
        value = qint64(d);
        return true;
    }
    case QMetaType::QString: {
        bool isInt = false;
        qint64 i = 0;
        double d = 0;
        if (!ParseNumber(cell.toString(), &isInt, &i, &d))
            return false;
        // A whole number is taken directly; "2.6" goes through the Double case above and gives 3.
        return isInt ? (value = i, true) : CellToInteger(QVariant(d), value);
    }
    default:
        return false;
    }
}

// Fits a value to its column before it is stored: the text "12" becomes the integer 12 in a
// numeric column, and the number 5 becomes "5" in a text column. Null passes through unchanged. It
// fails only for a text that is no number in a numeric column.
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

bool TableData::HasPending() const
{
    return std::any_of(rows.begin(), rows.end(), [](const Row& r) {
        return r.state == RowState::Added || r.state == RowState::Modified || r.state == RowState::Deleted;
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
    if (!ConvertForColumn(value, kinds[size_t(column)], converted))
        return false;
    // The copy for original is made at the first change only, so it keeps the loaded values. An
    // added row stays Added, which makes Commit insert it rather than update it.
    if (row.state == RowState::Unchanged) {
        row.state = RowState::Modified;
        row.original = row.values;
    }
    // The marks are empty after loading or committing; resizing gives one per column and keeps
    // those already set.
    row.dirty.resize(size_t(columns.size()), false);
    row.dirty[size_t(column)] = true;
    row.values[column] = converted;
    return true;
}

} // namespace ledgerwell::detail
