#pragma once
// View of a lut8Type ('mft1') tag; written back in place.

#include "icc/LUTEntry.h"

class CLUT8Entry : public CLUTEntry
{
public:
    bool WriteToTagData() override;
    bool Attach(CTagData* data) override;
    // Takes only a byte cell with one number per output channel.
    void SetClutCell(int index, const ClutCell* cell) override;
    int GetValueBytes() const override { return 1; }
};
