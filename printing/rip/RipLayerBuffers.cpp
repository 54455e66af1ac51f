#include "printing/rip/RipLayerBuffers.h"

#include <cstring>

using namespace ktxrip;

int CRipLayerBuffers::ResampleBand(imaging::CRasterImage& image, imaging::CRasterImage& target,
                                   const std::array<std::uint8_t, 4>& fill, bool offsetFirst)
{
    // The transfer takes each plane whole, rows of the band one after the other: 8-bit samples
    // are resampled straight into its planes, 16-bit ones widened from the band.
    if (bytesPerSample == 1)
        return image.ResampleNextBand(target, fill, offsetFirst, conversion.get(), bandBytes,
                                      imaging::CRasterImage::BAND_BY_PLANE);
    const int rows = image.ResampleNextBand(target, fill, offsetFirst, band.get(), bandBytes);
    for (int p = 0; p < planes; ++p) {
        std::uint8_t* plane = conversion.get() + qsizetype(p) * planeBytes;
        const std::uint16_t* table = sixteen.data();
        for (int r = 0; r < rows; ++r) {
            const std::uint8_t* from = band.get() + (qsizetype(r) * planes + p) * width;
            std::uint8_t* to = plane + qsizetype(r) * width * 2;
            for (int j = 0; j < width; ++j) {
                const std::uint16_t v = table[from[j]];
                to[2 * j] = std::uint8_t(v & 0xFF);
                to[2 * j + 1] = std::uint8_t(v >> 8);
            }
        }
    }
    return rows;
}

void CRipLayerBuffers::PrepareTransfer(int rows, int inputKind)
{
    unsigned char* t = transfer;
    std::memset(t, 0, rct::kSize);
    SetInt(t, rct::kPixelCount, rows * width);
    SetInt(t, 8, 1);
    SetInt(t, rct::kInputKind, inputKind);
    SetInt(t, 20, 1);
    SetInt(t, rct::kBits, bytesPerSample * 8);
    SetInt(t, rct::kMaxSample, bytesPerSample == 2 ? 0xFFFF : 0xFF);
    for (int p = 0; p < planes; ++p)
        SetU32(t, rct::kPlaneTable + 4 * std::size_t(p), planeHandles[std::size_t(p)]);
}

bool CRipLayerBuffers::TakeTransferOutputs(int rows)
{
    const qsizetype needed = qsizetype(rows) * width * bytesPerSample;
    std::vector<const std::uint8_t*> outputs;
    for (int p = 0; p < rct::kMaxPlanes; ++p) {
        const RipHandle h = GetU32(transfer, rct::kPlaneTable + 4 * std::size_t(p));
        if (h == kNoHandle)
            break;
        const CRipHandleTable::Entry e = handles.Resolve(h);
        if ((e.kind != CRipHandleTable::KIND_BLOCK && e.kind != CRipHandleTable::KIND_VIEW) || !e.data ||
            qsizetype(e.size) < needed)
            return false;
        outputs.push_back(e.data);
    }
    CRipRaster::ReorderPlanes(outputs, rows, width, planes, bytesPerSample, band.get());
    return true;
}
