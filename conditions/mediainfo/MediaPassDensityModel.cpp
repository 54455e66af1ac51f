/*
 * Turns a pass count into page rows and moves densities between those rows and the 16-entry table.
 * The constructor fixes the row count and block size, and LoadRows and SaveRows both place rows
 * through TableEntry, so a row is read back from the entry its value was written to. Interpolation
 * starts from density 0 before the first entry.
 */
#include "conditions/mediainfo/MediaPassDensityModel.h"

#include "platform/Format.h"
#include "platform/StringTable.h"

#include <cmath>

namespace {

int RoundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

} // namespace

CMediaPassDensityModel::CMediaPassDensityModel(int effectivePasses)
{
    m_nRows = std::max(effectivePasses, 0);
    if (m_nRows > kTableSize) {
        // Rounding the block size up keeps the rows within the table: 40 passes give blocks of 3
        // and 13 rows, the last labelled 39.
        m_nBlock = (m_nRows + kTableSize - 1) / kTableSize;
        m_nRows /= m_nBlock;
    }
    const QString format = platform::LoadString(IDS_ROW_LABEL);
    for (int i = 0; i < m_nRows; ++i)
        m_rows.push_back({i, platform::Format(format, {m_nBlock * (i + 1)}), i == 0 ? 0 : Nominal(i - 1, m_nRows),
                          i == m_nRows - 1 ? 100 : Nominal(i + 1, m_nRows), Nominal(i, m_nRows)});
}

int CMediaPassDensityModel::Nominal(int row, int rows)
{
    return rows > 0 ? RoundHalfUp((row + 1) * 100.0 / rows) : 0;
}

int CMediaPassDensityModel::TableEntry(int row, int rows)
{
    return rows > 0 ? RoundHalfUp(double(kTableSize) / rows * (row + 1)) : 0;
}

std::vector<int> CMediaPassDensityModel::LoadRows(const Table& table) const
{
    std::vector<int> values;
    for (int i = 0; i < m_nRows; ++i)
        values.push_back(table[size_t(std::clamp(TableEntry(i, m_nRows), 1, kTableSize) - 1)]);
    return values;
}

void CMediaPassDensityModel::SaveRows(const std::vector<int>& rowValues, Table& table) const
{
    int start = 0;
    int previous = 0;
    const int rows = std::min(m_nRows, int(rowValues.size()));
    for (int i = 0; i < rows; ++i) {
        const int end = std::clamp(TableEntry(i, m_nRows), 0, kTableSize);
        const int value = rowValues[size_t(i)];
        if (end <= start)
            continue;
        // With 4 rows the first covers entries 1 to 4, so a value of 25 gives 6, 13, 19 and 25,
        // ending exactly on the row's value.
        for (int j = start; j < end; ++j)
            table[size_t(j)] = previous + RoundHalfUp(double(value - previous) / (end - start) * (j - start + 1));
        start = end;
        previous = value;
    }
}

void CMediaPassDensityModel::ApplyNeighbourLimits(std::vector<CMediaRow>& rows, int changedRow, int value)
{
    if (changedRow < 0 || changedRow >= int(rows.size()))
        return;
    if (changedRow > 0) {
        // Only direct neighbours are adjusted; rows beyond them keep their limits.
        CMediaRow& before = rows[size_t(changedRow - 1)];
        before.nMax = value;
        before.nValue = std::min(before.nValue, value);
    }
    if (changedRow + 1 < int(rows.size())) {
        CMediaRow& after = rows[size_t(changedRow + 1)];
        after.nMin = value;
        after.nValue = std::max(after.nValue, value);
    }
}
