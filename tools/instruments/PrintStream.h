#pragma once
// The raster stream as the printer receives it from the engine stand-in (the file port's spool
// file or the simulated printer's print file; ktxrip/README.md): per rendering "KTXR" and a
// version, per page "PAGE" with planes, bits, 1, height and width, per band "BAND" with rows,
// row length, byte count and the band (row after row, every plane one row long, plane 0 first;
// samples of one byte, or two little-endian), at the page end "EOPG" with the band count and
// the band bytes. A file holds the renderings of every print appended.
//
// Pages are kept at a reduced resolution (every step-th pixel of every step-th row, so that no
// side exceeds kMaxReducedSide) and with their first kKeptPlanes planes only: enough to find
// and measure patches, bounded whatever the print's size.

#include <QIODevice>
#include <QString>
#include <functional>
#include <vector>

namespace instruments {

struct CPrintedPage
{
    static constexpr int kMaxReducedSide = 2000;
    static constexpr int kKeptPlanes = 6;
    static constexpr int kMaxPlanes = 256;
    static constexpr int kMaxSide = 1 << 20;

    int planes = 0; // as printed
    int bits = 8;
    int width = 0; // as printed
    int height = 0;
    int step = 1;
    int w = 0; // reduced
    int h = 0;
    std::vector<std::vector<quint16>> samples; // per kept plane, w * h, full scale 65535

    int KeptPlanes() const { return int(samples.size()); }
    quint16 At(int plane, int x, int y) const
    {
        return samples[size_t(plane)][size_t(y) * size_t(w) + size_t(x)];
    }
};

// Calls onPage for every complete page, in stream order. A page cut off by the end of the
// stream or by the next rendering (a print that was cancelled, or is still arriving) is left
// out: after a record that cannot be read, reading goes on at the next rendering. False with a
// reason and the byte offset when there is none after it: the stream is no raster stream, or a
// record contradicts its page. The device must be seekable to go on after a broken record.
bool ReadPrintStream(QIODevice& in, const std::function<void(const CPrintedPage&)>& onPage, QString& error);

} // namespace instruments
