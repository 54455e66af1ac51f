/*
 * Draws lines of text on a QImage canvas and copies the pixels into a CRasterImage. The size of
 * both comes from the font's metrics before anything is drawn.
 */
#include "imaging/TextImage.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace imaging {

bool RenderTextLines(const QStringList& lines, const QFont& font, QRgb text, QRgb background, int maxWidth,
                     CRasterImage& out)
{
    out.Destroy();
    if (lines.isEmpty() || maxWidth <= 0)
        return false;
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    const int mWidth = metrics.horizontalAdvance(QLatin1Char('M'));
    const int spacing = std::max(1, lineHeight / 8);
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Text past maxWidth is cut off at the canvas edge, not wrapped.
    const int width = std::min(widest + mWidth, maxWidth);
    const int height = int(lines.size()) * (lineHeight + spacing);
    if (width <= 0 || height <= 0 || !out.Create(width, height, 32))
        return false;

    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(background);
    {
        // The scope ends the painter before the canvas is read.
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(text));
        int top = 0;
        for (const QString& line : lines) {
            painter.drawText(mWidth / 2, top + metrics.ascent(), line);
            top += lineHeight + spacing;
        }
    }
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        uint8_t* row = out.GetRow(y);
        for (int x = 0; x < width; ++x) {
            // Taking the colours out with qBlue and its like gives the same byte order on every
            // machine.
            row[x * 4] = uint8_t(qBlue(in[x]));
            row[x * 4 + 1] = uint8_t(qGreen(in[x]));
            row[x * 4 + 2] = uint8_t(qRed(in[x]));
            row[x * 4 + 3] = 0;
        }
    }
    // Create took 32 bits for CMYK; without this the bytes would be read as inks.
    out.SetColorType(COLOR_RGB);
    return true;
}

} // namespace imaging
