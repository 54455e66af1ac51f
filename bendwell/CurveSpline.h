#pragma once
// The spline the control smooths curves with: a monotone piecewise-cubic Hermite curve
// (Fritsch–Carlson slopes, as in PCHIP). It passes through every control point, is smooth
// (continuous slope), and never overshoots: between two points it stays within their outputs,
// so control points that rise give a curve that rises, and a curve falls only where its
// points fall.

#include "bendwell/CurveTypes.h"

#include <optional>
#include <vector>

namespace bendwell {

class CMonotoneSpline
{
public:
    // The points, sorted by strictly rising x. Fewer than two points give a constant (or
    // nothing to evaluate: 0).
    CMonotoneSpline(std::vector<double> xs, std::vector<double> ys);

    // Replaces the slope at the first or the last point (one not given stays), brought within
    // what keeps the curve monotone next to that point (0 … 3 × the neighbouring interval's
    // slope, same sign).
    void SetEndSlopes(std::optional<double> first, std::optional<double> last);

    // The curve at x; the end outputs beyond the first and last point.
    double Evaluate(double x) const;
    int GetPointCount() const { return int(m_x.size()); }

private:
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<double> m_slope;
};

// Replaces the record's values by the spline through its control points, in place: value i
// is the spline at input i, rounded and brought into the value range. Points are taken in
// input order; of points with the same input the last counts, and inputs outside the curve
// are brought to its ends. False, with the values untouched, for a record without values or
// with fewer than two control points.
bool SplineThroughPoints(tagCurve& curve);

} // namespace bendwell
