/*
 * Paints a wizard's header picture at run time: three translucent discs on a transparent square,
 * in inks chosen by the resource number that the header kind maps to. One of those numbers also
 * gets a ruled scale under the discs. Positions and radii are fractions of the pixmap's side, so
 * the drawing follows the size asked for.
 */
#include "wizard/ui/WizardPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <array>

unsigned HeaderPictureId(int headerKind)
{
    switch (headerKind) {
    case 2:
        return 283;
    case 3:
        return 300;
    case 4:
        return 382;
    default:
        return 234;
    }
}

QPixmap MakeHeaderPicture(int headerKind, int size)
{
    // A size of zero or less becomes 1, because QPainter cannot paint on a null pixmap.
    QPixmap pixmap(qMax(size, 1), qMax(size, 1));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = pixmap.width();
    const qreal r = s * 0.28;
    // Three overlapping inks: process inks for device profiles, light primaries for ICC
    // profiles, a measured scale for calibration, silver and gold for metallic colours.
    std::array<QColor, 3> inks;
    switch (HeaderPictureId(headerKind)) {
    case 283:
        inks = {QColor(230, 40, 40, 170), QColor(40, 180, 60, 170), QColor(40, 80, 230, 170)};
        break;
    case 300:
        inks = {QColor(0, 160, 220, 170), QColor(90, 90, 90, 170), QColor(230, 150, 0, 170)};
        break;
    case 382:
        inks = {QColor(190, 190, 200, 200), QColor(212, 175, 55, 190), QColor(140, 140, 150, 190)};
        break;
    default:
        inks = {QColor(0, 174, 239, 170), QColor(236, 0, 140, 170), QColor(255, 222, 0, 190)};
        break;
    }
    // At size 100 the radius is 28 and the centres lie 28 to 30 apart, so each disc overlaps both
    // others.
    const QPointF centres[3] = {{s * 0.36, s * 0.38}, {s * 0.64, s * 0.38}, {s * 0.5, s * 0.64}};
    for (int i = 0; i < 3; ++i) {
        QRadialGradient gradient(centres[i], r);
        gradient.setColorAt(0, inks[size_t(i)].lighter(130));
        gradient.setColorAt(1, inks[size_t(i)]);
        p.setBrush(gradient);
        p.setPen(Qt::NoPen);
        p.drawEllipse(centres[i], r, r);
    }
    if (HeaderPictureId(headerKind) == 300) {
        // A measuring scale under the inks.
        p.setPen(QPen(QColor(60, 60, 60), qMax<qreal>(1, s / 40)));
        const qreal y = s * 0.92;
        p.drawLine(QPointF(s * 0.1, y), QPointF(s * 0.9, y));
        // Nine ticks: at size 100 they stand at x = 10, 20 up to 90, the even ones 8 high and the
        // odd ones 4.
        for (int i = 0; i <= 8; ++i)
            p.drawLine(QPointF(s * (0.1 + 0.1 * i), y),
                       QPointF(s * (0.1 + 0.1 * i), y - s * (i % 2 ? 0.04 : 0.08)));
    }
    return pixmap;
}
