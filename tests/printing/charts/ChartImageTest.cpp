// Chart images through the curves of a profile: both curve widths, the refusals that keep a
// chart from being written wrong, and the files read back by libtiff and Qt.

#include "TiffReadBack.h"

#include "printing/charts/ChartImage.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ProfileData.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace tintcore;

// A table per channel: value of byte b for channel c (0..3).
using Table = std::function<long(int channel, int b)>;

// A curve entry of that type with four curves of the data type; points is the count per curve.
CProfileDataEntry* CurveEntry(int type, int dataType, const Table& table, int curves = 4, int points = 256)
{
    // The type must be one whose entry is a CProfileCurveEntry, because the cast gives null for
    // another kind and the loop uses the pointer directly.
    auto* entry = dynamic_cast<CProfileCurveEntry*>(CProfileDataEntry::CreateDataEntry(type));
    for (int c = 0; c < curves; ++c) {
        CCurveDataEntry* curve = CCurveDataEntry::CreateCurveDataEntry(dataType);
        // Ink IDs count from 1 while the table's channels count from 0, so channel 3 becomes ink
        // 4.
        curve->SetInkID(c + 1);
        for (int b = 0; b < points; ++b)
            curve->AddPoint(table(c, b));
        entry->GetCurveData()->AddTail(curve);
    }
    // The caller takes the entry over: the buffer test holds it in a unique_ptr, the others pass
    // it on to a profile.
    return entry;
}

// A 2 x 2 CMYK chart whose bytes count up from a start.
imaging::CRasterImage Chart(int bpp = 32, uint8_t start = 0)
{
    imaging::CRasterImage image;
    EXPECT_TRUE(image.Create(2, 2, bpp));
    // The count runs on from one row to the next. At 32 bits a pixel there are 16 bytes, so a
    // start of 10 gives 10 to 25, and byte i of the image is start + i.
    uint8_t value = start;
    for (int y = 0; y < 2; ++y)
        for (qsizetype i = 0; i < image.GetRowBytes(); ++i)
            image.GetRow(y)[i] = value++;
    return image;
}

// The tests share one order of work: fill the profile, load a chart, transform it, then look at
// the bytes. An entry may also be added after loading, as the image finds it in the profile when
// it transforms. The image is loaded with a pointer to the profile, so m_profile is declared first
// and destroyed last.
class ChartImageTest : public ::testing::Test
{
protected:
    // Writes the image as the chart file and loads it with the profile.
    void Load(const imaging::CRasterImage& chart)
    {
        // A failed ASSERT_TRUE returns only from this helper, so the calling test still runs on
        // with whatever was loaded.
        ASSERT_TRUE(chart.Save(Path("chart_001.tif"), imaging::IMAGE_TIFF));
        ASSERT_TRUE(m_image.Load(Path("chart_001.tif"), &m_profile));
    }
    void AddEntry(CProfileDataEntry* entry) { ASSERT_TRUE(m_profile.SetProfileDataEntry(entry, ROUTE_4)); }
    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Returns a copy, so bytes taken before a transform can be compared with those after it.
    std::vector<uint8_t> Bytes() const { return m_image.GetImage().GetBits(); }

    QTemporaryDir m_dir;
    CProfileData m_profile;
    CChartImage m_image;
};

TEST_F(ChartImageTest, EightBitCurvesMapEveryChannelByte)
{
    // Each channel gets a different curve, so a mix-up of channels shows: channel 0 is inverted,
    // channel c above it is multiplied by c + 1.
    AddEntry(CurveEntry(ENTRY_LINEARIZATION, 1,
                        [](int c, int b) { return c == 0 ? 255 - b : (b * (c + 1)) % 256; }));
    Load(Chart(32, 10));
    EXPECT_EQ(m_image.GetCurveDataType(ENTRY_LINEARIZATION), 1);
    ASSERT_TRUE(m_image.TransformByEntry(ENTRY_LINEARIZATION, false));
    const std::vector<uint8_t> bytes = Bytes();
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Four interleaved bytes make a pixel, so i % 4 is the channel. Byte 5, for example, was
        // 15 in channel 1 and must become 30; byte 4 was 14 in channel 0 and must become 241.
        const int b = 10 + int(i);
        const int c = int(i % 4);
        EXPECT_EQ(bytes[i], c == 0 ? 255 - b : (b * (c + 1)) % 256) << i;
    }
}

TEST_F(ChartImageTest, SixteenBitCurvesGiveTheWholePartOfAValueOver257)
{
    // Values just below a multiple of 257 show truncation rather than rounding.
    AddEntry(CurveEntry(ENTRY_LINEARIZATION, 2, [](int c, int b) { return std::max(0, b * 257 - 1 - c); }));
    // Starting at 100 keeps clear of the clamp at byte 0. Byte 100 in channel 0 has the value
    // 25699, and 25699 / 257 is 99.996, so 99 is expected. Rounding would give 100, and so would
    // dividing by 256.
    Load(Chart(32, 100));
    EXPECT_EQ(m_image.GetCurveDataType(ENTRY_LINEARIZATION), 2);
    ASSERT_TRUE(m_image.ApplyCurves(ENTRY_LINEARIZATION));
    const std::vector<uint8_t> bytes = Bytes();
    for (size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], 100 + int(i) - 1) << i;
}

TEST_F(ChartImageTest, RefusalsLeaveTheImageAsItWas)
{
    struct Case
    {
        const char* what;
        int bpp;
        int curves;
        int points;
        int dataType;
    };
    // Each case departs in a single value from 32 bits, four curves, 256 points and data type 1,
    // the combination that EightBitCurvesMapEveryChannelByte shows to work.
    const Case cases[] = {
        {"a 24-bit image has three bytes a pixel", 24, 4, 256, 1},
        {"an 8-bit palette image", 8, 4, 256, 1},
        {"a missing fourth curve", 32, 3, 256, 1},
        {"a curve shorter than the table", 32, 4, 255, 1},
        {"32-bit curves", 32, 4, 256, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new profile and image for each case keep the entry of one case from affecting the
        // next.
        CProfileData profile;
        ASSERT_TRUE(profile.SetProfileDataEntry(
            CurveEntry(
                ENTRY_LINEARIZATION, c.dataType, [](int, int b) { return 255 - b; }, c.curves, c.points),
            ROUTE_4));
        const imaging::CRasterImage chart = Chart(c.bpp, 7);
        ASSERT_TRUE(chart.Save(Path("case.tif"), imaging::IMAGE_TIFF));
        CChartImage image;
        // Loading must succeed, so that the refusal checked below comes from the transform.
        ASSERT_TRUE(image.Load(Path("case.tif"), &profile));
        // The curve 255 - b never maps a byte to itself, so even one byte written before the
        // refusal would differ. This matters for the missing fourth curve, where the first three
        // channels could have been mapped.
        const std::vector<uint8_t> before = image.GetImage().GetBits();
        EXPECT_FALSE(image.TransformByEntry(ENTRY_LINEARIZATION, true));
        EXPECT_EQ(image.GetImage().GetBits(), before);
    }
}

TEST_F(ChartImageTest, EntryTypesAndMissingEntries)
{
    // The profile is still empty here; the entries follow only after the checks for missing ones.
    Load(Chart());
    const std::vector<uint8_t> before = Bytes();
    // No linearization entry: nothing to do, unless it is required.
    EXPECT_EQ(m_image.GetCurveDataType(ENTRY_LINEARIZATION), -1);
    EXPECT_EQ(m_image.GetCurveTable(ENTRY_LINEARIZATION, 1), nullptr);
    EXPECT_TRUE(m_image.TransformByEntry(ENTRY_LINEARIZATION, false));
    EXPECT_FALSE(m_image.TransformByEntry(ENTRY_LINEARIZATION, true));
    EXPECT_EQ(Bytes(), before);

    // Ink-limit and gray-balance curves map too; a variable-dot entry does not.
    AddEntry(CurveEntry(ENTRY_INKLIMIT, 1, [](int, int b) { return b / 2; }));
    // These curves map each byte to itself, so it is the returned false that shows the refusal.
    AddEntry(CurveEntry(ENTRY_VARIABLE, 1, [](int, int b) { return b; }));
    EXPECT_FALSE(m_image.TransformByEntry(ENTRY_VARIABLE, true));
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(m_image.TransformByEntry(ENTRY_INKLIMIT, true));
    // The last byte of the chart is 15, which the integer halving turns into 7.
    EXPECT_EQ(Bytes()[15], before[15] / 2);
    // Curve tables are numbered 1 to 4 like the ink IDs, so 5 and 0 lie just outside on either
    // side.
    EXPECT_EQ(m_image.GetCurveTable(ENTRY_INKLIMIT, 5), nullptr);
    EXPECT_EQ(m_image.GetCurveTable(ENTRY_INKLIMIT, 0), nullptr);

    // Without an image or a profile nothing is transformed.
    CChartImage empty;
    // With false a missing entry alone would count as success, so this failure comes from the
    // missing image.
    EXPECT_FALSE(empty.TransformByEntry(ENTRY_INKLIMIT, false));
    EXPECT_FALSE(empty.Save(Path("none.tif")));
    EXPECT_FALSE(empty.Load(Path("missing.tif"), &m_profile));
}

TEST_F(ChartImageTest, CurvesStillInTheEntrysBufferAreRead)
{
    // An entry as read from a file: its curves only in its buffer.
    std::unique_ptr<CProfileDataEntry> source(
        CurveEntry(ENTRY_LINEARIZATION, 1, [](int, int b) { return 255 - b; }));
    // Packs the curves into bytes, which are then all that the second entry receives.
    ASSERT_TRUE(source->DataToBuffer());
    CProfileDataEntry* raw = CProfileDataEntry::CreateDataEntry(ENTRY_LINEARIZATION);
    raw->SetBufferData(source->GetBufferData());
    AddEntry(raw);
    // Makes sure the entry really is unparsed before the transform; otherwise the test would not
    // reach the buffer path. The pointer stays usable because the profile keeps this very object.
    ASSERT_FALSE(raw->IsParsed());
    Load(Chart(32, 0));
    ASSERT_TRUE(m_image.ApplyCurves(ENTRY_LINEARIZATION));
    EXPECT_EQ(Bytes()[0], 255);
    EXPECT_EQ(Bytes()[1], 254);
    EXPECT_FALSE(raw->IsParsed()) << "the profile's entry is left as it was";
}

TEST_F(ChartImageTest, SavedChartReadsBackWithLibtiffAndQt)
{
    AddEntry(CurveEntry(ENTRY_LINEARIZATION, 1, [](int, int b) { return b / 2; }));
    imaging::CRasterImage chart;
    ASSERT_TRUE(chart.Create(40, 30, 32));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // Cyan grows with x and magenta with y at different steps, so swapped axes or channels
            // would show. The largest values, 39 * 6 = 234 and 29 * 8 = 232, still fit a byte.
            uint8_t* pixel = chart.GetRow(y) + 4 * x;
            pixel[0] = uint8_t(x * 6);
            pixel[1] = uint8_t(y * 8);
            pixel[2] = 200;
            pixel[3] = x < 20 ? 0 : 255;
        }
    Load(chart);
    ASSERT_TRUE(m_image.TransformByEntry(ENTRY_LINEARIZATION, false));
    ASSERT_TRUE(m_image.Save(Path("saved.tif")));

    const charttest::TiffPage page = charttest::ReadTiff(Path("saved.tif"));
    ASSERT_TRUE(page.ok);
    EXPECT_EQ(page.width, 40u);
    EXPECT_EQ(page.height, 30u);
    EXPECT_EQ(page.samples, 4);
    EXPECT_EQ(page.bits, 8);
    EXPECT_EQ(page.photometric, PHOTOMETRIC_SEPARATED);
    // The pixel at x = 7, y = 5 starts at byte 828. It was written as 42, 40, 200, 0 and must read
    // back halved as 21, 20, 100, 0.
    const uint8_t* pixel = page.pixels.data() + (5 * 40 + 7) * 4;
    EXPECT_EQ(pixel[0], 7 * 6 / 2);
    EXPECT_EQ(pixel[1], 5 * 8 / 2);
    EXPECT_EQ(pixel[2], 100);
    EXPECT_EQ(pixel[3], 0);

    // QImage::pixel gives RGB, so the check below compares brightness within one row instead of
    // exact ink values.
    const QImage qt = charttest::ReadWithQt(Path("saved.tif"));
    ASSERT_FALSE(qt.isNull());
    EXPECT_EQ(qt.size(), QSize(40, 30));
    // The black half halved to 50 %: darker than the half without black.
    EXPECT_LT(qGray(qt.pixel(30, 10)), qGray(qt.pixel(10, 10)));
}

TEST(CopyChartFile, CopiesOverAnExistingFileAndLeavesItWritable)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.tif"));
    const QString target = dir.filePath(QStringLiteral("target.tif"));
    {
        // The block closes the file at its end, so its bytes are on disk before the copy starts.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("chart bytes");
    }
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // A read-only target is the harder case: the copy must replace it and still leave the owner
    // able to write.
    QFile::setPermissions(target, QFileDevice::ReadOwner);
    ASSERT_TRUE(CopyChartFile(source, target));
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("chart bytes"));
    EXPECT_TRUE(QFile::permissions(target) & QFileDevice::WriteOwner);
    EXPECT_FALSE(CopyChartFile(dir.filePath(QStringLiteral("missing.tif")), target));
    // Folders on the way to the target are not created; the copy fails instead.
    EXPECT_FALSE(CopyChartFile(source, dir.filePath(QStringLiteral("no/such/folder/x.tif"))));
}

} // namespace
