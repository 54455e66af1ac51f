// The chart output pages' rules that need no window: which chart each page prints, the chart's
// page files, the re-fit's control points, the message of a result code, the gray-balance
// options and the patch ranges of a several-heads calibration.

#include "printing/charts/ChartPageRules.h"

#include "platform/StringTable.h"

#include <gtest/gtest.h>

using namespace chartpages;

namespace {

TEST(ChartPageRules, ChartNumberOfEachPage)
{
    struct Case
    {
        int install;
        bool hiFiA, hiFiB;
        int linearization, gray, target;
        ChartPair calibrationLinearization, calibrationGray;
    };
    const Case cases[] = {
        {2, false, false, 4, 5, 10, {11, 10}, {12, 10}},
        {2, true, false, 15, 5, 10, {15, 17}, {18, 17}},
        {2, false, true, 20, 5, 10, {20, 22}, {23, 22}},
        {10, true, false, 36, 37, 39, {40, 10}, {41, 10}}, // the sibling tool's charts come first
        {10, false, false, 36, 37, 39, {40, 10}, {41, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.install << c.hiFiA << c.hiFiB);
        EXPECT_EQ(LinearizationChart(c.install, c.hiFiA, c.hiFiB), c.linearization);
        EXPECT_EQ(GrayBalanceChart(c.install), c.gray);
        EXPECT_EQ(TargetChart(c.install), c.target);
        EXPECT_EQ(CalibrationLinearizationCharts(c.install, c.hiFiA, c.hiFiB), c.calibrationLinearization);
        EXPECT_EQ(CalibrationGrayBalanceCharts(c.install, c.hiFiA, c.hiFiB), c.calibrationGray);
    }
}

TEST(ChartPageRules, InkLimitChartItemsAndPictures)
{
    struct Case
    {
        bool metallic, wholeOwner, hiFiA, hiFiB;
        int chart;
    };
    const Case cases[] = {
        {true, true, false, true, 27},   {true, true, false, false, 24}, {true, true, true, false, 24},
        {true, false, false, true, 25},  {false, true, false, true, 19}, {false, false, true, false, 14},
        {false, false, false, false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InkLimitChart(c.metallic, c.wholeOwner, c.hiFiA, c.hiFiB), c.chart)
            << c.metallic << c.wholeOwner << c.hiFiA << c.hiFiB;

    EXPECT_EQ(InkLimitChartItems(1), (std::vector<ChartItem>{{1, 238}, {2, 388}, {26, 389}, {-1, 390}}));
    EXPECT_EQ(InkLimitChartItems(14), (std::vector<ChartItem>{{14, 357}}));
    EXPECT_EQ(InkLimitChartItems(19), (std::vector<ChartItem>{{19, 370}}));
    EXPECT_TRUE(InkLimitChartItems(25).empty());

    EXPECT_EQ(ChartNoteText(2, true, "Ink limit", "Six-colour"), QStringLiteral("Ink limit\nSix-colour"));
    EXPECT_EQ(ChartNoteText(2, false, "", ""), QString());
    EXPECT_EQ(ChartNoteText(-1, false, "", ""), QStringLiteral("Select a other image..."));
    EXPECT_EQ(ChartNoteText(0, true, "a", "b"), QStringLiteral("Select a other image..."));
}

TEST(ChartPageRules, PageFilesOfAChart)
{
    // Hi-fi ink sets print combined ".bmp" sheets; their linearization chart is 15, or 20 for the
    // kinds of set B.
    for (const int kind : {3, 19, 20, 21, 22})
        EXPECT_TRUE(IsHiFiInkSetKind(kind)) << kind;
    for (const int kind : {0, 1, 2, 4, 18, 23})
        EXPECT_FALSE(IsHiFiInkSetKind(kind)) << kind;
    EXPECT_EQ(HiFiChart(4, 21), 20);
    EXPECT_EQ(HiFiChart(4, 22), 20);
    EXPECT_EQ(HiFiChart(4, 3), 15);
    EXPECT_EQ(HiFiChart(4, 19), 15);
    EXPECT_EQ(HiFiChart(5, 21), 5);

    EXPECT_EQ(ChartPageFile("/L/Spectro/Linear4.lay", 1, false),
              QStringLiteral("/L/Spectro/Linear4_001.tif"));
    EXPECT_EQ(ChartPageFile("/L/Spectro/HiFi.B.lay", 12, true), QStringLiteral("/L/Spectro/HiFi.B_012.bmp"));
    EXPECT_EQ(ChartPageFile("/L/Spectro/Plain", 2, false), QStringLiteral("/L/Spectro/Plain_002.tif"));

    // Only the pages found, in page order: the caller compares their number with the count.
    const QStringList present{"/L/a_001.tif", "/L/a_003.tif"};
    EXPECT_EQ(ExistingChartPages("/L/a.lay", 3, false, [&](const QString& f) { return present.contains(f); }),
              present);
    EXPECT_TRUE(ExistingChartPages("/L/a.lay", 0, false, [](const QString&) { return true; }).isEmpty());

    EXPECT_EQ(InkLimitImageFile("/I/Image/", "InkLimit4.bmp"), QStringLiteral("/I/Image/InkLimit4.tif"));
}

TEST(ChartPageRules, RefitControlPoints)
{
    const int expected[kRefitPoints] = {0,   13,  26,  38,  51,  64,  77,  89,  102, 115, 128,
                                        140, 153, 166, 179, 191, 204, 217, 230, 242, 255};
    for (int k = 0; k < kRefitPoints; ++k)
        EXPECT_EQ(RefitInput(k), expected[k]) << k;
}

TEST(ChartPageRules, ResultMessages)
{
    struct Case
    {
        std::uint32_t code;
        unsigned linearization, gray;
    };
    const Case cases[] = {
        {0x1030100, 6201, 6201},
        {0x4050100, 6201, 6201},
        {0x1090100, 6202, 6202},
        {0x1090200, 6203, 6203},
        // Ranges, at both ends and just outside.
        {0x3080100, 6204, 6204},
        {0x3080400, 6204, 6204},
        {0x3080500, 0, 0},
        {0x30C0400, 6204, 6204},
        {0x30C0700, 6204, 6204},
        {0x30C0300, 6266, 6266},
        {0x2020100, 6211, 6211},
        {0x2020500, 6211, 6211},
        {0x2020600, 0, 0},
        {0x4150200, 6265, 6265},
        {0x4120100, 6264, 6264},
        {0x40E0100, 6266, 6266},
        {0x1100300, 6208, 6208},
        {0x3090100, 6249, 6249},
        {0x5010400, 6281, 6281},
        // The measurement-file codes: on the linearization pages only.
        {0x3011010, 6270, 0},
        {0x3011011, 6271, 0},
        {0x3011020, 6272, 0},
        {0x3011021, 6273, 0},
        {1, 0, 0},
        {0x80010100, 0, 0},
        {0x3011012, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResultMessageId(c.code, true), c.linearization) << std::hex << c.code;
        EXPECT_EQ(ResultMessageId(c.code, false), c.gray) << std::hex << c.code;
        if (c.linearization != 0) {
            EXPECT_FALSE(platform::LoadString(c.linearization).isEmpty()) << c.linearization;
        }
    }
}

TEST(ChartPageRules, GrayBalanceOptionsAndFeedback)
{
    EXPECT_EQ(GrayDefaultsOf(0), (GrayDefaults{0, 1}));
    EXPECT_EQ(GrayDefaultsOf(1), (GrayDefaults{0, 0}));
    EXPECT_EQ(GrayDefaultsOf(2), (GrayDefaults{0, 0}));
    // Word 2 of the option information: gray default × 256 + solid default.
    EXPECT_EQ(GrayOptionWord(0), 1);
    EXPECT_EQ(GrayOptionWord(1), 0);
    EXPECT_EQ(GrayOptionWord(2), 0);
    EXPECT_EQ(NextFeedbackCount(0), 1);
    EXPECT_EQ(NextFeedbackCount(1), 2);
    EXPECT_EQ(NextFeedbackCount(2), 2);
    EXPECT_EQ(InitialFeedbackCount(7), 2);
    EXPECT_EQ(InitialFeedbackCount(1), 1);

    // The chart a page starts with: 2 after a computation, 1 for a complete entry, else 0.
    EXPECT_EQ(InitialGrayChartIndex(0, false), 0);
    EXPECT_EQ(InitialGrayChartIndex(0, true), 1);
    EXPECT_EQ(InitialGrayChartIndex(1, false), 2);
    EXPECT_EQ(InitialGrayChartIndex(5, true), 2);

    EXPECT_EQ(FeedbackLabel(0), QStringLiteral("Feedback 0 time(s)"));
    EXPECT_EQ(FeedbackLabel(1), QStringLiteral("Feedback 1 time(s)"));
    EXPECT_EQ(FeedbackLabel(2), QStringLiteral("Feedback 2 time(s) or more"));
}

TEST(ChartPageRules, SeveralHeadsContainersAndPatches)
{
    // Container 0 of the history is its basis; the current head's container (c + 1) is skipped.
    EXPECT_EQ(HeadContainers(4, 0), (std::vector<int>{2, 3}));
    EXPECT_EQ(HeadContainers(4, 1), (std::vector<int>{1, 3}));
    EXPECT_EQ(HeadContainers(4, 5), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(HeadContainers(2, 0).empty());
    EXPECT_TRUE(HeadContainers(1, 0).empty());
    // Neighbouring ranges share their end patch, as the charts lay them out.
    EXPECT_EQ(HeadPatchRange(1), (ChartPair{1, 241}));
    EXPECT_EQ(HeadPatchRange(2), (ChartPair{241, 481}));
    EXPECT_EQ(HeadPatchRange(3), (ChartPair{481, 721}));
}

} // namespace
