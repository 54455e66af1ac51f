/*
 * Turns the bytes of a lookup table tag into editable numbers and back. ReadLut takes the channel
 * counts and the grid from the block, checks the size they imply and only then fills the tables;
 * WriteLut puts the members out in the same order. In between, callers change cells through
 * pointers into the one flat CLUT, and the 3- and 4-input accessors reduce grid coordinates to a
 * cell index. Entry counts and tables can be changed separately, so HasConsistentLayout has to
 * hold before WriteLut walks them.
 */
#include "icc/LUTEntry.h"

#include "icc/IccNumber.h"

#include <stdexcept>

void CLUTEntry::Clear()
{
    m_aInputTables.clear();
    m_aClut.clear();
    m_aOutputTables.clear();
    // With the count at zero GetClutCell refuses each index, so no pointer into the emptied vector
    // is handed out.
    m_nCellCount = 0;
    CTagDataEntry::Clear();
}

void CLUTEntry::SetClutCell(int index, const ClutCell* cell) {}

uint16_t* CLUTEntry::GetClutCell(int64_t index)
{
    if (index < 0 || index >= m_nCellCount)
        throw std::invalid_argument("CLUT cell index out of range");
    // Cell 5 of a three-output table starts at number 15. The pointer goes stale when the CLUT is
    // cleared or read again.
    return m_aClut.data() + index * m_nOutputChannels;
}

uint16_t* CLUTEntry::GetClutCell3(int a, int b, int c)
{
    if (m_nInputChannels != 3)
        return nullptr;
    const int64_t g = m_nGridPoints;
    // With g = 17, (1, 2, 3) gives (1 × 17 + 2) × 17 + 3 = 326. The range check sees only this
    // combined index, so callers keep each coordinate below g.
    return GetClutCell((a * g + b) * g + c);
}

uint16_t* CLUTEntry::GetClutCell4(int a, int b, int c, int d)
{
    if (m_nInputChannels != 4)
        return nullptr;
    // A 64-bit g keeps the products from overflowing: 255 grid points give a last index of 255^4 −
    // 1 = 4228250624, past a 32-bit int.
    const int64_t g = m_nGridPoints;
    return GetClutCell(((a * g + b) * g + c) * g + d);
}

void CLUTEntry::SetClutCell3(int a, int b, int c, const ClutCell* cell)
{
    if (m_nInputChannels != 3 || !cell)
        return;
    const int64_t g = m_nGridPoints;
    SetClutCell(static_cast<int>((a * g + b) * g + c), cell);
}

void CLUTEntry::SetClutCell4(int a, int b, int c, int d, const ClutCell* cell)
{
    if (m_nInputChannels != 4 || !cell)
        return;
    const int64_t g = m_nGridPoints;
    SetClutCell(static_cast<int>(((a * g + b) * g + c) * g + d), cell);
}

uint64_t CLUTEntry::RequiredSize(uint32_t tablesAt) const
{
    const uint64_t values = uint64_t(m_nInputChannels) * uint64_t(m_nInputEntries)
                            + uint64_t(m_nCellCount) * uint64_t(m_nOutputChannels)
                            + uint64_t(m_nOutputChannels) * uint64_t(m_nOutputEntries);
    return tablesAt + values * uint64_t(GetValueBytes());
}

bool CLUTEntry::ReadLut(int valueBytes, uint32_t inputEntries, uint32_t outputEntries, uint32_t tablesAt)
{
    const uint8_t* block = m_pTagData->GetBytes();
    const uint32_t size = m_pTagData->GetSize();
    // This covers the fixed fields too, since the matrix ends at byte 47 and the tables start at
    // 48 or later.
    if (size < tablesAt)
        return false;
    m_nInputChannels = block[8];
    m_nOutputChannels = block[9];
    m_nGridPoints = block[10];
    m_nInputEntries = static_cast<int>(inputEntries);
    m_nOutputEntries = static_cast<int>(outputEntries);
    if (m_nInputChannels == 0 || m_nOutputChannels == 0)
        return false;
    // g^inputs can overflow any integer: stop as soon as the cells alone pass the block.
    uint64_t cells = 1;
    for (int i = 0; i < m_nInputChannels; ++i) {
        // Before each step cells is at most size, below 2^32, so one more factor of up to 255
        // stays within 64 bits.
        cells *= uint64_t(m_nGridPoints);
        if (cells > size)
            return false;
    }
    m_nCellCount = static_cast<int64_t>(cells);
    // RequiredSize counts with GetValueBytes(), so valueBytes must equal it, or the reads below
    // would not match the size checked here. The check also comes before the tables are allocated,
    // which bounds them by the block's size.
    if (RequiredSize(tablesAt) > size)
        return false;

    for (int i = 0; i < 9; ++i)
        m_dMatrix[i] = icc::ReadS15Fixed16(block + 12 + 4 * i);
    const uint8_t* p = block + tablesAt;
    auto readValue = [&]() -> unsigned {
        const unsigned v = valueBytes == 1 ? *p : icc::ReadU16(p);
        p += valueBytes;
        return v;
    };
    // Table values stay the stored integers, held as doubles and not scaled to the range 0 to 1.
    m_aInputTables.assign(m_nInputChannels, std::vector<double>(inputEntries));
    for (auto& table : m_aInputTables)
        for (double& v : table)
            v = readValue();
    m_aClut.resize(size_t(cells) * m_nOutputChannels);
    // The CLUT is nearly all of a table: read it without the per-number width test.
    if (valueBytes == 2) {
        for (uint16_t& v : m_aClut) {
            v = icc::ReadU16(p);
            p += 2;
        }
    } else {
        for (uint16_t& v : m_aClut)
            v = *p++;
    }
    m_aOutputTables.assign(m_nOutputChannels, std::vector<double>(outputEntries));
    for (auto& table : m_aOutputTables)
        for (double& v : table)
            v = readValue();
    return true;
}

bool CLUTEntry::HasConsistentLayout() const
{
    if (m_aInputTables.size() != size_t(m_nInputChannels) || m_aOutputTables.size() != size_t(m_nOutputChannels)
        || m_aClut.size() != size_t(m_nCellCount) * size_t(m_nOutputChannels))
        return false;
    // SetInputEntries(512) over tables that still hold 256 values ends here with false.
    for (const auto& table : m_aInputTables)
        if (table.size() != size_t(m_nInputEntries))
            return false;
    for (const auto& table : m_aOutputTables)
        if (table.size() != size_t(m_nOutputEntries))
            return false;
    return true;
}

bool CLUTEntry::WriteLut(uint8_t* block, uint32_t tablesAt) const
{
    const int valueBytes = GetValueBytes();
    const unsigned maxValue = valueBytes == 1 ? 0xFFu : 0xFFFFu;
    bool ok = m_nInputChannels <= 255 && m_nOutputChannels <= 255 && m_nGridPoints <= 255;
    if (ok) {
        block[8] = static_cast<uint8_t>(m_nInputChannels);
        block[9] = static_cast<uint8_t>(m_nOutputChannels);
        block[10] = static_cast<uint8_t>(m_nGridPoints);
    }
    // The call stands before "&& ok" so that all nine numbers are attempted even after one has
    // failed.
    for (int i = 0; i < 9; ++i)
        ok = icc::WriteS15Fixed16(block + 12 + 4 * i, m_dMatrix[i]) && ok;
    // Only the 16-bit layout stores its entry counts, in the four bytes between the matrix and the
    // tables.
    if (valueBytes == 2) {
        const bool entriesOk = m_nInputEntries <= 0xFFFF && m_nOutputEntries <= 0xFFFF;
        if (entriesOk) {
            icc::WriteU16(block + 48, static_cast<uint16_t>(m_nInputEntries));
            icc::WriteU16(block + 50, static_cast<uint16_t>(m_nOutputEntries));
        }
        ok = ok && entriesOk;
    }
    if (!ok)
        return false;

    uint8_t* p = block + tablesAt;
    auto put = [&](unsigned v) {
        if (valueBytes == 1)
            *p = static_cast<uint8_t>(v);
        else
            icc::WriteU16(p, static_cast<uint16_t>(v));
        p += valueBytes;
    };
    auto writeTables = [&](const std::vector<std::vector<double>>& tables) {
        for (const auto& table : tables)
            for (double value : table) {
                unsigned v = 0;
                if (!icc::TruncToUnsigned(value, maxValue, &v))
                    return false;
                put(v);
            }
        return true;
    };
    if (!writeTables(m_aInputTables))
        return false;
    if (valueBytes == 2) {
        // Every 16-bit number fits: the CLUT goes out as it is, in big-endian order.
        const size_t count = size_t(m_nCellCount) * size_t(m_nOutputChannels);
        for (size_t i = 0; i < count; ++i)
            icc::WriteU16(p + 2 * i, m_aClut[i]);
        p += 2 * count;
        return writeTables(m_aOutputTables);
    }
    for (size_t cell = 0; cell < size_t(m_nCellCount); ++cell) {
        bool cellOk = true;
        for (int o = 0; o < m_nOutputChannels; ++o) {
            const unsigned v = m_aClut[cell * m_nOutputChannels + o];
            // A pointer from GetClutCell can store more than a byte holds. The rest of the cell is
            // still written, with p stepping over the bad number's place, and the write stops
            // after that cell: of (10, 300, 20) the 10 and the 20 are written and the middle byte
            // keeps its old value.
            if (v > maxValue) {
                cellOk = false;
                p += valueBytes;
                continue;
            }
            put(v);
        }
        if (!cellOk)
            return false;
    }
    return writeTables(m_aOutputTables);
}
