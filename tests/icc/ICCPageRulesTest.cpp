#include "icc/ICCPageRules.h"

#include <gtest/gtest.h>

namespace {

using namespace iccpages;

TEST(ICCPageRulesTest, ChartOfAMakePage)
{
    struct Case
    {
        int installCode, kind;
        bool hiFiA, hiFiB;
        int chart;
    } const cases[] = {
        // The sibling tool's installation has chart 38 for its CMYK profiles, whatever the ink set.
        {10, 1, false, false, 38},
        {10, 1, true, false, 38},
        {10, 5, false, false, 38},
        {10, 8, false, true, 38},
        // An RGB or monitor profile keeps its own chart there, or it would be made as CMYK.
        {10, 6, false, false, 8},
        {10, 7, false, false, 13},
        // Then the kind, then the ink set.
        {2, 5, true, false, 9},
        {2, 6, true, true, 8},
        {20, 7, false, true, 13},
        {2, 1, true, false, 16},
        {2, 8, false, true, 21},
        {99, 1, false, false, 6},
        {2, 2, false, false, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakePageChartNumber(c.installCode, c.kind, c.hiFiA, c.hiFiB), c.chart)
            << "code " << c.installCode << " kind " << c.kind << " A " << c.hiFiA << " B " << c.hiFiB;
}

TEST(ICCPageRulesTest, MakeCommandLinesByChart)
{
    CMakeCommand command;
    command.measureProgram = QStringLiteral("/opt/tw/Bin/velmora-measure");
    command.deviceFile = QStringLiteral("/opt/tw/Device/MeasureDevice.txt");
    command.measureResult = QStringLiteral("/opt/tw/Job/20260101_000000_000/Measure.txt");
    command.layoutFile = QStringLiteral("/opt/tw/Layout/SpectroTable/Icc 4A.lay");
    command.createdProfile = QStringLiteral("/opt/tw/Job/20260101_000000_000/Output.icc");
    command.colorSpace = 8;
    const QString paths = QStringLiteral(
        " /e \"/opt/tw/Bin/velmora-measure\" /s \"/opt/tw/Device/MeasureDevice.txt\""
        " /m \"/opt/tw/Job/20260101_000000_000/Measure.txt\" /r \"/opt/tw/Layout/SpectroTable/Icc 4A.lay\""
        " /g \"/opt/tw/Job/20260101_000000_000/Output.icc\" /am 0");
    const struct
    {
        int chart;
        QString line;
    } cases[] = {
        {8, QStringLiteral("/cm 3") + paths},
        {13, QStringLiteral("/cm 4") + paths},
        {6, QStringLiteral("/cm 1") + paths + QStringLiteral(" /t 8")},
        {9, QStringLiteral("/cm 1") + paths + QStringLiteral(" /t 8")},
        {38, QStringLiteral("/cm 1") + paths + QStringLiteral(" /t 8")},
    };
    for (const auto& c : cases) {
        command.chartNumber = c.chart;
        EXPECT_EQ(MakeCommandLine(command), c.line) << "chart " << c.chart;
    }
}

TEST(ICCPageRulesTest, RemakeCommandLineAndTheColourSpaceItHands)
{
    CRemakeCommand command{QStringLiteral("/w/Measure.txt"), QStringLiteral("/w/Reference.dat"),
                           QStringLiteral("/w/Separation.dat"), QStringLiteral("/w/Output.icc"), 5};
    EXPECT_EQ(RemakeCommandLine(command),
              QStringLiteral("/cm 2 /m \"/w/Measure.txt\" /r \"/w/Reference.dat\" "
                             "/p \"/w/Separation.dat\" /g \"/w/Output.icc\" /t 5"));
    // /t: the file's own colour space for a hi-fi ink set (0 when no reader knows it), else CMYK.
    EXPECT_EQ(CommandColorSpace(false, 8), 5);
    EXPECT_EQ(CommandColorSpace(true, 8), 8);
    EXPECT_EQ(CommandColorSpace(true, 0), 0);
}

TEST(ICCPageRulesTest, HowTheChartIsPrinted)
{
    struct Case
    {
        int anyType, inkSetKind;
        bool hiFi;
        int chart, printed;
        bool bitmap, readLayout, allPages, chooser;
    } const cases[] = {
        // A model that prints any chart type: chart 7, page by page.
        {1, 3, true, 6, 7, false, false, false, true},
        {2, 4, false, 38, 7, false, false, false, true},
        // Hi-fi sets: their sheets, all of them; charts 6 and 9 become the hi-fi chart of the group.
        {0, 3, true, 6, 16, true, true, true, false},
        {0, 19, true, 9, 16, true, true, true, false},
        {0, 20, true, 6, 16, true, true, true, false},
        {-1, 21, true, 6, 21, true, true, true, false},
        {0, 22, true, 9, 21, true, true, true, false},
        {0, 21, true, 16, 16, true, true, true, false},
        // Any other set: whatever .tif pages of its own chart exist.
        {0, 4, false, 6, 6, false, false, false, false},
        {0, 18, false, 9, 9, false, false, false, false},
        {0, 23, false, 6, 6, false, false, false, false},
    };
    for (const Case& c : cases) {
        const CChartPrintChoice choice = ChooseChartPrint(c.anyType, c.inkSetKind, c.hiFi, c.chart);
        EXPECT_EQ(choice.chartNumber, c.printed) << c.anyType << " " << c.inkSetKind << " " << c.chart;
        EXPECT_EQ(choice.bitmap, c.bitmap) << c.inkSetKind;
        EXPECT_EQ(choice.readLayout, c.readLayout) << c.inkSetKind;
        EXPECT_EQ(choice.allPagesRequired, c.allPages) << c.inkSetKind;
        EXPECT_EQ(choice.pageChooser, c.chooser) << c.inkSetKind;
    }
}

} // namespace
