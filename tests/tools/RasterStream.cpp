/*
 * Builds a print as bytes in memory: for each sheet a header, the raster in bands of at most 64
 * rows, and a closing record with the totals. Pages of a sheet are stacked top to bottom, each
 * under its label rows, and a table built beforehand tells for every output row which page and
 * source row it comes from. Pixel then supplies the ink values.
 */
#include "RasterStream.h"

#include <algorithm>
#include <cmath>

namespace instruments::test {

namespace {

// Low byte first whatever the host's order: 300 goes out as 2C 01 00 00.
void U32(QByteArray& out, quint32 v)
{
    const char b[4] = {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
    out.append(b, 4);
}

// The four colour samples (black, cyan, magenta, yellow) of a device pixel; white outside.
std::array<int, 4> Pixel(const StreamPage& p, int x, int y)
{
    const imaging::CRasterImage& image = *p.image;
    // Takes one source pixel without blending: at scale 2, columns 6 and 7 both read column 3.
    const int sx = std::min(int(x / p.scale), image.GetWidth() - 1);
    const int sy = std::min(int(y / p.scale), image.GetHeight() - 1);
    const uint8_t* px = image.GetRow(sy) + sx * (image.GetBpp() / 8);
    if (image.GetBpp() == 32)
        return {px[3], px[0], px[1], px[2]};
    // Without a black channel the inks are the complements of red, green and blue, stored blue
    // first, so white gives no ink.
    return {0, 255 - px[2], 255 - px[1], 255 - px[0]};
}

} // namespace

QByteArray RasterStream(const std::vector<std::vector<StreamPage>>& renderings)
{
    QByteArray out;
    for (const auto& sheet : renderings) {
        // A sheet needs at least one page, and the first one's planes and bits hold for all.
        const StreamPage& first = sheet.front();
        int width = 0, height = 0;
        for (const StreamPage& p : sheet) {
            width = std::max(width, int(std::lround(p.image->GetWidth() * p.scale)));
            height += p.labelRows + int(std::lround(p.image->GetHeight() * p.scale));
        }
        const int planes = first.planes, sample = first.bits / 8;
        out += "KTXR";
        U32(out, 1);
        out += "PAGE";
        for (quint32 v : {quint32(planes), quint32(first.bits), 1u, quint32(height), quint32(width)})
            U32(out, v);
        // Every row of the sheet: which page, and the row in it (negative: the label).
        std::vector<std::pair<const StreamPage*, int>> rows;
        // Heights must be rounded here exactly as in the sum above, or the band loop could index
        // past the end of rows.
        for (const StreamPage& p : sheet) {
            for (int r = 0; r < p.labelRows; ++r)
                rows.push_back({&p, -1 - r});
            for (int r = 0; r < int(std::lround(p.image->GetHeight() * p.scale)); ++r)
                rows.push_back({&p, r});
        }
        quint32 bands = 0;
        quint64 bytes = 0;
        for (int start = 0; start < height; start += 64) {
            const int n = std::min(64, height - start);
            QByteArray band(qsizetype(n) * planes * width * sample, '\0');
            for (int r = 0; r < n; ++r) {
                const auto& [page, row] = rows[size_t(start + r)];
                const int pageWidth = int(std::lround(page->image->GetWidth() * page->scale));
                for (int x = 0; x < width; ++x) {
                    std::array<int, 4> v{0, 0, 0, 0};
                    if (row < 0)
                        v[0] = (x / 7 + row / 5) % 3 == 0 ? 255 : 0; // marks of a label's text
                    else if (x < pageWidth)
                        v = Pixel(*page, x, row);
                    for (int plane = 0; plane < 4 && plane < planes; ++plane) {
                        // Planes alternate within each row: with 4 planes, width 100 and one byte
                        // a sample, row 1, plane 2, column 5 lands at (1*4+2)*100+5 = 605.
                        const qsizetype at = ((qsizetype(r) * planes + plane) * width + x) * sample;
                        if (sample == 1) {
                            band[at] = char(v[size_t(plane)]);
                        } else {
                            // Times 257 stretches 255 to exactly 65535; the low byte is written
                            // first.
                            const int w = v[size_t(plane)] * 257;
                            band[at] = char(w & 0xFF);
                            band[at + 1] = char(w >> 8);
                        }
                    }
                }
            }
            out += "BAND";
            U32(out, quint32(n));
            U32(out, quint32(width));
            U32(out, quint32(band.size()));
            out += band;
            ++bands;
            bytes += quint64(band.size());
        }
        out += "EOPG";
        U32(out, bands);
        U32(out, quint32(bytes & 0xFFFFFFFF));
        U32(out, quint32(bytes >> 32));
    }
    return out;
}

} // namespace instruments::test
