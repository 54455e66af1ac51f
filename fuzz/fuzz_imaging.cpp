// Decodes arbitrary bytes as a chart image (BMP, WBMP or TIFF by its first bytes, and as
// each format in turn) and, when that succeeds, turns it and streams its first band.
#include "imaging/RasterImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int type : {int(imaging::IMAGE_UNKNOWN), int(imaging::IMAGE_BMP), int(imaging::IMAGE_WBMP),
                     int(imaging::IMAGE_TIFF)}) {
        imaging::CRasterImage image;
        if (!image.Decode(bytes, type))
            continue;
        // Keep the work per input small: turn only small images.
        if (qint64(image.GetWidth()) * image.GetHeight() <= 1 << 16) {
            image.Mirror();
            image.RotateRight();
        }
        imaging::CRasterImage target;
        if (image.StartBandResample(97, 67, target, 3, 5)) {
            std::vector<uint8_t> band(size_t(image.GetBandBytes(target)));
            image.ResampleNextBand(target, {1, 2, 3, 4}, true, band.data(), qsizetype(band.size()));
        }
        QByteArray out;
        image.Encode(out, imaging::IMAGE_TIFF);
    }
    return 0;
}
