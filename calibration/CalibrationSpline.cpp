#include "calibration/CalibrationSpline.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Derivatives of the natural cubic spline through p on unit parameter steps.
std::vector<double> Derivatives(const std::vector<double>& p)
{
    const size_t l = p.size() - 1;
    std::vector<double> diag(l + 1), rhs(l + 1), d(l + 1);
    diag[0] = 2;
    rhs[0] = 3 * (p[1] - p[0]);
    for (size_t j = 1; j < l; ++j) {
        diag[j] = 4;
        rhs[j] = 3 * (p[j + 1] - p[j - 1]);
    }
    diag[l] = 2;
    rhs[l] = 3 * (p[l] - p[l - 1]);
    // Forward elimination (off-diagonals are all 1), then back substitution.
    for (size_t j = 1; j <= l; ++j) {
        const double m = 1.0 / diag[j - 1];
        diag[j] -= m;
        rhs[j] -= m * rhs[j - 1];
    }
    d[l] = rhs[l] / diag[l];
    for (size_t j = l; j-- > 0;)
        d[j] = (rhs[j] - d[j + 1]) / diag[j];
    return d;
}

double Cubic(const std::vector<double>& p, const std::vector<double>& d, size_t j, double s)
{
    const double a0 = p[j], a1 = d[j];
    const double a2 = 3 * (p[j + 1] - p[j]) - (2 * d[j] + d[j + 1]);
    const double a3 = (d[j] + d[j + 1]) + 2 * (p[j] - p[j + 1]);
    return ((a3 * s + a2) * s + a1) * s + a0;
}

} // namespace

uint32_t CCalibrationSpline::Resample(const double* x, const double* y, double* outX, double* outY, int k, int n,
                                      const std::array<double, 3>& weights)
{
    if (k < 2 || n < 2)
        return 0x05010100;
    if (k == 2) {
        for (int i = 0; i < n; ++i) {
            outX[i] = x[0] + (x[1] - x[0]) / (n - 1) * i;
            outY[i] = y[0] + (y[1] - y[0]) / (n - 1) * i;
        }
        return calibration::RESULT_OK;
    }
    const size_t l = static_cast<size_t>(k - 1);
    std::vector<double> px(x, x + k), py(y, y + k);

    for (std::vector<double>* comp : {&px, &py}) {
        auto& v = *comp;
        if (v[l] < v[0]) {
            const double m = std::max(0.0, *std::max_element(v.begin(), v.end()));
            for (double& e : v)
                e = m - e;
        }
    }
    for (std::vector<double>* comp : {&px, &py}) {
        auto& v = *comp;
        for (size_t j = 1; j < l; ++j)
            v[j] = weights[0] * v[j - 1] + weights[1] * v[j] + weights[2] * v[j + 1];
    }
    // The response must rise along the curve: fill dips on a straight line.
    size_t r = 0;
    for (size_t j = 1; j <= l; ++j) {
        const double g = px[j - r - 1];
        if (g > px[j]) {
            ++r;
        } else if (r > 0) {
            for (size_t m = 1; m <= r; ++m)
                px[j - m] = g + (px[j] - g) * static_cast<double>(r + 1 - m) / static_cast<double>(r + 1);
            r = 0;
        }
    }
    if (r > 0) {
        const double g = px[l - r];
        for (size_t m = 1; m <= r; ++m)
            px[l - r + m] = g + g / 50 / static_cast<double>(r) * static_cast<double>(m);
    }

    if (px[0] > px[l])
        return 0x05010400;
    const auto dx = Derivatives(px);
    const auto dy = Derivatives(py);
    if (!std::all_of(dx.begin(), dx.end(), [](double v) { return std::isfinite(v); })
        || !std::all_of(dy.begin(), dy.end(), [](double v) { return std::isfinite(v); }))
        return 0x05010400;

    int taken = 0;
    outX[taken] = px[0];
    outY[taken] = py[0];
    ++taken;
    for (int s = 1; s <= n - 2; ++s) {
        const double want = px[0] + (px[l] - px[0]) * s / (n - 1);
        size_t j = 0;
        while (j < l && !(Cubic(px, dx, j, 1.0) + 1e-11 >= want))
            ++j;
        if (j == l)
            continue;
        const double xEnd = Cubic(px, dx, j, 1.0);
        const double xStart = Cubic(px, dx, j, 0.0);
        const double tol = (xEnd - xStart) / 10000;
        double t = 0.5, step = 0.5, xs = 0;
        // Bounded: an interval with equal end responses has tolerance 0 and would never settle.
        for (int it = 0; it < 64; ++it) {
            xs = Cubic(px, dx, j, t);
            if (xs < 0)
                xs = xStart;
            if (xs > xEnd)
                xs = xEnd;
            const double diff = want - xs;
            if ((-tol < diff && diff < tol) || it == 63)
                break;
            step /= 2;
            t += diff >= tol ? step : -step;
        }
        double ys = Cubic(py, dy, j, t);
        // Between rising nodes the natural spline can overshoot and fall back; a falling
        // transfer curve reverses tones, so there the level stays within the two nodes' band.
        // Levels the spline already puts inside the band are kept as they are.
        if (py[j] <= py[j + 1])
            ys = std::clamp(ys, py[j], py[j + 1]);
        ys = std::clamp(ys, 1.0, 4294967295.0);
        outX[taken] = xs;
        outY[taken] = ys;
        ++taken;
    }
    while (taken < n) {
        outX[taken] = px[l];
        outY[taken] = py[l];
        ++taken;
    }
    return calibration::RESULT_OK;
}
