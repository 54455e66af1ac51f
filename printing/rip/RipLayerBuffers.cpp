#include "printing/rip/RipLayerBuffers.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace ktxrip;

namespace {

// Whether the table is the plain widening of a byte, i * 257: each byte doubled.
bool IsDoubling(const std::array<std::uint16_t, 256>& table)
{
    for (int i = 0; i < 256; ++i)
        if (table[std::size_t(i)] != std::uint16_t(i * 257))
            return false;
    return true;
}

// count 8-bit samples to 16-bit little-endian ones through table.
void Widen(const std::uint8_t* from, std::uint8_t* to, qsizetype count, const std::uint16_t* table, bool doubling)
{
    qsizetype j = 0;
#if defined(__SSE2__)
    if (doubling)
        for (; j + 16 <= count; j += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + j));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2 * j), _mm_unpacklo_epi8(v, v));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2 * j + 16), _mm_unpackhi_epi8(v, v));
        }
#else
    Q_UNUSED(doubling);
#endif
    for (; j < count; ++j) {
        const std::uint16_t v = table[from[j]];
        to[2 * j] = std::uint8_t(v & 0xFF);
        to[2 * j + 1] = std::uint8_t(v >> 8);
    }
}

} // namespace

int CRipLayerBuffers::ResampleBand(imaging::CRasterImage& image, imaging::CRasterImage& target,
                                   const std::array<std::uint8_t, 4>& fill, bool offsetFirst)
{
    // The transfer takes each plane whole, rows of the band one after the other: 8-bit samples
    // are resampled straight into its planes, 16-bit ones laid out so in the band buffer first
    // and widened from there.
    constexpr auto byPlane = imaging::CRasterImage::BAND_BY_PLANE;
    if (bytesPerSample == 1)
        return image.ResampleNextBand(target, fill, offsetFirst, conversion.get(), bandBytes, byPlane);
    const int rows = image.ResampleNextBand(target, fill, offsetFirst, band.get(), bandBytes, byPlane);
    const qsizetype samples = qsizetype(rows) * width;
    const qsizetype stride = qsizetype(width) * CRipRaster::kBandRows; // of an 8-bit plane
    if (IsDoubling(sixteen)) {
        for (int p = 0; p < planes; ++p)
            Widen(band.get() + p * stride, conversion.get() + p * planeBytes, samples, sixteen.data(), true);
        return rows;
    }
    // A table lookup costs more than a copy, and enlarged pages repeat rows: a row like the one
    // before it is the copy of that row's samples.
    const qsizetype rowBytes = qsizetype(width) * 2;
    for (int p = 0; p < planes; ++p) {
        const std::uint8_t* from = band.get() + p * stride;
        std::uint8_t* to = conversion.get() + p * planeBytes;
        for (int r = 0; r < rows; ++r, from += width, to += rowBytes) {
            if (r > 0 && std::memcmp(from, from - width, std::size_t(width)) == 0)
                std::memcpy(to, to - rowBytes, std::size_t(rowBytes));
            else
                Widen(from, to, width, sixteen.data(), false);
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
    std::array<const std::uint8_t*, rct::kMaxPlanes> outputs;
    std::size_t count = 0;
    for (; count < outputs.size(); ++count) {
        const RipHandle h = GetU32(transfer, rct::kPlaneTable + 4 * count);
        if (h == kNoHandle)
            break;
        const CRipHandleTable::Entry e = handles.Resolve(h);
        if ((e.kind != CRipHandleTable::KIND_BLOCK && e.kind != CRipHandleTable::KIND_VIEW) || !e.data ||
            qsizetype(e.size) < needed)
            return false;
        outputs[count] = e.data;
    }
    CRipRaster::ReorderPlanes({outputs.data(), count}, rows, width, planes, bytesPerSample, band.get());
    return true;
}
