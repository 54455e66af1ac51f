#pragma once
// The buffers of one layer's raster, shared by the page and the combined-sheet rasters: the band
// buffer the engine reads, the colour transfer's input planes, and their views in the handle
// table of the settings record, which are removed before the buffers go.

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
