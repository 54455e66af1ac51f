// draw-pictures: draws the main program's pictures into a folder as "<id>.png", with a Qt
// resource file "pictures.qrc" that lists them under ":/icons". Run at build time.
//
//   draw-pictures <folder>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <QtMath>
#include <cstdio>
#include <functional>
#include <map>

namespace {

using Glyph = std::function<void(QPainter&, const QColor&)>;

const QColor kCyan(0, 160, 225);
const QColor kMagenta(220, 0, 130);
const QColor kYellow(250, 215, 0);
const QColor kBlack(35, 35, 35);
const QColor kRed(220, 30, 30);
const QColor kPage(236, 233, 216);

// The fill is needed because a new QImage starts with undefined pixels. With the transparent
// default, whatever a picture does not paint stays see-through, such as the corners around a disc.
QImage NewImage(int w, int h, const QColor& fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// Sized in pixels, not points, so that text keeps its proportion to the fixed pixel rectangles at
// any screen resolution. Where the family is not installed Qt substitutes another, and text widths
// may change.
QFont Font(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A wheel of colour wedges, the program's sign.
void ColourWheel(QPainter& p, const QPointF& centre, qreal radius)
{
    const QColor wedges[] = {kCyan, QColor(0, 150, 70), kYellow, QColor(240, 120, 0), kMagenta, QColor(70, 60, 190)};
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        p.setBrush(wedges[i]);
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. Wedge
        // 0 starts at 90 * 16 = 1440, twelve o'clock, and spans 960, so cyan fills the upper left
        // up to 150 degrees.
        p.drawPie(box, (90 + i * 60) * 16, 60 * 16);
    }
    // The hub goes on last to cover the point where the wedges meet: for radius 21 a white disc of
    // about 8 and a black one of about 3.4.
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius * 0.38, radius * 0.38);
    p.setBrush(kBlack);
    p.drawEllipse(centre, radius * 0.16, radius * 0.16);
}

// Glyphs on a 50 x 50 field, centred at (25, 25), in one colour.
QPen GlyphPen(const QColor& c, qreal w = 3.2)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Printer(QPainter& p, const QColor& c)
{
    p.setPen(GlyphPen(c));
    // CircleIcon calls a glyph with its disc's gradient still set as the brush; without this line
    // the outlines would be filled with it. The same holds for the other outline glyphs.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(17, 11, 16, 9));    // paper in
    p.drawRoundedRect(QRectF(10, 20, 30, 13), 2, 2);
    p.drawRect(QRectF(17, 29, 16, 10));   // paper out
}

void Circles(QPainter& p, const QColor& c)
{
    p.setPen(GlyphPen(c, 2.8));
    p.setBrush(Qt::NoBrush);
    // The upper centres lie 10 apart and the lower one about 10.3 from each, less than two radii
    // of 9, so the three circles overlap pairwise.
    p.drawEllipse(QPointF(20, 20), 9, 9);
    p.drawEllipse(QPointF(30, 20), 9, 9);
    p.drawEllipse(QPointF(25, 29), 9, 9);
}

void Gear(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath gear;
    for (int i = 0; i < 8; ++i) {
        const qreal a = qDegreesToRadians(i * 45.0);
        QPainterPath tooth;
        // The tooth is built around the origin and reaches from 8 to 16 units out. Its root thus
        // lies inside the body of radius 11, and only the outer 5 units stand out.
        tooth.addRect(QRectF(-3.5, -16, 7, 8));
        // The transform added last applies first: the tooth is turned about the origin, then moved
        // to the centre of the field. The other order would swing it around the field's corner.
        gear.addPath(QTransform().translate(25, 25).rotateRadians(a).map(tooth));
    }
    gear.addEllipse(QPointF(25, 25), 11, 11);
    QPainterPath hole;
    hole.addEllipse(QPointF(25, 25), 4.5, 4.5);
    // The hole is cut from the path, not painted over it, so the shaded disc behind shows through.
    p.drawPath(gear.simplified().subtracted(hole));
}

void ArrowDown(QPainter& p, const QColor& c)
{
    p.setPen(GlyphPen(c));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(25, 10), QPointF(25, 30));
    p.drawPolyline(QPolygonF({QPointF(17, 23), QPointF(25, 31), QPointF(33, 23)}));
    p.drawPolyline(QPolygonF({QPointF(12, 32), QPointF(12, 39), QPointF(38, 39), QPointF(38, 32)}));
}

void Power(QPainter& p, const QColor& c)
{
    p.setPen(GlyphPen(c, 3.5));
    p.setBrush(Qt::NoBrush);
    // The arc starts at 120 degrees and runs 300 counter-clockwise, ending at 420, that is 60. The
    // gap of 60 degrees left around twelve o'clock is where the vertical bar goes.
    p.drawArc(QRectF(13, 13, 24, 24), 120 * 16, 300 * 16);
    p.drawLine(QPointF(25, 9), QPointF(25, 24));
}

void Plus(QPainter& p, const QColor& c)
{
    p.setPen(GlyphPen(c, 4.5));
    p.drawLine(QPointF(25, 12), QPointF(25, 38));
    p.drawLine(QPointF(12, 25), QPointF(38, 25));
}

void Pencil(QPainter& p, const QColor& c)
{
    p.setPen(GlyphPen(c, 2.8));
    p.setBrush(Qt::NoBrush);
    QPolygonF body({QPointF(31, 11), QPointF(39, 19), QPointF(19, 39), QPointF(11, 39), QPointF(11, 31)});
    p.drawPolygon(body);
    // Both ends lie on the long edges of the body, so the line marks off a band at the upper end.
    // The tip is the corner at (11, 39).
    p.drawLine(QPointF(27, 15), QPointF(35, 23));
}

void Sheets(QPainter& p, const QColor& c)
{
    p.setPen(GlyphPen(c, 2.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(12, 10, 18, 22));
    p.drawRect(QRectF(20, 18, 18, 22));
}

void Resume(QPainter& p, const QColor& c)
{
    p.setPen(GlyphPen(c, 3.2));
    p.setBrush(Qt::NoBrush);
    // Runs from 60 degrees counter-clockwise to 340, which leaves the right side open. The second
    // triangle below sits on the arc's start, near (32, 13), as its arrowhead.
    p.drawArc(QRectF(11, 11, 28, 28), 60 * 16, 280 * 16);
    // From here on the shapes are filled and without outline, unlike the arc.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({QPointF(21, 18), QPointF(32, 25), QPointF(21, 32)}));
    p.drawPolygon(QPolygonF({QPointF(33, 6), QPointF(37, 16), QPointF(27, 15)}));
}

void Sparkle(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    auto star = [&](qreal x, qreal y, qreal r) {
        QPolygonF s;
        for (int i = 0; i < 8; ++i) {
            const qreal a = qDegreesToRadians(i * 45.0);
            // Even corners lie at the full radius and odd ones at 0.3 of it, which gives a star of
            // four points. For r = 14 the tips are 14 and the notches 4.2 from the centre.
            const qreal rr = i % 2 == 0 ? r : r * 0.3;
            // Sine for x and minus cosine for y put corner 0 straight up, since y grows downwards.
            s << QPointF(x + rr * qSin(a), y - rr * qCos(a));
        }
        p.drawPolygon(s);
    };
    star(22, 27, 14);
    star(35, 14, 7);
}

void Dots(QPainter& p, const std::vector<QColor>& colours)
{
    // Neighbouring dots overlap when there are three or four; the white outline keeps them apart,
    // with the later dot on top.
    p.setPen(QPen(Qt::white, 2));
    const int n = int(colours.size());
    for (int i = 0; i < n; ++i) {
        // The -90 puts the first dot at the top, and the rest follow clockwise: four colours land
        // at top, right, bottom and left. A single colour sits at (25, 16.5), not in the middle.
        // An empty list skips the loop, so n is not zero in the division.
        const qreal a = qDegreesToRadians(i * 360.0 / n - 90);
        p.setBrush(colours[i]);
        p.drawEllipse(QPointF(25 + 8.5 * qCos(a), 25 + 8.5 * qSin(a)), 7.5, 7.5);
    }
}

void Cmyk(QPainter& p, const QColor&)
{
    // The colour passed in is ignored, so these dots look the same on the red and the grey disc.
    Dots(p, {kCyan, kMagenta, kYellow, kBlack});
}

void Rgb(QPainter& p, const QColor&)
{
    Dots(p, {QColor(230, 30, 30), QColor(30, 170, 60), QColor(40, 80, 230)});
}

void Monitor(QPainter& p, const QColor& c)
{
    p.setPen(GlyphPen(c, 2.8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(10, 12, 30, 20), 2, 2);
    p.drawLine(QPointF(25, 32), QPointF(25, 37));
    p.drawLine(QPointF(17, 38), QPointF(33, 38));
}

void MediaRoll(QPainter& p, const QColor& c)
{
    p.setPen(GlyphPen(c, 2.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(10, 12, 12, 12));
    // The sheet leaves the roll at its top, (16, 12), and its left edge starts at the roll's
    // rightmost point, (22, 18).
    p.drawLine(QPointF(16, 12), QPointF(38, 12));
    p.drawLine(QPointF(38, 12), QPointF(38, 38));
    p.drawLine(QPointF(22, 18), QPointF(22, 38));
    p.drawLine(QPointF(22, 38), QPointF(38, 38));
}

void Target(QPainter& p, const QColor& c)
{
    p.setPen(GlyphPen(c, 2.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(25, 25), 13, 13);
    p.drawEllipse(QPointF(25, 25), 5, 5);
    // Each stroke crosses the outer ring, here at y = 12, and ends at 15, short of the inner
    // ring's top at 20.
    p.drawLine(QPointF(25, 7), QPointF(25, 15));
    p.drawLine(QPointF(25, 35), QPointF(25, 43));
    p.drawLine(QPointF(7, 25), QPointF(15, 25));
    p.drawLine(QPointF(35, 25), QPointF(43, 25));
}

void Plug(QPainter& p, const QColor& c)
{
    p.setPen(GlyphPen(c, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(15, 18, 20, 13), 3, 3);
    p.drawLine(QPointF(20, 10), QPointF(20, 18));
    p.drawLine(QPointF(30, 10), QPointF(30, 18));
    p.drawLine(QPointF(25, 31), QPointF(25, 40));
}

void Sliders(QPainter& p, const QColor& c)
{
    p.setPen(GlyphPen(c, 2.6));
    for (int i = 0; i < 3; ++i) {
        const qreal y = 15 + i * 10;
        p.drawLine(QPointF(11, y), QPointF(39, y));
    }
    p.setBrush(c);
    // The knobs must stay at the heights of the lines drawn above: 15, 25 and 35.
    p.drawEllipse(QPointF(18, 15), 3.5, 3.5);
    p.drawEllipse(QPointF(32, 25), 3.5, 3.5);
    p.drawEllipse(QPointF(23, 35), 3.5, 3.5);
}

// A circle-button icon: a shaded disc with the glyph in white; red when on, grey when off.
QImage CircleIcon(const Glyph& glyph, bool on)
{
    // The same size as the glyph field, so the glyph is drawn without scaling or shifting.
    QImage image = NewImage(50, 50);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre lies up and left of the disc's, which makes the disc look lit from
    // there.
    QRadialGradient shade(QPointF(19, 16), 34);
    shade.setColorAt(0, on ? QColor(255, 140, 120) : QColor(215, 215, 215));
    shade.setColorAt(1, on ? QColor(185, 15, 15) : QColor(120, 120, 120));
    p.setPen(QPen(QColor(255, 255, 255, 220), 2));
    p.setBrush(shade);
    // Half of the 2 pixel outline falls outside the rectangle, so the disc covers 0.5 to 49.5 and
    // is not clipped at the image's edge.
    p.drawEllipse(QRectF(1.5, 1.5, 47, 47));
    glyph(p, Qt::white);
    return image;
}

// Tool bar glyphs on a 60 x 48 cell.
void ToolGlyph(QPainter& p, int index, bool hot)
{
    p.save();
    // Drawn before the shift below, because the highlight is placed in the cell and not in the
    // glyph field.
    if (hot) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 235, 170));
        p.drawRoundedRect(QRectF(4, 1, 52, 46), 6, 6);
    }
    // Moves the glyph field's centre (25, 25) to (30, 24), the centre of the 60 x 48 cell.
    p.translate(5, -1);
    // Used by the glyphs that have no fixed colours of their own; the folder, the cross and the
    // back arrow change only by the highlight behind them.
    const QColor ink = hot ? QColor(160, 20, 20) : QColor(50, 60, 80);
    switch (index) {
    case 0: { // Open: a folder
        p.setPen(GlyphPen(QColor(150, 110, 0), 2.4));
        p.setBrush(QColor(250, 205, 80));
        p.drawPolygon(QPolygonF({QPointF(8, 14), QPointF(20, 14), QPointF(24, 18), QPointF(42, 18), QPointF(42, 38),
                                 QPointF(8, 38)}));
        break;
    }
    case 1: Pencil(p, ink); break;
    case 2: Sheets(p, ink); break;
    case 3: // Delete
        p.setPen(GlyphPen(kRed, 4.5));
        p.drawLine(QPointF(14, 13), QPointF(36, 35));
        p.drawLine(QPointF(36, 13), QPointF(14, 35));
        break;
    case 4: // Back
        p.setPen(GlyphPen(QColor(30, 90, 200), 4));
        p.drawLine(QPointF(12, 24), QPointF(38, 24));
        p.drawPolyline(QPolygonF({QPointF(21, 15), QPointF(12, 24), QPointF(21, 33)}));
        break;
    case 5: Target(p, ink); break;
    case 6: // Calibration: a curve on axes
        p.setPen(GlyphPen(ink, 2.4));
        p.drawPolyline(QPolygonF({QPointF(10, 8), QPointF(10, 40), QPointF(42, 40)}));
        p.setPen(GlyphPen(kMagenta, 3));
        // In the hot strip the highlight's brush is still set, and drawPath would fill the curve
        // with it.
        p.setBrush(Qt::NoBrush);
        {
            QPainterPath curve(QPointF(10, 40));
            curve.cubicTo(QPointF(22, 36), QPointF(28, 14), QPointF(42, 10));
            p.drawPath(curve);
        }
        break;
    case 7: // Equalization: bars of one height
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            p.setBrush(std::vector<QColor>{kCyan, kMagenta, kYellow, kBlack}[i]);
            // The bars start at x = 10, 18, 26 and 34 and share the top at 16, where the red line
            // is then drawn across them.
            p.drawRect(QRectF(10 + i * 8, 16, 6, 24));
        }
        p.setPen(GlyphPen(kRed, 2));
        p.drawLine(QPointF(7, 16), QPointF(43, 16));
        break;
    case 8: // Replacement: two arrows
        p.setPen(GlyphPen(ink, 3));
        p.drawLine(QPointF(10, 18), QPointF(38, 18));
        p.drawPolyline(QPolygonF({QPointF(32, 12), QPointF(38, 18), QPointF(32, 24)}));
        p.drawLine(QPointF(40, 31), QPointF(12, 31));
        p.drawPolyline(QPolygonF({QPointF(18, 25), QPointF(12, 31), QPointF(18, 37)}));
        break;
    }
    p.restore();
}

QImage ToolStrip(bool hot)
{
    // Nine cells of 60 pixels. The width, the loop's count and the cases in ToolGlyph have to
    // change together when a tool is added.
    QImage image = NewImage(540, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 9; ++i) {
        // Restored after each cell, so that the shifts do not add up.
        p.save();
        p.translate(i * 60, 0);
        ToolGlyph(p, i, hot);
        p.restore();
    }
    return image;
}

// The product's sign, name, a line about it and the four ink colours, as the banner and the
// splash picture show them.
struct Brand
{
    // Banner and Splash fill these fields by position, so a field added or moved here means
    // changing both initialisers.
    QPointF wheel;
    qreal radius;
    QRect title;
    int titleSize;
    QColor titleColour;
    QRect line;
    int lineSize;
    QColor lineColour;
    QString lineText;
    int lineFlags;
    QRectF firstStripe;
    // From one stripe's left edge to the next one's: the banner's 34 wide stripes at a step of 40
    // leave gaps of 6.
    qreal stripeStep;
};

// Paints over whatever is there, so the callers fill their background first. It leaves the pen and
// font of the small line set; text drawn afterwards has to choose its own.
void DrawBrand(QPainter& p, const Brand& b)
{
    ColourWheel(p, b.wheel, b.radius);
    p.setPen(b.titleColour);
    p.setFont(Font(b.titleSize, true));
    p.drawText(b.title, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VelmoraTintwrightII"));
    p.setPen(b.lineColour);
    p.setFont(Font(b.lineSize));
    p.drawText(b.line, b.lineFlags, b.lineText);
    const QColor stripes[] = {kCyan, kMagenta, kYellow, kBlack};
    for (int i = 0; i < 4; ++i)
        p.fillRect(b.firstStripe.translated(i * b.stripeStep, 0), stripes[i]);
}

// As wide as the main tab bar; the main window shows its first 735 pixels.
QImage Banner()
{
    QImage image = NewImage(758, 60);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 758, 0);
    sky.setColorAt(0, QColor(30, 34, 44));
    sky.setColorAt(1, QColor(70, 78, 96));
    p.fillRect(image.rect(), sky);
    // The last stripe ends at 563 + 3 * 40 + 34 = 717, still within the 735 pixels that are shown.
    DrawBrand(p, {QPointF(34, 29), 21, QRect(66, 4, 500, 36), 26, Qt::white, QRect(68, 36, 500, 18), 12,
                  QColor(200, 205, 215), QStringLiteral("Colour profiles for Velmora wide-format printers"),
                  Qt::AlignLeft | Qt::AlignVCenter, QRectF(563, 22, 34, 16), 40});
    return image;
}

QImage PageBackground(const Glyph& mark)
{
    QImage image = NewImage(769, 470, kPage);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A faint mark in the free right half, clear of the buttons and labels.
    p.setOpacity(0.10);
    // A glyph point is scaled first and then shifted, so the 50 unit field covers 170 pixels, from
    // (590, 90) to (760, 260), inside the picture's width of 769.
    p.translate(590, 90);
    p.scale(3.4, 3.4);
    mark(p, QColor(90, 80, 60));
    // The line below is given in picture pixels at full opacity, so both settings of the mark have
    // to be undone first.
    p.resetTransform();
    p.setOpacity(1);
    QLinearGradient line(0, 0, 769, 0);
    // The same red at alpha 0 on both ends, so the line fades out towards the sides instead of
    // changing colour.
    line.setColorAt(0, QColor(200, 40, 40, 0));
    line.setColorAt(0.5, QColor(200, 40, 40, 120));
    line.setColorAt(1, QColor(200, 40, 40, 0));
    p.fillRect(QRectF(0, 466, 769, 2), line);
    return image;
}

QImage Splash()
{
    QImage image = NewImage(500, 264);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, 264);
    back.setColorAt(0, QColor(250, 250, 252));
    back.setColorAt(1, QColor(214, 220, 232));
    p.fillRect(image.rect(), back);
    // The small line may wrap inside its box of 300 x 40, which ends at y = 172, above the stripes
    // at 184.
    DrawBrand(p, {QPointF(88, 130), 62, QRect(172, 88, 320, 44), 25, QColor(30, 34, 44), QRect(174, 132, 300, 40), 13,
                  QColor(80, 86, 100), QStringLiteral("Colour management for Velmora wide-format inkjet printers"),
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QRectF(174, 184, 26, 8), 30});
    p.setFont(Font(11));
    p.setPen(QColor(120, 126, 140));
    // Right-aligned in a box that ends at 490, which leaves a margin of 10 pixels.
    p.drawText(QRect(0, 236, 490, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Velmora"));
    return image;
}

QImage ProgramIcon()
{
    QImage image = NewImage(48, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 34, 44));
    p.drawRoundedRect(QRectF(1, 1, 46, 46), 8, 8);
    // Radius 18 leaves 5 pixels of the dark plate visible on each side of the wheel.
    ColourWheel(p, QPointF(24, 24), 18);
    return image;
}

// The image format follows from the .png suffix. The name joins the list only after a successful
// write, so the resource file is built from pictures that exist.
bool Save(const QImage& image, const QString& folder, unsigned id, QStringList& names)
{
    const QString name = QStringLiteral("%1.png").arg(id);
    if (!image.save(QDir(folder).filePath(name))) {
        std::fprintf(stderr, "draw-pictures: cannot write %s\n", qPrintable(name));
        return false;
    }
    names << name;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts need the application object, so it comes before any drawing. It also takes the options
    // Qt knows, such as -platform, out of argc and argv, and the count below sees only what is
    // left.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-pictures <folder>\n");
        // Exit code 2 means a wrong call; 1 means that a folder or file could not be written.
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Also succeeds when the folder exists already, so the tool can run again into the same place.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "draw-pictures: cannot make %s\n", argv[1]);
        return 1;
    }

    // Circle buttons: glyph, on-icon id, off-icon id.
    struct Pair
    {
        Glyph glyph;
        unsigned on;
        unsigned off;
    };
    // The ids become file names and must not repeat in this table or in the calls below, or a
    // later picture would overwrite an earlier one. A glyph may repeat, as ArrowDown does under
    // two pairs of ids.
    const std::vector<Pair> circles = {
        {Printer, 293, 296}, {Circles, 292, 295},  {Gear, 294, 297},    {ArrowDown, 303, 302}, {Power, 219, 207},
        {Plus, 217, 205},    {Pencil, 221, 209},   {Sheets, 225, 213},  {Resume, 215, 203},    {Sparkle, 380, 381},
        {Cmyk, 218, 206},    {Rgb, 223, 211},      {Monitor, 291, 298}, {MediaRoll, 224, 212}, {Target, 220, 208},
        {Plug, 216, 204},    {Sliders, 214, 202},  {ArrowDown, 222, 210},
    };
    QStringList names;
    bool ok = true;
    for (const Pair& pair : circles) {
        // The &= still calls Save after a failure, unlike &&, so one run reports each picture that
        // could not be written.
        ok &= Save(CircleIcon(pair.glyph, true), folder, pair.on, names);
        ok &= Save(CircleIcon(pair.glyph, false), folder, pair.off, names);
    }
    // Page backgrounds: Start, Device Profile, ICC Profile, Install, Setting.
    const std::map<unsigned, Glyph> backgrounds = {
        {285, [](QPainter& p, const QColor&) { ColourWheel(p, QPointF(25, 25), 20); }},
        {286, Printer},
        {287, Circles},
        {288, ArrowDown},
        {289, Gear},
    };
    for (const auto& [id, mark] : backgrounds)
        ok &= Save(PageBackground(mark), folder, id, names);
    // The initial-settings notice's background, and the two installation choices.
    ok &= Save(PageBackground(Gear), folder, 231, names);
    // These choices get only the red form and have no grey counterpart.
    ok &= Save(CircleIcon(Printer, true), folder, 385, names);
    ok &= Save(CircleIcon(Circles, true), folder, 384, names);
    // The ICC adjustment dialog's choices: yellow made purer, black put back.
    ok &= Save(CircleIcon([](QPainter& p, const QColor&) { Dots(p, {kYellow}); }, true), folder, 273, names);
    ok &= Save(CircleIcon(
                   [](QPainter& p, const QColor&) {
                       // Black, named first, lands at the top, with cyan at the lower right and
                       // magenta at the lower left.
                       Dots(p, {kBlack, kCyan, kMagenta});
                   },
                   true),
               folder, 274, names);
    ok &= Save(Banner(), folder, 284, names);
    ok &= Save(Splash(), folder, 190, names);
    ok &= Save(ToolStrip(false), folder, 233, names);
    ok &= Save(ToolStrip(true), folder, 308, names);
    ok &= Save(ProgramIcon(), folder, 128, names);
    // After a failed picture this run writes no resource file; one left by an earlier run stays as
    // it was.
    if (!ok)
        return 1;

    // Prefix and file name together make the path, for example ":/icons/293.png". The names are
    // digits with a suffix, so they need no XML escaping, and they are relative to the folder that
    // holds the resource file too.
    QString qrc = QStringLiteral("<RCC><qresource prefix=\"/icons\">\n");
    for (const QString& name : names)
        qrc += QStringLiteral("<file>%1</file>\n").arg(name);
    qrc += QStringLiteral("</qresource></RCC>\n");
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
    // leaves no half-written list for the build.
    QSaveFile out(QDir(folder).filePath(QStringLiteral("pictures.qrc")));
    if (!out.open(QIODevice::WriteOnly) || out.write(qrc.toUtf8()) < 0 || !out.commit()) {
        std::fprintf(stderr, "draw-pictures: cannot write pictures.qrc\n");
        return 1;
    }
    return 0;
}
