#pragma once
// View of a lut16Type ('mft2') tag; written back in place, or into a new block when the
// entry counts make the tag's size change.

#include "icc/LUTEntry.h"

class CLUT16Entry : public CLUTEntry
{
public:
    bool WriteToTagData() override;
    bool Attach(CTagData* data) override;
    // Takes only a word cell with one number per output channel.
    void SetClutCell(int index, const ClutCell* cell) override;
    int GetValueBytes() const override { return 2; }
};
