/*
 * Simulates print and measurement in two stages that share no state. Open loads a CMYK profile and
 * draws the press constants from a seed; Colour then sends coverage through Press and converts the
 * resulting ink to L*a*b*. The instrument error is added separately and advances its random
 * generator with each reading, so the order of readings is part of the result.
 */
#include "tools/instruments/PressModel.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <lcms2.h>

namespace instruments {

namespace {

const cmsCIEXYZ& D50()
{
    return *cmsD50_XYZ();
}

} // namespace

// Little CMS puts the white's Y at 1, this program at 100. L*a*b* 100, 0, 0 thus gives about
// 96.42, 100, 82.49.
CXYZ LabToXYZ(const CLab& lab)
{
    const cmsCIELab in{lab.L, lab.a, lab.b};
    cmsCIEXYZ out;
    cmsLab2XYZ(&D50(), &out, &in);
    return {out.X * 100, out.Y * 100, out.Z * 100};
}

CLab XYZToLab(const CXYZ& xyz)
{
    const cmsCIEXYZ in{xyz.X / 100, xyz.Y / 100, xyz.Z / 100};
    cmsCIELab out;
    cmsXYZ2Lab(&D50(), &out, &in);
    return {out.L, out.a, out.b};
}

// Plain Euclidean distance: differences of 3, 4 and 0 give 5.
double DeltaE76(const CLab& p, const CLab& q)
{
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

// Unsigned arithmetic wraps, so every seed is allowed, 0 included.
CRandom::CRandom(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

double CRandom::Uniform()
{
    // SplitMix64: fixed arithmetic, so a seed reads the same everywhere.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits are scaled by 2^-53, which a double holds exactly, so the result stays below
    // 1.
    return double(z >> 11) * (1.0 / 9007199254740992.0);
}

double CRandom::Normal()
{
    // Box-Muller, one of the pair.
    const double u = 1.0 - Uniform();
    const double v = Uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
}

struct CPressModel::Transform
{
    cmsHPROFILE device = nullptr;
    cmsHPROFILE lab = nullptr;
    cmsHTRANSFORM transform = nullptr;
    // Null handles are skipped, so an Open that fails half-way still frees what it had created.
    ~Transform()
    {
        if (transform)
            cmsDeleteTransform(transform);
        if (lab)
            cmsCloseProfile(lab);
        if (device)
            cmsCloseProfile(device);
    }
};

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// Transform type.
CPressModel::CPressModel() = default;
CPressModel::~CPressModel() = default;

bool CPressModel::Open(const QString& profilePath, std::uint64_t seed, QString& error)
{
    // Dropped first, so that after a failed Open no earlier profile goes on giving colours.
    m_transform.reset();
    QFile file(profilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read the press profile %1").arg(profilePath);
        return false;
    }
    const QByteArray bytes = file.readAll();
    auto t = std::make_unique<Transform>();
    // Little CMS copies a memory block it opens for reading, so the handle outlives bytes.
    t->device = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    if (!t->device || cmsGetColorSpace(t->device) != cmsSigCmykData) {
        error = QStringLiteral("%1 is no CMYK profile").arg(profilePath);
        return false;
    }
    t->lab = cmsCreateLab4Profile(nullptr);
    t->transform = t->lab ? cmsCreateTransform(t->device, TYPE_CMYK_DBL, t->lab, TYPE_Lab_DBL,
                                               INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOCACHE)
                          : nullptr;
    if (!t->transform) {
        error = QStringLiteral("%1 gives no conversion to L*a*b*").arg(profilePath);
        return false;
    }
    m_transform = std::move(t);
    // The press: each ink gains between 12 % and 24 % at half coverage; an ink over others
    // loses 3 to 7 % of what they cover.
    CRandom random(seed);
    for (double& g : m_gain) {
        const double gainAtHalf = 0.12 + 0.12 * random.Uniform();
        // Solves 1 - 0.5^g = 0.5 + gain for g. A gain of 0.12 gives g of about 1.40, and Press
        // then turns coverage 0.5 into 0.62, while 0 and 1 stay fixed.
        g = std::log(0.5 - gainAtHalf) / std::log(0.5);
    }
    m_trapping = 0.03 + 0.04 * random.Uniform();
    return true;
}

// Reorders the planes into cyan, magenta, yellow, black, then applies gain before trapping, so
// trapping works on the spread coverage.
std::vector<double> CPressModel::Press(const std::vector<double>& coverage) const
{
    auto plane = [&](size_t p) { return p < coverage.size() ? std::clamp(coverage[p], 0.0, 1.0) : 0.0; };
    // Cyan, magenta, yellow, black; the light inks lay a third of their dark ink's colour.
    double ink[4] = {1 - (1 - plane(1)) * (1 - plane(4) / 3), 1 - (1 - plane(2)) * (1 - plane(5) / 3),
                     plane(3), plane(0)};
    for (int i = 0; i < 4; ++i)
        ink[i] = 1 - std::pow(1 - ink[i], m_gain[i]);
    double out[4];
    for (int i = 0; i < 4; ++i) {
        // The sum uses ink, not out, so the result does not depend on the order of the inks. With
        // the three others at full coverage, an ink loses the whole trapping share.
        double under = 0;
        for (int j = 0; j < 4; ++j)
            if (j != i)
                under += ink[j];
        out[i] = ink[i] * (1 - m_trapping * under / 3);
    }
    return {out[0], out[1], out[2], out[3]};
}

CLab CPressModel::Colour(const std::vector<double>& coverage) const
{
    const std::vector<double> ink = Press(coverage);
    // The transform's floating-point CMYK input runs from 0 to 100.
    const double in[4] = {ink[0] * 100, ink[1] * 100, ink[2] * 100, ink[3] * 100};
    cmsCIELab out{};
    // Without a successful Open the result is L*a*b* 0, 0, 0.
    if (m_transform)
        cmsDoTransform(m_transform->transform, in, &out, 1);
    return {out.L, out.a, out.b};
}

// The seed is altered so that an equal press seed does not start the same number sequence.
// Negative noise counts as none.
CInstrumentError::CInstrumentError(std::uint64_t seed, double noise, double drift)
    : m_random(seed ^ 0x5DEECE66Dull), m_noise(std::max(0.0, noise)), m_drift(drift)
{
    double x = m_random.Normal(), y = m_random.Normal(), z = m_random.Normal();
    double n = std::sqrt(x * x + y * y + z * z);
    // A vector this short has no usable direction and would be divided by nearly 0, so the drift
    // then runs along L.
    if (n < 1e-9) {
        x = 1;
        y = z = 0;
        n = 1;
    }
    m_direction = {x / n, y / n, z / n};
}

CLab CInstrumentError::Apply(const CLab& lab, int index)
{
    // A deviation of noise per component / sqrt(3) keeps the expected distance near noise.
    const double s = m_noise / std::sqrt(3.0);
    const double d = m_drift * index / 100.0;
    // Braces evaluate from left to right, which fixes which random number goes to L, a and b. With
    // drift 0.3, index 50 shifts the reading by 0.15 along the direction, index 0 not at all.
    return {lab.L + s * m_random.Normal() + d * m_direction.L,
            lab.a + s * m_random.Normal() + d * m_direction.a,
            lab.b + s * m_random.Normal() + d * m_direction.b};
}

} // namespace instruments
