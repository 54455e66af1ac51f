/*
 * Builds a smooth curve through points without overshoot and fills a record's values from it. The
 * constructor derives a slope for each point from the neighbouring secants, SetEndSlopes may
 * replace the outer two, and Evaluate blends the two points and slopes around x.
 * SplineThroughPoints merges and orders the control points first, because the constructor needs
 * strictly rising x.
 */
#include "bendwell/CurveSpline.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace bendwell {

namespace {

double Sign(double v)
{
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}

// The shape-preserving end slope of PCHIP from the two end intervals.
double EndSlope(double h0, double h1, double d0, double d1)
{
    // The three-point estimate can point the wrong way or be too steep, so it is limited below.
    // With widths of 1, secants 1 and 4 give -0.5, which becomes 0; secants 1 and -4 give 3.5,
    // which becomes 3.
    double m = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
    if (Sign(m) != Sign(d0))
        m = 0;
    else if (Sign(d0) != Sign(d1) && std::fabs(m) > std::fabs(3 * d0))
        m = 3 * d0;
    return m;
}

} // namespace

CMonotoneSpline::CMonotoneSpline(std::vector<double> xs, std::vector<double> ys)
    : m_x(std::move(xs)), m_y(std::move(ys))
{
    const size_t n = std::min(m_x.size(), m_y.size());
    m_x.resize(n);
    m_y.resize(n);
    m_slope.assign(n, 0.0);
    if (n < 2)
        return;
    std::vector<double> h(n - 1), d(n - 1);
    for (size_t k = 0; k + 1 < n; ++k) {
        h[k] = m_x[k + 1] - m_x[k];
        // Two equal x would divide by zero here.
        d[k] = (m_y[k + 1] - m_y[k]) / h[k];
    }
    if (n == 2) {
        m_slope[0] = m_slope[1] = d[0];
        return;
    }
    for (size_t k = 1; k + 1 < n; ++k) {
        if (d[k - 1] * d[k] <= 0)
            continue; // a turn or a flat run: a flat tangent keeps the curve within its points
        const double w1 = 2 * h[k] + h[k - 1];
        const double w2 = h[k] + 2 * h[k - 1];
        // A weighted harmonic mean, which leans to the flatter side: with equal widths, secants 1
        // and 3 give 1.5. The test above also keeps zero secants out of these divisions.
        m_slope[k] = (w1 + w2) / (w1 / d[k - 1] + w2 / d[k]);
    }
    m_slope[0] = EndSlope(h[0], h[1], d[0], d[1]);
    m_slope[n - 1] = EndSlope(h[n - 2], h[n - 3], d[n - 2], d[n - 3]);
}

void CMonotoneSpline::SetEndSlopes(std::optional<double> first, std::optional<double> last)
{
    const size_t n = m_x.size();
    if (n < 2)
        return;
    const auto limited = [](double slope, double secant) {
        if (Sign(slope) != Sign(secant))
            return 0.0;
        // A slope of 1 beside a secant of 0.2 is cut to 0.6.
        return Sign(secant) * std::min(std::fabs(slope), 3 * std::fabs(secant));
    };
    if (first)
        m_slope[0] = limited(*first, (m_y[1] - m_y[0]) / (m_x[1] - m_x[0]));
    if (last)
        m_slope[n - 1] = limited(*last, (m_y[n - 1] - m_y[n - 2]) / (m_x[n - 1] - m_x[n - 2]));
}

double CMonotoneSpline::Evaluate(double x) const
{
    const size_t n = m_x.size();
    if (n == 0)
        return 0;
    if (n == 1 || x <= m_x.front())
        return m_y.front();
    if (x >= m_x.back())
        return m_y.back();
    // The returns above leave x strictly between the first and last point, so k and k + 1 are both
    // valid.
    const size_t k = size_t(std::upper_bound(m_x.begin(), m_x.end(), x) - m_x.begin()) - 1;
    const double h = m_x[k + 1] - m_x[k];
    const double t = (x - m_x[k]) / h;
    const double t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * m_y[k] + (t3 - 2 * t2 + t) * h * m_slope[k] +
           (-2 * t3 + 3 * t2) * m_y[k + 1] + (t3 - t2) * h * m_slope[k + 1];
}

bool SplineThroughPoints(tagCurve& curve)
{
    if (!curve.pValues || curve.nCount == 0 || !curve.pPoints || curve.nPointCount < 2)
        return false;
    const int last = int(curve.nCount) - 1;
    std::map<int, double> points; // by input: a later point of the same input replaces an earlier
    for (std::uint32_t i = 0; i < curve.nPointCount; ++i)
        points[std::clamp<int>(curve.pPoints[i].nInput, 0, last)] = curve.pPoints[i].nOutput;
    // Counted again after merging: two control points with the same input leave one entry, too few
    // for a curve.
    if (points.size() < 2)
        return false;
    std::vector<double> xs, ys;
    for (const auto& [input, output] : points) {
        xs.push_back(input);
        ys.push_back(output);
    }
    const CMonotoneSpline spline(std::move(xs), std::move(ys));
    for (int i = 0; i <= last; ++i)
        SetCurveValue(curve, i, std::llround(spline.Evaluate(i)));
    return true;
}

} // namespace bendwell
