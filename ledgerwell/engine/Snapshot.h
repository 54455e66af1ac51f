#pragma once
// The inside of a recordset: one SQLite connection shared by a database and its recordsets,
// the rows of a table read into memory with their pending changes, and the cursors over them.

#include "ledgerwell/engine/Filter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ledgerwell::detail {

// One open database file. Recordsets keep it alive; closing the database ends it for all of them.
struct Connection
{
    sqlite3* db = nullptr;
    ~Connection();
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
std::shared_ptr<TableData> ReadRows(const std::shared_ptr<Connection>& connection, const QString& query,
                                    bool withRowid, int* rc);

// Converts a cell to an integer as the original engine's conversion does; false when it cannot.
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
    std::vector<Row, PoolAllocator<Row>> rows;
    CellArena arena;
    quint64 generation = 0;  // counts changes of row visibility
    quint64 cellVersion = 0; // counts changes of cell values

    Cell* Cells(const Row& row) { return row.cells; }
    const Cell* Cells(const Row& row) const { return row.cells; }
    QVariant Value(const Row& row, int column) const { return arena.Value(Cells(row)[column]); }
    // Appends a row of empty cells.
    Row& AddRow();
    // The cells of one new row, empty. They never move, like the bytes of the arena.
    Cell* NewCells();
    int Column(const QString& name) const;
    // Reads the rows from the database; the SQLite result code.
    int Load(sqlite3_stmt* stmt, bool withRowid);
    // Writes every pending change in one transaction; on failure nothing is written and the
    // pending changes stay. The SQLite result code.
    int Commit();
    bool HasPending() const;
    // Puts a value into a column of a row as a pending change; false when the row or column
    // cannot take it.
    bool WriteCell(size_t row, int column, const QVariant& value);
    // Notes a row whose change waits for Commit.
    void Touch(size_t row) { touched.push_back(uint32_t(row)); }

private:
    // Every row added, changed or deleted since the last Commit (repeats allowed), so that a
    // Commit of a few rows does not look at all of them.
    std::vector<uint32_t> touched;
    // Column names as callers spell them; spares folding the name on every field access.
    mutable QHash<QString, int> m_spelled;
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
    qsizetype pos = 0;     // -1 = before the first row, view.size() = after the last
    mutable quint64 countGeneration = ~quint64(0);
    mutable qsizetype count = 0;

    void Rebuild();
    bool Visible(qsizetype i) const;
    qsizetype CountVisible() const;
    bool AtBOF() const { return pos < 0 || CountVisible() == 0; }
    bool AtEOF() const { return pos >= qsizetype(view.size()) || CountVisible() == 0; }
    Row* Current();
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
};

} // namespace ledgerwell::detail
