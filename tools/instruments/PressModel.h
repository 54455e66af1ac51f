#pragma once
// What the simulated instrument reads off a printed patch: the ink coverage the printer laid
// down, spread by the press (per-ink dot gain and a small ink interaction, drawn from a seed),
// the colour of that ink on the medium (a CMYK output profile, converted with Little CMS,
// absolute colorimetric so that the paper's own colour shows), and the instrument's own error
// (noise and a drift over the measuring run, from a seed too). The same seeds give the same
// readings.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace instruments {

struct CLab
{
    double L = 0, a = 0, b = 0;
};
struct CXYZ
{
    double X = 0, Y = 0, Z = 0; // Y of the perfect white 100
};

CXYZ LabToXYZ(const CLab& lab); // D50
CLab XYZToLab(const CXYZ& xyz); // D50
double DeltaE76(const CLab& p, const CLab& q);

// Uniform and normal numbers from a seed, the same on every platform.
class CRandom
{
public:
    explicit CRandom(std::uint64_t seed);
    double Uniform(); // [0, 1)
    double Normal();  // mean 0, deviation 1

private:
    std::uint64_t m_state;
};

class CPressModel
{
public:
    CPressModel();
    ~CPressModel();
    CPressModel(const CPressModel&) = delete;
    CPressModel& operator=(const CPressModel&) = delete;

    // False with a reason when the profile cannot be read or is no CMYK profile.
    bool Open(const QString& profilePath, std::uint64_t seed, QString& error);

    // The colour of a patch from its printed coverage (0 .. 1) per plane: 0 black, 1 cyan,
    // 2 magenta, 3 yellow, 4 light cyan, 5 light magenta; missing planes count as no ink.
    CLab Colour(const std::vector<double>& coverage) const;
    // The coverage of cyan, magenta, yellow and black after the press (0 .. 1), before colour.
    std::vector<double> Press(const std::vector<double>& coverage) const;

private:
    double m_gain[4] = {}; // dot-gain exponent per ink (cyan, magenta, yellow, black)
    double m_trapping = 0; // how much an ink printed over others loses
    struct Transform;
    std::unique_ptr<Transform> m_transform;
};

// The instrument's error: each reading moves by normal noise (its deviation in delta E) and by
// a drift that grows along the run (delta E per 100 patches, in a direction of the seed).
class CInstrumentError
{
public:
    CInstrumentError(std::uint64_t seed, double noise, double drift);
    CLab Apply(const CLab& lab, int index);

private:
    CRandom m_random;
    double m_noise;
    double m_drift;
    CLab m_direction;
};

} // namespace instruments
