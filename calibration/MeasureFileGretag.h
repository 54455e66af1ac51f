#pragma once
// Measurement files with L*a*b* and XYZ columns; every patch gets a display colour computed
// from its XYZ values.

#include "calibration/MeasureFileIT8.h"

#include <cstdint>
#include <vector>

class CMeasureFileGretag : public CMeasureFileIT8
{
public:
    CMeasureFileGretag() : CMeasureFileIT8(true) {}

    bool ReadData(CMeasureLineReader& file, CMeasureData& set, int code) override;
    bool ReadHeader(CMeasureLineReader& file) override;
    void Reset() override;
    bool GetColumnList(std::vector<int>& indices, int code) const override;
    bool FillMeasureData(CMeasureData& set, const std::vector<int>& indices) override;

    // One 0x00BBGGRR colour per row in sample-number order: XYZ / 100 through a fixed
    // matrix, times 255, clipped and truncated, without a gamma step.
    virtual void ComputeDisplayColors();

    const std::vector<uint32_t>& GetDisplayColors() const { return m_displayColors; }

private:
    std::vector<uint32_t> m_displayColors;
};
