/*
 * Checks the raster image layer: its file formats, mirrors and turns, band resampler and text
 * rendering. Most images come from Noise, whose seeded bytes make a misplaced sample show up and
 * repeat from run to run. File tests save and load again, or let Qt and the libtiff tools judge
 * the result. The resampler is compared with Expected, which builds the same planes from a
 * whole-image Resample, so the two paths check each other. Bands have to be started with
 * StartBandResample and then fetched until 0 rows come back.
 */
#include "imaging/Codecs.h"
#include "imaging/RasterImage.h"
#include "imaging/TextImage.h"

#include <QFile>
#include <QFontMetrics>
#include <QtEndian>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

using namespace imaging;

namespace {

// An image with every byte set from a seeded generator, and a palette when it has one.
CRasterImage Noise(int width, int height, int bpp, int colorType, unsigned seed = 7)
{
    // The generator's sequence is fixed by the C++ standard for a given seed, so a failure shows
    // the same pixels on the next run.
    CRasterImage image;
    EXPECT_TRUE(image.Create(width, height, bpp));
    image.SetColorType(colorType);
    std::mt19937 random(seed);
    // Indexed pixels take one byte each in memory, whatever their depth in a file, so the mask
    // keeps an index inside the palette: 1 for 1 bpp, 15 for 4 bpp, 255 for 8 bpp. Deeper images
    // use full bytes.
    const int indexMask = bpp <= 8 ? (1 << bpp) - 1 : 255;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = image.GetRow(y);
        for (qsizetype i = 0; i < image.GetRowBytes(); ++i)
            row[i] = uint8_t(random() & indexMask);
    }
    // Braces evaluate their elements from left to right, which keeps the order of the generator
    // calls, and so the colours, the same with any compiler.
    for (int i = 0; i < image.GetPaletteSize(); ++i)
        image.SetPaletteColor(i, PaletteEntry{uint8_t(random()), uint8_t(random()), uint8_t(random()), 0});
    // The two resolutions differ, so a codec that swapped them would be noticed.
    image.SetXDPI(150);
    image.SetYDPI(300);
    return image;
}

// 32-bit RGB images carry no fourth byte through formats that have no place for it.
void ExpectSamePixels(const CRasterImage& a, const CRasterImage& b)
{
    // Sizes and depth are settled first, because the row comparison would otherwise read past the
    // smaller image. A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(a.GetWidth(), b.GetWidth());
    ASSERT_EQ(a.GetHeight(), b.GetHeight());
    ASSERT_EQ(a.GetBpp(), b.GetBpp());
    for (int y = 0; y < a.GetHeight(); ++y)
        ASSERT_EQ(0, std::memcmp(a.GetRow(y), b.GetRow(y), size_t(a.GetRowBytes()))) << "row " << y;
}

// One combination of file format, depth and colour type. The name becomes the last part of the
// test's name, so it must be unique and made of letters and digits.
struct RoundTrip
{
    int type;
    int bpp;
    int colorType;
    const char* name;
};

// Has no state of its own; it gives the parameterised test a suite to which the list of formats
// below is bound.
class ImageRoundTrip : public ::testing::TestWithParam<RoundTrip>
{
};

TEST_P(ImageRoundTrip, PixelsPaletteResolutionAndColourTypeSurvive)
{
    // At 37 pixels a 1 bpp row fills 5 bytes with 3 bits to spare, a 4 bpp row 19 bytes with half
    // a byte to spare, and a 24 bpp row 111 bytes. BMP pads these to 8, 20 and 112.
    const RoundTrip c = GetParam();
    // Odd widths exercise the padding of packed rows.
    CRasterImage original = Noise(37, 11, c.bpp, c.colorType);
    // WBMP stores no palette, just black for 0 and white for 1. The random colours from Noise
    // could not come back, so the original gets the fixed pair before it is saved.
    if (c.type == IMAGE_WBMP)
        original.SetPalette({PaletteEntry{0, 0, 0, 0}, PaletteEntry{255, 255, 255, 0}});
    QTemporaryDir dir;
    // The name has no suffix, so Load has to recognise the format from the content; GetType is
    // checked against it below.
    const QString path = dir.filePath(QStringLiteral("page"));
    ASSERT_TRUE(original.Save(path, c.type)) << original.GetLastError().toStdString();

    CRasterImage back;
    ASSERT_TRUE(back.Load(path)) << back.GetLastError().toStdString();
    EXPECT_EQ(back.GetType(), c.type);
    ExpectSamePixels(original, back);
    EXPECT_EQ(back.GetColorType(), c.colorType);
    if (c.bpp <= 8) {
        EXPECT_EQ(back.GetPalette(), original.GetPalette());
    }
    // WBMP has no field for a resolution, so there is nothing to compare for it.
    if (c.type != IMAGE_WBMP) {
        EXPECT_EQ(back.GetXDPI(), 150);
        EXPECT_EQ(back.GetYDPI(), 300);
    }
}

// CMYK is listed for TIFF alone. The two 32-bit TIFF rows differ only in colour type, which shows
// that the type is kept and not derived from the depth.
INSTANTIATE_TEST_SUITE_P(Formats, ImageRoundTrip,
                         ::testing::Values(RoundTrip{IMAGE_BMP, 1, COLOR_RGB, "Bmp1"},
                                           RoundTrip{IMAGE_BMP, 4, COLOR_RGB, "Bmp4"},
                                           RoundTrip{IMAGE_BMP, 8, COLOR_RGB, "Bmp8"},
                                           RoundTrip{IMAGE_BMP, 24, COLOR_RGB, "Bmp24"},
                                           RoundTrip{IMAGE_BMP, 32, COLOR_RGB, "Bmp32"},
                                           RoundTrip{IMAGE_TIFF, 1, COLOR_RGB, "Tiff1"},
                                           RoundTrip{IMAGE_TIFF, 4, COLOR_RGB, "Tiff4"},
                                           RoundTrip{IMAGE_TIFF, 8, COLOR_RGB, "Tiff8"},
                                           RoundTrip{IMAGE_TIFF, 24, COLOR_RGB, "Tiff24"},
                                           RoundTrip{IMAGE_TIFF, 32, COLOR_RGB, "TiffRgb32"},
                                           RoundTrip{IMAGE_TIFF, 32, COLOR_CMYK, "TiffCmyk32"},
                                           RoundTrip{IMAGE_WBMP, 1, COLOR_RGB, "Wbmp"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Empty when the program is not on the search path; the callers then skip instead of failing.
QString Tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

TEST(ImageFiles, OtherReadersAcceptWhatIsWritten)
{
    QTemporaryDir dir;
    // Qt's readers: the colours of RGB and indexed pages as the layer holds them.
    struct Case
    {
        int type, bpp;
        const char* file;
    };
    for (const Case c : {Case{IMAGE_BMP, 24, "a.bmp"}, Case{IMAGE_BMP, 8, "b.bmp"}, Case{IMAGE_BMP, 1, "c.bmp"},
                         Case{IMAGE_TIFF, 24, "d.tif"}, Case{IMAGE_TIFF, 8, "e.tif"}, Case{IMAGE_WBMP, 1, "f.wbmp"}}) {
        // A width of 19 is odd too: at 24 bpp a row has 57 bytes, which BMP pads to 60.
        CRasterImage image = Noise(19, 7, c.bpp, COLOR_RGB);
        if (c.type == IMAGE_WBMP)
            image.SetPalette({PaletteEntry{0, 0, 0, 0}, PaletteEntry{255, 255, 255, 0}});
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(image.Save(path, c.type));
        QImage qt(path);
        ASSERT_FALSE(qt.isNull()) << c.file;
        ASSERT_EQ(qt.size(), QSize(19, 7));
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 19; ++x) {
                const uint8_t* px = image.GetRow(y) + x * image.GetBytesPerPixel();
                // An indexed pixel is looked up in the palette; otherwise the first three bytes
                // are red, green and blue in that order, also for BMP, whose file holds them the
                // other way round.
                const PaletteEntry e = c.bpp <= 8 ? image.GetPalette()[*px] : PaletteEntry{px[0], px[1], px[2], 0};
                // The mask takes off the alpha byte, which Qt fills in and the layer's palette
                // entries do not describe.
                ASSERT_EQ(qt.pixel(x, y) & 0xFFFFFF, qRgb(e.red, e.green, e.blue) & 0xFFFFFF)
                    << c.file << " at " << x << "," << y;
            }
    }

    // libtiff's own tool on a CMYK page.
    const QString tiffinfo = Tool("tiffinfo");
    // The skip comes after the Qt comparisons, so those have run, and a failure among them still
    // counts, on a machine without the tool.
    if (tiffinfo.isEmpty())
        GTEST_SKIP() << "tiffinfo is not installed";
    const QString cmyk = dir.filePath(QStringLiteral("cmyk.tif"));
    ASSERT_TRUE(Noise(23, 9, 32, COLOR_CMYK).Save(cmyk, IMAGE_TIFF));
    QProcess info;
    // With -D the tool also reads and decodes the pixel data, so damage behind a correct directory
    // is found as well.
    info.start(tiffinfo, {QStringLiteral("-D"), cmyk});
    ASSERT_TRUE(info.waitForFinished(30000));
    // libtiff reports its errors on standard error, so both streams are joined before the search
    // for "Error".
    const QString out = QString::fromLatin1(info.readAllStandardOutput() + info.readAllStandardError());
    EXPECT_EQ(info.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("separated"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Image Width: 23 Image Length: 9"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("Error"), Qt::CaseInsensitive)) << out.toStdString();
}

TEST(ImageFiles, TiledAndSeparatePlanesReadLikeStrips)
{
    const QString tiffcp = Tool("tiffcp");
    if (tiffcp.isEmpty())
        GTEST_SKIP() << "tiffcp is not installed";
    QTemporaryDir dir;
    for (const auto& [bpp, colorType] : {std::pair{32, int(COLOR_CMYK)}, std::pair{24, int(COLOR_RGB)}}) {
        // 45 x 37 is no multiple of the 16 x 16 tiles: the copy has 3 x 3 of them, and the last
        // column and row are padded by 3 pixels and 11 lines that the reader has to leave out.
        const CRasterImage original = Noise(45, 37, bpp, colorType);
        const QString strips = dir.filePath(QStringLiteral("strips.tif"));
        ASSERT_TRUE(original.Save(strips, IMAGE_TIFF));
        // The same page rewritten in three ways: as tiles, with one plane per ink or colour, and
        // with zip compression. Each must load to the pixels of the strip file.
        for (const QStringList& options : {QStringList{QStringLiteral("-t"), QStringLiteral("-w"), QStringLiteral("16"),
                                                       QStringLiteral("-l"), QStringLiteral("16")},
                                           QStringList{QStringLiteral("-p"), QStringLiteral("separate")},
                                           QStringList{QStringLiteral("-c"), QStringLiteral("zip")}}) {
            const QString copy = dir.filePath(QStringLiteral("copy.tif"));
            // Without this a copy from the pass before could be loaded in place of one that was
            // not written.
            QFile::remove(copy);
            QProcess cp;
            cp.start(tiffcp, options + QStringList{strips, copy});
            ASSERT_TRUE(cp.waitForFinished(30000));
            ASSERT_EQ(cp.exitCode(), 0) << cp.readAllStandardError().toStdString();
            CRasterImage back;
            ASSERT_TRUE(back.Load(copy)) << back.GetLastError().toStdString() << " " << options.join(u' ').toStdString();
            ExpectSamePixels(original, back);
            EXPECT_EQ(back.GetColorType(), colorType);
        }
    }
}

// Headers that claim more than the file holds, or more than any chart page needs, fail with
// a reason before the pixels are claimed.
TEST(ImageFiles, BrokenFilesFailWithAReason)
{
    QByteArray bmp;
    QString error;
    ASSERT_TRUE(EncodeBmp(Noise(8, 8, 24, COLOR_RGB), bmp, error));
    // Changing a QByteArray copy through data() detaches it, so the original stays whole for the
    // other cases. Bytes 18 and 22 of a BMP hold width and height: 4000 x 4000 at 24 bpp claims
    // 48,000,000 bytes, still within the size limit, so the missing data must be the reason given.
    QByteArray huge = bmp;
    qToLittleEndian<qint32>(4000, reinterpret_cast<uchar*>(huge.data()) + 18);
    qToLittleEndian<qint32>(4000, reinterpret_cast<uchar*>(huge.data()) + 22);
    QByteArray giant = bmp;
    // Here the width itself is beyond the limit. The expected reason is "too large" and not "cut
    // short", so the size check has to come before the comparison with the file's length.
    qToLittleEndian<qint32>(0x7FFFFFFF, reinterpret_cast<uchar*>(giant.data()) + 18);
    QByteArray rle = bmp;
    // Byte 30 holds the compression, where 1 means 8-bit run-length coding.
    qToLittleEndian<quint32>(1, reinterpret_cast<uchar*>(rle.data()) + 30);
    QByteArray tiff;
    ASSERT_TRUE(EncodeTiff(Noise(64, 64, 32, COLOR_CMYK), tiff, error));
    const QByteArray wbmp = QByteArray::fromHex("0000ff7f10ff");

    struct Case
    {
        const char* name;
        QByteArray data;
        const char* reason;
    };
    // Reasons are fragments that must occur in the error text, so the rest of the wording may
    // change freely. The 20 bytes of the BMP header end inside the width field, and the 8 of the
    // TIFF one come before any directory.
    const Case cases[] = {
        {"empty", {}, "not a BMP, WBMP or TIFF"},
        {"bmp cut short", bmp.left(bmp.size() - 5), "cut short"},
        {"bmp header only", bmp.left(20), "cut short"},
        {"bmp claims more pixels than it has", huge, "cut short"},
        {"bmp claims more than any page", giant, "too large"},
        {"bmp run-length", rle, "Compressed"},
        {"tiff cut short", tiff.left(tiff.size() / 2), "TIFF"},
        {"tiff header only", tiff.left(8), "TIFF"},
        {"wbmp cut short", wbmp, "cut short"},
    };
    for (const Case& c : cases) {
        // A new image for each case, so neither the error text nor the state can stem from the
        // case before.
        CRasterImage image;
        EXPECT_FALSE(image.Decode(c.data)) << c.name;
        EXPECT_TRUE(image.GetLastError().contains(QString::fromLatin1(c.reason))) << c.name << ": "
                                                                                   << image.GetLastError().toStdString();
        EXPECT_FALSE(image.IsValid()) << c.name;
    }

    // A failed save leaves the file that was there.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.wbmp"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // A 24-bit image does not fit WBMP, so the save has to fail, and it must do so without having
    // emptied the file already at the path.
    CRasterImage colour = Noise(4, 4, 24, COLOR_RGB);
    EXPECT_FALSE(colour.Save(path, IMAGE_WBMP));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
}

// A 3 x 2 image with a distinct index per pixel:  0 1 2 / 3 4 5
std::vector<std::vector<int>> Pixels(const CRasterImage& image)
{
    // Reads the first byte of each pixel, whatever the depth. That suffices for images that carry
    // their index there.
    std::vector<std::vector<int>> rows;
    for (int y = 0; y < image.GetHeight(); ++y) {
        rows.emplace_back();
        for (int x = 0; x < image.GetWidth(); ++x)
            rows.back().push_back(image.GetRow(y)[x * image.GetBytesPerPixel()]);
    }
    return rows;
}

TEST(ImageGeometry, MirrorsAndTurnsMovePixelsAsDisplayed)
{
    for (int bpp : {8, 24, 32}) {
        CRasterImage base;
        ASSERT_TRUE(base.Create(3, 2, bpp));
        // Index i goes to row i / 3 and column i % 3, so 4 lands in the middle of the second row.
        // The step by pixel size keeps the same picture at each depth.
        for (int i = 0; i < 6; ++i)
            base.GetRow(i / 3)[(i % 3) * base.GetBytesPerPixel()] = uint8_t(i);
        base.SetXDPI(100);
        base.SetYDPI(200);
        using Rows = std::vector<std::vector<int>>;
        struct Case
        {
            const char* name;
            bool (CRasterImage::*op)();
            Rows expected;
        };
        // Worked for the right turn: the left column read upwards, 3 then 0, becomes the top row.
        // The left turn starts with the right column read downwards, 2 then 5.
        const Case cases[] = {
            {"mirror", &CRasterImage::Mirror, Rows{{2, 1, 0}, {5, 4, 3}}},
            {"flip", &CRasterImage::Flip, Rows{{3, 4, 5}, {0, 1, 2}}},
            {"right", &CRasterImage::RotateRight, Rows{{3, 0}, {4, 1}, {5, 2}}},
            {"left", &CRasterImage::RotateLeft, Rows{{2, 5}, {1, 4}, {0, 3}}},
            {"half", &CRasterImage::Rotate180, Rows{{5, 4, 3}, {2, 1, 0}}},
        };
        for (const Case& c : cases) {
            // Each operation changes the image in place, so it gets its own copy of the base.
            CRasterImage image = base;
            ASSERT_TRUE((image.*c.op)());
            EXPECT_EQ(Pixels(image), c.expected) << c.name << " " << bpp;
            // Three result rows mean that width and height were exchanged. The resolutions must
            // change places with them, so the horizontal one becomes 200; mirrors and the half
            // turn leave it at 100.
            const bool quarter = c.expected.size() == 3;
            EXPECT_EQ(image.GetXDPI(), quarter ? 200 : 100) << c.name;
        }
    }
}

// Streams a source through the band resampler and returns the planes, row after row.
std::vector<uint8_t> Bands(CRasterImage& source, int width, int height, int offset, int planes, bool offsetFirst,
                           std::array<uint8_t, 4> fill, CRasterImage& target, int* bands = nullptr)
{
    EXPECT_TRUE(source.StartBandResample(width, height, target, offset, planes));
    // The size depends on the target, which is set up by the start call, so the two lines cannot
    // change places.
    std::vector<uint8_t> band(size_t(source.GetBandBytes(target)));
    std::vector<uint8_t> all;
    int count = 0;
    while (true) {
        std::fill(band.begin(), band.end(), 0);
        const int rows = source.ResampleNextBand(target, fill, offsetFirst, band.data(), qsizetype(band.size()));
        // 0 marks the end of the image, but a refused call returns it as well, so a caller that
        // needs to know must count the rows.
        if (rows == 0)
            break;
        EXPECT_LE(rows, BAND_ROWS);
        // By default the rows of a band lie packed: the first row of plane 0, of plane 1 and so
        // on, then the next image row. The last band may be shorter, so the rows returned decide
        // how much is copied.
        all.insert(all.end(), band.begin(), band.begin() + rows * (offset + width) * planes);
        ++count;
    }
    if (bands)
        *bands = count;
    return all;
}

// The planes a whole-image resample gives, laid out as the bands lay them.
std::vector<uint8_t> Expected(const CRasterImage& source, int width, int height, int offset, int planes,
                              bool offsetFirst, std::array<uint8_t, 4> fill, bool channels)
{
    CRasterImage whole = source;
    EXPECT_TRUE(whole.Resample(width, height));
    std::vector<uint8_t> out;
    // A plane row is the image plus the offset, whichever side the offset is on.
    const int row = offset + width;
    for (int y = 0; y < height; ++y) {
        std::vector<uint8_t> rowPlanes(size_t(row * planes), 0);
        for (int p = 0; p < planes; ++p) {
            for (int x = 0; x < row; ++x) {
                // With an offset of 13 in front, x = 13 is image column 0 and x = 12 gives -1,
                // which is filled. With the offset behind, the image starts at x = 0 and columns
                // from width onwards are filled.
                const int ix = offsetFirst ? x - offset : x;
                uint8_t v = 0;
                const bool image = ix >= 0 && ix < width;
                if (source.GetBpp() == 32 && source.GetColorType() == COLOR_CMYK) {
                    // Four inks feed four planes; further planes are 0 in the image and in the
                    // offset alike.
                    v = p >= 4 ? 0 : image ? whole.GetRow(y)[ix * 4 + p] : fill[size_t(p)];
                } else if (channels) {
                    // The resampled image still holds indices, so the channel values are looked up
                    // afterwards. A channel entry also feeds planes above the fourth, whereas the
                    // fill has four values and leaves those planes 0.
                    v = image ? source.GetChannelPalette()[whole.GetRow(y)[ix]][size_t(p)] : (p < 4 ? fill[size_t(p)] : 0);
                } else {
                    uint8_t rgb0[4];
                    if (image) {
                        const uint8_t* px = whole.GetRow(y) + ix * whole.GetBytesPerPixel();
                        const PaletteEntry e = source.GetBpp() <= 8 ? source.GetPalette()[*px]
                                                                    : PaletteEntry{px[0], px[1], px[2], 0};
                        rgb0[0] = e.red, rgb0[1] = e.green, rgb0[2] = e.blue, rgb0[3] = 0;
                    } else {
                        // For RGB the fill is taken in reverse: FF 40 20 00 gives 20, 40 and FF in
                        // the first three planes and 0 in the fourth.
                        rgb0[0] = fill[2], rgb0[1] = fill[1], rgb0[2] = fill[0], rgb0[3] = 0;
                    }
                    v = p < 4 ? rgb0[p] : 0;
                }
                rowPlanes[size_t(p * row + x)] = v;
            }
        }
        out.insert(out.end(), rowPlanes.begin(), rowPlanes.end());
    }
    return out;
}

TEST(BandResample, EqualsTheWholeImageResampledAtEveryScaleAndLayout)
{
    struct Case
    {
        const char* name;
        int bpp, colorType, srcW, srcH, width, height, offset, planes;
        bool offsetFirst, channels;
    };
    // From a 25.4 mm page at 72 dpi printed at 720 dpi, to a page shrunk to a fifth; offsets
    // on either side; more planes than a pixel feeds.
    const Case cases[] = {
        {"cmyk enlarged tenfold", 32, COLOR_CMYK, 72, 72, 720, 720, 0, 4, true, false},
        {"cmyk uneven scale, offset first", 32, COLOR_CMYK, 51, 29, 367, 201, 13, 6, true, false},
        {"cmyk shrunk, offset after", 32, COLOR_CMYK, 300, 260, 61, 53, 7, 4, false, false},
        {"indexed", 8, COLOR_RGB, 40, 33, 130, 70, 5, 4, true, false},
        {"channel palette", 8, COLOR_RGB, 40, 33, 131, 129, 3, 7, false, true},
        {"rgb 24", 24, COLOR_RGB, 20, 21, 65, 66, 2, 4, true, false},
        {"rgb 32 becomes 24", 32, COLOR_RGB, 20, 21, 65, 130, 0, 4, false, false},
    };
    for (const Case& c : cases) {
        CRasterImage source = Noise(c.srcW, c.srcH, c.bpp, c.colorType);
        if (c.channels) {
            // The channel palette must differ from the colour palette; a separate generator with
            // its own seed leaves the pixels from Noise as they are.
            std::mt19937 random(3);
            for (int i = 0; i < source.GetPaletteSize(); ++i) {
                ChannelEntry e{};
                for (auto& b : e)
                    b = uint8_t(random());
                source.SetChannelPaletteEntry(i, e);
            }
        }
        const std::array<uint8_t, 4> fill{0xFF, 0x40, 0x20, 0x00};
        CRasterImage target;
        // Whether channels are used is asked of the target and has to be set before the start
        // call, which must keep it.
        target.SetUseChannelPalette(c.channels);
        ASSERT_TRUE(source.StartBandResample(c.width, c.height, target, c.offset, c.planes));
        EXPECT_EQ(target.GetUseChannelPalette(), c.channels) << c.name;
        // 32-bit RGB loses its unused byte on the way to the target; CMYK needs the fourth byte
        // and stays at 32.
        EXPECT_EQ(target.GetBpp(), c.bpp == 32 && c.colorType == COLOR_RGB ? 24 : c.bpp) << c.name;
        EXPECT_EQ(target.GetColorType(), c.colorType) << c.name;
        EXPECT_TRUE(target.GetBits().empty()) << c.name << ": the target holds no pixels";

        std::vector<uint8_t> band(size_t(source.GetBandBytes(target)));
        std::vector<uint8_t> got;
        int bands = 0;
        for (int rows; (rows = source.ResampleNextBand(target, fill, c.offsetFirst, band.data(),
                                                       qsizetype(band.size()))) > 0;) {
            got.insert(got.end(), band.begin(), band.begin() + rows * (c.offset + c.width) * c.planes);
            // The band is cleared between calls for the packed layout. The pass by plane further
            // down hands over a dirty band instead.
            std::fill(band.begin(), band.end(), 0);
            ++bands;
        }
        // Rounds up: a height of one row more than two full bands gives three.
        EXPECT_EQ(bands, (c.height + BAND_ROWS - 1) / BAND_ROWS) << c.name;
        const std::vector<uint8_t> expected =
            Expected(source, c.width, c.height, c.offset, c.planes, c.offsetFirst, fill, c.channels);
        EXPECT_EQ(got, expected) << c.name;

        // Plane after plane, into a band left dirty by its last user: the same samples.
        ASSERT_TRUE(source.StartBandResample(c.width, c.height, target, c.offset, c.planes));
        // The second start, just above, rewinds the source, since the loop before has used up its
        // rows.
        const qsizetype planeRow = c.offset + c.width;
        std::vector<uint8_t> byPlane;
        // The comma operator dirties the band before each call, so a sample that the resampler
        // failed to write would appear as A5 in the comparison.
        for (int rows; std::fill(band.begin(), band.end(), 0xA5),
                       (rows = source.ResampleNextBand(target, fill, c.offsetFirst, band.data(),
                                                       qsizetype(band.size()), CRasterImage::BAND_BY_PLANE)) > 0;)
            for (int r = 0; r < rows; ++r)
                for (int p = 0; p < c.planes; ++p) {
                    // Planes lie BAND_ROWS rows apart, even in a last band with fewer rows.
                    // Collecting row r of one plane after the other brings the samples into the
                    // order that Expected uses.
                    const auto from = band.begin() + (p * BAND_ROWS + r) * planeRow;
                    byPlane.insert(byPlane.end(), from, from + planeRow);
                }
        EXPECT_EQ(byPlane, expected) << c.name << ", by plane";
    }
}

TEST(BandResample, TruncatesInSinglePrecisionAndRefusesBadCalls)
{
    // 3 source columns onto 7: scale 0.42857143f; column 6 gives 2.5714 -> 2, column 1 0.43 -> 0.
    CRasterImage source;
    ASSERT_TRUE(source.Create(3, 1, 32));
    for (int x = 0; x < 3; ++x)
        source.GetRow(0)[x * 4] = uint8_t(10 + x);
    CRasterImage target;
    const auto planes = Bands(source, 7, 1, 0, 4, true, {}, target);
    const std::vector<uint8_t> plane0(planes.begin(), planes.begin() + 7);
    std::vector<uint8_t> expected;
    // The seven columns read source columns 0 0 0 1 1 2 2, so the plane is 10 10 10 11 11 12 12.
    for (int j = 0; j < 7; ++j)
        expected.push_back(uint8_t(10 + int(float(j) * (3.0f / 7.0f))));
    EXPECT_EQ(plane0, expected);

    CRasterImage empty, t;
    EXPECT_FALSE(empty.StartBandResample(10, 10, t, 0, 4));
    EXPECT_FALSE(source.StartBandResample(0, 10, t, 0, 4));
    EXPECT_FALSE(source.StartBandResample(10, 0, t, 0, 4));
    // A valid start comes first, so the refusals below are due to the band and the target. One row
    // alone needs 10 x 4 = 40 bytes, and the small buffer has 8.
    ASSERT_TRUE(source.StartBandResample(10, 10, t, 0, 4));
    uint8_t small[8];
    EXPECT_EQ(source.ResampleNextBand(t, {}, true, small, sizeof small), 0) << "a band that does not fit";
    CRasterImage other;
    // This band has the right size, which leaves the wrong target as the cause of the refusal.
    std::vector<uint8_t> band(size_t(source.GetBandBytes(t)));
    EXPECT_EQ(source.ResampleNextBand(other, {}, true, band.data(), qsizetype(band.size())), 0)
        << "a target the resampler was not started for";
}

TEST(TextImage, LinesAreLaidOutOneUnderTheOther)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    const QFontMetrics metrics(font);
    const int line = metrics.height();
    // An eighth of the line height, but at least one pixel, so small fonts keep a gap: 24 gives 3,
    // and 7 still gives 1.
    const int spacing = std::max(1, line / 8);
    const int m = metrics.horizontalAdvance(QLatin1Char('M'));
    const QStringList lines{QStringLiteral("Printer: Model A"), QString(), QStringLiteral("Medium: Gloss film 240")};

    CRasterImage image;
    ASSERT_TRUE(RenderTextLines(lines, font, qRgb(0, 0, 0), qRgb(255, 255, 255), 11339, image));
    EXPECT_EQ(image.GetBpp(), 32);
    EXPECT_EQ(image.GetColorType(), COLOR_RGB);
    // Each line takes its height plus the gap, the empty one and the last one too.
    EXPECT_EQ(image.GetHeight(), 3 * (line + spacing));
    // The width follows the longest line, here the third, with the width of an M added. The limit
    // of 11339 is far above it and has no effect.
    EXPECT_EQ(image.GetWidth(), metrics.horizontalAdvance(lines[2]) + m);
    // Background in the corner, ink somewhere in the first line, none in the empty one.
    EXPECT_EQ(image.GetRow(0)[0], 255);
    // Looks for a dark first byte in the rows from top up to but not including bottom, which works
    // for black text on white.
    auto inked = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRow(y)[x * 4] < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(0, line));
    EXPECT_FALSE(inked(line + spacing, 2 * (line + spacing)));

    CRasterImage narrow;
    // The limit of 50 pixels is below the text's width, so it decides the width. The colours are
    // changed as well, so the corner must now be 0 where it was 255.
    ASSERT_TRUE(RenderTextLines(lines, font, qRgb(0x90, 0x90, 0x90), qRgb(0, 0, 0), 50, narrow));
    EXPECT_EQ(narrow.GetWidth(), 50);
    EXPECT_EQ(narrow.GetRow(0)[0], 0);
    EXPECT_FALSE(RenderTextLines({}, font, 0, 0, 100, narrow));
}

} // namespace
