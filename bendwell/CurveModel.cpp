/*
 * Edits the selected curve at a movable point and reshapes the values around it. Positions are
 * held in units of the scale and become value indexes through m_scale when values are read or
 * written. SetYValue finds the surrounding anchors, Reshape rewrites the values between them, and
 * the position then joins m_editedPositions, which adds a stop for SnapPosition and MovePoint. The
 * records are copies, but their pValues still point at the caller's buffers, so an edit shows
 * there at once.
 */
#include "bendwell/CurveModel.h"

#include "bendwell/CurveSpline.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace bendwell {

void CCurveModel::Initialize(int count, const tagCurve* reference, const tagCurve* edited, int mode)
{
    count = std::max(count, 0);
    m_edited.clear();
    m_reference.clear();
    if (edited)
        m_edited.assign(edited, edited + count);
    if (reference)
        m_reference.assign(reference, reference + count);
    m_editedPositions.assign(m_edited.size(), {});
    m_nMode = mode;
    m_nPosition = 0;
}

void CCurveModel::SetScale(const CCurveScale& scale, bool intermediatePoints)
{
    m_scale = scale;
    m_bIntermediate = intermediatePoints;
    m_nPosition = SnapPosition(m_nPosition);
}

const tagCurve* CCurveModel::GetCurve(int index) const
{
    return index >= 0 && index < GetCount() ? &m_edited[size_t(index)] : nullptr;
}

const tagCurve* CCurveModel::GetReference(int index) const
{
    return index >= 0 && size_t(index) < m_reference.size() ? &m_reference[size_t(index)] : nullptr;
}

std::vector<int> CCurveModel::GetEditedPositions(int curve) const
{
    if (curve < 0 || curve >= GetCount())
        return {};
    return {m_editedPositions[size_t(curve)].begin(), m_editedPositions[size_t(curve)].end()};
}

std::vector<int> CCurveModel::GetStops(int curve) const
{
    std::set<int> stops;
    for (const int position : m_scale.GridPositions())
        stops.insert(position);
    for (const int position : GetEditedPositions(curve))
        stops.insert(position);
    return {stops.begin(), stops.end()};
}

int CCurveModel::SnapPosition(int position) const
{
    if (m_bIntermediate)
        return m_scale.Snap(position);
    // A selection outside the curves still yields the grid's stops, so front() is valid. The
    // strict comparison keeps the lower of two equally near stops: on the raw 8-bit scale, 32 lies
    // 6 from both 26 and 38 and goes to 26.
    const std::vector<int> knots = GetStops(m_nSelection);
    int best = knots.front();
    for (const int knot : knots)
        if (std::abs(knot - position) < std::abs(best - position))
            best = knot;
    return best;
}

bool CCurveModel::SetPointPosition(int position)
{
    const int snapped = SnapPosition(position);
    if (snapped == m_nPosition)
        return false;
    m_nPosition = snapped;
    return true;
}

bool CCurveModel::MovePoint(int direction)
{
    int target = m_nPosition;
    if (m_bIntermediate) {
        // Snap clamps, so a step past either end comes back to the same position and the method
        // returns false.
        target = m_scale.Snap(m_nPosition + (direction > 0 ? 1 : -1) * m_scale.GetStep());
    } else {
        const std::vector<int> knots = GetStops(m_nSelection);
        if (direction > 0) {
            // The search is for a strictly greater stop here and a strictly smaller one below, so
            // it also works when the point stands on no stop of this curve, as after a change of
            // selection.
            const auto next = std::upper_bound(knots.begin(), knots.end(), m_nPosition);
            if (next != knots.end())
                target = *next;
        } else {
            const auto at = std::lower_bound(knots.begin(), knots.end(), m_nPosition);
            if (at != knots.begin())
                target = *(at - 1);
        }
    }
    if (target == m_nPosition)
        return false;
    m_nPosition = target;
    return true;
}

int CCurveModel::GetPointValueIndex(int curve) const
{
    const tagCurve* record = GetCurve(curve);
    return record ? m_scale.IndexOfPosition(m_nPosition, record->nBits, record->nCount) : -1;
}

int CCurveModel::GetYValue() const
{
    const tagCurve* curve = GetSelectedCurve();
    if (!curve)
        return 0;
    return m_scale.ScaleOfValue(GetCurveValue(*curve, GetPointValueIndex(m_nSelection)), curve->nBits);
}

bool CCurveModel::SetYValue(int shown)
{
    if (!GetSelectedCurve())
        return false;
    tagCurve& curve = m_edited[size_t(m_nSelection)];
    const int at = GetPointValueIndex(m_nSelection);
    if (at < 0)
        return false;
    const std::int64_t value = m_scale.ValueOfScale(shown, curve.nBits);

    // The anchors: both ends and the positions edited before (as indexes of this curve).
    std::set<int> anchors{0, int(curve.nCount) - 1};
    for (const int position : m_editedPositions[size_t(m_nSelection)])
        anchors.insert(m_scale.IndexOfPosition(position, curve.nBits, curve.nCount));
    // The point must not be held by its own old value, even if it is an end or was edited before.
    // With 256 8-bit values in percent, a first edit at 50 gives at = 127, from = 0 and to = 255;
    // a second at 25 gives at = 63 and to = 127.
    anchors.erase(at);
    const auto after = anchors.upper_bound(at);
    const bool anchorAfter = after != anchors.end();
    const bool anchorBefore = after != anchors.begin();
    const int from = anchorBefore ? *std::prev(after) : at;
    const int to = anchorAfter ? *after : at;

    // Taken before Reshape overwrites the buffer; rounding or clamping can leave every value as it
    // was, and the result is then false.
    std::vector<std::int64_t> before;
    for (int i = from; i <= to; ++i)
        before.push_back(GetCurveValue(curve, i));
    Reshape(curve, from, at, to, anchorBefore, anchorAfter, value);
    m_editedPositions[size_t(m_nSelection)].insert(m_nPosition);
    for (int i = from; i <= to; ++i)
        if (GetCurveValue(curve, i) != before[size_t(i - from)])
            return true;
    return false;
}

void CCurveModel::Reshape(tagCurve& curve, int from, int at, int to, bool anchorBefore, bool anchorAfter,
                          std::int64_t value) const
{
    struct Knot
    {
        double in, out;
        bool fixed;
    };
    // These knots map old outputs to new ones, not indexes to outputs. They are sorted by old
    // output because the curve may fall between its anchors.
    std::vector<Knot> knots;
    if (anchorBefore)
        knots.push_back({double(GetCurveValue(curve, from)), double(GetCurveValue(curve, from)), true});
    knots.push_back({double(GetCurveValue(curve, at)), double(value), false});
    if (anchorAfter)
        knots.push_back({double(GetCurveValue(curve, to)), double(GetCurveValue(curve, to)), true});
    std::sort(knots.begin(), knots.end(), [](const Knot& a, const Knot& b) { return a.in < b.in; });

    // Outputs equal at two knots must map to one output; else the curve is flat at the point
    // and no mapping of outputs can move it alone.
    std::vector<Knot> distinct;
    bool mappable = true;
    for (const Knot& knot : knots) {
        if (!distinct.empty() && distinct.back().in == knot.in) {
            // With 100 at both the left anchor and the point, and 120 wanted, 100 would have to
            // become both 100 and 120.
            mappable = mappable && distinct.back().out == knot.out;
            distinct.back().fixed = distinct.back().fixed || knot.fixed;
            continue;
        }
        distinct.push_back(knot);
    }

    if (mappable && distinct.size() >= 2) {
        std::vector<double> xs, ys;
        for (const Knot& knot : distinct) {
            xs.push_back(knot.in);
            ys.push_back(knot.out);
        }
        CMonotoneSpline warp(std::move(xs), std::move(ys));
        // An anchor at the end of the map joins the untouched curve without a bend.
        warp.SetEndSlopes(distinct.front().fixed ? std::optional<double>(1.0) : std::nullopt,
                          distinct.back().fixed ? std::optional<double>(1.0) : std::nullopt);
        // Values between the anchors may lie beyond the knots' outputs, as on a hump. They shift
        // by as much as the nearest knot does, where Evaluate would flatten them to its end
        // output.
        const Knot low = distinct.front(), high = distinct.back();
        for (int i = from; i <= to; ++i) {
            const double y = double(GetCurveValue(curve, i));
            double mapped;
            if (y < low.in)
                mapped = y + (low.out - low.in);
            else if (y > high.in)
                mapped = y + (high.out - high.in);
            else
                mapped = warp.Evaluate(y);
            SetCurveValue(curve, i, std::llround(mapped));
        }
    } else if (from == to) {
        // Only a curve of a single value gets here, as it has no anchor besides the point.
        SetCurveValue(curve, at, value);
    } else {
        // Here the knots run over indexes. The anchors' outputs are read before the loop
        // overwrites the range, and the earlier detail between them is replaced.
        std::vector<double> xs, ys;
        if (anchorBefore) {
            xs.push_back(from);
            ys.push_back(double(GetCurveValue(curve, from)));
        }
        xs.push_back(at);
        ys.push_back(double(value));
        if (anchorAfter) {
            xs.push_back(to);
            ys.push_back(double(GetCurveValue(curve, to)));
        }
        const CMonotoneSpline spline(std::move(xs), std::move(ys));
        for (int i = from; i <= to; ++i)
            SetCurveValue(curve, i, std::llround(spline.Evaluate(i)));
    }
    SetCurveValue(curve, at, value);
}

bool CCurveModel::StepYValue(int direction)
{
    if (!GetSelectedCurve())
        return false;
    // The step starts from the rounded, shown value: an 8-bit 128 shows as 50 percent, so one step
    // up asks for 51 and stores 130. At the top, ValueOfScale brings 101 percent back to 255.
    return SetYValue(GetYValue() + (direction > 0 ? 1 : -1) * m_scale.GetStep());
}

} // namespace bendwell
