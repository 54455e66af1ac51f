#pragma once
// What the curve control edits, without a window: the curves it shows, the selected curve, the
// current point and the edits of that point.
//
// The current point is a position of the scale. Without intermediate points (CCS_INTERMEDIATE
// off) it stops at the grid's 21 positions and at positions edited before; with them at any
// position of the scale.
//
// An edit sets the selected curve's value at the current point. The curve's anchors are its
// two ends and every position edited before; between the anchors left and right of the point
// the curve is reshaped, the rest is not touched. The reshaping maps each output there through
// a monotone spline that keeps the anchors' outputs and takes the point's old output to its new
// one (the curve's own detail stays, and where the curve rose it still rises, unless the new
// output passes an anchor's); where that cannot be done (the curve flat at the point) the part
// between the anchors becomes the spline through the anchors and the point. A position once
// edited stays an anchor until the next Initialize.

#include "bendwell/CurveScale.h"

#include <set>
#include <vector>

namespace bendwell {

class CCurveModel
{
public:
    // Shows count curves: the edited records (whose value buffers edits change) and the
    // reference records (never changed). Keeps copies of the records, not of the buffers. The
    // current point goes back to position 0, the edited knots are forgotten; the selection
    // stays as set.
    void Initialize(int count, const tagCurve* reference, const tagCurve* edited, int mode);
    void SetScale(const CCurveScale& scale, bool intermediatePoints);

    int GetCount() const { return int(m_edited.size()); }
    int GetMode() const { return m_nMode; }
    const CCurveScale& GetScale() const { return m_scale; }
    bool HasIntermediatePoints() const { return m_bIntermediate; }
    // Null outside the curves.
    const tagCurve* GetCurve(int index) const;
    const tagCurve* GetReference(int index) const;

    // The selected curve, by index into the records; any number may be set, only one of the
    // curves is edited.
    void SetSelection(int index) { m_nSelection = index; }
    int GetSelection() const { return m_nSelection; }
    const tagCurve* GetSelectedCurve() const { return GetCurve(m_nSelection); }

    // The current point's position.
    int GetPointIndex() const { return m_nPosition; }
    // Moves the current point to the stop (or, with intermediate points, the step) nearest to
    // the position; true when it moved.
    bool SetPointPosition(int position);
    // To the next stop (or step) right (+1) or left (-1); true when it moved.
    bool MovePoint(int direction);
    // The position nearest to that one where the current point may stand.
    int SnapPosition(int position) const;

    // The index of the current point in a curve; -1 without values.
    int GetPointValueIndex(int curve) const;
    // The selected curve's value at the current point, in the scale; 0 without a curve.
    int GetYValue() const;
    // Sets the selected curve's value at the current point (a value of the scale, brought into
    // its range) and reshapes the curve between the neighbouring anchors. True when a value
    // changed.
    bool SetYValue(int shown);
    // One step of the scale up (+1) or down (-1).
    bool StepYValue(int direction);

    // Where the current point stops on a curve: the grid's positions and the positions edited,
    // in rising order.
    std::vector<int> GetStops(int curve) const;
    // The positions edited on a curve, in rising order.
    std::vector<int> GetEditedPositions(int curve) const;

private:
    // The values between the anchors around index at, with the value there set.
    void Reshape(tagCurve& curve, int from, int at, int to, bool anchorBefore, bool anchorAfter,
                 std::int64_t value) const;

    std::vector<tagCurve> m_edited;
    std::vector<tagCurve> m_reference;
    std::vector<std::set<int>> m_editedPositions;
    CCurveScale m_scale;
    bool m_bIntermediate = false;
    int m_nMode = CURVE_MODE_EDITED;
    int m_nSelection = 0;
    int m_nPosition = 0;
};

} // namespace bendwell
