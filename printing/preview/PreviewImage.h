#pragma once
// The arithmetic of the page preview: the image's file format by extension, its fit into the
// window, the screen colours of its pixels (CMYK taken without a profile, as a plain
// subtraction), and the display turned and mirrored as it will print. No widgets; the loading
// runs on any thread.

#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <cstdint>

namespace imaging {
class CRasterImage;
}

namespace preview {

// The format of a file by its extension, compared exactly: ".bmp", ".tif", ".tiff"; 0 (no
// preview) for any other.
int ImageTypeOfPath(const QString& path);

// The size an image is shown at in a client area: an image wider or taller than the area has
// its longer side (the width when wider than high, else the height) made the smaller of the
// area's width and height and the other side scaled in proportion; one that fits keeps its
// size. Never below one pixel.
QSize FitSize(QSize image, QSize client);

struct tagRgb
{
    std::uint8_t r, g, b;
    bool operator==(const tagRgb&) const = default;
};
// Screen colour of a CMYK pixel: each channel (255 - ink) * (255 - black) / 255.
tagRgb CmykToRgb(std::uint8_t c, std::uint8_t m, std::uint8_t y, std::uint8_t k);

// The image's pixels as screen colours (CMYK images through CmykToRgb).
QImage ToScreen(const imaging::CRasterImage& image);

// The display: mirrored left to right, then turned clockwise by 90, 180 or 270 degrees (any
// other value: not turned).
QImage DisplayImage(const QImage& source, int rotation, bool mirror);

// Loads the file, fits it into the client area and converts it; a null image when the format
// is not previewed, the file cannot be loaded, or cancel was set (checked after every step).
QImage LoadPreview(const QString& path, QSize client, const std::atomic<bool>& cancel);

} // namespace preview
