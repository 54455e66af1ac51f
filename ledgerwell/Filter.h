#pragma once
// Filter, find and sort texts of the table classes, parsed once and evaluated over the rows
// of a snapshot with the rules of the original engine: text equality ignores letter case,
// and a quoted number compares numerically with a numeric column.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace ledgerwell::detail {

// How a column's declared type makes its values compare.
enum class ColumnKind : uint8_t
{
    Unknown,
    Numeric,
    Text
};

// Looks a column name up (letter case ignored); -1 when the table lacks it.
using ColumnLookup = std::function<int(const QString& name)>;

// A parsed selection such as "A = '1' AND (B <> 2 OR C = 'x''y')".
class CFilterExpr
{
public:
    // Parses and binds the text; nullopt when it is malformed or names an unknown column, or when a
    // numeric column is compared with a text that is no number.
    static std::optional<CFilterExpr> Compile(const QString& text, const ColumnLookup& lookup,
                                              const std::vector<ColumnKind>& kinds);

    bool Matches(const QVariant* values) const;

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
        bool hasNumber = false;    // the literal reads as a number
        bool isInteger = false;
        qint64 integer = 0;
        double real = 0;
    };
    bool Eval(int node, const QVariant* values) const;
    static bool Equal(const QVariant& cell, const Node& lit, bool* comparable);

    std::vector<Node> m_nodes;
    int m_root = -1;
    friend class CFilterParser;
};

// A parsed sort list such as "InkColorCode DESC, OutputSettingCode DESC".
struct SortKey
{
    int column;
    bool descending;
};
std::optional<std::vector<SortKey>> CompileSort(const QString& text, const ColumnLookup& lookup);

// Orders two cells as the sort does: empty first, numbers by value, texts ignoring case.
int CompareCells(const QVariant& a, const QVariant& b);

// A value for a filter between single quotes: every single quote doubled.
QString FilterQuote(const QString& value);

// Reads a text as the engine converts it to a number; false when it is none.
bool ParseNumber(const QString& text, bool* isInteger, qint64* integer, double* real);

} // namespace ledgerwell::detail
