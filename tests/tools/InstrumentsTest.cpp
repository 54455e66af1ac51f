// The simulated instrument's pieces on their own: the code the chart pages carry, the layouts
// and their page walks, the chart pages found and measured in raster streams of every form the
// printer may receive, the stream's refusals, the press and instrument model, and the chart
// device values as the program's own reader takes them.

#include "RasterStream.h"

#include "calibration/MeasureCtrl.h"
#include "calibration/MeasureData.h"
#include "calibration/MeasureDataEntry.h"
#include "imaging/RasterImage.h"
#include "tools/instruments/ChartContent.h"
#include "tools/instruments/ChartFinder.h"
#include "tools/instruments/ChartPage.h"
#include "tools/instruments/InstrumentLayout.h"
#include "tools/instruments/PressModel.h"
#include "tools/instruments/PrintStream.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace instruments::test {
namespace {

const QString kDemoLayouts =
    QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo/Tintwright/Layout/SpectroTable/");
const QString kPress = QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo/Instruments/Press.icc");

CInstrumentLayout Layout(const QString& name)
{
    CInstrumentLayout layout;
    QString error;
    EXPECT_TRUE(layout.Load(kDemoLayouts + name + QStringLiteral(".lay"), error)) << error.toStdString();
    return layout;
}

// Pages found in a stream, in order.
std::vector<CCapturedPage> Found(const QByteArray& stream, QString* error = nullptr)
{
    QByteArray copy = stream;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    std::vector<CCapturedPage> found;
    QString e;
    const bool read = ReadPrintStream(
        buffer,
        [&](const CPrintedPage& page) {
            for (CCapturedPage& p : FindChartPages(page))
                found.push_back(std::move(p));
        },
        e);
    if (error)
        *error = read ? QString() : e;
    else
        EXPECT_TRUE(read) << e.toStdString();
    return found;
}

// ---- The code ----

TEST(ChartCodeTest, CodesReadBackAndAnyOneCellWrongIsNoCode)
{
    for (const CChartCode code : {CChartCode{0, 1}, CChartCode{0xFFFFFF, 63},
                                  CChartCode{ChartId("Linear4"), 2}, CChartCode{0x123456, 20}}) {
        const CodeCells cells = EncodeChartCode(code);
        ASSERT_EQ(DecodeChartCode(cells), code);
        for (int i = 0; i < kCodeCells; ++i) {
            CodeCells wrong = cells;
            wrong[size_t(i)] = !wrong[size_t(i)];
            EXPECT_EQ(DecodeChartCode(wrong), std::nullopt) << "cell " << i;
        }
    }
    // Page 0 is no page; read mirrored, the markers do not match.
    EXPECT_EQ(DecodeChartCode(EncodeChartCode({7, 0})), std::nullopt);
    CodeCells mirrored = EncodeChartCode({7, 1});
    std::reverse(mirrored.begin(), mirrored.end());
    EXPECT_EQ(DecodeChartCode(mirrored), std::nullopt);
    // The id ignores case: the layout file's name as the instrument folder spells it.
    EXPECT_EQ(ChartId(QStringLiteral("ICC4A")), ChartId(QStringLiteral("Icc4A")));
    EXPECT_NE(ChartId(QStringLiteral("Icc4A")), ChartId(QStringLiteral("Icc4B")));
}

// ---- Layouts ----

TEST(InstrumentLayoutTest, PagesDealTheirPatchesOutOrWalkThePageLayout)
{
    const CInstrumentLayout icc = Layout(QStringLiteral("Icc4A"));
    ASSERT_EQ(icc.PageCount(), 2);
    EXPECT_EQ(icc.PatchCount(), 918);
    EXPECT_EQ(icc.Page(1).columns, 21);
    EXPECT_EQ(icc.Page(1).rows, 22); // 459 patches
    EXPECT_EQ(icc.Page(2).cells.front(), 459);
    EXPECT_EQ(icc.Page(2).cells[458], 917);
    EXPECT_EQ(icc.Page(2).cells.back(), -1);
    EXPECT_TRUE(icc.ReferencePath().endsWith(QStringLiteral("Layout/Reference/Icc4A.txt")));

    // The page layout file's walk: 1|10|5|0|23 is 1 .. 5, then 16 .. 20.
    QTemporaryDir dir;
    const QString lay = dir.filePath(QStringLiteral("Walk.lay"));
    {
        QFile f(lay);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Layout]\r\nPatches=40\r\nColumns=5\r\nPatchWidth=6\r\nPatchHeight=6\r\nPages=1\r\n");
        QFile d(dir.filePath(QStringLiteral("Walk.dat")));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("[Chart.001]\r\nPages=2\r\nDivInf_001=1|10|5|0|23\r\n");
    }
    CInstrumentLayout walk;
    QString error;
    ASSERT_TRUE(walk.Load(lay, error)) << error.toStdString();
    ASSERT_EQ(walk.PageCount(), 2);
    EXPECT_EQ(walk.Page(1).cells, (std::vector<int>{1, 2, 3, 4, 5, 16, 17, 18, 19, 20}));
    EXPECT_EQ(walk.Page(2).cells, walk.Page(1).cells) << "a page without its entry repeats the one before";
}

TEST(InstrumentLayoutTest, LayoutsWithoutAUsableGridAreRefused)
{
    QTemporaryDir dir;
    const struct
    {
        const char* lay;
        const char* dat;
    } cases[] = {
        {"[Layout]\r\nColumns=5\r\nPatchWidth=6\r\nPatchHeight=6\r\n", nullptr},               // no patches
        {"[Layout]\r\nPatches=10\r\nColumns=0\r\nPatchWidth=6\r\nPatchHeight=6\r\n", nullptr}, // no columns
        {"[Layout]\r\nPatches=10\r\nColumns=5\r\nPatchWidth=0.5\r\nPatchHeight=6\r\n", nullptr},
        {"[Layout]\r\nPatches=10\r\nColumns=5\r\nPatchWidth=6\r\nPatchHeight=6\r\nPages=11\r\n", nullptr},
        {"[Layout]\r\nPatches=10\r\nColumns=5\r\nPatchWidth=6\r\nPatchHeight=6\r\n",
         "[Chart.001]\r\nPages=1\r\nDivInf_001=1|0|5|0|10\r\n"}, // patch 10 of 0 .. 9
        {"[Layout]\r\nPatches=10\r\nColumns=5\r\nPatchWidth=6\r\nPatchHeight=6\r\n",
         "[Chart.001]\r\nPages=1\r\nDivInf_001=1|0|0|0|5\r\n"}, // no patches per row
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString lay = dir.filePath(QStringLiteral("Case%1.lay").arg(++n));
        QFile f(lay);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.lay);
        f.close();
        if (c.dat) {
            QFile d(dir.filePath(QStringLiteral("Case%1.dat").arg(n)));
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(c.dat);
        }
        CInstrumentLayout layout;
        QString error;
        EXPECT_FALSE(layout.Load(lay, error)) << "case " << n;
        EXPECT_FALSE(error.isEmpty());
    }
}

// ---- Finding and measuring printed pages ----

class PrintedChartTest : public ::testing::Test
{
protected:
    void Draw(const CInstrumentLayout& layout, int page, const CDeviceValues& values, int dpi,
              imaging::CRasterImage& image)
    {
        QString error;
        ASSERT_TRUE(DrawChartPage(layout, page, values, dpi, image, error)) << error.toStdString();
    }
    // Every measured cell carries its patch's values (percent) within tolerance.
    void ExpectCells(const CCapturedPage& page, const CInstrumentLayout& layout, const CDeviceValues& values,
                     double tolerance)
    {
        std::vector<std::vector<double>> means;
        QString error;
        ASSERT_TRUE(MeasureCells(page, layout, means, error)) << error.toStdString();
        const CPageGrid& grid = layout.Page(page.code.page);
        ASSERT_EQ(means.size(), grid.cells.size());
        const bool rgb = values.colorSpace == 6;
        for (size_t cell = 0; cell < grid.cells.size(); ++cell) {
            const int patch = grid.cells[cell];
            if (patch < 0)
                continue;
            const std::vector<double>& v = values.values[size_t(patch)];
            // Planes black, cyan, magenta, yellow; RGB prints inverted, without black.
            const double expected[4] = {rgb ? 0 : v[3], rgb ? 100 - v[0] : v[0], rgb ? 100 - v[1] : v[1],
                                        rgb ? 100 - v[2] : v[2]};
            for (int p = 0; p < 4; ++p)
                ASSERT_NEAR(means[cell][size_t(p)] * 100, expected[p], tolerance)
                    << "patch " << patch << " plane " << p;
        }
    }
};

// Pages at their own resolution and scaled up, in 8 and 16 bits, under a label strip, and the
// pages of a chart stacked on one sheet, a page printed mirrored: each is found with its code
// and measured right.
TEST_F(PrintedChartTest, PagesAreFoundAndMeasuredInEveryFormThePrinterReceives)
{
    const CInstrumentLayout icc = Layout(QStringLiteral("Icc4A"));
    const CDeviceValues values = ProfilingValues(icc.PatchCount(), 320);
    imaging::CRasterImage page1, page2;
    Draw(icc, 1, values, 72, page1);
    Draw(icc, 2, values, 72, page2);
    const struct
    {
        const char* what;
        double scale;
        int labelRows;
        int bits;
    } forms[] = {{"as drawn", 1, 0, 8}, {"at 2.5 times, 16 bits", 2.5, 0, 16}, {"under a label", 1.5, 40, 8}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.what);
        const std::vector<CCapturedPage> found = Found(RasterStream(std::vector<StreamPage>{
            {&page1, f.scale, f.labelRows, 4, f.bits}, {&page2, f.scale, f.labelRows, 4, f.bits}}));
        ASSERT_EQ(found.size(), 2u);
        EXPECT_EQ(found[0].code, (CChartCode{icc.Id(), 1}));
        EXPECT_EQ(found[1].code, (CChartCode{icc.Id(), 2}));
        // A byte is 100 / 255 of a percent; the values were rounded to bytes when drawn.
        ExpectCells(found[0], icc, values, 0.25);
        ExpectCells(found[1], icc, values, 0.25);
    }
    // Both pages on one sheet, with six planes.
    const std::vector<CCapturedPage> sheet = Found(
        RasterStream(std::vector<std::vector<StreamPage>>{{{&page1, 2, 0, 6, 8}, {&page2, 2, 0, 6, 8}}}));
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ(sheet[1].code.page, 2);
    EXPECT_EQ(sheet[1].planes, 6);
    ExpectCells(sheet[1], icc, values, 0.25);

    // Printed mirrored, as the engine lays an unmirrored page down: read from the other side.
    imaging::CRasterImage mirrored = page2;
    ASSERT_TRUE(mirrored.Mirror());
    const std::vector<CCapturedPage> back =
        Found(RasterStream(std::vector<StreamPage>{{&mirrored, 2, 40, 4, 8}}));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].code, (CChartCode{icc.Id(), 2}));
    ExpectCells(back[0], icc, values, 0.25);
}

TEST_F(PrintedChartTest, AnRgbPageIsFoundInItsInvertedPrint)
{
    const CInstrumentLayout linear = Layout(QStringLiteral("Linear4"));
    const CDeviceValues rgb = RgbValues(linear.PatchCount());
    imaging::CRasterImage page;
    Draw(linear, 1, rgb, 90, page);
    const std::vector<CCapturedPage> found =
        Found(RasterStream(std::vector<StreamPage>{{&page, 1.25, 0, 4, 8}}));
    ASSERT_EQ(found.size(), 1u);
    ExpectCells(found[0], linear, rgb, 0.25);
}

TEST_F(PrintedChartTest, PagesTooSmallToMeasureOrOfAnotherChartAreRefused)
{
    const CInstrumentLayout linear = Layout(QStringLiteral("Linear4"));
    const CDeviceValues values = LinearizationValues(4, linear.PatchCount());
    imaging::CRasterImage page;
    Draw(linear, 1, values, 30, page);
    const std::vector<CCapturedPage> found =
        Found(RasterStream(std::vector<StreamPage>{{&page, 0.25, 0, 4, 8}}));
    std::vector<std::vector<double>> means;
    QString error;
    for (const CCapturedPage& p : found) // found or not at 7.5 dpi: never measured
        EXPECT_FALSE(MeasureCells(p, linear, means, error));

    Draw(linear, 1, values, 72, page);
    const std::vector<CCapturedPage> ok = Found(RasterStream(std::vector<StreamPage>{{&page, 1, 0, 4, 8}}));
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_FALSE(MeasureCells(ok[0], Layout(QStringLiteral("Icc4A")), means, error));
    EXPECT_TRUE(error.contains(QStringLiteral("Icc4A")));
}

// ---- The stream ----

TEST(PrintStreamTest, BrokenStreamsAreRefusedWithTheirPlaceAndCutOffPagesLeftOut)
{
    const CInstrumentLayout linear = Layout(QStringLiteral("Linear4"));
    imaging::CRasterImage page;
    QString error;
    ASSERT_TRUE(DrawChartPage(linear, 1, LinearizationValues(4, 42), 72, page, error));
    const QByteArray good = RasterStream(std::vector<StreamPage>{{&page, 1, 0, 4, 8}});
    ASSERT_EQ(Found(good).size(), 1u);

    auto patchedOn = [](QByteArray s, qsizetype at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            s[at + i] = char(value >> (8 * i) & 0xFF);
        return s;
    };
    auto patched = [&](qsizetype at, quint32 value) { return patchedOn(good, at, value); };
    const qsizetype page0 = 8, band0 = page0 + 24;
    const struct
    {
        const char* what;
        QByteArray stream;
        qsizetype at;
    } broken[] = {
        {"version 2", patched(4, 2), 0},
        {"no planes", patched(page0 + 4, 0), page0},
        {"12 bits", patched(page0 + 8, 12), page0},
        {"a band longer than the page", patched(band0 + 4, 100000), band0},
        {"a band of other bytes", patched(band0 + 12, 17), band0},
        {"a row of another length", patched(band0 + 8, 3), band0},
        // The rows times the planes times the row length do not fit in 64 bits.
        {"sizes whose product overflows", patchedOn(patched(band0 + 4, 1496583939u), band0 + 8, 3989349246u),
         band0},
        {"no record", QByteArray("KTXR\1\0\0\0JUNK", 12), 8},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.what);
        QString e;
        EXPECT_TRUE(Found(b.stream, &e).empty());
        EXPECT_TRUE(e.endsWith(QStringLiteral("at byte %1").arg(b.at))) << e.toStdString();
    }
    // The fuzzer's seed: a page the instrument finds.
    QFile seed(QStringLiteral(VELMORA_SOURCE_DIR "/fuzz/corpus/print_stream/linear4_page"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const std::vector<CCapturedPage> seeded = Found(seed.readAll());
    ASSERT_EQ(seeded.size(), 1u);
    EXPECT_EQ(seeded[0].code, (CChartCode{linear.Id(), 1}));

    // Cut off anywhere before its end, alone or followed by the next rendering: only whole
    // pages count.
    for (qsizetype cut : {qsizetype(3), qsizetype(20), band0 + 100, good.size() - 20}) {
        EXPECT_TRUE(Found(good.left(cut)).empty());
        EXPECT_EQ(Found(good.left(cut) + good).size(), 1u);
    }
}

// ---- Press and instrument ----

TEST(PressModelTest, InkDarkensAlongEveryRampAndTheDotsGrow)
{
    CPressModel press;
    QString error;
    ASSERT_TRUE(press.Open(kPress, 1, error)) << error.toStdString();
    const CLab paper = press.Colour({0, 0, 0, 0});
    EXPECT_NEAR(paper.L, 95.95, 0.1); // the press profile's paper, absolute
    // Planes black, cyan, magenta, yellow; the press's inks cyan, magenta, yellow, black.
    const int inkOfPlane[4] = {3, 0, 1, 2};
    for (int plane = 0; plane < 4; ++plane) {
        CLab previous = paper;
        for (int step = 1; step <= 10; ++step) {
            std::vector<double> coverage(4, 0.0);
            coverage[size_t(plane)] = step / 10.0;
            const CLab lab = press.Colour(coverage);
            EXPECT_LT(lab.L, previous.L) << "plane " << plane << " step " << step;
            previous = lab;
        }
        // Half the ink spreads to 62 .. 74 % on its own, and stays full at full.
        std::vector<double> half(4, 0.0), full(4, 0.0);
        half[size_t(plane)] = 0.5;
        full[size_t(plane)] = 1.0;
        EXPECT_GT(press.Press(half)[size_t(inkOfPlane[plane])], 0.62);
        EXPECT_LT(press.Press(half)[size_t(inkOfPlane[plane])], 0.74);
        EXPECT_DOUBLE_EQ(press.Press(full)[size_t(inkOfPlane[plane])], 1.0);
    }
    // Under other inks an ink lays down a little less.
    EXPECT_LT(press.Press({0, 1, 1, 0})[0], 1.0);
    // A seed is a press: the same seed the same colours, another seed other gains.
    CPressModel same, other;
    ASSERT_TRUE(same.Open(kPress, 1, error));
    ASSERT_TRUE(other.Open(kPress, 2, error));
    const std::vector<double> half{0.5, 0.5, 0.2, 0};
    EXPECT_EQ(DeltaE76(press.Colour(half), same.Colour(half)), 0.0);
    EXPECT_GT(DeltaE76(press.Colour(half), other.Colour(half)), 0.5);
    EXPECT_FALSE(press.Open(
        QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo/Tintwright/InputProfile/RGB/Office RGB.icc"), 1,
        error));
}

TEST(InstrumentErrorTest, NoiseAndDriftFollowTheirSeedAndSettings)
{
    const CLab lab{50, 10, -10};
    CInstrumentError exact(1, 0, 0);
    EXPECT_EQ(DeltaE76(exact.Apply(lab, 500), lab), 0.0);
    CInstrumentError a(7, 0.5, 0), b(7, 0.5, 0), c(8, 0.5, 0);
    double spread = 0;
    for (int i = 0; i < 200; ++i) {
        const CLab x = a.Apply(lab, i);
        EXPECT_EQ(DeltaE76(x, b.Apply(lab, i)), 0.0);
        EXPECT_GT(DeltaE76(x, c.Apply(lab, i)), 0.0);
        spread += DeltaE76(x, lab);
    }
    EXPECT_NEAR(spread / 200, 0.5, 0.15);
    CInstrumentError drift(3, 0, 0.4);
    EXPECT_NEAR(DeltaE76(drift.Apply(lab, 0), lab), 0.0, 1e-12);
    EXPECT_NEAR(DeltaE76(drift.Apply(lab, 250), lab), 1.0, 1e-9);
}

// ---- Device values ----

// The reference data the demo charts carry are read by the program's own reader with the
// values it expects (it takes a tenth of each percentage in the file).
TEST(ChartContentTest, ReferenceDataReadBackThroughTheProgramsReader)
{
    for (const CDeviceValues& values : {LinearizationValues(4, 42), ProfilingValues(918, 320)}) {
        ASSERT_EQ(values.colorSpace, 5);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("reference.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ReferenceText(QStringLiteral("Chart"), values));
        f.close();
        CMeasureCtrl ctrl;
        int error = 0;
        ASSERT_TRUE(ctrl.LoadFile(path, 5, error)) << error;
        const CMeasureData* set = ctrl.GetMeasureData();
        ASSERT_EQ(set->GetCount(), int(values.values.size()));
        for (int i = 0; i < set->GetCount(); ++i)
            for (int k = 0; k < 4; ++k)
                ASSERT_NEAR(set->GetEntry(i)->GetValue(k), values.values[size_t(i)][size_t(k)], 1e-6);
        // One white patch, and every total within the limit.
        int whites = 0;
        for (const auto& v : values.values) {
            whites += v == std::vector<double>(4, 0.0);
            EXPECT_LE(v[0] + v[1] + v[2] + v[3], 320.0 + 1e-9);
        }
        EXPECT_EQ(whites, 1);
    }
    // The linearization chart: white, ten steps per ink, the one patch left over holds all four.
    const CDeviceValues linear = LinearizationValues(4, 42);
    EXPECT_EQ(linear.values[10], (std::vector<double>{100, 0, 0, 0}));
    EXPECT_EQ(linear.values[40], (std::vector<double>{0, 0, 0, 100}));
    EXPECT_EQ(linear.values[41], (std::vector<double>{50, 50, 50, 50}));
}

} // namespace
} // namespace instruments::test
