#pragma once
// The arithmetic of the page raster pipeline, apart from the bridge that runs it: the
// percent-step table of 16-bit output, the page geometry in device pixels, the band counts,
// the plane order of the band buffer, the special layer's fill and band size, and the patch
// walk of a combined sheet's channel palette.

#include <QtGlobal>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

class CRipRaster
{
public:
    static constexpr int kBandRows = 64;
    // A special-layer band stays under this many bytes.
    static constexpr qint64 kMaxSpecialBandBytes = 36283465;
    // Dots per inch of an image whose file gives none.
    static constexpr int kDefaultDpi = 72;

    // 8-bit sample to 16-bit sample, piecewise linear through the knots of 0 %, 10 %, ... 100 %.
    static const std::array<std::uint16_t, 256>& PercentStepTable();
    // Whether 16-bit output of a single page goes through the percent steps (special-ink kinds
    // 1 to 4); otherwise a sample is multiplied by 257.
    static bool UsesPercentSteps(int specialInkKind) { return specialInkKind >= 1 && specialInkKind <= 4; }

    // The input kind of the colour transfer by the resampled image: 0 for 8 and 24 bits and for
    // 32 bits of colour type 2, 1 for 32 bits of another colour type, 2 otherwise.
    static int InputKind(int bpp, int colorType);

    struct tagImageSize
    {
        int nWidth = 0; // pixels
        int nHeight = 0;
        int nXDpi = 0; // 0: kDefaultDpi
        int nYDpi = 0;
    };
    struct tagGeometry
    {
        int nPageWidth = 0; // device pixels, scaled
        int nPageHeight = 0;
        int nLabelWidth = 0; // device pixels, never scaled
        int nLabelHeight = 0;
        int nRasterWidth = 0;
        int nRasterHeight = 0;
        int nOffset = 0;            // the narrower image's padding
        bool bLabelWider = false;   // set also for equal widths
        std::array<std::uint8_t, 4> fill{}; // bytes of the padding
    };
    // The page (and the label, when label is given with its colour type) at the device
    // resolution; the scale applies to the page alone.
    static tagGeometry ComputeGeometry(int deviceResX, int deviceResY, const tagImageSize& page, double scaleX,
                                       double scaleY, const tagImageSize* label, int labelColorType);

    // Bands of bandRows rows over rows, rounded up; band rows of 0 count as 1.
    static int CountBands(int rows, int bandRows);
    // The rows of a special-layer band: the largest of 64, 32, ... 1 whose band stays under
    // kMaxSpecialBandBytes; 0 when none does.
    static int SpecialBandRows(qint64 rasterWidth, int planes);
    // The special layer's sample for a density in percent.
    static int SpecialFill(int densityPercent);
    // The reference data's colour-space code for a number of colour planes.
    static int ColorSpaceCode(int colorPlanes);

    // Copies the colour transfer's output planes (each rows x rowLength samples) row by row into
    // the band buffer (row after row, every plane rowLength samples): output 3 becomes buffer
    // plane 0, outputs 0 to 2 buffer planes 1 to 3, and with 2-byte samples every further output
    // keeps its index. Buffer planes that no output fills are cleared.
    static void ReorderPlanes(std::span<const std::uint8_t* const> outputs, int rows, int rowLength,
                              int bufferPlanes, int bytesPerSample, std::uint8_t* buffer);

    // The patch numbers of one page of a combined sheet, in palette order: rows of perRow
    // patches from first, the skip added after each row, up to last.
    static std::vector<int> PagePatches(int first, int skip, int perRow, int last);
    // A percent value as a channel byte.
    static std::uint8_t PercentToByte(double value);
};
