/*
 * Paints each icon on a transparent square when it is asked for, with nothing cached. Backup and
 * restore share the same drum and differ in the arrow, which leaves the drum for a backup and
 * points into it for a restore.
 */
#include "vaultkeep/ui/VaultkeepIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace vaultkeep {
namespace {

constexpr int kSize = 32;

// A database drum: the data the tool keeps.
void DrawDrum(QPainter& p, const QRectF& r, const QColor& colour)
{
    // The lid is a quarter of the height. For the 18 x 18 drum at (3, 12) it is 4.5, so the sides
    // run from y 14.25 to 27.75.
    const qreal cap = r.height() / 4;
    QPainterPath body;
    body.moveTo(r.left(), r.top() + cap / 2);
    body.lineTo(r.left(), r.bottom() - cap / 2);
    // Qt counts angles anticlockwise from three o'clock: from 180 through another 180 the arc
    // passes the bottom and ends at the right side.
    body.arcTo(QRectF(r.left(), r.bottom() - cap, r.width(), cap), 180, 180);
    body.lineTo(r.right(), r.top() + cap / 2);
    body.closeSubpath();
    p.setPen(QPen(colour.darker(160), 1.2));
    p.setBrush(colour);
    p.drawPath(body);
    p.setBrush(colour.lighter(130));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), cap));
}

void DrawArrow(QPainter& p, QPointF from, QPointF to, const QColor& colour)
{
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    // The two points must differ, since the direction is divided by its length. u points along the
    // arrow and n across it.
    const QPointF d = to - from;
    const qreal length = std::hypot(d.x(), d.y());
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    const qreal shaft = 2.5, head = 6, headLength = 7;
    const QPointF neck = to - u * headLength;
    QPolygonF arrow;
    // Seven points run around the outline, with a shaft 5 wide and a head 12 wide. The backup
    // arrow is about 22.7 long, so its shaft takes about 15.7 and its head 7.
    arrow << from + n * shaft << neck + n * shaft << neck + n * head << to << neck - n * head << neck - n * shaft
          << from - n * shaft;
    p.drawPolygon(arrow);
}

} // namespace

QImage LoadVaultkeepIcon(unsigned id)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(52, 101, 164), green(78, 154, 6), red(204, 0, 0);
    switch (id) {
    case IDR_MAINFRAME: {
        // A vault door.
        p.setPen(QPen(QColor(46, 52, 54), 1.5));
        p.setBrush(QColor(136, 138, 133));
        p.drawRoundedRect(QRectF(2, 3, 28, 26), 4, 4);
        p.setBrush(QColor(211, 215, 207));
        p.drawEllipse(QRectF(8, 8, 16, 16));
        p.setPen(QPen(QColor(46, 52, 54), 2));
        p.drawLine(QPointF(16, 10), QPointF(16, 22));
        p.drawLine(QPointF(10, 16), QPointF(22, 16));
        break;
    }
    case IDI_BACKUP:
        DrawDrum(p, QRectF(3, 12, 18, 18), blue);
        DrawArrow(p, QPointF(12, 20), QPointF(27, 3), green);
        break;
    case IDI_RESTORE:
        DrawDrum(p, QRectF(3, 12, 18, 18), blue);
        DrawArrow(p, QPointF(28, 2), QPointF(14, 17), green);
        break;
    case IDI_END:
        p.setPen(QPen(red.darker(150), 1.2));
        p.setBrush(red);
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
        break;
    default:
        return {};
    }
    return image;
}

} // namespace vaultkeep
