#pragma once
// The inside of a recordset: one SQLite connection shared by a database and its recordsets,
// the rows of a table read into memory with their pending changes, and the cursors over them.
//
// A table's rows are read when a cursor first needs them, not when the table opens, and only
// those its filter selects: the filter runs inside the query. Rows another filter needs later
// are read then and merged in table order. So that this reads what the table held when it
// opened, every write through the library, and every close of a connection, first reads the
// whole of each table of that file that is still waiting on this thread. (A write by another
// program, or by another thread on a connection of its own, is not waited for: such a table
// shows the file as it was when it was first read.)

#include "ledgerwell/engine/Filter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ledgerwell::detail {

// One open database file. Recordsets keep it alive; closing the database ends it for all of them.
struct Connection
{
    sqlite3* db = nullptr;
    QString file; // the database file, as writes to it name it
    // Takes an open handle and learns its file.
    void Attach(sqlite3* handle);
    ~Connection();
    // Reads the tables still waiting on this connection, then closes it.
    void Close();
};

// Opens a file that must exist and be a database, with a rollback journal and enforced relations.
int OpenConnection(const QString& path, int flags, sqlite3** out);

// Makes a new database file at a path that must not exist: build() fills it in a temporary
// file beside the path, which takes the name only when it is complete. The SQLite result code
// (build's own on its failure).
int CreateDatabaseFile(const QString& path, const std::function<int(sqlite3*)>& build);

struct TableData;
// Reads the rows of a query into new table data; null with the SQLite result code on failure.
// A query that writes first reads the tables still waiting on its file.
std::shared_ptr<TableData> ReadRows(const std::shared_ptr<Connection>& connection, const QString& query,
                                    bool withRowid, int* rc);
// The table or view as table data whose rows are read when a cursor needs them; null with the
// SQLite result code when it cannot be read.
std::shared_ptr<TableData> OpenRows(const std::shared_ptr<Connection>& connection, const QString& name,
                                    bool isView, int* rc);
// Reads every table still waiting on that file (on one connection only, when given) on this
// thread: called before the file changes.
void ReadWaitingTables(const QString& file, const Connection* only = nullptr);

// Converts a cell to an integer (a text that reads as a number, a real rounded to the nearest);
// false when it cannot.
bool CellToInteger(const Cell& cell, const CellArena& arena, qint64& value);
// A cell as text: texts as they are, numbers in decimal; false for an empty cell or a blob.
bool CellToText(const Cell& cell, const CellArena& arena, QString& out);
// Converts a value for a column: a text going into a numeric column must read as a number, a number
// going into a text column becomes its decimal text.
bool ConvertForColumn(const QVariant& value, ColumnKind kind, QVariant& out);

enum class RowState : uint8_t
{
    Unchanged,
    Added,
    Modified,
    Deleted,
    Gone
};

// The pending change of an added or modified row.
struct Pending
{
    std::vector<Cell> original; // the cells before the change of a modified row
    std::vector<bool> dirty;
};

// One row and its cells, one per column of the table.
struct Row
{
    qint64 rowid = 0;
    Cell* cells = nullptr;
    RowState state = RowState::Unchanged;
    bool added = false; // made by AddRecord, not read
    // The filter (its place in readFilters) whose query read the row, while its cells are still
    // as read: that filter is known to select it.
    uint8_t readBy = kReadByNone;
    static constexpr uint8_t kReadByNone = 0xFF;
    RowState stateBeforeDelete = RowState::Unchanged;
    std::unique_ptr<Pending> pending;
};

// The rows of one table, view or command result, shared by a recordset and its clones.
struct TableData
{
    std::shared_ptr<Connection> connection;
    QString source; // table or view name; empty for a command result
    QString query;  // the statement that read the rows
    bool withRowid = false;
    bool writable = false; // a table opened for batch updates
    bool isView = false;
    QStringList columns;
    std::vector<ColumnKind> kinds;
    QHash<QString, int> index; // case-folded column name -> position
    // Never moved by growing, so a walk of a big table copies no row twice; its blocks come from
    // the pool, so reading the next table writes into memory the process already has.
    std::deque<Row, PoolAllocator<Row>> rows;
    CellArena arena;
    quint64 generation = 0;  // counts changes of row visibility
    quint64 cellVersion = 0; // counts changes of cell values

    enum class Read : uint8_t
    {
        Nothing, // nothing read yet
        Some,    // the rows of the filters in readFilters
        All
    };
    Read read = Read::All;
    std::vector<QString> readFilters; // in the order they were read
    std::vector<int> order; // the rows in table order, when that is not the order of `rows`
    bool changed = false;   // a row was added, changed or deleted since the rows were read
    int readError = 0;      // the SQLite result code of a read that failed

    // Reads what a cursor with that filter (null: none) needs; false when reading failed.
    bool Prepare(const CFilterExpr* filter, const QString& filterText);
    // Reads every row not read yet.
    bool ReadAll();
    // The number of rows of a table nothing has been read from or changed in; -1 when unknown.
    qint64 UnreadCount();
    // Calls f with each row index in table order.
    template <class F> void ForEachInOrder(F&& f) const
    {
        if (order.empty())
            for (size_t r = 0; r < rows.size(); ++r)
                f(int(r));
        else
            for (const int r : order)
                f(r);
    }

    Cell* Cells(const Row& row) { return row.cells; }
    // Notes a row appended by AddRecord.
    void NoteAdded(size_t row);
    const Cell* Cells(const Row& row) const { return row.cells; }
    QVariant Value(const Row& row, int column) const { return arena.Value(Cells(row)[column]); }
    // Appends a row of empty cells.
    Row& AddRow();
    // The cells of one new row, empty. They never move, like the bytes of the arena.
    Cell* NewCells();
    int Column(const QString& name) const;
    // Learns the columns of a statement.
    void SetColumns(sqlite3_stmt* stmt, bool withRowid);
    // Reads all rows of a statement, in place of any read before; the SQLite result code.
    int Load(sqlite3_stmt* stmt, bool withRowid);
    // Writes every pending change in one transaction; on failure nothing is written and the
    // pending changes stay. The SQLite result code.
    int Commit();
    bool HasPending() const;
    // Puts a value into a column of a row as a pending change; false when the row or column
    // cannot take it.
    bool WriteCell(size_t row, int column, const QVariant& value);
    // Notes a row whose change waits for Commit.
    void Touch(size_t row)
    {
        touched.push_back(uint32_t(row));
        changed = true;
    }

private:
    // Reads the rows of a statement whose first column is the rowid, skipping rows read before,
    // and merges them into table order; readBy marks the rows read.
    int ReadMore(sqlite3_stmt* stmt, uint8_t readBy);

    // Every row added, changed or deleted since the last Commit (repeats allowed), so that a
    // Commit of a few rows does not look at all of them.
    std::vector<uint32_t> touched;
    qint64 m_unreadCount = -1;
    // Column names as callers spell them; spares folding the name on every field access.
    mutable QHash<QString, int> m_spelled;
    struct RecentColumn
    {
        QString spelled;
        int column = -1;
    };
    // As many as a walk of a wide view reads per row; fewer would push each name out before its
    // next use.
    mutable std::array<RecentColumn, 8> m_recent{};
    mutable int m_recentNext = 0;
    int SpelledColumn(const QString& name) const;
    std::vector<PoolBlock> m_cellBlocks;
    Cell* m_nextCells = nullptr;
    size_t m_rowsLeft = 0;
    size_t m_blockRows = 0;
};

// A text of a cell or literal, compared and hashed ignoring the letter case of ASCII.
struct AsciiKey
{
    const char* bytes;
    qsizetype size;
    bool operator==(const AsciiKey& other) const;
};
struct AsciiKeyHash
{
    size_t operator()(const AsciiKey& key) const;
};

// Where each value of one column first stands in a cursor's view, for repeated finds on a
// big table. Valid while the view, the visible rows and the cells stay as they were.
struct FindIndex
{
    int column = -1;
    quint64 generation = ~quint64(0);
    quint64 cellVersion = ~quint64(0);
    int uses = 0;
    bool built = false;
    std::unordered_map<AsciiKey, qsizetype, AsciiKeyHash> texts; // ASCII texts
    std::unordered_map<qint64, qsizetype> integers;
    std::vector<qsizetype> others; // reals and other texts, checked one by one
};

// The recordset object: a position in a filtered and sorted view of shared rows.
struct Cursor
{
    std::shared_ptr<TableData> data;
    std::optional<CFilterExpr> filter;
    QString filterText;
    std::vector<SortKey> sort;
    QString sortText;
    std::vector<int> view; // row indexes in order
    qsizetype pos = 0;     // -1 = before the first row, view.size() = after the last; see SetPos
    // False until the view is needed: the cursor then stands on the first row of its selection.
    bool built = false;
    mutable quint64 countGeneration = ~quint64(0);
    mutable qsizetype count = 0;

    // The view is to be made again, when first needed.
    void Invalidate();
    // The filter or sort changed: the view is made when first needed, or now when another cursor
    // shares the rows, since that one may change them in between.
    void Reselect();
    // Makes the view when it is not made yet; false when reading the rows failed.
    bool Ensure();
    void Rebuild();
    bool Visible(qsizetype i) const;
    qsizetype CountVisible();
    bool AtBOF() { return !OnVisibleRow() && ((built && pos < 0) || CountVisible() == 0); }
    bool AtEOF() { return !OnVisibleRow() && ((built && pos >= qsizetype(view.size())) || CountVisible() == 0); }
    // Standing on a row that shows: neither mark is set, and nothing needs counting.
    bool OnVisibleRow() const
    {
        return m_row && m_row->state != RowState::Deleted && m_row->state != RowState::Gone;
    }
    // Moves to a place in the view; every move goes through here.
    void SetPos(qsizetype at);
    Row* Current();
    // The index of the current row in the table data; -1 when there is none.
    int CurrentIndex();
    void ToFirst();
    void ToLast();
    void Next();
    void Previous();
    // From the first row on, moves to the first row that the expression selects, or past the
    // last row.
    void FindFromFirst(const CFilterExpr& expr);

private:
    // The view position of the first match of a lone equality, through the index; false when
    // the index cannot answer.
    bool FindIndexed(const CFilterExpr& expr, qsizetype& found);

    FindIndex m_index;
    Row* m_row = nullptr; // the row at pos while pos is inside the view (rows never move)
};

} // namespace ledgerwell::detail
