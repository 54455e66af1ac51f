#pragma once
// Writes the output rows of a finished computation into the curve entries: which row belongs
// to which ink, conversion to the curve's bit depth, composition over the curve it held.

#include <cstdint>

namespace tintcore {
class CCurveData;
}

class CCalibrationCurveCtrl
{
public:
    CCalibrationCurveCtrl() = default;
    virtual ~CCalibrationCurveCtrl() = default;

    // On any result other than 1 the curve data is left as it was.
    uint32_t WriteCurves(uint32_t n, int bitDepth, uint32_t curveCount, int mode, const uint32_t* output,
                         tintcore::CCurveData* curves);

    // Output row of the entry at position with ink id, given the rows already taken; -1 refused.
    static int RowForInk(int inkId, int position, uint32_t curveCount, const int* taken, int takenCount);
    // A 32-bit level on the bit depth's scale (8 and 16 bits: non-zero never becomes 0).
    static uint32_t ConvertLevel(uint32_t level, int bitDepth);
};
