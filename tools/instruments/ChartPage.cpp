/*
 * Defines the printed form of a chart page: the bit code that identifies it, the size of its
 * interior and the drawing itself. DrawChartPage checks its input, creates the image and paints
 * from back to front: white sheet, black frame rectangle, white interior, code cells, then
 * patches. EncodeChartCode and DecodeChartCode mirror each other and share Check, and InteriorSize
 * serves both drawing and measuring. A change to the bit order, the check or the geometry
 * therefore makes pages already printed unreadable.
 */
#include "tools/instruments/ChartPage.h"

#include "imaging/RasterImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace instruments {

namespace {

constexpr int kIdBits = 24;
constexpr int kPageBits = 6;
constexpr int kCheckBits = 6;
// The fields must fill the strip exactly: 2 + 24 + 6 + 6 + 2 = 40.
static_assert(2 + kIdBits + kPageBits + kCheckBits + 2 == kCodeCells);

// Folds the 30 payload bits into 6, taking five groups from the top; before each group the sum is
// rotated left by one bit, so the order of the groups counts as well as their values. For id 0 and
// page 1 the start value 42 alternates with 21, and the last group turns 21 into 20. The id must
// fit 24 bits and the page 6, as both callers ensure.
int Check(quint32 id, int page)
{
    const quint32 payload = (id << kPageBits) | quint32(page);
    int c = 0x2A;
    for (int shift = 24; shift >= 0; shift -= 6)
        c = (((c << 1) | (c >> 5)) & 63) ^ int((payload >> shift) & 63);
    return c;
}

} // namespace

CodeCells EncodeChartCode(const CChartCode& code)
{
    CodeCells cells{};
    cells[0] = true;
    cells[1] = false;
    // Bits 35 to 12 hold the id, 11 to 6 the page and 5 to 0 the check. A page above 63 would
    // wrap: 64 becomes 0, which the decoder refuses.
    const quint64 bits = (quint64(code.id & 0xFFFFFF) << (kPageBits + kCheckBits)) |
                         (quint64(code.page & 63) << kCheckBits) |
                         quint64(Check(code.id & 0xFFFFFF, code.page & 63));
    // The highest bit goes first, into cell 2; the decoder shifts the cells in by the same order.
    for (int i = 0; i < kIdBits + kPageBits + kCheckBits; ++i)
        cells[size_t(2 + i)] = (bits >> (kIdBits + kPageBits + kCheckBits - 1 - i)) & 1;
    cells[kCodeCells - 2] = true;
    cells[kCodeCells - 1] = true;
    return cells;
}

std::optional<CChartCode> DecodeChartCode(const CodeCells& cells)
{
    // The two ends differ, so a strip read backwards starts 1 1 and fails here.
    if (!cells[0] || cells[1] || !cells[kCodeCells - 2] || !cells[kCodeCells - 1])
        return std::nullopt;
    quint64 bits = 0;
    for (int i = 0; i < kIdBits + kPageBits + kCheckBits; ++i)
        bits = (bits << 1) | (cells[size_t(2 + i)] ? 1 : 0);
    CChartCode code;
    code.id = quint32(bits >> (kPageBits + kCheckBits)) & 0xFFFFFF;
    code.page = int((bits >> kCheckBits) & 63);
    // The check is recomputed from the decoded id and page, so misread cells in either the payload
    // or the check itself can show up as a mismatch.
    if (code.page < 1 || int(bits & 63) != Check(code.id, code.page))
        return std::nullopt;
    return code;
}

// Ten columns of 8 mm need 84 mm and are widened to 100; the grid stays at the left and the rest
// is blank. Twenty rows of 8 mm give 7 + 160 + 2 = 169 mm.
QSizeF InteriorSize(const CInstrumentLayout& layout, int page)
{
    const CPageGrid& grid = layout.Page(page);
    const double width = std::max(grid.columns * layout.PatchWidth() + 2 * kGapMm, kMinInteriorMm);
    const double height = kGridTopMm + grid.rows * layout.PatchHeight() + kGapMm;
    return {width, height};
}

bool DrawChartPage(const CInstrumentLayout& layout, int page, const CDeviceValues& values, int dpi,
                   imaging::CRasterImage& image, QString& error)
{
    if (page < 1 || page > layout.PageCount()) {
        error = QStringLiteral("%1 has no page %2").arg(layout.Name()).arg(page);
        return false;
    }
    const bool cmyk = values.colorSpace == 5;
    if (!cmyk && values.colorSpace != 6) {
        error = QStringLiteral("chart pages are drawn from CMYK or RGB values only");
        return false;
    }
    const CPageGrid& grid = layout.Page(page);
    // Empty cells are -1 and pass. The cast matters: compared as unsigned, -1 would exceed any
    // size and refuse the page.
    for (int patch : grid.cells)
        if (patch >= int(values.values.size())) {
            error = QStringLiteral("%1: no device values for patch %2").arg(layout.Name()).arg(patch + 1);
            return false;
        }
    if (dpi < 25 || dpi > 1440) {
        error = QStringLiteral("resolution %1 dpi out of range").arg(dpi);
        return false;
    }
    const QSizeF interior = InteriorSize(layout, page);
    // Positions are rounded, not widths, so neighbouring rectangles share one pixel border without
    // gap or overlap. At 300 dpi the frame from 5 to 6.5 mm runs from pixel 59 up to, but not
    // including, 77.
    auto px = [dpi](double mm) { return int(std::lround(mm / 25.4 * dpi)); };
    const double widthMm = 2 * (kMarginMm + kFrameMm) + interior.width();
    const double heightMm = 2 * (kMarginMm + kFrameMm) + interior.height();
    if (!image.Create(px(widthMm), px(heightMm), cmyk ? 32 : 24)) {
        error = QStringLiteral("cannot make an image of %1 x %2 mm at %3 dpi")
                    .arg(widthMm)
                    .arg(heightMm)
                    .arg(dpi);
        return false;
    }
    const int bytes = cmyk ? 4 : 3;
    // Colours as pixel bytes: CMYK is C, M, Y, K; RGB is blue, green, red.
    using Pixel = std::array<uint8_t, 4>;
    const Pixel white = cmyk ? Pixel{0, 0, 0, 0} : Pixel{255, 255, 255, 0};
    const Pixel black = cmyk ? Pixel{0, 0, 0, 255} : Pixel{0, 0, 0, 0};
    // Right and bottom are exclusive, and all sides are clamped so that rounding cannot write
    // outside the image.
    auto fill = [&](double x0, double y0, double x1, double y1, const Pixel& colour) {
        const int left = std::clamp(px(x0), 0, image.GetWidth()),
                  right = std::clamp(px(x1), 0, image.GetWidth());
        const int top = std::clamp(px(y0), 0, image.GetHeight()),
                  bottom = std::clamp(px(y1), 0, image.GetHeight());
        for (int y = top; y < bottom; ++y) {
            uint8_t* row = image.GetRow(y);
            for (int x = left; x < right; ++x)
                std::memcpy(row + bytes * x, colour.data(), size_t(bytes));
        }
    };
    fill(0, 0, widthMm, heightMm, white);
    const double frameLeft = kMarginMm, frameTop = kMarginMm;
    const double frameRight = widthMm - kMarginMm, frameBottom = heightMm - kMarginMm;
    // The frame is the border left when the interior is painted white over this rectangle, so
    // these two fills must keep their order.
    fill(frameLeft, frameTop, frameRight, frameBottom, black);
    const double ix = frameLeft + kFrameMm, iy = frameTop + kFrameMm;
    fill(ix, iy, ix + interior.width(), iy + interior.height(), white);

    const CodeCells cells = EncodeChartCode({layout.Id(), page});
    // The strip spans the whole interior, not the grid: 100 mm gives cells of 2.5 mm. The finder
    // divides the width it measures in the same way.
    const double cell = interior.width() / kCodeCells;
    for (int i = 0; i < kCodeCells; ++i)
        if (cells[size_t(i)])
            fill(ix + i * cell, iy + kGapMm, ix + (i + 1) * cell, iy + kGapMm + kCodeMm, black);

    // Percent to byte, limited at both ends: 40 becomes 102, and anything above 100 becomes 255.
    auto byte = [](double percent) { return uint8_t(std::lround(std::clamp(percent, 0.0, 100.0) * 2.55)); };
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) {
            const int patch = grid.cells[size_t(r * grid.columns + c)];
            if (patch < 0)
                continue;
            // Needs at least four values per patch for CMYK and three for RGB; the earlier test
            // covers only the number of patches.
            const std::vector<double>& v = values.values[size_t(patch)];
            const Pixel colour = cmyk ? Pixel{byte(v[0]), byte(v[1]), byte(v[2]), byte(v[3])}
                                      : Pixel{byte(v[2]), byte(v[1]), byte(v[0]), 0};
            const double x = ix + kGridLeftMm + c * layout.PatchWidth();
            const double y = iy + kGridTopMm + r * layout.PatchHeight();
            fill(x, y, x + layout.PatchWidth(), y + layout.PatchHeight(), colour);
        }
    image.SetColorType(cmyk ? imaging::COLOR_CMYK : imaging::COLOR_RGB);
    image.SetXDPI(dpi);
    image.SetYDPI(dpi);
    return true;
}

} // namespace instruments
