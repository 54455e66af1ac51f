#pragma once
// One measurement set: the names of the columns it was filled from and one entry per patch,
// patch i being the row whose sample number is i + 1.

#include "calibration/MeasureDataEntry.h"

#include <QStringList>

#include <memory>
#include <vector>

// Colour-space codes of measurement sets, passed to a load and returned by
// CMeasureCtrl::GetFileColorSpace.
enum MeasureColorSpace : int {
    MEASURE_CS_NONE = 0,
    MEASURE_CS_LAB = 3,
    MEASURE_CS_XYZ = 4,
    MEASURE_CS_CMYK = 5,
    MEASURE_CS_RGB = 6,
    MEASURE_CS_5CLR = 7,
    MEASURE_CS_6CLR = 8,
    MEASURE_CS_7CLR = 9,
};

class CMeasureData
{
public:
    CMeasureData() = default;
    CMeasureData(const CMeasureData&) = delete;
    CMeasureData& operator=(const CMeasureData&) = delete;
    virtual ~CMeasureData() = default;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Patch i in list order; raises platform::CInvalidArgException outside the list.
    CMeasureDataEntry* GetEntry(int i) const;
    // Appends and takes ownership.
    void AddEntry(std::unique_ptr<CMeasureDataEntry> entry);
    // Puts entry at position i and frees the entry that stood there; raises
    // platform::CInvalidArgException outside the list.
    void SetEntry(int i, std::unique_ptr<CMeasureDataEntry> entry);
    // Appends a deep copy of each of other's entries; field names and held entries stay.
    void Copy(const CMeasureData& other);
    // Frees every entry and empties the field names.
    void RemoveAll();

    QStringList& GetFieldNames() { return m_fieldNames; }
    const QStringList& GetFieldNames() const { return m_fieldNames; }

private:
    QStringList m_fieldNames;
    std::vector<std::unique_ptr<CMeasureDataEntry>> m_entries;
};
