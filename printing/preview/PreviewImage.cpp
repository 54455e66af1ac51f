/*
 * Turns an image file into a screen picture no larger than the preview needs. LoadPreview drives
 * the rest: type by extension, load, FitSize, resample, then ToScreen, with any failure or cancel
 * ending in a null image. DisplayImage is a separate last step on a finished picture, so a new
 * rotation or mirroring needs no reload.
 */
#include "printing/preview/PreviewImage.h"

#include "imaging/RasterImage.h"

#include <QFileInfo>
#include <QTransform>
#include <algorithm>

namespace preview {

int ImageTypeOfPath(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // The extension keeps its dot and its case: "a.b.tif" gives ".tif", while "PAGE.BMP" matches
    // nothing and counts as unknown.
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    if (extension == QLatin1String(".bmp"))
        return imaging::IMAGE_BMP;
    if (extension == QLatin1String(".tif") || extension == QLatin1String(".tiff"))
        return imaging::IMAGE_TIFF;
    return imaging::IMAGE_UNKNOWN;
}

QSize FitSize(QSize image, QSize client)
{
    const qint64 width = std::max(1, image.width());
    const qint64 height = std::max(1, image.height());
    if (width <= client.width() && height <= client.height())
        return QSize(int(width), int(height));
    // The longer side takes the smaller client side: 4000 x 3000 in 800 x 600 gives side 600 and
    // height 3000 * 600 / 4000 = 450. The result therefore still fits after a quarter turn.
    const qint64 side = std::max(1, std::min(client.width(), client.height()));
    if (width > height)
        return QSize(int(side), int(std::max<qint64>(1, height * side / width)));
    return QSize(int(std::max<qint64>(1, width * side / height)), int(side));
}

tagRgb CmykToRgb(std::uint8_t c, std::uint8_t m, std::uint8_t y, std::uint8_t k)
{
    // Black scales what the ink leaves: c 255, m 0, y 0, k 55 gives white 200 and the colour 0,
    // 200, 200.
    const int white = 255 - k;
    return {std::uint8_t((255 - c) * white / 255), std::uint8_t((255 - m) * white / 255),
            std::uint8_t((255 - y) * white / 255)};
}

QImage ToScreen(const imaging::CRasterImage& image)
{
    if (!image.IsValid())
        return QImage();
    QImage out(image.GetWidth(), image.GetHeight(), QImage::Format_RGB32);
    // The depth alone does not decide: a 32-bit RGB image goes to the last branch below, which
    // ignores its fourth byte.
    const bool cmyk = image.GetColorType() != imaging::COLOR_RGB && image.GetBpp() == 32;
    const int bytes = image.GetBytesPerPixel();
    const auto& palette = image.GetPalette();
    for (int y = 0; y < image.GetHeight(); ++y) {
        const std::uint8_t* pixel = image.GetRow(y);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.GetWidth(); ++x, pixel += bytes) {
            if (cmyk) {
                const tagRgb rgb = CmykToRgb(pixel[0], pixel[1], pixel[2], pixel[3]);
                line[x] = qRgb(rgb.r, rgb.g, rgb.b);
            } else if (image.GetBpp() <= 8) {
                // An index past the palette's end takes a default entry instead of reading outside
                // the palette.
                const imaging::PaletteEntry entry =
                    pixel[0] < palette.size() ? palette[pixel[0]] : imaging::PaletteEntry{};
                line[x] = qRgb(entry.red, entry.green, entry.blue);
            } else {
                line[x] = qRgb(pixel[2], pixel[1], pixel[0]);
            }
        }
    }
    return out;
}

QImage DisplayImage(const QImage& source, int rotation, bool mirror)
{
    // Mirroring must come first; with a quarter turn the other order gives a picture turned by a
    // further 180 degrees.
    QImage display = mirror ? source.mirrored(true, false) : source;
    if (rotation == 90 || rotation == 180 || rotation == 270)
        display = display.transformed(QTransform().rotate(rotation));
    return display;
}

QImage LoadPreview(const QString& path, QSize client, const std::atomic<bool>& cancel)
{
    const int type = ImageTypeOfPath(path);
    if (type == imaging::IMAGE_UNKNOWN || cancel)
        return QImage();
    imaging::CRasterImage image;
    if (!image.Load(path, type) || cancel)
        return QImage();
    const QSize fitted = FitSize(QSize(image.GetWidth(), image.GetHeight()), client);
    if (fitted != QSize(image.GetWidth(), image.GetHeight()) &&
        !image.Resample(fitted.width(), fitted.height()))
        return QImage();
    if (cancel)
        return QImage();
    QImage screen = ToScreen(image);
    // A cancel that arrives during the conversion still drops the finished picture.
    return cancel ? QImage() : screen;
}

} // namespace preview
