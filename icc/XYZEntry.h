#pragma once
// View of the first XYZ number of an XYZType ('XYZ ') tag; written back in place.

#include "icc/TagDataEntry.h"

class CXYZEntry : public CTagDataEntry
{
public:
    bool WriteToTagData() override;
    bool Attach(CTagData* data) override;

    double m_dX = 0;
    double m_dY = 0;
    double m_dZ = 0;
};
