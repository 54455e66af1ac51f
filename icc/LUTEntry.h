#pragma once
// The common model of the lut8 and lut16 tag types: matrix, input tables, CLUT, output tables.
// The CLUT is held flat, one run of output-channel numbers per cell, in the file's order (the
// first input channel varies slowest); a cell is addressed by a pointer to its first number.

#include "icc/TagDataEntry.h"

#include <cstdint>
#include <variant>
#include <vector>

class CLUTEntry : public CTagDataEntry
{
public:
    // A replacement cell: bytes for lut8, 16-bit words for lut16.
    using ClutCell = std::variant<std::vector<uint8_t>, std::vector<uint16_t>>;

    void Clear() override;
    // Stores a cell at the index; the base ignores it.
    virtual void SetClutCell(int index, const ClutCell* cell);

    // The cell at the index; an index outside the CLUT raises std::invalid_argument.
    uint16_t* GetClutCell(int64_t index);
    // (a × g + b) × g + c for a table of exactly 3 inputs, else null.
    uint16_t* GetClutCell3(int a, int b, int c);
    // ((a × g + b) × g + c) × g + d for a table of exactly 4 inputs, else null.
    uint16_t* GetClutCell4(int a, int b, int c, int d);
    void SetClutCell3(int a, int b, int c, const ClutCell* cell);
    void SetClutCell4(int a, int b, int c, int d, const ClutCell* cell);

    int GetInputChannels() const { return m_nInputChannels; }
    int GetOutputChannels() const { return m_nOutputChannels; }
    int GetGridPoints() const { return m_nGridPoints; }
    int GetInputEntries() const { return m_nInputEntries; }
    int GetOutputEntries() const { return m_nOutputEntries; }
    void SetInputEntries(int entries) { m_nInputEntries = entries; }
    void SetOutputEntries(int entries) { m_nOutputEntries = entries; }
    int64_t GetCellCount() const { return m_nCellCount; }
    double* GetMatrix() { return m_dMatrix; }
    std::vector<std::vector<double>>& GetInputTables() { return m_aInputTables; }
    std::vector<std::vector<double>>& GetOutputTables() { return m_aOutputTables; }
    // 1 for lut8, 2 for lut16.
    virtual int GetValueBytes() const = 0;

protected:
    // Reads channels, grid, matrix and, from tablesAt on, the tables and the CLUT with
    // valueBytes per number; false when they do not fit in the block.
    bool ReadLut(int valueBytes, uint32_t inputEntries, uint32_t outputEntries, uint32_t tablesAt);
    // The block size the members need.
    uint64_t RequiredSize(uint32_t tablesAt) const;
    // True when the tables and the CLUT have the lengths the channels, grid and entry counts give.
    bool HasConsistentLayout() const;
    // Writes channels, grid, matrix, tables and CLUT into a block of the required size; false
    // at the first value out of range (those before it stay written).
    bool WriteLut(uint8_t* block, uint32_t tablesAt) const;

    int m_nOutputChannels = 0;
    int m_nInputChannels = 0;
    int m_nGridPoints = 0;
    int m_nOutputEntries = 0;
    int m_nInputEntries = 0;
    int64_t m_nCellCount = 0;
    double m_dMatrix[9] = {};
    std::vector<std::vector<double>> m_aInputTables;
    std::vector<uint16_t> m_aClut;
    std::vector<std::vector<double>> m_aOutputTables;
};
