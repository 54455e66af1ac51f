#pragma once
// Lines of text drawn into an image: the label strips printed beside chart pages.

#include "imaging/RasterImage.h"

#include <QFont>
#include <QRgb>
#include <QStringList>

namespace imaging {

// A 32-bit image of colour type 2 (blue, green, red, 0) holding the lines one under the
// other: each line as high as the font's line and followed by a spacing of an eighth of that
// (at least 1 pixel), an empty line as high as "M"; as wide as the widest line plus the
// width of "M" but at most maxWidth, the text starting half an "M" from the left. False when
// there is no line or no pixel.
bool RenderTextLines(const QStringList& lines, const QFont& font, QRgb text, QRgb background, int maxWidth,
                     CRasterImage& out);

} // namespace imaging
