// The arithmetic of the page raster pipeline.

#include "printing/rip/RipRaster.h"

#include <gtest/gtest.h>

namespace {

TEST(RipRasterTest, PercentStepsAndSampleKinds)
{
    const auto& t = CRipRaster::PercentStepTable();
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[26], 6553);
    EXPECT_EQ(t[128], 32767);
    EXPECT_EQ(t[178], 45874);
    EXPECT_EQ(t[255], 65535);
    EXPECT_EQ(t[13], 3276); // half-way to the first knot
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    for (int kind : {1, 2, 3, 4})
        EXPECT_TRUE(CRipRaster::UsesPercentSteps(kind));
    for (int kind : {0, 5})
        EXPECT_FALSE(CRipRaster::UsesPercentSteps(kind));

    struct Case
    {
        int bpp, colorType, kind;
    };
    for (const Case& c : {Case{8, 2, 0}, Case{24, 2, 0}, Case{32, 2, 0}, Case{32, 5, 1}, Case{4, 2, 2}, Case{1, 2, 2}})
        EXPECT_EQ(CRipRaster::InputKind(c.bpp, c.colorType), c.kind) << c.bpp << '/' << c.colorType;
}

TEST(RipRasterTest, PageGeometryWithAndWithoutLabel)
{
    // 720 x 360 dpi device, a page of 300 x 100 pixels at 72 dpi printed at 50 %.
    const CRipRaster::tagImageSize page{300, 100, 72, 72};
    CRipRaster::tagGeometry g = CRipRaster::ComputeGeometry(720, 360, page, 0.5, 0.5, nullptr, 2);
    EXPECT_EQ(g.nPageWidth, 1500);
    EXPECT_EQ(g.nPageHeight, 250);
    EXPECT_EQ(g.nRasterWidth, 1500);
    EXPECT_EQ(g.nRasterHeight, 250);
    EXPECT_EQ(g.nOffset, 0);

    struct Case
    {
        int labelWidth; // pixels at 180 dpi, not scaled
        int colorType;
        int offset;
        bool labelWider;
        int rasterWidth;
        std::uint8_t fill;
    };
    const Case cases[] = {
        {350, 2, 100, false, 1500, 0xFF}, // the page is wider: the label is padded, white for RGB
        {700, 5, 1300, true, 2800, 0},    // the label is wider: the page is padded, 0 for CMYK
        {375, 2, 0, true, 1500, 0xFF},    // equal widths count as the label's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labelWidth);
        const CRipRaster::tagImageSize label{c.labelWidth, 36, 180, 180};
        g = CRipRaster::ComputeGeometry(720, 360, page, 0.5, 0.5, &label, c.colorType);
        EXPECT_EQ(g.nLabelWidth, c.labelWidth * 4);
        EXPECT_EQ(g.nLabelHeight, 72);
        EXPECT_EQ(g.nOffset, c.offset);
        EXPECT_EQ(g.bLabelWider, c.labelWider);
        EXPECT_EQ(g.nRasterWidth, c.rasterWidth);
        EXPECT_EQ(g.nRasterHeight, 250 + 72);
        EXPECT_EQ(g.fill, (std::array<std::uint8_t, 4>{c.fill, c.fill, c.fill, 0}));
    }
    // A file without a resolution counts as 72 dpi; the result is rounded.
    g = CRipRaster::ComputeGeometry(720, 720, {7, 7, 0, 0}, 1.0, 1.0, nullptr, 2);
    EXPECT_EQ(g.nPageWidth, 70);
    g = CRipRaster::ComputeGeometry(720, 720, {1, 1, 300, 300}, 1.0, 1.0, nullptr, 2);
    EXPECT_EQ(g.nPageWidth, 2); // 2.4 -> 2
    g = CRipRaster::ComputeGeometry(720, 720, {5, 5, 300, 300}, 1.0, 1.0, nullptr, 2);
    EXPECT_EQ(g.nPageWidth, 12); // 12.0
}

TEST(RipRasterTest, BandsFillsAndCodes)
{
    EXPECT_EQ(CRipRaster::CountBands(128, 64), 2);
    EXPECT_EQ(CRipRaster::CountBands(129, 64), 3);
    EXPECT_EQ(CRipRaster::CountBands(5, 0), 5);
    EXPECT_EQ(CRipRaster::CountBands(0, 64), 0);

    EXPECT_EQ(CRipRaster::SpecialFill(100), 255);
    EXPECT_EQ(CRipRaster::SpecialFill(50), 127);
    EXPECT_EQ(CRipRaster::SpecialFill(0), 0);

    EXPECT_EQ(CRipRaster::SpecialBandRows(1000, 4), 64);
    EXPECT_EQ(CRipRaster::SpecialBandRows(141732, 4), 64); // 36,283,392 bytes: below the limit
    EXPECT_EQ(CRipRaster::SpecialBandRows(141733, 4), 32); // 36,283,648 bytes: too much for 64 rows
    EXPECT_EQ(CRipRaster::SpecialBandRows(36283465, 1), 0);

    const std::pair<int, int> codes[] = {{3, 0}, {4, 5}, {5, 7}, {6, 8}, {7, 9}, {8, 0}};
    for (const auto& [planes, code] : codes)
        EXPECT_EQ(CRipRaster::ColorSpaceCode(planes), code) << planes;

    EXPECT_EQ(CRipRaster::PercentToByte(100), 255);
    EXPECT_EQ(CRipRaster::PercentToByte(50), 127); // 50 x 2.55 lies just below 127.5 in binary
    EXPECT_EQ(CRipRaster::PercentToByte(10), 26);
    EXPECT_EQ(CRipRaster::PercentToByte(0.1), 0);
}

// Output plane 3 goes first, 0 to 2 follow; further planes only with 16 bits.
TEST(RipRasterTest, ReorderPlanes)
{
    const std::uint8_t o0[] = {10, 11}, o1[] = {20, 21}, o2[] = {30, 31}, o3[] = {40, 41}, o4[] = {50, 51};
    const std::vector<const std::uint8_t*> outputs{o0, o1, o2, o3, o4};
    std::vector<std::uint8_t> buffer(2 * 5 * 1, 0xEE); // two rows of five planes, one sample each
    CRipRaster::ReorderPlanes(outputs, 2, 1, 5, 1, buffer.data());
    EXPECT_EQ(buffer, (std::vector<std::uint8_t>{40, 10, 20, 30, 0, 41, 11, 21, 31, 0}));

    const std::uint16_t w0[] = {1}, w1[] = {2}, w2[] = {3}, w3[] = {4}, w4[] = {5};
    const std::vector<const std::uint8_t*> wide{reinterpret_cast<const std::uint8_t*>(w0),
                                                reinterpret_cast<const std::uint8_t*>(w1),
                                                reinterpret_cast<const std::uint8_t*>(w2),
                                                reinterpret_cast<const std::uint8_t*>(w3),
                                                reinterpret_cast<const std::uint8_t*>(w4)};
    std::vector<std::uint16_t> buffer16(6, 0xEEEE); // one row of six planes
    CRipRaster::ReorderPlanes(wide, 1, 1, 6, 2, reinterpret_cast<std::uint8_t*>(buffer16.data()));
    EXPECT_EQ(buffer16, (std::vector<std::uint16_t>{4, 1, 2, 3, 5, 0}));
}

TEST(RipRasterTest, PatchWalkOfACombinedPage)
{
    // Rows of five from 1, ten skipped after each row, up to 23: 1-5 and 16-20.
    EXPECT_EQ(CRipRaster::PagePatches(1, 10, 5, 23), (std::vector<int>{1, 2, 3, 4, 5, 16, 17, 18, 19, 20}));
    EXPECT_EQ(CRipRaster::PagePatches(41, 0, 21, 44), (std::vector<int>{41, 42, 43, 44}));
    EXPECT_TRUE(CRipRaster::PagePatches(0, 0, 0, 0).empty());
    // A walk that would never end stops at a palette's worth.
    EXPECT_EQ(CRipRaster::PagePatches(1, -5, 5, 100).size(), 256u);
    EXPECT_EQ(CRipRaster::PagePatches(1, 2000000000, 1, 2000000001).size(), 1u);
}

} // namespace
