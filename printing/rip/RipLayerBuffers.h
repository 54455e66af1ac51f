#pragma once
// The buffers of one layer's raster, shared by the page and the combined-sheet rasters: the band
// buffer the engine reads, the colour transfer's input planes, and their views in the handle
// table of the settings record, which are removed before the buffers go. A band's own work
// (resampling into the transfer's planes, the transfer's record, the copy of its outputs into
// the band) is done here, so that the bridge adds only the engine's calls around it.

#include "imaging/RasterImage.h"
#include "ktxrip/RipExports.h"
#include "printing/rip/RipHandleTable.h"
#include "printing/rip/RipRaster.h"

#include <QtGlobal>
#include <array>
#include <memory>
#include <new>
#include <vector>

class CRipLayerBuffers
{
public:
    explicit CRipLayerBuffers(CRipHandleTable& table) : handles(table) {}
    ~CRipLayerBuffers()
    {
        handles.Remove(bandHandle);
        for (ktxrip::RipHandle h : planeHandles)
            handles.Remove(h);
    }
    CRipLayerBuffers(const CRipLayerBuffers&) = delete;
    CRipLayerBuffers& operator=(const CRipLayerBuffers&) = delete;

    // Buffers above this are refused rather than tried: a page this wide cannot be printed.
    static constexpr qint64 kMaxBufferBytes = qint64(1) << 31;

    static std::unique_ptr<std::uint8_t[]> TryAllocate(qint64 bytes)
    {
        if (bytes <= 0 || bytes > kMaxBufferBytes)
            return nullptr;
        return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[std::size_t(bytes)]);
    }

    // The band buffer and the transfer's input planes, with their handles; false when the
    // memory cannot be had.
    bool Allocate(int planeCount, int rowWidth, int sample)
    {
        planes = planeCount;
        width = rowWidth;
        bytesPerSample = sample;
        bandBytes = qsizetype(width) * planes * CRipRaster::kBandRows * sample;
        planeBytes = qsizetype(width) * CRipRaster::kBandRows * sample;
        band = TryAllocate(bandBytes);
        conversion = TryAllocate(bandBytes);
        if (!band || !conversion)
            return false;
        bandHandle = handles.AddView(band.get(), std::size_t(bandBytes));
        for (int p = 0; p < planes; ++p)
            planeHandles.push_back(handles.AddView(conversion.get() + qsizetype(p) * planeBytes, std::size_t(planeBytes)));
        return true;
    }

    // Resamples the next band of image into the transfer's input planes: 8-bit samples
    // straight, 16-bit ones widened through sixteen from the band buffer. The rows, 0 after the
    // last band.
    int ResampleBand(imaging::CRasterImage& image, imaging::CRasterImage& target, const std::array<std::uint8_t, 4>& fill,
                     bool offsetFirst);
    // The transfer record of a band of rows over the input planes.
    void PrepareTransfer(int rows, int inputKind);
    // Copies the transfer's outputs, as its record names them, into the band buffer in the
    // engine's plane order; false when one is not a block of at least the band's bytes.
    bool TakeTransferOutputs(int rows);

    CRipHandleTable& handles;
    int planes = 0;
    int bytesPerSample = 1;
    int width = 0; // samples per plane row (the raster width)
    std::unique_ptr<std::uint8_t[]> band;
    qsizetype bandBytes = 0;
    std::unique_ptr<std::uint8_t[]> conversion; // the transfer's input planes, 64 rows each
    qsizetype planeBytes = 0;
    ktxrip::RipHandle bandHandle = ktxrip::kNoHandle;
    std::vector<ktxrip::RipHandle> planeHandles;
    std::array<std::uint16_t, 256> sixteen{}; // 8-bit sample -> 16-bit sample
    unsigned char transfer[ktxrip::rct::kSize] = {};
};
