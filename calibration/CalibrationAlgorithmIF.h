#pragma once
// The one entry point that turns measured charts into curves and colour-difference figures.
// Each operation is independent: build the object, call one operation, drop it.

#include "calibration/CalibrationTypes.h"

namespace tintcore {
class CCurveData;
}

class CCalibrationAlgorithmIF
{
public:
    CCalibrationAlgorithmIF() = default;
    virtual ~CCalibrationAlgorithmIF() = default;

    uint32_t ExecuteLinearization(const tagMeasureSource* a, const tagMeasureSource* b,
                                  tintcore::CCurveData* curves, const int* flags);
    uint32_t ExecuteGrayBalance(const tagMeasureSource* a, const tagMeasureSource* b,
                                tintcore::CCurveData* curves, const int* flags);
    uint32_t ExecuteCalibrationLinearization(const tagMeasureSource* a, const tagMeasureSource* b,
                                             const tagMeasureSource* c, const tagMeasureSource* d,
                                             tintcore::CCurveData* curves, const int* flags);
    uint32_t ExecuteCalibrationInkLimit(const tagMeasureSource* a, const tagMeasureSource* b,
                                        const tagMeasureSource* c, const tagMeasureSource* d,
                                        tintcore::CCurveData* curves, const int* flags);
    uint32_t ExecuteCalibrationGrayBalance(const tagMeasureSource* a, const tagMeasureSource* b,
                                           const tagMeasureSource* c, const tagMeasureSource* d,
                                           tintcore::CCurveData* curves, const int* flags);
    // The common body. flags holds one entry per curve (may be null: all 0). On any result
    // other than 1 or a warning the curve data is left as it was. The work record of the last
    // call stays readable through GetLastWorkRecord for inspection.
    uint32_t Execute(const tagMeasureSource* a, const tagMeasureSource* b, const tagMeasureSource* c,
                     const tagMeasureSource* d, tintcore::CCurveData* curves, const int* flags,
                     int mode, int bitDepth);
    const tagLocalDataRoom& GetLastWorkRecord() const { return m_room; }

    // Means over the inclusive 0-based patch range first .. last; -1 on failure.
    static double CalcAverageDeltaE(int first, int last, const tagMeasureSource* a, const tagMeasureSource* b);
    static double CalcAverageDeltaE94(int first, int last, const tagMeasureSource* a, const tagMeasureSource* b);
    static double CalcAverageDeltaE2000(int first, int last, const tagMeasureSource* a, const tagMeasureSource* b);
    static double CalcBlockDeltaE(int block, const tagMeasureSource* a, const tagMeasureSource* b);
    static double CalcBlockRangeDeltaE(int block, int first, int last, const tagMeasureSource* a, const tagMeasureSource* b);
    static double CalcBlockRangeDeltaE94(int block, int first, int last, const tagMeasureSource* a, const tagMeasureSource* b);
    // Fan area in the a*b* plane over patches first .. end - 1; -1 on failure.
    static double CalcGamutArea(int first, int end, const tagMeasureSource* a);
    // Writes the source's patches whose sample numbers lie in [first, last); false when the
    // source fails to load or holds fewer patches than the range needs.
    static bool ExtractMeasurePatches(int first, int last, tagMeasureSource* dest, const tagMeasureSource* src);

    // String-table id of the message the calling pages show for a result code, 0 for none.
    static int GetMessageID(uint32_t code);

private:
    tagLocalDataRoom m_room;
};
