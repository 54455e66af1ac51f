/*
 * Works out the numbers and byte layouts of the page raster: device-pixel sizes, band counts, band
 * height, plane order, patch lists and sample conversions. Each function depends on its arguments
 * alone and keeps no state between calls, apart from the step table, which is built at first use
 * and then shared. ComputeGeometry supplies the raster size from which band counts and band
 * buffers can be derived.
 */
#include "printing/rip/RipRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

const std::array<std::uint16_t, 256>& CRipRaster::PercentStepTable()
{
    // Truncated, not rounded: sample 26 is knot 1, so 65535 * 1 / 10 = 6553.5 becomes 6553, and
    // sample 128 at knot 5 becomes 32767.
    static const std::array<std::uint16_t, 256> table = [] {
        constexpr int knots[] = {0, 26, 51, 77, 102, 128, 153, 178, 204, 229, 255};
        std::array<std::uint16_t, 256> t{};
        for (int i = 0; i < 256; ++i) {
            // Stopping at 9 keeps knots[j + 1] inside the table for sample 255.
            int j = 0;
            while (j < 9 && i >= knots[j + 1])
                ++j;
            const int a = knots[j];
            const int b = knots[j + 1];
            const double steps = i >= 255 ? 10.0 : j + double(i - a) / double(b - a);
            t[std::size_t(i)] = static_cast<std::uint16_t>(65535.0 * steps / 10.0);
        }
        return t;
    }();
    return table;
}

int CRipRaster::InputKind(int bpp, int colorType)
{
    if (bpp == 8 || bpp == 24)
        return 0;
    if (bpp == 32)
        return colorType == 2 ? 0 : 1;
    return 2;
}

namespace {

// Rounds to the nearest pixel: 101 pixels at 72 dpi on a 720 dpi device give 1010.
int DevicePixels(int deviceRes, int pixels, int dpi, double scale)
{
    const int perInch = dpi > 0 ? dpi : CRipRaster::kDefaultDpi;
    return static_cast<int>(double(deviceRes) * double(pixels) / double(perInch) * scale + 0.5);
}

} // namespace

CRipRaster::tagGeometry CRipRaster::ComputeGeometry(int deviceResX, int deviceResY, const tagImageSize& page,
                                                    double scaleX, double scaleY, const tagImageSize* label,
                                                    int labelColorType)
{
    tagGeometry g;
    g.nPageWidth = DevicePixels(deviceResX, page.nWidth, page.nXDpi, scaleX);
    g.nPageHeight = DevicePixels(deviceResY, page.nHeight, page.nYDpi, scaleY);
    g.nRasterWidth = g.nPageWidth;
    g.nRasterHeight = g.nPageHeight;
    if (!label)
        return g;
    g.nLabelWidth = DevicePixels(deviceResX, label->nWidth, label->nXDpi, 1.0);
    g.nLabelHeight = DevicePixels(deviceResY, label->nHeight, label->nYDpi, 1.0);
    const std::uint8_t white = labelColorType == 2 ? 0xFF : 0;
    g.fill = {white, white, white, 0};
    // Page and label are stacked, so the heights add up and the wider one sets the raster width. A
    // page of 1000 and a label of 1200 give offset -200, hence padding 200 and raster width 1200.
    const int offset = g.nPageWidth - g.nLabelWidth;
    if (offset < 1) {
        g.nOffset = std::abs(offset);
        g.bLabelWider = true;
        g.nRasterWidth = g.nLabelWidth;
    } else {
        g.nOffset = offset;
        g.bLabelWider = false;
    }
    g.nRasterHeight = g.nPageHeight + g.nLabelHeight;
    return g;
}

int CRipRaster::CountBands(int rows, int bandRows)
{
    const int per = bandRows > 0 ? bandRows : 1;
    return rows > 0 ? (rows + per - 1) / per : 0;
}

int CRipRaster::SpecialBandRows(qint64 rasterWidth, int planes)
{
    // The product is taken in 64 bits so a wide raster cannot overflow. Width 100000 with 8 planes
    // needs 51200000 bytes at 64 rows, too many, and 25600000 at 32, so 32 is returned.
    for (int rows = kBandRows; rows >= 1; rows /= 2)
        if (qint64(rows) * rasterWidth * planes < kMaxSpecialBandBytes)
            return rows;
    return 0;
}

int CRipRaster::SpecialFill(int densityPercent)
{
    return std::clamp(densityPercent, 0, 100) * 255 / 100;
}

int CRipRaster::ColorSpaceCode(int colorPlanes)
{
    switch (colorPlanes) {
    case 4: return 5;
    case 5: return 7;
    case 6: return 8;
    case 7: return 9;
    default: return 0;
    }
}

void CRipRaster::ReorderPlanes(std::span<const std::uint8_t* const> outputs, int rows, int rowLength,
                               int bufferPlanes, int bytesPerSample, std::uint8_t* buffer)
{
    const std::size_t rowBytes = std::size_t(rowLength) * std::size_t(bytesPerSample);
    for (int d = 0; d < bufferPlanes; ++d) {
        int source = d == 0 ? 3 : d <= 3 ? d - 1 : d;
        if (d > 3 && bytesPerSample != 2)
            source = -1; // 8-bit output carries four planes
        // A null or absent output leaves its buffer plane zeroed instead of holding old data.
        const std::uint8_t* from =
            source >= 0 && source < int(outputs.size()) ? outputs[std::size_t(source)] : nullptr;
        for (int r = 0; r < rows; ++r) {
            // The buffer is interleaved by row: all planes of row 0, then all of row 1. It must
            // hold rows * bufferPlanes * rowBytes bytes.
            std::uint8_t* to = buffer + (std::size_t(r) * std::size_t(bufferPlanes) + std::size_t(d)) * rowBytes;
            if (from)
                std::memcpy(to, from + std::size_t(r) * rowBytes, rowBytes);
            else
                std::memset(to, 0, rowBytes);
        }
    }
}

std::vector<int> CRipRaster::PagePatches(int first, int skip, int perRow, int last)
{
    std::vector<int> patches;
    if (perRow <= 0)
        return patches;
    // At most one palette's worth: a layout that walks further (or back) has nowhere to go.
    constexpr std::size_t kMax = 256;
    // Counted in 64 bits so stepping past a large last cannot wrap. First 1, skip 2, perRow 3,
    // last 10 gives 1, 2, 3, 6, 7, 8; the next row would start at 11.
    qint64 n = first;
    while (n <= last && patches.size() < kMax) {
        for (int k = 0; k < perRow && n <= last && patches.size() < kMax; ++k)
            patches.push_back(int(n++));
        n += skip;
    }
    return patches;
}

std::uint8_t CRipRaster::PercentToByte(double value)
{
    // Clamped before the cast, because 100 percent gives 255.5 and negative input would not fit a
    // byte.
    return static_cast<std::uint8_t>(std::clamp(value * 2.55 + 0.5, 0.0, 255.0));
}
