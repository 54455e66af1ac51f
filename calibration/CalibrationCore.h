#pragma once
// Turns a prepared work record into the nodes of every curve: per node a response (where along
// the curve it lies) and a device level (the ink amount that produces it).

#include "calibration/CalibrationEntrance.h"

#include <cstdint>
#include <vector>

class CCalibrationCore : public CCalibrationEntrance
{
public:
    // A gray candidate: a patch or an interpolated point.
    struct Candidate
    {
        double lab[3] = {0, 0, 0};
        double dev[4] = {0, 0, 0, 0}; // C, M, Y, K in percent
        bool valid = false;
    };

    uint32_t SearchTargets(tagLocalDataRoom& room, const std::vector<uint32_t>& nodeCounts,
                           std::vector<double>& nodes);

    // Nearest point on the path through the rows of group (current table) to target; writes
    // the device values (all channels) found and returns the best distance (10000 when the
    // group is empty).
    static double NearestOnPath(const tagPatchTable& table, const std::vector<int>& group,
                                const double* target, std::vector<double>& found);

    // The gray candidate at level v for target a*b* (Lab's L* not used); invalid when the level
    // has no group.
    static Candidate CandidateAtLevel(const tagPatchTable& table, double level, const double* target);
    // The interpolation over quadrant patches (nearest and second nearest, null when none).
    static Candidate Interpolate(const Candidate* nearest[4], const Candidate* second[4], const double* target);
    // Next gray level above v; 0x040B0100 / 0x040B0200 on failure.
    static uint32_t NextLevel(const tagPatchTable& table, double v, double& next);

protected:
    uint32_t SearchLinearization(tagLocalDataRoom& room, const std::vector<uint32_t>& nodeCounts, std::vector<double>& nodes);
    uint32_t SearchCalibrationLinearization(tagLocalDataRoom& room, const std::vector<uint32_t>& nodeCounts, std::vector<double>& nodes);
    uint32_t SearchInkLimit(tagLocalDataRoom& room, const std::vector<uint32_t>& nodeCounts, std::vector<double>& nodes);
    uint32_t SearchGrayBalance(tagLocalDataRoom& room, const std::vector<uint32_t>& nodeCounts, std::vector<double>& nodes);
    uint32_t SearchCalibrationGrayBalance(tagLocalDataRoom& room, const std::vector<uint32_t>& nodeCounts, std::vector<double>& nodes);
};

// Groups of an index list: the row numbers between the -1 marks.
std::vector<std::vector<int>> SplitIndexGroups(const std::vector<int>& list);
