/*
 * Scans a printed raster for framed chart pages, reads the code in each frame found and averages
 * the pixels of the patches. FindChartPages reduces each row to its longest dark run, takes a long
 * run for a possible top edge, follows the frame's sides down and copies the interior if its code
 * decodes. MeasureCells later takes such a copy with the layout that matches its code. It scales
 * millimetres to pixels by the interior's size alone, so the print resolution is never needed, but
 * InteriorSize must agree with what was drawn.
 */
#include "tools/instruments/ChartFinder.h"

#include <algorithm>
#include <cmath>

namespace instruments {

namespace {

constexpr quint16 kDark = 65535 / 4;

// With fewer than four kept planes only plane 0 is tested. With four, the weakest of cyan, magenta
// and yellow must reach the threshold, so a solid patch of one or two of these inks stays light.
// The page is held by reference and must outlive the map.
class DarkMap
{
public:
    explicit DarkMap(const CPrintedPage& page) : m_page(page) {}
    bool operator()(int x, int y) const
    {
        if (m_page.KeptPlanes() < 4)
            return m_page.At(0, x, y) >= kDark;
        const quint16 cmy = std::min({m_page.At(1, x, y), m_page.At(2, x, y), m_page.At(3, x, y)});
        return std::max(m_page.At(0, x, y), cmy) >= kDark;
    }

private:
    const CPrintedPage& m_page;
};

struct Run
{
    int x0 = 0;
    int x1 = 0; // exclusive
    int Length() const { return x1 - x0; }
};

} // namespace

std::vector<CCapturedPage> FindChartPages(const CPrintedPage& page)
{
    std::vector<CCapturedPage> found;
    if (page.w < 8 || page.h < 8 || page.KeptPlanes() == 0)
        return found;
    const DarkMap dark(page);
    std::vector<Run> runs(size_t(page.h));
    for (int y = 0; y < page.h; ++y) {
        Run best, current;
        // Runs one step past the last pixel, so that a run touching the right border is closed and
        // compared too. Of equally long runs the leftmost is kept.
        for (int x = 0; x <= page.w; ++x) {
            if (x < page.w && dark(x, y)) {
                if (current.Length() == 0)
                    current.x0 = x;
                current.x1 = x + 1;
            } else {
                if (current.Length() > best.Length())
                    best = current;
                current = Run();
            }
        }
        runs[size_t(y)] = best;
    }
    // A frame edge must span a fifth of the page's width: on a page 1000 pixels wide, shorter runs
    // than 200 are passed over.
    const int minRun = std::max(8, page.w / 5);
    for (int y = 0; y < page.h;) {
        const Run top = runs[size_t(y)];
        if (top.Length() < minRun) {
            ++y;
            continue;
        }
        // Rows belong to the same edge when both run ends agree within 1 % of its length, at least
        // 2 pixels: a run of 450 allows 4.
        const int tol = std::max(2, top.Length() / 100);
        auto same = [&](int row) {
            const Run& r = runs[size_t(row)];
            return std::abs(r.x0 - top.x0) <= tol && std::abs(r.x1 - top.x1) <= tol;
        };
        // Row y matches itself, so thick is at least 1.
        int thick = 0;
        while (y + thick < page.h && same(y + thick))
            ++thick;
        // Down the left and right edges to the bottom edge.
        const int xl = top.x0 + thick / 2, xr = top.x1 - 1 - thick / 2;
        int bottom = y + thick;
        while (bottom < page.h && dark(xl, bottom) && dark(xr, bottom))
            ++bottom;
        // The loop stopped one row too far; from here bottom is the last row where both sides are
        // dark.
        --bottom;
        // Counts the bottom edge upwards by the same run test and stops short of the top edge. A
        // solid bar therefore gets no bottom edge and is rejected below.
        int bottomThick = 0;
        while (bottom - bottomThick > y + thick && same(bottom - bottomThick))
            ++bottomThick;
        if (bottomThick == 0 || bottom - y + 1 < 6 * thick || xr - xl < 6 * thick) {
            // Only one row is skipped after a rejection, since a real frame may start right below
            // a dark line that failed.
            ++y;
            continue;
        }
        // Halfway down, the walk inwards from both outer edges crosses only the frame's sides and
        // ends at the white gap before the patches. left and right become the first and last
        // interior columns, both inclusive.
        const int mid = (y + bottom) / 2;
        int left = top.x0, right = top.x1 - 1;
        while (left < right && dark(left, mid))
            ++left;
        while (right > left && dark(right, mid))
            --right;
        // interiorBottom is exclusive. With y 100, bottom 999 and both edges 6 rows thick, the
        // interior is rows 106 to 993, 888 in all.
        const int interiorTop = y + thick, interiorBottom = bottom - bottomThick + 1;
        // Kept as a fraction: an interior of 787 pixels gives cells of 19.675, and rounding that
        // would shift the last cells by many pixels.
        const double cell = double(right + 1 - left) / kCodeCells;
        // The code strip: the first dark rows below the top edge, under its first cell.
        const int xc = left + int(cell / 2);
        // A valid code starts with a dark cell, so the column through that cell's centre must
        // cross the strip. c0 becomes its first dark row and c1 the row after its last.
        int c0 = interiorTop;
        while (c0 < interiorBottom && !dark(xc, c0))
            ++c0;
        int c1 = c0;
        while (c1 < interiorBottom && dark(xc, c1))
            ++c1;
        std::optional<CChartCode> code;
        if (c0 < interiorBottom && c1 > c0) {
            const int yc = (c0 + c1 - 1) / 2;
            CodeCells cells{};
            for (int i = 0; i < kCodeCells; ++i) {
                const int x = left + int((i + 0.5) * cell);
                // The majority of three pixels across the cell's middle.
                int votes = 0;
                // One stray pixel is outvoted by the other two.
                for (int dx = -1; dx <= 1; ++dx)
                    votes += dark(std::clamp(x + dx, left, right), yc) ? 1 : 0;
                cells[size_t(i)] = votes >= 2;
            }
            code = DecodeChartCode(cells);
        }
        // A frame without a valid code is dropped silently, yet the scan still continues below it.
        if (code) {
            CCapturedPage captured;
            captured.code = *code;
            captured.planes = page.KeptPlanes();
            captured.w = right + 1 - left;
            captured.h = interiorBottom - interiorTop;
            for (int p = 0; p < captured.planes; ++p) {
                std::vector<quint16>& out =
                    captured.samples.emplace_back(size_t(captured.w) * size_t(captured.h));
                for (int r = 0; r < captured.h; ++r)
                    for (int x = 0; x < captured.w; ++x)
                        out[size_t(r) * size_t(captured.w) + size_t(x)] =
                            page.At(p, left + x, interiorTop + r);
            }
            found.push_back(std::move(captured));
        }
        // Jumps past the whole frame so that its bottom edge or dark patches are not taken for
        // another top edge.
        y = bottom + 1;
    }
    return found;
}

bool MeasureCells(const CCapturedPage& page, const CInstrumentLayout& layout,
                  std::vector<std::vector<double>>& means, QString& error)
{
    // On failure means may already hold some rows, so it is usable only when the result is true.
    means.clear();
    if (page.code.id != layout.Id() || page.code.page < 1 || page.code.page > layout.PageCount()) {
        error = QStringLiteral("the page is no page of %1").arg(layout.Name());
        return false;
    }
    const CPageGrid& grid = layout.Page(page.code.page);
    const QSizeF interior = InteriorSize(layout, page.code.page);
    // Each direction gets its own scale, which absorbs a raster with different horizontal and
    // vertical resolutions.
    const double sx = page.w / interior.width(), sy = page.h / interior.height();
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) {
            // Added before the test for an empty cell, so that index r * columns + c means the
            // same cell here and in grid.cells.
            std::vector<double>& out = means.emplace_back();
            if (grid.cells[size_t(r * grid.columns + c)] < 0)
                continue;
            // The middle half of the cell in each direction: the instrument's aperture.
            const double x0 = (kGridLeftMm + (c + 0.25) * layout.PatchWidth()) * sx;
            const double x1 = (kGridLeftMm + (c + 0.75) * layout.PatchWidth()) * sx;
            const double y0 = (kGridTopMm + (r + 0.25) * layout.PatchHeight()) * sy;
            const double y1 = (kGridTopMm + (r + 0.75) * layout.PatchHeight()) * sy;
            // Rounding both ends up gives a half-open range: 10.2 to 14.8 covers pixels 11 to 14.
            // A range under one pixel wide can come out empty, which is reported below instead of
            // dividing by zero.
            const int left = std::clamp(int(std::ceil(x0)), 0, page.w),
                      right = std::clamp(int(std::ceil(x1)), 0, page.w);
            const int top = std::clamp(int(std::ceil(y0)), 0, page.h),
                      bottom = std::clamp(int(std::ceil(y1)), 0, page.h);
            if (right <= left || bottom <= top) {
                error = QStringLiteral("the patches of %1 are too small to measure at the printed resolution")
                            .arg(layout.Name());
                return false;
            }
            for (int p = 0; p < page.planes; ++p) {
                double sum = 0;
                for (int y = top; y < bottom; ++y)
                    for (int x = left; x < right; ++x)
                        sum += page.samples[size_t(p)][size_t(y) * size_t(page.w) + size_t(x)];
                out.push_back(sum / (double(right - left) * (bottom - top)) / 65535.0);
            }
        }
    return true;
}

} // namespace instruments
