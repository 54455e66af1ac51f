#pragma once
// View of a curveType ('curv') tag; written back in place.

#include "icc/TagDataEntry.h"

#include <vector>

class CCurveEntry : public CTagDataEntry
{
public:
    bool WriteToTagData() override;
    void Clear() override;
    bool Attach(CTagData* data) override;

    // The number of entries the tag was read with; the values may shrink but not grow.
    int GetCount() const { return m_nCount; }
    std::vector<double>& GetValues() { return m_aValues; }

private:
    int m_nCount = 0;
    std::vector<double> m_aValues;
};
