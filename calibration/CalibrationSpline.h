#pragma once
// Resamples the few nodes of one curve to its N sample values along a natural cubic spline
// through (response, level), sampled at evenly spaced responses.

#include "calibration/CalibrationEntrance.h"

#include <array>
#include <cstdint>

class CCalibrationSpline : public CCalibrationEntrance
{
public:
    uint32_t Resample(const double* x, const double* y, double* outX, double* outY, int k, int n,
                      const std::array<double, 3>& weights);
};
