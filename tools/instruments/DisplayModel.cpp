/*
 * Simulates a display by an additive model: each channel goes through its own gamma, a matrix
 * turns the linear values into XYZ, and a black level and noise are added. The constructor draws
 * all of the display's properties from the seeded generator, and Measure keeps drawing from that
 * generator for its noise. Readings therefore repeat only for the same seed and the same sequence
 * of calls.
 */
#include "tools/instruments/DisplayModel.h"

#include <algorithm>
#include <cmath>

namespace instruments {

namespace {

// Divides the transposed cofactors by the determinant. Taking the indices cyclically gives each
// cofactor its sign without a separate factor. For a nearly singular matrix it returns false and
// leaves out untouched.
bool Invert(const double m[3][3], double out[3][3])
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (std::abs(det) < 1e-12)
        return false;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            out[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
        }
    return true;
}

} // namespace

CDisplayModel::CDisplayModel(std::uint64_t seed, double noise) : m_random(seed ^ 0xD15B1A7ull), m_noise(noise)
{
    // Maps a uniform draw of 0 to v - spread and 1 to v + spread. Adding or reordering calls below
    // changes the display that a seed stands for.
    auto near = [this](double v, double spread) { return v + spread * (2 * m_random.Uniform() - 1); };
    const double xy[3][2] = {{near(0.64, 0.01), near(0.33, 0.01)},
                             {near(0.30, 0.01), near(0.60, 0.01)},
                             {near(0.15, 0.01), near(0.06, 0.01)}};
    const double wx = near(0.3127, 0.003), wy = near(0.3290, 0.003);
    for (double& g : m_gamma)
        g = near(2.2, 0.15);
    m_black = near(0.25, 0.1);
    // Columns: the primaries' XYZ (Y 1), scaled so that they add up to the white.
    double p[3][3];
    // Chromaticity to XYZ at Y 1: x 0.64 and y 0.33 give X 1.939 and Z 0.091.
    for (int c = 0; c < 3; ++c) {
        p[0][c] = xy[c][0] / xy[c][1];
        p[1][c] = 1;
        p[2][c] = (1 - xy[c][0] - xy[c][1]) / xy[c][1];
    }
    const double white[3] = {wx / wy, 1, (1 - wx - wy) / wy};
    double inverse[3][3];
    // Solves for the amount of each primary that together makes the white; if the primaries cannot
    // be inverted they stay unscaled.
    double s[3] = {1, 1, 1};
    if (Invert(p, inverse))
        for (int r = 0; r < 3; ++r)
            s[r] = inverse[r][0] * white[0] + inverse[r][1] * white[1] + inverse[r][2] * white[2];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m_matrix[r][c] = p[r][c] * s[c];
}

CXYZ CDisplayModel::Measure(double r, double g, double b)
{
    const double rgb[3] = {r, g, b};
    double lin[3];
    for (int i = 0; i < 3; ++i)
        lin[i] = std::pow(std::clamp(rgb[i], 0.0, 100.0) / 100.0, m_gamma[i]);
    double out[3];
    for (int k = 0; k < 3; ++k) {
        // The matrix row's sum is the white, so black is a neutral share of it and full drive
        // gives exactly 100 times white before noise. With black 0.25 and gamma 2.2 in every
        // channel, 50 % grey gives Y 0.25 + 99.75 * 0.2176, about 21.96.
        const double white = m_matrix[k][0] + m_matrix[k][1] + m_matrix[k][2];
        out[k] = m_black * white + (100 - m_black) * (m_matrix[k][0] * lin[0] + m_matrix[k][1] * lin[1] +
                                                      m_matrix[k][2] * lin[2]);
        // Noise may push a dark reading below zero, which XYZ cannot be.
        out[k] = std::max(0.0, out[k] + m_noise * m_random.Normal());
    }
    return {out[0], out[1], out[2]};
}

} // namespace instruments
