// Parses arbitrary text as a filter, find or sort text of the table classes and evaluates it
// over a few rows, as the recordsets do. The first byte chooses filter or sort.
#include "ledgerwell/engine/Filter.h"

#include <QString>
#include <QVariant>
#include <cstddef>
#include <cstdint>

namespace {

const QStringList kColumns = {QStringLiteral("ModelCode"), QStringLiteral("InkColorCode"),
                              QStringLiteral("ColorsetName.Name"), QStringLiteral("Shot1")};
// Kinds match kColumns by position, so the two lists must keep the same length and order.
const std::vector<ledgerwell::detail::ColumnKind> kKinds = {
    ledgerwell::detail::ColumnKind::Text, ledgerwell::detail::ColumnKind::Numeric,
    ledgerwell::detail::ColumnKind::Unknown, ledgerwell::detail::ColumnKind::Text};

// The position returned is also the cell's position in each row below; names match without regard
// to case, and an unknown name gives -1.
int Lookup(const QString& name)
{
    for (int i = 0; i < kColumns.size(); ++i)
        if (kColumns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty input has no mode byte, and the upper limit bounds the time spent on one text.
    if (size == 0 || size > 4096)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    // Columns mix types and nulls on purpose, whatever kKinds says: the second holds 1, -1 and
    // 2.5, the third two strings and the number 4.
    const QVariant values[3][4] = {
        {QStringLiteral("VM16"), qlonglong(1), QStringLiteral("CMYK"), QStringLiteral("3,2,1")},
        {QStringLiteral("v'm"), qlonglong(-1), qlonglong(4), QVariant()},
        {QVariant(), 2.5, QStringLiteral("4色"), QStringLiteral("0")},
    };
    // One arena takes the cells of all rows and is passed along with them to every comparison and
    // match.
    ledgerwell::detail::CellArena arena;
    ledgerwell::detail::Cell rows[3][4];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            rows[r][c] = arena.Add(values[r][c]);
    // The lowest bit chooses: an odd first byte means sort, an even one filter. That byte is not
    // part of the text.
    if (data[0] & 1) {
        const auto keys = ledgerwell::detail::CompileSort(text, Lookup);
        // Each key compares every ordered pair of rows, a row with itself included, which makes
        // nine comparisons.
        if (keys)
            for (const auto& k : *keys)
                for (const auto& a : rows)
                    for (const auto& b : rows)
                        ledgerwell::detail::CompareCells(a[k.column], b[k.column], arena);
        return 0;
    }
    const auto expr = ledgerwell::detail::CFilterExpr::Compile(text, Lookup, kKinds);
    if (expr)
        for (const auto& row : rows)
            expr->Matches(row, arena);
    return 0;
}
