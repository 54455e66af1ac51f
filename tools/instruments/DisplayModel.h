#pragma once
// The simulated display the profile-creation program measures for a monitor profile: primaries,
// white point, tone response and black level drawn near those of a common office display from a
// seed, read with a little noise. The same seed gives the same readings.

#include "tools/instruments/PressModel.h"

namespace instruments {

class CDisplayModel
{
public:
    CDisplayModel(std::uint64_t seed, double noise);
    // XYZ of red, green and blue in percent; the display's white has Y 100.
    CXYZ Measure(double r, double g, double b);

private:
    CRandom m_random;
    double m_noise;
    double m_gamma[3] = {};
    double m_matrix[3][3] = {}; // linear RGB to XYZ, white Y 1
    double m_black = 0;         // Y of black, percent
};

} // namespace instruments
