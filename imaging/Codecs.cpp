/*
 * Recognises image formats by their first bytes, decides whether an image size can be held, and
 * converts between packed 1- or 4-bit indices and the one index a byte that CRasterImage keeps.
 */
#include "imaging/Codecs.h"

namespace imaging {

int SniffImageType(QByteArrayView data)
{
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M')
        return IMAGE_BMP;
    if (data.size() >= 4 && (data.startsWith("II*\0") || data.startsWith("MM\0*")))
        return IMAGE_TIFF;
    // Type 0 and a fixed header without extensions: the only WBMP there is.
    if (data.size() >= 4 && data[0] == 0 && (uchar(data[1]) & 0x80) == 0)
        return IMAGE_WBMP;
    return IMAGE_UNKNOWN;
}

bool CheckImageSize(qint64 width, qint64 height, int bpp, QString& error)
{
    if (width <= 0 || height <= 0) {
        error = QStringLiteral("The image has no pixels (%1 x %2).").arg(width).arg(height);
        return false;
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
        error = QStringLiteral("Images of %1 bits per pixel are not supported.").arg(bpp);
        return false;
    }
    // The sides are tested first, so the product stays far inside 64 bits. Depths up to 8 count
    // one byte a pixel, as in memory: 32768 x 32768 at 8 bits is exactly MAX_PIXEL_BYTES and
    // passes, at 24 bits it fails.
    if (width > MAX_SIDE || height > MAX_SIDE || width * height * (bpp <= 8 ? 1 : bpp / 8) > MAX_PIXEL_BYTES) {
        error = QStringLiteral("The image is too large (%1 x %2 pixels).").arg(width).arg(height);
        return false;
    }
    return true;
}

void UnpackIndices(const uchar* in, int bits, qint64 width, uint8_t* out)
{
    // With 4 bits, 0xA3 becomes 10 and 3: x = 0 shifts by 4, x = 1 by 0.
    const int perByte = 8 / bits;
    const int mask = (1 << bits) - 1;
    for (qint64 x = 0; x < width; ++x)
        out[x] = uint8_t((in[x / perByte] >> ((perByte - 1 - int(x % perByte)) * bits)) & mask);
}

void PackIndices(const uint8_t* in, int bits, qint64 width, uchar* out)
{
    const int perByte = 8 / bits;
    const int mask = (1 << bits) - 1;
    for (qint64 x = 0; x < width; ++x)
        out[x / perByte] |= uchar((in[x] & mask) << ((perByte - 1 - int(x % perByte)) * bits));
}

} // namespace imaging
