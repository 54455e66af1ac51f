// The arithmetic of the page preview: the fit into the window, CMYK to screen colours, the
// extensions it shows, the display turned and mirrored, and a load that is cancelled.

#include "imaging/RasterImage.h"
#include "printing/preview/PreviewImage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace preview;

namespace {

// The expected sizes show that a page larger than the window has its longer side scaled to the
// window's shorter one, not to the side it lies along: 401 x 10 in 400 x 300 becomes 300 wide, and
// 10 * 300 / 401 = 7.48 is cut to 7. A page that fits keeps its size, so 300 x 200 is not
// enlarged. No side goes below 1, which covers 5000 x 1, an empty image and an empty window.
TEST(PreviewImageTest, FitIntoTheClientArea)
{
    struct Case
    {
        QSize image, client, shown;
    };
    const Case cases[] = {
        {{4000, 2000}, {400, 300}, {300, 150}}, {{300, 200}, {400, 300}, {300, 200}},
        {{2000, 4000}, {400, 300}, {150, 300}}, {{500, 500}, {400, 300}, {300, 300}},
        {{401, 10}, {400, 300}, {300, 7}},      {{100, 301}, {400, 300}, {99, 300}},
        {{5000, 1}, {400, 300}, {300, 1}},      {{0, 0}, {400, 300}, {1, 1}},
        {{10, 10}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.image.width() << "x" << c.image.height());
        EXPECT_EQ(FitSize(c.image, c.client), c.shown);
    }
}

TEST(PreviewImageTest, CmykToScreenPerChannel)
{
    struct Case
    {
        std::uint8_t c, m, y, k;
        tagRgb rgb;
    };
    // The first rows take each ink to its limit, so swapped channels show up. The mixed row tells
    // truncation from rounding: 155 * 200 / 255 = 121.57 must give 121, not 122.
    const Case cases[] = {
        {0, 0, 0, 0, {255, 255, 255}},     {255, 255, 255, 0, {0, 0, 0}}, {0, 0, 0, 255, {0, 0, 0}},
        {255, 0, 0, 0, {0, 255, 255}},     {0, 255, 0, 0, {255, 0, 255}}, {0, 0, 255, 0, {255, 255, 0}},
        {100, 50, 25, 55, {121, 160, 180}}, // (255 - ink) * 200 / 255, truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.c) << "," << int(c.m) << "," << int(c.y) << "," << int(c.k));
        EXPECT_EQ(CmykToRgb(c.c, c.m, c.y, c.k), c.rgb);
    }
}

TEST(PreviewImageTest, ExtensionsAreComparedExactly)
{
    EXPECT_EQ(ImageTypeOfPath(QStringLiteral("/a/page_001.bmp")), imaging::IMAGE_BMP);
    EXPECT_EQ(ImageTypeOfPath(QStringLiteral("/a/page_001.tif")), imaging::IMAGE_TIFF);
    EXPECT_EQ(ImageTypeOfPath(QStringLiteral("/a/page_001.tiff")), imaging::IMAGE_TIFF);
    // Upper or mixed case is not recognised, and a dot in a directory name does not count as an
    // extension.
    for (const char* path : {"/a/page.TIF", "/a/page.Bmp", "/a/page.jpg", "/a/page", "/a.tif/page", ""})
        EXPECT_EQ(ImageTypeOfPath(QString::fromLatin1(path)), imaging::IMAGE_UNKNOWN) << path;
}

TEST(PreviewImageTest, DisplayIsMirroredThenTurnedClockwise)
{
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 0, 255));
    struct Case
    {
        int rotation;
        bool mirror;
        QSize size;
        QRgb first; // the top left pixel
    };
    // The row with 90 degrees and the mirror fixes the order. Mirroring first gives blue, red, and
    // the turn puts blue on top; turning first would leave a column one pixel wide, where a
    // left-right mirror changes nothing and red stays on top. An angle of 45 leaves the image as
    // it is.
    const Case cases[] = {
        {0, false, {2, 1}, qRgb(255, 0, 0)},  {0, true, {2, 1}, qRgb(0, 0, 255)},
        {90, false, {1, 2}, qRgb(255, 0, 0)}, {90, true, {1, 2}, qRgb(0, 0, 255)},
        {180, false, {2, 1}, qRgb(0, 0, 255)}, {270, false, {1, 2}, qRgb(0, 0, 255)},
        {45, false, {2, 1}, qRgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << (c.mirror ? " mirrored" : ""));
        const QImage display = DisplayImage(source, c.rotation, c.mirror);
        EXPECT_EQ(display.size(), c.size);
        EXPECT_EQ(display.pixel(0, 0), c.first);
    }
}

TEST(PreviewImageTest, LoadFitsConvertsAndStopsWhenCancelled)
{
    QTemporaryDir dir;
    imaging::CRasterImage page;
    ASSERT_TRUE(page.Create(8, 4, 32)); // CMYK
    // Every pixel gets the same inks, so scaling cannot change the colour and the check below sees
    // the conversion alone.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = page.GetRow(y) + x * 4;
            p[0] = 100, p[1] = 50, p[2] = 25, p[3] = 55;
        }
    const QString cmyk = dir.filePath(QStringLiteral("page.tif"));
    ASSERT_TRUE(page.Save(cmyk, imaging::IMAGE_TIFF));
    std::atomic<bool> cancel{false};
    const QImage shown = LoadPreview(cmyk, QSize(4, 4), cancel);
    ASSERT_EQ(shown.size(), QSize(4, 2));
    EXPECT_EQ(shown.pixel(3, 1), qRgb(121, 160, 180));

    imaging::CRasterImage rgb;
    ASSERT_TRUE(rgb.Create(2, 2, 24));
    rgb.GetRow(0)[0] = 10, rgb.GetRow(0)[1] = 20, rgb.GetRow(0)[2] = 30; // blue, green, red
    const QString bmp = dir.filePath(QStringLiteral("page.bmp"));
    ASSERT_TRUE(rgb.Save(bmp, imaging::IMAGE_BMP));
    // The 2 x 2 page is smaller than the window, so it is not scaled and the pixel can be compared
    // exactly.
    EXPECT_EQ(LoadPreview(bmp, QSize(10, 10), cancel).pixel(0, 0), qRgb(30, 20, 10));

    EXPECT_TRUE(LoadPreview(dir.filePath(QStringLiteral("missing.tif")), QSize(4, 4), cancel).isNull());
    // The copy holds a readable TIFF, so the null image comes from the upper case extension alone.
    ASSERT_TRUE(QFile::copy(cmyk, dir.filePath(QStringLiteral("PAGE.TIF"))));
    EXPECT_TRUE(LoadPreview(dir.filePath(QStringLiteral("PAGE.TIF")), QSize(4, 4), cancel).isNull());
    // The same file and size gave an image above, so only the flag can make this load return null.
    cancel = true;
    EXPECT_TRUE(LoadPreview(cmyk, QSize(4, 4), cancel).isNull());
}

} // namespace
