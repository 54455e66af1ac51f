#pragma once
// Filter, find and sort texts of the table classes, parsed once and evaluated over the rows
// of a snapshot, or inside the query that reads them, with the rules the stored filters are
// written for: text equality ignores letter case, and a quoted number compares numerically
// with a numeric column.

#include "ledgerwell/engine/BlockPool.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ledgerwell::detail {

// How a column's declared type makes its values compare.
enum class ColumnKind : uint8_t
{
    Unknown,
    Numeric,
    Text
};

// One value of a table, kept small: numbers in place, texts (UTF-8) and blobs in the table's arena.
struct Cell
{
    enum Kind : uint8_t
    {
        Null,
        Int,
        Real,
        Text,
        Blob
    };
    Kind kind = Null;
    bool ascii = false; // a text of ASCII characters only
    uint32_t size = 0;  // bytes of a text or blob
    union {
        qint64 i = 0;
        double d;
        const char* bytes; // a text or blob, in its table's arena
    };
};

// The texts and blobs of the cells of one table. Bytes are handed out from blocks that never
// move, so that a cell can point at its text and loading never copies what it already read.
class CellArena
{
public:
    CellArena() = default;
    CellArena(CellArena&&) = default;
    CellArena& operator=(CellArena&&) = default;

    Cell Add(const QVariant& value);
    Cell AddText(const char* utf8, qsizetype size);
    Cell AddBlob(const char* bytes, qsizetype size);
    QVariant Value(const Cell& cell) const;
    const char* Bytes(const Cell& cell) const { return cell.bytes; }

private:
    char* Take(size_t size);

    std::vector<PoolBlock> m_blocks;
    char* m_next = nullptr;
    size_t m_left = 0;
    size_t m_blockSize = 0;
};

// Looks a column name up (letter case ignored); -1 when the table lacks it.
using ColumnLookup = std::function<int(const QString& name)>;

struct Cursor;

// How a filter is evaluated when the rows are read: in the query (a WHERE clause, with each
// comparison that SQL makes differently calling back into the library), in the query with every
// comparison calling back, or over the rows once they are in memory. The first is the rule; the
// others are there to compare the paths.
enum class FilterPushDown : uint8_t
{
    Sql,
    Callback,
    InMemory
};
void SetFilterPushDown(FilterPushDown mode);
FilterPushDown GetFilterPushDown();

// A filter as a WHERE clause: values are bound, never pasted into the text. A comparison that
// SQL cannot make exactly as the filter does reads "ledgerwell_leaf(?1, <node>, <column>)", with
// the compiled expression bound to ?1 as a pointer.
struct SqlFilter
{
    struct Value
    {
        enum Kind : uint8_t
        {
            Integer,
            Real,
            Text,
            Expression
        };
        Kind kind = Integer;
        qint64 integer = 0;
        double real = 0;
        QByteArray text;
    };
    QString where;
    std::vector<Value> values; // ?1 (always the expression), ?2, ...
};

// A parsed selection such as "A = '1' AND (B <> 2 OR C = 'x''y')".
class CFilterExpr
{
public:
    // Parses and binds the text; nullopt when it is malformed or names an unknown column, or when a
    // numeric column is compared with a text that is no number.
    static std::optional<CFilterExpr> Compile(const QString& text, const ColumnLookup& lookup,
                                              const std::vector<ColumnKind>& kinds);

    bool Matches(const Cell* cells, const CellArena& arena) const;

    // The expression over the table's columns (quoted names) as a WHERE clause that selects
    // exactly the rows Matches selects; with callbackOnly every comparison calls back.
    SqlFilter ToSql(const QStringList& quotedColumns, bool callbackOnly) const;
    // One comparison of the expression for the call back: false for an index that is none.
    bool MatchesLeaf(int node, const Cell& cell) const;

private:
    enum class Op : uint8_t
    {
        Eq,
        Ne,
        And,
        Or
    };
    struct Node
    {
        Op op = Op::Eq;
        int left = -1, right = -1; // And / Or
        int column = -1;           // Eq / Ne
        QString text;              // the literal as text
        QByteArray utf8;
        bool ascii = false;
        bool hasNumber = false; // the literal reads as a number
        bool isInteger = false;
        qint64 integer = 0;
        double real = 0;
    };
    bool Eval(int node, const Cell* cells, const CellArena& arena) const;
    bool LeafMatches(const Node& n, const Cell& cell, const CellArena& arena) const;
    QString LeafSql(int index, const QString& column, bool callbackOnly, SqlFilter& out) const;
    QString NodeSql(int index, const QStringList& columns, bool callbackOnly, SqlFilter& out) const;
    static bool Equal(const Cell& cell, const CellArena& arena, const Node& lit, bool* comparable);

    std::vector<Node> m_nodes;
    int m_root = -1;
    friend class CFilterParser;
    friend struct Cursor; // looks a lone equality up in its index
};

// A parsed sort list such as "InkColorCode DESC, OutputSettingCode DESC".
struct SortKey
{
    int column;
    bool descending;
};
std::optional<std::vector<SortKey>> CompileSort(const QString& text, const ColumnLookup& lookup);

// Orders two cells as the sort does: empty first, numbers by value, texts ignoring case.
// The texts of the cells may come as their FoldedKey already (a sort makes each key once, not
// at every comparison); they are used where the rule needs more than ASCII.
int CompareCells(const Cell& a, const Cell& b, const CellArena& arena, const QString* aKey = nullptr,
                 const QString* bKey = nullptr);

// A text with the case of every character folded: two keys compare, unit by unit, as their texts
// compare ignoring case.
QString FoldedKey(const char* utf8, qsizetype size);

// Whether an ASCII character equals a character beyond ASCII once letter case is ignored, so
// that SQL, which folds the case of ASCII letters only, cannot compare a text holding it.
bool HasWideTwin(char c);

// Whether n bytes are all ASCII.
bool IsAscii(const char* p, qsizetype n);

// Whether two ASCII texts of n bytes are equal once letter case is ignored.
bool EqualAsciiIgnoringCase(const char* a, const char* b, qsizetype n);

// A value for a filter between single quotes: every single quote doubled.
QString FilterQuote(const QString& value);

// Reads a text as the engine converts it to a number; false when it is none.
bool ParseNumber(const QString& text, bool* isInteger, qint64* integer, double* real);

} // namespace ledgerwell::detail
