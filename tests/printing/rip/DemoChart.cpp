/*
 * Computes chart pages pixel by pixel from a layout file and saves them as images. WriteChartPage
 * has DrawChartPage fill an image, which takes the colour of each pixel inside a patch from
 * PatchInk. Nothing is kept between calls: the layout is read again for each page, and a patch's
 * colour depends on its number alone.
 */
#include "DemoChart.h"

#include "platform/PrivateProfile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace rip::test {

// The odd multipliers keep cyan, magenta, yellow and black each from repeating within 256
// consecutive patches. Patch 0 gives 11, 80, 160, 0 and patch 1 gives 48, 139, 243, 13.
std::array<std::uint8_t, 4> PatchInk(int patch)
{
    return {std::uint8_t((patch * 37 + 11) % 256), std::uint8_t((patch * 59 + 80) % 256),
            std::uint8_t((patch * 83 + 160) % 256), std::uint8_t((patch * 13) % 256)};
}

bool DrawChartPage(const QString& layPath, int page, int dpi, bool cmyk, imaging::CRasterImage& image)
{
    const QString section = QStringLiteral("Layout");
    const int patches = platform::GetPrivateProfileInt(section, QStringLiteral("Patches"), 0, layPath);
    const int columns = platform::GetPrivateProfileInt(section, QStringLiteral("Columns"), 0, layPath);
    const int pages = std::max(1, platform::GetPrivateProfileInt(section, QStringLiteral("Pages"), 1, layPath));
    // Read as text because a size may have a fraction; text that is no number becomes 0 and is
    // refused below.
    const double patchWidth =
        platform::GetPrivateProfileString(section, QStringLiteral("PatchWidth"), QStringLiteral("6"), layPath, 32)
            .toDouble();
    const double patchHeight =
        platform::GetPrivateProfileString(section, QStringLiteral("PatchHeight"), QStringLiteral("6"), layPath, 32)
            .toDouble();
    if (patches <= 0 || columns <= 0 || page < 1 || page > pages || patchWidth <= 0 || patchHeight <= 0)
        return false;
    // Rounded up, so the last page takes what remains: 10 patches on 3 pages give 4, 4 and 2.
    const int perPage = (patches + pages - 1) / pages;
    const int first = (page - 1) * perPage;
    const int count = std::min(perPage, patches - first);
    const int rows = (count + columns - 1) / columns;
    auto px = [dpi](double mm) { return int(mm / 25.4 * dpi + 0.5); };
    const int margin = px(kMarginMm);
    // The grid is rounded to pixels as a whole, so rounding errors do not add up per patch.
    const int width = 2 * margin + px(columns * patchWidth);
    const int height = 2 * margin + px(rows * patchHeight);
    if (!image.Create(width, height, cmyk ? 32 : 24))
        return false;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.GetRow(y);
        for (int x = 0; x < width; ++x) {
            // Scales the position to a cell: 250 pixels into a 600 pixel grid of 6 columns is
            // column 2.
            const int col = (x - margin) * columns / std::max(1, width - 2 * margin);
            const int line = (y - margin) * rows / std::max(1, height - 2 * margin);
            const bool inside = x >= margin && x < width - margin && y >= margin && y < height - margin;
            const int index = line * columns + col;
            std::array<std::uint8_t, 4> ink{0, 0, 0, 0};
            // Margins and the unused cells of the last row keep zero ink, which is white in both
            // formats.
            if (inside && index < count)
                ink = PatchInk(first + index);
            if (cmyk) {
                std::memcpy(row + 4 * x, ink.data(), 4);
            } else {
                row[3 * x] = std::uint8_t(255 - ink[2]);
                row[3 * x + 1] = std::uint8_t(255 - ink[1]);
                row[3 * x + 2] = std::uint8_t(255 - ink[0]);
            }
        }
    }
    image.SetColorType(cmyk ? imaging::COLOR_CMYK : imaging::COLOR_RGB);
    image.SetXDPI(dpi);
    image.SetYDPI(dpi);
    return true;
}

QString WriteChartPage(const QString& layPath, int page, int dpi, bool cmyk, const QString& folder)
{
    imaging::CRasterImage image;
    if (!DrawChartPage(layPath, page, dpi, cmyk, image))
        return {};
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QFileInfo(layPath).completeBaseName() +
                                               QString::asprintf("_%03d", page) +
                                               (cmyk ? QStringLiteral(".tif") : QStringLiteral(".bmp")));
    return image.Save(path, cmyk ? imaging::IMAGE_TIFF : imaging::IMAGE_BMP) ? path : QString();
}

} // namespace rip::test
