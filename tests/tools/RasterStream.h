#pragma once
// Raster streams as the engine stand-in writes them to its port (ktxrip/README.md), made from
// chart page images without the engine: the page resampled to device pixels (nearest
// neighbour), CMYK taken as it is and RGB inverted into cyan, magenta and yellow, black in
// plane 0, optionally under a label strip of dark marks, in 8 or 16 bits. For tests that need a
// print of a known form quickly; the rehearsal of the whole loop prints through the engine.

#include "imaging/RasterImage.h"

#include <QByteArray>
#include <vector>

namespace instruments::test {

struct StreamPage
{
    const imaging::CRasterImage* image = nullptr;
    double scale = 1.0; // device pixels per image pixel
    int labelRows = 0;  // a label strip above the page
    int planes = 4;     // planes after the four colour planes are empty
    int bits = 8;
};

// One rendering per entry of each group: the pages of a group are stacked in one raster page.
QByteArray RasterStream(const std::vector<std::vector<StreamPage>>& renderings);
inline QByteArray RasterStream(const std::vector<StreamPage>& pages)
{
    std::vector<std::vector<StreamPage>> renderings;
    for (const StreamPage& p : pages)
        renderings.push_back({p});
    return RasterStream(renderings);
}

} // namespace instruments::test
