#pragma once
// One calibration computation from a prepared work record: loads the measurement sets, builds
// per mode the lists of patches that belong to each curve, lets the search find the nodes and
// the spline resample them. Also the colour differences behind the facade's measures.

#include "calibration/CalibrationTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class CMeasureData;

class CCalibrationEntrance
{
public:
    CCalibrationEntrance() = default;
    virtual ~CCalibrationEntrance() = default;

    uint32_t Compute(const tagMeasureSource* a, const tagMeasureSource* b, const tagMeasureSource* c,
                     const tagMeasureSource* d, tagLocalDataRoom& room);

    // Colour differences; method 0 = dE*ab, 1 = dE94, 2 = dE2000.
    static double DeltaE76(const double* p, const double* q);
    static double DeltaE94(const double* p, const double* q);
    static double DeltaE2000(const double* p, const double* q);
    static double DeltaE(const double* p, const double* q, int method);

    double CalcAverageDeltaE(int first, int last, const tagMeasureSource* a, const tagMeasureSource* b, int method);
    double CalcBlockDeltaE(int block, const tagMeasureSource* a, const tagMeasureSource* b, int method);
    double CalcBlockRangeDeltaE(int block, int first, int last, const tagMeasureSource* a,
                                const tagMeasureSource* b, int method);
    double CalcGamutArea(int first, int end, const tagMeasureSource* a);
    bool ExtractMeasurePatches(int first, int last, tagMeasureSource* dest, const tagMeasureSource* src);

    // Percent-to-level rule of every device value written into the output rows.
    static uint32_t PercentToLevel(double percent);

    // Reads one set as colour-space code into rows of values; the reader's error number on
    // failure (file and format errors of the reader pass through as exceptions).
    static bool LoadRows(const tagMeasureSource& src, int code, std::vector<std::vector<double>>& rows, int& error);

protected:
    uint32_t LoadTable(const tagMeasureSource& lab, const tagMeasureSource& device, int channels,
                       bool checkCount, tagPatchTable& table);
    uint32_t Prepare(tagLocalDataRoom& room, std::vector<uint32_t>& nodeCounts, std::vector<double>& nodes);
    uint32_t PrepareLinearization(tagLocalDataRoom& room, std::vector<uint32_t>& nodeCounts);
    uint32_t PrepareCalibrationLinearization(tagLocalDataRoom& room, std::vector<uint32_t>& nodeCounts);
    uint32_t PrepareInkLimit(tagLocalDataRoom& room, std::vector<uint32_t>& nodeCounts);
    uint32_t PrepareGrayBalance(tagLocalDataRoom& room, std::vector<uint32_t>& nodeCounts);
    uint32_t PrepareCalibrationGrayBalance(tagLocalDataRoom& room, std::vector<uint32_t>& nodeCounts);
    uint32_t SplineStep(tagLocalDataRoom& room, const std::vector<uint32_t>& nodeCounts,
                        const std::vector<double>& nodes);

    static std::array<double, 3> Weights(int mode);
};
