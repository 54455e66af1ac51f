#pragma once
// The printed chart page the simulated instrument reads: the patch grid inside a black frame,
// with a code strip that names the chart and the page, so that the instrument finds where the
// patches lie in whatever raster the printer received (any resolution, a label strip above,
// pages stacked on one sheet) without being told.
//
//   margin | frame | gap | code strip | gap | patch grid (rows x columns) | gap | frame | margin
//
// Sizes in millimetres below; the frame's interior is at least kMinInteriorMm wide so that the
// code's cells stay readable. The code strip holds kCodeCells cells across the whole interior:
// 1 0, then the chart id (24 bits), the page (6 bits) and a check (6 bits), then 1 1. Dark
// cells and the frame are full black (CMYK) or black (RGB, which the engine prints as full
// cyan, magenta and yellow).

#include "tools/instruments/Cgats.h"
#include "tools/instruments/InstrumentLayout.h"

#include <QSizeF>
#include <array>
#include <optional>

namespace imaging {
class CRasterImage;
}

namespace instruments {

inline constexpr double kMarginMm = 5.0;
inline constexpr double kFrameMm = 1.5;
inline constexpr double kGapMm = 2.0;
inline constexpr double kCodeMm = 3.0;
inline constexpr double kMinInteriorMm = 100.0;
inline constexpr int kCodeCells = 40;

struct CChartCode
{
    quint32 id = 0; // 24 bits
    int page = 0;   // 1 .. 63
    bool operator==(const CChartCode&) const = default;
};

using CodeCells = std::array<bool, kCodeCells>;
CodeCells EncodeChartCode(const CChartCode& code);
// nullopt when the cells are no code (markers or check wrong).
std::optional<CChartCode> DecodeChartCode(const CodeCells& cells);

// The frame's interior of a page, in millimetres.
QSizeF InteriorSize(const CInstrumentLayout& layout, int page);
// Where the patch grid starts inside the interior.
inline constexpr double kGridLeftMm = kGapMm;
inline constexpr double kGridTopMm = kGapMm + kCodeMm + kGapMm;

// Draws page (1-based) of the chart at dpi: a CMYK image (device values of colour space 5) or
// an RGB image of 24 bits (colour space 6). False with a reason for another colour space, a
// page outside the layout or device values that do not cover its patches.
bool DrawChartPage(const CInstrumentLayout& layout, int page, const CDeviceValues& values, int dpi,
                   imaging::CRasterImage& image, QString& error);

} // namespace instruments
