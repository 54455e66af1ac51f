#pragma once
// The curve control: a child window that draws per-ink curves over a grid, antialiased in
// their ink colours, and lets the operator reshape the selected curve.
//
//   - A press picks the current point: the knot nearest to the pointer (CCurveModel), and the
//     curve drawn nearest to it there when one lies within a few pixels; dragging sets that
//     point's value; the curve follows the spline between the neighbouring knots.
//   - Left and Right move the current point to the previous or next knot, Up and Down change
//     its value by one step of the scale.
//   - The current point's input and output are shown above the plot while the operator edits.
//   - The parent is told, by sent messages with wParam = the selected curve and lParam = the
//     current point's position: WM_CURVE_POINT (1044) the selection or the current point
//     changed, WM_CURVE_VALUE (1045) the current point's value changed, WM_CURVE_DONE (1046) a
//     drag ended. Calls by the program tell nothing.
//
// The arithmetic lives in CCurveModel; this class draws and forwards input. SplineCurves needs
// no window.

#include "bendwell/CurveModel.h"
#include "platform/Message.h"

#include <QRectF>
#include <QWidget>

namespace bendwell {

class CCurveCtrl : public QWidget
{
    Q_OBJECT

public:
    static constexpr unsigned WM_CURVE_POINT = platform::WM_USER + 20; // 1044
    static constexpr unsigned WM_CURVE_VALUE = platform::WM_USER + 21; // 1045
    static constexpr unsigned WM_CURVE_DONE = platform::WM_USER + 22;  // 1046
    // Redraw's argument: the curves changed.
    static constexpr unsigned REDRAW_CURVES = 4;
    // Room around the plot for the scale's numbers and the point's values; a control of
    // 256 × n + 2 × kMargin pixels has a plot of 256 × n.
    static constexpr int kMargin = 34;
    // How near a press must come to a curve to select it.
    static constexpr int kPickPixels = 8;

    CCurveCtrl();
    ~CCurveCtrl() override;

    // What a window class of the control is registered with.
    unsigned GetWndClassStyle() const;
    Qt::CursorShape GetWndClassCursor() const;
    // Becomes a child of the parent at the rectangle, with the flags (CCS_*). The style and the
    // class name are the window system's; true when a parent was given.
    bool Create(unsigned style, const QRect& rect, QWidget* parent, unsigned flags, const QString& className);
    // Leaves the parent; the caller deletes the control.
    void DestroyWindow();
    unsigned GetFlags() const { return m_nFlags; }

    // Shows count curves (see CCurveModel::Initialize); the records' buffers must outlive them.
    void Initialize(int count, const tagCurve* reference, tagCurve* edited, int mode);
    void SetSelection(int index);
    int GetSelection() const { return m_model.GetSelection(); }
    // The current point's input position in the scale of the flags.
    int GetPointIndex() const { return m_model.GetPointIndex(); }
    // Sets the selected curve's output at the current point, in the scale of the flags.
    void SetYValue(int value);
    void Redraw(unsigned what);

    // Replaces each record's values by the smooth monotone curve through its control points
    // (SplineThroughPoints), in place; flags are reserved (0). False when a record could not
    // be fitted (no values, fewer than two points); the others are fitted all the same.
    bool SplineCurves(int count, tagCurve* curves, unsigned flags);

    const CCurveModel& GetModel() const { return m_model; }
    // The plot area, and where the value of a curve at a position is drawn.
    QRectF PlotRect() const;
    QPointF PointOf(int curve, int position) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointF PointOfIndex(const tagCurve& curve, int index) const;
    int PositionAtX(double x) const;
    int ValueAtY(double y) const;
    void Notify(unsigned message);

    CCurveModel m_model;
    unsigned m_nFlags = 0;
    bool m_bDragging = false;
};

} // namespace bendwell
