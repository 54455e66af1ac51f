#pragma once
// The rules of the pass-density page. The table holds the density reached after each of 16
// pass blocks; the page shows one row per effective pass, or per block of passes when there
// are more than 16 (b = (c + 15) / 16 passes a row), each between its neighbours' nominal
// densities. Rows map onto table entries and back by linear interpolation.

#include "conditions/mediainfo/MediaChoiceModel.h"

#include <array>

class CMediaPassDensityModel
{
public:
    static constexpr int kTableSize = 16;
    static constexpr unsigned IDS_ROW_LABEL = 1178; // "Density of No.%d pass"
    using Table = std::array<int, kTableSize>;

    explicit CMediaPassDensityModel(int effectivePasses);

    int GetRowCount() const { return m_nRows; }
    int GetBlockSize() const { return m_nBlock; }
    // Row i: label of pass b * (i + 1), its nominal value, between the previous row's nominal
    // (0 for the first) and the next row's (100 for the last); key = i.
    const std::vector<CMediaRow>& GetRows() const { return m_rows; }

    // (i + 1) * 100 / rows, rounded half up.
    static int Nominal(int row, int rows);
    // The 1-based table entry row i stands for: (16 / rows) * (i + 1), rounded half up.
    static int TableEntry(int row, int rows);
    // The row values of a table.
    std::vector<int> LoadRows(const Table& table) const;
    // The table filled from the row values by linear interpolation between the rows' entries;
    // entries past the last row keep their values.
    void SaveRows(const std::vector<int>& rowValues, Table& table) const;
    // A changed row bounds its neighbours: the row before may not exceed it, the row after
    // may not fall below it. Limits and values of the rows are updated.
    static void ApplyNeighbourLimits(std::vector<CMediaRow>& rows, int changedRow, int value);

private:
    int m_nRows = 0;
    int m_nBlock = 1;
    std::vector<CMediaRow> m_rows;
};
