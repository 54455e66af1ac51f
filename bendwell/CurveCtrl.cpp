/*
 * Draws a set of curves in a widget and lets mouse and keys edit the selected one. The curves, the
 * selection and the current point are held in m_model; the handlers turn pixels into scale
 * positions and values, hand them to the model, ask for a repaint and then send the parent a
 * message. Create sets the scale from the flags, and Initialize supplies the curves. Painting and
 * picking use the same plot rectangle and point mapping, so a press is judged against what is on
 * the screen. Calls from the program, such as SetSelection, send no message; only the operator's
 * actions do.
 */
#include "bendwell/CurveCtrl.h"

#include "bendwell/CurveSpline.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace bendwell {

namespace {

// Window class styles with their Win32 values. They are only reported by GetWndClassStyle, as
// 0x000B together; Qt does not act on them.
constexpr unsigned CS_VREDRAW = 0x0001;
constexpr unsigned CS_HREDRAW = 0x0002;
constexpr unsigned CS_DBLCLKS = 0x0008;
// The number of fields, so nine inner lines are drawn each way; the frame closes the outer ones.
constexpr int kGridLines = 10;

// A COLORREF has red in its lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor ColorOf(COLORREF color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// A curve's line through all its values.
QPolygonF CurveLine(const tagCurve& curve, const QRectF& plot)
{
    QPolygonF line;
    if (curve.nCount == 0 || !curve.pValues)
        return line;
    line.reserve(qsizetype(curve.nCount));
    // Each curve is divided by the maximum of its own bit depth, so curves of different depths
    // share one plot height.
    const double maximum = double(MaxValueOfBits(curve.nBits));
    // 256 values over a width of 510 pixels lie 2 pixels apart. A single value has no spacing, and
    // the test avoids a division by zero.
    const double dx = curve.nCount > 1 ? plot.width() / double(curve.nCount - 1) : 0.0;
    for (std::uint32_t i = 0; i < curve.nCount; ++i)
        line.append(QPointF(plot.left() + dx * i,
                            plot.bottom() - GetCurveValue(curve, int(i)) / maximum * plot.height()));
    return line;
}

// Thin lines go the raster engine's fast way (cosmetic pens); only the selected curve is
// stroked wider.
QPen ThinPen(const QColor& color, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(color, 1, style);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

CCurveCtrl::CCurveCtrl()
{
    // Takes the focus by click and by Tab; without it the arrow keys would not arrive.
    setFocusPolicy(Qt::StrongFocus);
    // Qt then does not clear the background, so paintEvent has to fill the whole widget itself, as
    // it does first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CCurveCtrl::~CCurveCtrl() = default;

unsigned CCurveCtrl::GetWndClassStyle() const
{
    return CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
}

Qt::CursorShape CCurveCtrl::GetWndClassCursor() const
{
    return Qt::CrossCursor;
}

// Without a parent it returns false, though the flags and scale are set all the same. The geometry
// comes after setParent, which moves the widget to the parent's origin; it also hides it, so
// showing it is left to the caller.
bool CCurveCtrl::Create(unsigned, const QRect& rect, QWidget* parent, unsigned flags,
                        const QString& className)
{
    m_nFlags = flags;
    setObjectName(className);
    setCursor(GetWndClassCursor());
    m_model.SetScale(CCurveScale::FromFlags(flags), (flags & CCS_INTERMEDIATE) != 0);
    setParent(parent);
    setGeometry(rect);
    return parent != nullptr;
}

// Only hides and detaches the widget. The object lives on, and the former parent no longer deletes
// it. Notify sends nothing from here on.
void CCurveCtrl::DestroyWindow()
{
    hide();
    setParent(nullptr);
}

void CCurveCtrl::Initialize(int count, const tagCurve* reference, tagCurve* edited, int mode)
{
    // Ends a drag in progress, so that the next mouse move does not change one of the new curves.
    m_bDragging = false;
    m_model.Initialize(count, reference, edited, mode);
    update();
}

void CCurveCtrl::SetSelection(int index)
{
    m_model.SetSelection(index);
    update();
}

// Changes the model without asking for a repaint; Redraw does that.
void CCurveCtrl::SetYValue(int value)
{
    m_model.SetYValue(value);
}

void CCurveCtrl::Redraw(unsigned)
{
    update();
}

bool CCurveCtrl::SplineCurves(int count, tagCurve* curves, unsigned)
{
    bool all = true;
    // The call stands before "&& all", so the remaining curves are still computed after one has
    // failed. A null array or a count of 0 gives true, a negative count false.
    for (int i = 0; curves && i < count; ++i)
        all = SplineThroughPoints(curves[i]) && all;
    return all && count >= 0;
}

QRectF CCurveCtrl::PlotRect() const
{
    // A widget smaller than its margins gets an empty plot and not one of negative size.
    const double width = std::max(0, this->width() - 2 * kMargin);
    const double height = std::max(0, this->height() - 2 * kMargin);
    return QRectF(kMargin, kMargin, width, height);
}

// The same mapping as in CurveLine, so the point's mark sits on the drawn line.
QPointF CCurveCtrl::PointOfIndex(const tagCurve& curve, int index) const
{
    const QRectF plot = PlotRect();
    const double x =
        curve.nCount > 1 ? plot.left() + plot.width() * index / double(curve.nCount - 1) : plot.left();
    const double y =
        plot.bottom() - GetCurveValue(curve, index) / double(MaxValueOfBits(curve.nBits)) * plot.height();
    return {x, y};
}

// Takes a position on the scale, not an index into the values; the scale converts it for the
// curve's depth and count. An unknown curve gives the point (0, 0).
QPointF CCurveCtrl::PointOf(int curve, int position) const
{
    const tagCurve* record = m_model.GetCurve(curve);
    if (!record)
        return {};
    return PointOfIndex(*record, m_model.GetScale().IndexOfPosition(position, record->nBits, record->nCount));
}

// Places outside the plot count as its nearest edge. With a scale to 100 and a plot 400 wide, 101
// pixels from the left is 0.2525, position 25.
int CCurveCtrl::PositionAtX(double x) const
{
    const QRectF plot = PlotRect();
    const double fraction = plot.width() > 0 ? (x - plot.left()) / plot.width() : 0.0;
    return int(std::lround(std::clamp(fraction, 0.0, 1.0) * m_model.GetScale().GetMax()));
}

// Measured from the bottom, because y grows downwards on the screen; a drag above the plot stays
// at the maximum.
int CCurveCtrl::ValueAtY(double y) const
{
    const QRectF plot = PlotRect();
    const double fraction = plot.height() > 0 ? (plot.bottom() - y) / plot.height() : 0.0;
    return int(std::lround(std::clamp(fraction, 0.0, 1.0) * m_model.GetScale().GetMax()));
}

// The message carries the selection and the point but not the value. The handlers call it after
// changing the model, so the parent finds the new state.
void CCurveCtrl::Notify(unsigned message)
{
    if (QWidget* parent = parentWidget())
        platform::SendMessage(parent, message, platform::WPARAM(m_model.GetSelection()),
                              platform::LPARAM(m_model.GetPointIndex()));
}

void CCurveCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRectF plot = PlotRect();
    const CCurveScale& scale = m_model.GetScale();

    // The grid, and the scale's numbers at its ends and middle.
    painter.setPen(QPen(QColor(220, 220, 220), 1));
    if (m_nFlags & CCS_GRID) {
        for (int i = 1; i < kGridLines; ++i) {
            const double x = plot.left() + plot.width() * i / kGridLines;
            const double y = plot.top() + plot.height() * i / kGridLines;
            painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
    }
    painter.setPen(QPen(QColor(120, 120, 120), 1));
    painter.drawRect(plot);
    QFont small = font();
    small.setPointSizeF(7.5);
    painter.setFont(small);
    const int maximum = scale.GetMax();
    // The middle is 50 for a scale to 100 and 127 for 255; 65535 / 2 gives 32767 and is raised to
    // 32768.
    for (const int value : {0, maximum / 2 + (maximum == 65535 ? 1 : 0), maximum}) {
        const double fraction = double(value) / maximum;
        const QString text = QString::number(value);
        painter.drawText(QRectF(plot.left() + plot.width() * fraction - 30, plot.bottom() + 2, 60, 14),
                         Qt::AlignHCenter | Qt::AlignTop, text);
        painter.drawText(QRectF(0, plot.bottom() - plot.height() * fraction - 7, kMargin - 3, 14),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }

    painter.setRenderHint(QPainter::Antialiasing);
    // Two pixels wider than the plot, so the thick line and the mark are not cut off along the
    // edges at the lowest and highest values.
    painter.setClipRect(plot.adjusted(-2, -2, 2, 2));
    // References are drawn first, so the edited curves lie on top; a curve without one is passed
    // over.
    if (m_model.GetMode() == CURVE_MODE_WITH_REFERENCE) {
        for (int i = 0; i < m_model.GetCount(); ++i) {
            if (const tagCurve* reference = m_model.GetReference(i)) {
                QColor color = ColorOf(reference->crColor);
                color.setAlpha(170);
                painter.setPen(ThinPen(color, Qt::DashLine));
                painter.drawPolyline(CurveLine(*reference, plot));
            }
        }
    }
    // The selected curve is left out here and drawn after the loop, above the others where they
    // cross.
    const int selected = m_model.GetSelection();
    for (int i = 0; i < m_model.GetCount(); ++i) {
        if (i == selected)
            continue;
        painter.setPen(ThinPen(ColorOf(m_model.GetCurve(i)->crColor)));
        painter.drawPolyline(CurveLine(*m_model.GetCurve(i), plot));
    }
    if (const tagCurve* curve = m_model.GetSelectedCurve()) {
        painter.setPen(QPen(ColorOf(curve->crColor), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(CurveLine(*curve, plot));
        const QPointF point = PointOf(selected, m_model.GetPointIndex());
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(point.x() - 3.5, point.y() - 3.5, 7, 7));
        painter.setBrush(Qt::NoBrush);

        // The current point's values, as the operator edits them.
        painter.setClipping(false);
        const QString unit = scale.IsPercent() ? QStringLiteral("%") : QString();
        // The text stands in the margin above the plot, where the clip would hide it. The unit is
        // filled in last, so its percent sign cannot be taken for a place marker.
        painter.drawText(QRectF(plot.left(), 2, plot.width(), kMargin - 6), Qt::AlignLeft | Qt::AlignBottom,
                         QStringLiteral("Input %1%3   Output %2%3")
                             .arg(m_model.GetPointIndex())
                             .arg(m_model.GetYValue())
                             .arg(unit));
    }
}

void CCurveCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPointF at = event->position();
    // The point moves first, because the curves are then compared at that point. The press itself
    // changes no value; that starts with the first move.
    m_model.SetPointPosition(PositionAtX(at.x()));
    // The curve drawn nearest to the press at that point, when one is near enough.
    int nearest = -1;
    double distance = kPickPixels + 0.5;
    for (int i = 0; i < m_model.GetCount(); ++i) {
        const double d = std::fabs(PointOf(i, m_model.GetPointIndex()).y() - at.y());
        // On equal distance the selected curve wins, otherwise the first one found. If curves 0
        // and 2 coincide and 2 is selected, 0 is taken first and then replaced by 2.
        if (d < distance || (d == distance && i == m_model.GetSelection())) {
            distance = d;
            nearest = i;
        }
    }
    // With no curve near enough the selection stays, and the drag then moves the selected curve's
    // point.
    if (nearest >= 0)
        m_model.SetSelection(nearest);
    m_bDragging = m_model.GetSelectedCurve() != nullptr;
    update();
    Notify(WM_CURVE_POINT);
}

void CCurveCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // The button is checked as well as the flag, in case the release went elsewhere.
    if (!m_bDragging || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Only the height is used: the point stays the one chosen by the press, however far the mouse
    // moves sideways. When the model reports no change, there is neither repaint nor message.
    if (m_model.SetYValue(ValueAtY(event->position().y()))) {
        update();
        Notify(WM_CURVE_VALUE);
    }
}

void CCurveCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bDragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the message, so the drag is over when the parent hears of it. The message is
    // sent even if no value changed.
    m_bDragging = false;
    update();
    Notify(WM_CURVE_DONE);
}

// Left and right move the point, up and down change its value by one step. Keys send no
// WM_CURVE_DONE, so each step stands for itself.
void CCurveCtrl::keyPressEvent(QKeyEvent* event)
{
    bool moved = false;
    bool changed = false;
    switch (event->key()) {
    case Qt::Key_Left:
        moved = m_model.MovePoint(-1);
        break;
    case Qt::Key_Right:
        moved = m_model.MovePoint(+1);
        break;
    case Qt::Key_Up:
        changed = m_model.StepYValue(+1);
        break;
    case Qt::Key_Down:
        changed = m_model.StepYValue(-1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // An arrow key at the end of its range has no effect but still counts as handled, so it does
    // not go on to the parent.
    event->accept();
    if (moved || changed)
        update();
    if (moved)
        Notify(WM_CURVE_POINT);
    if (changed)
        Notify(WM_CURVE_VALUE);
}

} // namespace bendwell
