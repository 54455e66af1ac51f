/*
 * Gives the chart tests two views of a saved file. ReadTiff returns the stored samples with their
 * layout tags, for exact ink values, while ReadWithQt returns the decoded picture, for how it
 * looks. Both report failure in their result, through ok or a null image.
 */
#pragma once
// Chart files read back by the libraries the operator's other programs use: libtiff directly,
// and Qt's image reader.

#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdint>
#include <tiffio.h>
#include <vector>

namespace charttest {

struct TiffPage
{
    bool ok = false;
    uint32_t width = 0, height = 0;
    uint16_t samples = 0, bits = 0, photometric = 0;
    std::vector<uint8_t> pixels; // rows of samples, contiguous
};

inline TiffPage ReadTiff(const QString& path)
{
    TiffPage page;
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "r");
    if (!tiff)
        return page;
    uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &page.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &page.height);
    // The defaulted calls supply the TIFF default when a tag is absent; photometric has none and
    // stays 0.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &page.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &page.bits);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &page.photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    const tmsize_t rowBytes = TIFFScanlineSize(tiff);
    // Separate planes leave ok false, since a scanline would then hold one channel only.
    if (planar == PLANARCONFIG_CONTIG && rowBytes > 0) {
        page.pixels.resize(size_t(rowBytes) * page.height);
        page.ok = true;
        // The first unreadable row clears ok and ends the loop.
        for (uint32_t y = 0; y < page.height && page.ok; ++y)
            page.ok = TIFFReadScanline(tiff, page.pixels.data() + size_t(rowBytes) * y, y) >= 0;
    }
    TIFFClose(tiff);
    return page;
}

inline QImage ReadWithQt(const QString& path)
{
    QImageReader reader(path);
    return reader.read();
}

} // namespace charttest
