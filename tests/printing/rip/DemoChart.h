#pragma once
// Chart pages of the demo installation's layout files, drawn for the raster tests and the
// benchmark: a ".lay" file gives the patch grid (Patches, Columns, Pages, PatchWidth and
// PatchHeight in millimetres); each page holds its share of the patches on a white margin of
// kMarginMm, every patch in the colour its patch number gives.

#include "imaging/RasterImage.h"

#include <QString>
#include <array>
#include <cstdint>

namespace rip::test {

constexpr double kMarginMm = 10.0;

// Cyan, magenta, yellow and black of a patch (0-based over the whole chart).
std::array<std::uint8_t, 4> PatchInk(int patch);

// Page (1-based) of the chart as an image at dpi: a CMYK image (colour type 5), or an RGB image
// of 24 bits (blue, green, red) whose red, green and blue are 255 minus the patch's cyan,
// magenta and yellow. False when the layout cannot be read.
bool DrawChartPage(const QString& layPath, int page, int dpi, bool cmyk, imaging::CRasterImage& image);

// Draws the page and saves it as TIFF (CMYK) or BMP (RGB); the path, empty on failure.
QString WriteChartPage(const QString& layPath, int page, int dpi, bool cmyk, const QString& folder);

} // namespace rip::test
