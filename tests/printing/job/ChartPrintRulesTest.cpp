// The rules of the chart print job that need no window: extensions, page checks, flags, the
// engine route, rotated pages, the sibling tool's job folder and the spool file.

#include "printing/job/ChartPrintRules.h"
#include "printing/ports/PrinterPortInfo.h"

#include <gtest/gtest.h>

using namespace chartprint;

namespace {

// Checks the decisions of the chart print job, made by functions that take plain values and return
// a type, a message number, flags, a route or a name. The tests walk tables and stream the inputs
// of a row into the failure text, so a broken row can be found without a debugger. Some rules work
// on each other's results: the mirror turn takes the reversed rotation, and the default-route flag
// that SingleImageFlags sets or drops decides whether ChooseRoute sets a route. No state passes
// between the tests.
TEST(ChartPrintRules, ImageTypeByExtension)
{
    // Only the last extension of the file name counts, in either case of letters: "page.tif.bak"
    // is no image, and the dot in the folder "/c.tif" is not taken for one.
    const struct
    {
        const char* path;
        int type;
    } cases[] = {
        {"/c/page_001.tif", IMAGE_TIFF},
        {"/c/page_001.TIF", IMAGE_TIFF},
        {"/c/page.TiFf", IMAGE_TIFF},
        {"/c/page_001.bmp", IMAGE_BMP},
        {"/c/page.BMP", IMAGE_BMP},
        {"/c/page.jpg", IMAGE_NONE},
        {"/c/page.tif.bak", IMAGE_NONE},
        {"/c/page", IMAGE_NONE},
        {"/c.tif/page", IMAGE_NONE},
        {"/c/page.tiffxxxxTIF", IMAGE_NONE}, // only the first 8 characters are lowered, no match anyway
        {"", IMAGE_NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageTypeOf(QString::fromLatin1(c.path)), c.type) << c.path;
}

TEST(ChartPrintRules, SizeBoundsAreInclusive)
{
    // Pixels divided by dots per inch, times 25.4: 720 at 360 dpi are 2 inches, so 50.8 mm.
    // Putting 72 in place of a resolution of 0 also avoids the division by zero.
    EXPECT_DOUBLE_EQ(SideMillimetres(72, 72), 25.4);
    EXPECT_DOUBLE_EQ(SideMillimetres(72, 0), 25.4); // no resolution: 72 dpi
    EXPECT_DOUBLE_EQ(SideMillimetres(720, 360), 50.8);
    // One side out of bounds is enough. The lower bound goes first: 25.3 by 2500.1 breaks both and
    // is reported as too small.
    const struct
    {
        double width, height;
        unsigned message;
    } cases[] = {
        {25.4, 25.4, 0},
        {2500, 2500, 0},
        {25.3, 100, MSG_TOO_SMALL},
        {100, 25.3, MSG_TOO_SMALL},
        {2500.1, 100, MSG_TOO_LARGE},
        {100, 2500.1, MSG_TOO_LARGE},
        {25.3, 2500.1, MSG_TOO_SMALL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckImageSize(c.width, c.height), c.message) << c.width << " x " << c.height;
}

TEST(ChartPrintRules, CmykTiffRuleAndBitmapDepths)
{
    // When the rule applies: combining pages of a chart or metallic print lifts it, as do no
    // entry and an ICC or calibration entry.
    const struct
    {
        // Combining does not lift the rule by itself: the single image with combine set still
        // falls under it.
        bool combine;
        unsigned flags;
        bool entry;
        // Type 24 stays under the rule while 10 and 20 do not, although SingleImageFlags below
        // treats all three alike. The two rules therefore cannot share one list of types.
        int usedType;
        bool applies;
    } rules[] = {
        {false, PRINT_CHART, true, 6, true},          {true, PRINT_CHART, true, 6, false},
        {true, PRINT_METALLIC, true, 6, false},       {true, PRINT_SINGLE_IMAGE, true, 6, true},
        {false, PRINT_CHART, false, 0, false},        {false, PRINT_SINGLE_IMAGE, true, 10, false},
        {false, PRINT_SINGLE_IMAGE, true, 20, false}, {false, PRINT_SINGLE_IMAGE, true, 24, true},
    };
    for (const auto& r : rules)
        EXPECT_EQ(CmykRuleApplies(r.combine, r.flags, r.entry, r.usedType), r.applies)
            << r.combine << ' ' << r.flags << ' ' << r.entry << ' ' << r.usedType;

    // The CMYK rule is tested before the bitmap depth: a 32-bit BMP gets MSG_CMYK_ONLY with the
    // rule and MSG_BMP_DEPTH without it. With the rule off, bitmaps of 8 and 24 bits pass and
    // those of 1, 4 and 32 do not, while a 1-bit TIFF has no such limit.
    const struct
    {
        int type, bpp, colorType;
        bool rule;
        unsigned message;
    } formats[] = {
        {IMAGE_TIFF, 32, 5, true, 0},
        {IMAGE_TIFF, 32, 2, true, MSG_CMYK_ONLY},
        {IMAGE_TIFF, 24, 2, true, MSG_CMYK_ONLY},
        {IMAGE_BMP, 32, 5, true, MSG_CMYK_ONLY},
        {IMAGE_BMP, 8, 2, false, 0},
        {IMAGE_BMP, 24, 2, false, 0},
        {IMAGE_BMP, 1, 2, false, MSG_BMP_DEPTH},
        {IMAGE_BMP, 4, 2, false, MSG_BMP_DEPTH},
        {IMAGE_BMP, 32, 2, false, MSG_BMP_DEPTH},
        {IMAGE_TIFF, 1, 2, false, 0},
    };
    for (const auto& f : formats)
        EXPECT_EQ(CheckImageFormat(f.type, f.bpp, f.colorType, f.rule), f.message)
            << f.type << ' ' << f.bpp << ' ' << f.colorType << ' ' << f.rule;
}

TEST(ChartPrintRules, FlagsOfASingleImage)
{
    // The flags when the default route is kept. ChooseRoute then leaves the route unset; without
    // PRINT_DEFAULT_ROUTE a single image gets code 5.
    const unsigned keep = PRINT_SINGLE_IMAGE | PRINT_DEFAULT_ROUTE;
    EXPECT_EQ(SingleImageFlags(false, 0, false), keep);
    for (int type : {10, 20, 21, 23, 24, 25, 26})
        EXPECT_EQ(SingleImageFlags(true, type, false), keep) << type;
    // Type 22 lies between 21 and 23 but drops the default route, so a plain range from 20 to 26
    // would be wrong.
    for (int type : {2, 6, 7, 22, 30})
        EXPECT_EQ(SingleImageFlags(true, type, false), unsigned(PRINT_SINGLE_IMAGE)) << type;
    // The third argument adds PRINT_METALLIC and does not bring the default route back.
    EXPECT_EQ(SingleImageFlags(true, 30, true), unsigned(PRINT_SINGLE_IMAGE | PRINT_METALLIC));

    // Without an entry a bitmap passes even when the last argument is false. With an entry both
    // the type and that argument have to allow it: 10 with true passes, 10 with false and 6 with
    // true do not.
    EXPECT_TRUE(AllowsBitmap(false, 0, false));
    EXPECT_TRUE(AllowsBitmap(true, 10, true));
    EXPECT_TRUE(AllowsBitmap(true, 20, true));
    EXPECT_FALSE(AllowsBitmap(true, 10, false));
    EXPECT_FALSE(AllowsBitmap(true, 6, true));
}

TEST(ChartPrintRules, EngineRouteByFlags)
{
    using L = tagRoute;
    // The combined HiFi flag wins over PRINT_CHART: the same v3 chart gets code 0 with it and code
    // 5 without it. The reference layout also needs hiFi and a fitting chart; 16 and 21 fit, 3
    // does not. For a plain chart it is the other way round: 3 gets the device reference layout
    // and 25 gets none. An unset route still has code 0 and LAYOUT_NONE, so bSet must be read
    // first to tell it from a set route of code 0.
    const struct
    {
        unsigned flags;
        bool v3, hiFi;
        int chart;
        bool set;
        int code;
        int layout;
    } cases[] = {
        {PRINT_HIFI_COMBINED | PRINT_CHART, true, true, 16, true, 0, L::LAYOUT_REFERENCE},
        {PRINT_HIFI_COMBINED | PRINT_CHART, true, true, 21, true, 0, L::LAYOUT_REFERENCE},
        {PRINT_HIFI_COMBINED | PRINT_CHART, true, true, 3, true, 0, L::LAYOUT_NONE},
        {PRINT_HIFI_COMBINED | PRINT_CHART, true, false, 16, true, 0, L::LAYOUT_NONE},
        {PRINT_SINGLE_IMAGE, false, false, -1, true, 5, L::LAYOUT_NONE},
        {PRINT_SINGLE_IMAGE | PRINT_DEFAULT_ROUTE, true, false, -1, false, 0, L::LAYOUT_NONE},
        {PRINT_CHART, true, false, 3, true, 5, L::LAYOUT_NONE},
        {PRINT_CHART, false, false, 3, true, 0, L::LAYOUT_NONE},
        {PRINT_CHART | PRINT_INK_LIMIT_CHART, true, false, 3, true, 5, L::LAYOUT_NONE},
        {PRINT_MULTI_INK_LIMIT, true, false, 3, true, 5, L::LAYOUT_NONE},
        {PRINT_CHART, true, true, 3, true, 5, L::LAYOUT_DEVICE_REFERENCE},
        {PRINT_CHART, true, true, 25, true, 5, L::LAYOUT_NONE},
        {0, true, true, 3, false, 0, L::LAYOUT_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.flags << std::dec << ' ' << c.v3 << c.hiFi << ' ' << c.chart);
        const tagRoute route = ChooseRoute(c.flags, c.v3, c.hiFi, c.chart);
        EXPECT_EQ(route.bSet, c.set);
        EXPECT_EQ(route.nCode, c.code);
        EXPECT_EQ(route.nLayout, c.layout);
    }
    // This agrees with the layouts above: a HiFi chart 3 is combined, chart 25 is not, and without
    // HiFi nothing is.
    EXPECT_TRUE(CombinesPages(true, 3));
    EXPECT_FALSE(CombinesPages(true, 25));
    EXPECT_FALSE(CombinesPages(false, 3));
}

TEST(ChartPrintRules, RotatedPages)
{
    // Reversing swaps 0 and 180 and leaves 90 alone; mirroring swaps 90 and 270 and leaves 0 and
    // 180 alone. For {0, true, true} the first step gives 180 and the second keeps it.
    const struct
    {
        int rotation;
        bool reverse, mirror;
        int printed;
    } turns[] = {
        {0, false, false, 0},   {0, true, false, 180},  {180, true, false, 0},   {90, true, false, 90},
        {90, false, true, 270}, {270, false, true, 90}, {180, false, true, 180}, {0, true, true, 180},
    };
    for (const auto& t : turns)
        EXPECT_EQ(MirroredRotation(ReversedRotation(t.rotation, t.reverse), t.mirror), t.printed)
            << t.rotation << ' ' << t.reverse << t.mirror;

    // The angle goes before the last "_" of the file name, so the page number stays at the end:
    // "HiFiA_Layout_001" becomes "HiFiA_Layout90_001". An "_" in the folder does not count.
    const struct
    {
        const char* page;
        int rotation;
        const char* rotated;
    } names[] = {
        {"/l/HiFiA_Layout_001.bmp", 90, "/l/HiFiA_Layout90_001.bmp"},
        {"/l/HiFiA_Layout_012.tif", 270, "/l/HiFiA_Layout270_012.tif"},
        {"/a_b/Page.bmp", 180, "/a_b/Page180.bmp"}, // no "_" in the name: before the extension
        {"/a_b/Page", 90, "/a_b/Page90"},
    };
    for (const auto& n : names)
        EXPECT_EQ(RotatedPageFile(QString::fromLatin1(n.page), n.rotation), QString::fromLatin1(n.rotated));

    // The page number goes with its "_", so all pages of a layout lead to one image name. The
    // extension becomes ".tif" whatever it was, and is added where there was none.
    EXPECT_EQ(HiFiImageName(QStringLiteral("/l/HiFiA_Layout_003.bmp")),
              QStringLiteral("/l/HiFiA_Layout.tif"));
    EXPECT_EQ(HiFiImageName(QStringLiteral("/l/Plain")), QStringLiteral("/l/Plain.tif"));
}

TEST(ChartPrintRules, JobFolderAndSpoolFile)
{
    // Fields of fixed width with leading zeros make names sort by time; 42 milliseconds become
    // "042". The closing slash belongs to the result, so a file name can be appended directly.
    EXPECT_EQ(JobFolderName(QDateTime(QDate(2024, 3, 9), QTime(7, 5, 3, 42))),
              QStringLiteral("20240309_070503_042/"));
    EXPECT_EQ(JobFolderName(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999))),
              QStringLiteral("19991231_235959_999/"));

    const struct
    {
        // All three values have to agree before the user is asked: the file port, mode 0 and a
        // code other than 10. Changing just one of them in the first row turns the question off.
        int port, mode, code;
        bool asks;
    } cases[] = {
        {CPrinterPortInfo::PORT_FILE, 0, 2, true},   {CPrinterPortInfo::PORT_FILE, 1, 2, false},
        {CPrinterPortInfo::PORT_FILE, 0, 10, false}, {CPrinterPortInfo::PORT_FILE, 0, 20, true},
        {CPrinterPortInfo::PORT_ETHER, 0, 2, false}, {CPrinterPortInfo::PORT_USB2, 0, 2, false},
        {CPrinterPortInfo::PORT_NONE, 0, 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsksForSpoolFile(c.port, c.mode, c.code), c.asks)
            << c.port << ' ' << c.mode << ' ' << c.code;
}

} // namespace
