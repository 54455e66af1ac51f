/*
 * Tests the yellow correction of CICCTableEditor on profile images built in memory, plus its
 * private tag exports and its work on a CICMEntry. A typical test loads an image, calls
 * ImproveImpureYellow, copies the outcome with Result and compares it with an image that
 * ExpectedYellow or the test itself works out from the raw bytes. Loading borrows the caller's
 * bytes; a successful run leaves the editor with an image it owns, while a failed one keeps the
 * borrowed pointer. The message box handler lies outside the editor, so a BoxRecorder has to exist
 * before the calls whose boxes are counted.
 */
#include "IccFixtures.h"
#include "icc/ICCTableEditor.h"
#include "icc/IccNumber.h"
#include "icc/LUT16Entry.h"

#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "tintcore/ICMEntry.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <lcms2.h>
#include <map>

using namespace iccfixtures;

namespace {

// Records every message box and answers OK.
struct BoxRecorder
{
    // The handler captures this, so the recorder must stay at one address and outlive the calls it
    // watches. The old handler is kept for the destructor, which lets recorders nest when they are
    // destroyed in reverse order.
    BoxRecorder()
    {
        previous = platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            texts.push_back(r.text);
            styles.push_back(r.style);
            return platform::IDOK;
        });
    }
    ~BoxRecorder() { platform::SetMessageBoxHandler(previous); }
    platform::MessageBoxHandler previous;
    std::vector<QString> texts;
    std::vector<unsigned> styles;
};

// Where the CLUT of each B2A tag lies in a profile image, found from the raw bytes.
struct Clut
{
    qsizetype at = 0;  // first CLUT byte in the image
    int grid = 0;
    int valueBytes = 0;
};

// Walks the ICC tag table: the count is at byte 128, and 12-byte rows of signature, offset and
// size follow from byte 132. Tags that share one block get separate entries with the same
// position. The image must be well formed, since offsets are followed as they stand.
std::map<QString, Clut> FindCluts(const QByteArray& image)
{
    std::map<QString, Clut> cluts;
    const uint32_t n = icc::ReadU32(Bytes(image) + 128);
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* row = Bytes(image) + 132 + 12 * i;
        const QString sig = icc::SignatureText(icc::ReadU32(row));
        if (!sig.startsWith("B2A"))
            continue;
        const uint32_t off = icc::ReadU32(row + 4);
        const uint8_t* tag = Bytes(image) + off;
        Clut c;
        c.grid = tag[10];
        if (icc::ReadU32(tag) == cmsSigLut8Type) {
            c.valueBytes = 1;
            // Byte 8 holds the number of input channels. A lut8 has a 48-byte head and 256 bytes
            // per input curve, so three inputs put the CLUT 48 + 768 = 816 bytes into the tag.
            c.at = off + 48 + tag[8] * 256;
        } else {
            c.valueBytes = 2;
            // A lut16 also stores its curve length, at byte 48, and uses two bytes per entry:
            // three inputs of 256 entries give 52 + 1536 = 1588.
            c.at = off + 52 + 2 * tag[8] * icc::ReadU16(tag + 48);
        }
        cluts[sig] = c;
    }
    return cluts;
}

// The first input varies slowest, and each node holds four outputs: C, M, Y, K for o = 0 to 3. At
// 17 points, r = 14, a = 7, k = 14 is node (14 * 17 + 7) * 17 + 14 = 4179, so with 16-bit values
// its cyan lies 33432 bytes past the CLUT start.
unsigned Value(const QByteArray& image, const Clut& c, int r, int a, int k, int o)
{
    const qsizetype at = c.at + ((qsizetype(r) * c.grid + a) * c.grid + k) * 4 * c.valueBytes + o * c.valueBytes;
    return c.valueBytes == 1 ? uint8_t(image[at]) : icc::ReadU16(Bytes(image) + at);
}

void SetValue(QByteArray& image, const Clut& c, int r, int a, int k, int o, unsigned v)
{
    const qsizetype at = c.at + ((qsizetype(r) * c.grid + a) * c.grid + k) * 4 * c.valueBytes + o * c.valueBytes;
    if (c.valueBytes == 1) {
        image[at] = char(v);
    } else {
        // ICC numbers are big-endian, so the high byte goes first.
        image[at] = char(v >> 8);
        image[at + 1] = char(v);
    }
}

// Copies the bytes, so the image stays valid after the editor is gone or changes its profile.
QByteArray Result(const CICCTableEditor& e)
{
    const CProfileExVlm* p = e.GetProfile();
    return QByteArray(reinterpret_cast<const char*>(p->GetProfileBytes()), p->GetProfileSize());
}

// The region as the tables give it: first row and per-row start b indices of both columns.
struct Region
{
    int grid;
    int firstRow;
    std::vector<int> startLow;  // a = h - 1
    std::vector<int> startHigh; // a = h
};

// Each start list needs grid - firstRow entries, because ExpectedYellow indexes it by r -
// firstRow: 17 - 14 gives three, 33 - 28 gives five. No start lies below grid / 2, which keeps the
// index k - h into the magenta factors from going negative.
const Region kRegion17{17, 14, {14, 8, 8}, {14, 8, 8}};
const Region kRegion25{25, 21, {19, 15, 12, 12}, {19, 15, 12, 12}};
const Region kRegion33{33, 28, {26, 21, 18, 16, 16}, {26, 21, 17, 16, 16}};

// The expected image: the source with the region of every B2A table changed.
QByteArray ExpectedYellow(const QByteArray& source, const Region& region)
{
    QByteArray expected = source;
    const int h = region.grid / 2;
    // m for k = h .. h+4
    const double magenta[5] = {0.5, 0.6, 0.7, 0.8, 0.9};
    for (const auto& [sig, c] : FindCluts(source)) {
        for (int r = region.firstRow; r < region.grid; ++r)
            for (int a : {h - 1, h}) {
                const auto& starts = a == h ? region.startHigh : region.startLow;
                for (int k = starts[r - region.firstRow]; k < region.grid; ++k) {
                    SetValue(expected, c, r, a, k, 0, 0);
                    SetValue(expected, c, r, a, k, 3, 0);
                    // Magenta is scaled only in 16-bit tables of 25 or 33 points, and only in the
                    // five b steps from the neutral index h. Cyan and black are cleared across the
                    // whole region, and yellow is left as it is.
                    if (c.valueBytes == 2 && region.grid != 17 && k < h + 5) {
                        // Reads the source, not the image being built: linked tags reach the same
                        // bytes once per tag, and scaling an already scaled value would shrink it
                        // again. At 33 points k = 17 has the factor 0.6, so 1000 becomes 600.
                        const unsigned m = Value(source, c, r, a, k, 1);
                        SetValue(expected, c, r, a, k, 1, unsigned(std::trunc(magenta[k - h] * m + 0.5)));
                    }
                }
            }
    }
    return expected;
}

} // namespace

class YellowRegion : public ::testing::TestWithParam<std::tuple<int, bool, bool>>
{
};

// With linked tables every A2B and B2A row keeps pointing at one block of its kind.
TEST_P(YellowRegion, OnlyTheRegionChangesByteForByte)
{
    const auto [grid, lut8, linked] = GetParam();
    const Region& region = grid == 17 ? kRegion17 : grid == 25 ? kRegion25 : kRegion33;
    CmykProfileOptions options{grid, lut8, 3, true};
    options.linkedTables = linked;
    const QByteArray source = MakeCmykOutputProfile(options);
    const QByteArray untouched = source;
    BoxRecorder boxes;
    CICCTableEditor editor;
    // The editor works on the bytes of source until it has an image of its own, so source must
    // outlive that use. The last argument chooses the i1Profiler path; false selects the region
    // rules that ExpectedYellow follows.
    ASSERT_TRUE(editor.LoadFromMemory(Bytes(source), source.size(), false));
    ASSERT_EQ(editor.ImproveImpureYellow(), 0);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_TRUE(editor.GetProfile()->IsDataOwned());
    EXPECT_EQ(source, untouched);
    const QByteArray result = Result(editor);
    const QByteArray expected = ExpectedYellow(source, region);
    ASSERT_EQ(result.size(), expected.size());
    EXPECT_TRUE(result == expected);
    EXPECT_EQ(FindCluts(source).size(), 3u);
    if (linked) {
        auto cluts = FindCluts(result);
        EXPECT_EQ(cluts["B2A1"].at, cluts["B2A0"].at);
        EXPECT_EQ(cluts["B2A2"].at, cluts["B2A0"].at);
    }
}

// Twelve runs: three grid sizes, each with 8-bit and 16-bit tables, separate and linked.
INSTANTIATE_TEST_SUITE_P(Grids, YellowRegion,
                         ::testing::Combine(::testing::Values(17, 25, 33), ::testing::Bool(),
                                            ::testing::Bool()));

TEST(ICCTableEditor, ThirtyThreePointExampleScalesMagenta)
{
    const QByteArray source = MakeCmykOutputProfile({33, false, 1, false});
    CICCTableEditor editor;
    ASSERT_TRUE(editor.LoadFromMemory(Bytes(source), source.size(), false));
    ASSERT_EQ(editor.ImproveImpureYellow(), 0);
    const QByteArray result = Result(editor);
    const Clut before = FindCluts(source)["B2A0"], after = FindCluts(result)["B2A0"];
    const double m[] = {0.6, 0.7, 0.8, 0.9};
    for (int k = 17; k <= 22; ++k) {
        const unsigned original = Value(source, before, 30, 16, k, 1);
        // The factors end at k = 20, which is h + 4. The nodes at 21 and 22 still belong to the
        // region, so they lose cyan and black but keep their magenta.
        const unsigned want = k <= 20 ? unsigned(std::trunc(m[k - 17] * original + 0.5)) : original;
        EXPECT_EQ(Value(result, after, 30, 16, k, 1), want) << k;
        EXPECT_EQ(Value(result, after, 30, 16, k, 0), 0u);
        EXPECT_EQ(Value(result, after, 30, 16, k, 3), 0u);
        EXPECT_EQ(Value(result, after, 30, 16, k, 2), Value(source, before, 30, 16, k, 2));
    }
    // row 30 of the column a = h starts at b index 17
    EXPECT_EQ(Value(result, after, 30, 16, 16, 0), Value(source, before, 30, 16, 16, 0));
    // In the neighbouring column a = h - 1 the same row starts one step later, at 18, so 17 must
    // be unchanged there although it is cleared at a = h.
    EXPECT_EQ(Value(result, after, 30, 15, 17, 0), Value(source, before, 30, 15, 17, 0));
    EXPECT_EQ(Value(result, after, 30, 15, 18, 0), 0u);
}

TEST(ICCTableEditor, I1ProfilerPathLowersToTheWhiteCyan)
{
    const QByteArray source = MakeCmykOutputProfile({33, false, 1, false});
    CICCTableEditor editor;
    ASSERT_TRUE(editor.LoadFromMemory(Bytes(source), source.size(), true));
    ASSERT_EQ(editor.ImproveImpureYellow(), 0);
    const QByteArray result = Result(editor);
    const Clut c = FindCluts(source)["B2A0"];
    // The cap is the cyan of the white node: the lightest row, 32, with a and b at the neutral
    // index 16. It is read once from the source, so no lowered value can affect it.
    const unsigned cap = Value(source, c, 32, 16, 16, 0);
    // set 0 at 33 points: rows 31 and 32, columns 14 to 16, row 31 from b index 22, row 32 from 16
    QByteArray expected = source;
    int lowered = 0;
    for (int r = 31; r <= 32; ++r)
        for (int a = 14; a <= 16; ++a)
            for (int k = r == 31 ? 22 : 16; k < 33; ++k)
                for (int o : {0, 1, 3}) {
                    const unsigned v = Value(source, c, r, a, k, o);
                    // Only values above the cap change, and yellow (o = 2) is left out of the
                    // loop. With 11 nodes in row 31 and 17 in row 32, three columns and three
                    // outputs, 252 values are examined.
                    if (v > cap) {
                        SetValue(expected, c, r, a, k, o, cap);
                        ++lowered;
                    }
                }
    // If no value exceeded the cap, the comparison below would also pass for an editor that did
    // nothing.
    EXPECT_GT(lowered, 0);
    EXPECT_TRUE(result == expected);
}

TEST(ICCTableEditor, SixtyFivePointsDependOnTheProfiler)
{
    const QByteArray source = MakeCmykOutputProfile({65, false, 1, false});
    {
        CICCTableEditor editor;
        ASSERT_TRUE(editor.LoadFromMemory(Bytes(source), source.size(), true));
        EXPECT_EQ(editor.ImproveImpureYellow(), 0);
        EXPECT_NE(Result(editor), source);
    }
    BoxRecorder boxes;
    CICCTableEditor editor;
    ASSERT_TRUE(editor.LoadFromMemory(Bytes(source), source.size(), false));
    // The same image that succeeds on the i1Profiler path is refused here with 4119, which is both
    // the return code and the string id of the one box shown.
    EXPECT_EQ(editor.ImproveImpureYellow(), 4119);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], platform::LoadString(4119));
    EXPECT_EQ(boxes.styles[0], platform::MB_OK);
    EXPECT_FALSE(editor.GetProfile()->IsDataOwned());
    EXPECT_EQ(editor.GetProfile()->GetProfileBytes(), Bytes(source));
}

TEST(ICCTableEditor, FailureLaterInTheTableLeavesTheProfileBytesAlone)
{
    // B2A0 of 25 points is changed in the container, then B2A1 of 9 points fails.
    const QByteArray good = LutBlock(false, 25);
    const QByteArray odd = LutBlock(false, 9);
    const QByteArray source = BuildProfile({{cmsSigBToA0Tag, good}, {cmsSigBToA1Tag, odd}});
    const QByteArray untouched = source;
    BoxRecorder boxes;
    CICCTableEditor editor;
    ASSERT_TRUE(editor.LoadFromMemory(Bytes(source), source.size(), false));
    EXPECT_EQ(editor.ImproveImpureYellow(), 4101);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "The ICC profile has not been created correctly.\nPlease do the creation again.");
    // The pointer is still the caller's, so the change already made to B2A0 in the container never
    // became the profile of the editor.
    EXPECT_EQ(editor.GetProfile()->GetProfileBytes(), Bytes(source));
    EXPECT_EQ(source, untouched);
}

TEST(ICCTableEditor, RefusedTablesAndProfilesWithoutTables)
{
    BoxRecorder boxes;
    struct Case
    {
        const char* name;
        QByteArray profile;
        int code;
        size_t boxes;
    };
    // Each refusal returns 4101, but only a readable table with the wrong channel count brings up
    // a box; an unreadable one fails silently. The table cut to 200 bytes is unreadable because a
    // 25-point grid needs far more data. A profile with no B2A tag counts as a success.
    const Case cases[] = {
        {"B2A0 that is not a lookup table", BuildProfile({{cmsSigBToA0Tag, TagBlock(cmsSigCurveType, BE32(0))}}),
         4101, 0},
        {"B2A0 that no view reads", BuildProfile({{cmsSigBToA0Tag, LutBlock(false, 25).left(200)}}), 4101, 0},
        {"four inputs", BuildProfile({{cmsSigBToA2Tag, LutBlock(false, 17, 4, 4)}}), 4101, 1},
        {"three outputs", BuildProfile({{cmsSigBToA0Tag, LutBlock(false, 17, 3, 3)}}), 4101, 1},
        {"no B2A tags", BuildProfile({{cmsSigAToB0Tag, LutBlock(false, 9)}}), 0, 0},
    };
    for (const Case& c : cases) {
        boxes.texts.clear();
        CICCTableEditor editor;
        ASSERT_TRUE(editor.LoadFromMemory(Bytes(c.profile), c.profile.size(), false)) << c.name;
        EXPECT_EQ(editor.ImproveImpureYellow(), c.code) << c.name;
        EXPECT_EQ(boxes.texts.size(), c.boxes) << c.name;
        EXPECT_EQ(editor.GetProfile()->IsDataOwned(), c.code == 0) << c.name;
        if (c.code == 0) {
            // Even with nothing to correct, success yields an owned image. The first four bytes,
            // the size field of the ICC header, are left out of the comparison.
            EXPECT_EQ(Result(editor).mid(4), c.profile.mid(4)) << c.name;
        }
    }
    CICCTableEditor empty;
    EXPECT_EQ(empty.ImproveImpureYellow(), 0);
    EXPECT_EQ(empty.CorrectI1ProfilerYellow(nullptr, 0), 4101);

    // set numbers outside 0..2
    const QByteArray lut = LutBlock(false, 17);
    CTagData data;
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[lut.size()]);
    std::memcpy(bytes.get(), lut.constData(), lut.size());
    // The buffer moves into data, and the view is made from data; declaring data first means it is
    // destroyed after the view.
    data.SetData(std::move(bytes), lut.size());
    auto view = CreateTagDataEntry(&data);
    EXPECT_EQ(empty.CorrectI1ProfilerYellow(view.get(), 3), 4101);
    EXPECT_EQ(empty.CorrectI1ProfilerYellow(view.get(), 1), 0);
    EXPECT_EQ(empty.ImproveYellow25(view.get()), 4101); // a 17-point table
}

TEST(ICCTableEditor, HeaderTestAndPrivateTagExports)
{
    const QByteArray measurement = "CGATS.17\nmeasured";
    const QByteArray source = BuildProfile({{0x43494544 /* CIED */, TagBlock(0x43494544, measurement)},
                                            {0x44657644 /* DevD */, TagBlock(0x44657644, {})}},
                                           0x4C4F474F);
    CICCTableEditor editor;
    EXPECT_FALSE(editor.HasCreatorLogo());
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    EXPECT_FALSE(editor.FindPrivateTag("CIED", &data, &size));
    QTemporaryDir dir;
    EXPECT_FALSE(editor.ExportMeasurementTag(dir.filePath("none")));

    ASSERT_TRUE(editor.LoadFromMemory(Bytes(source), source.size(), false));
    EXPECT_TRUE(editor.HasCreatorLogo());
    ASSERT_TRUE(editor.FindPrivateTag("CIED", &data, &size));
    // The returned range begins behind the type header of the tag, so it equals the bare
    // measurement text.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data), size), measurement);

    ASSERT_TRUE(editor.ExportMeasurementTag(dir.filePath("m.txt")));
    QFile f(dir.filePath("m.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), measurement);
    EXPECT_FALSE(editor.ExportDeviceDataTag(dir.filePath("d.txt")));  // type header only
    EXPECT_FALSE(editor.ExportParameterTag(dir.filePath("p.txt")));   // no such tag
    EXPECT_FALSE(QFile::exists(dir.filePath("d.txt")));
    // A missing or empty tag gives false, but a file that cannot be created throws, so callers
    // have to handle both outcomes.
    EXPECT_THROW(editor.ExportMeasurementTag(dir.filePath("no/folder/m.txt")), std::system_error);

    for (uint32_t creator : {0x6C6F676Fu, 0x61676661u /* agfa */}) {
        const QByteArray p = BuildProfile({}, creator);
        CICCTableEditor e;
        ASSERT_TRUE(e.LoadFromMemory(Bytes(p), p.size(), false));
        EXPECT_EQ(e.HasCreatorLogo(), creator == 0x6C6F676Fu);
    }
    CICCTableEditor bad;
    // 100 bytes cannot hold even the 128-byte ICC header.
    EXPECT_FALSE(bad.LoadFromMemory(Bytes(source), 100, false));
}

TEST(ICCTableEditor, WorksOnTheIcmEntry)
{
    const QByteArray source = MakeCmykOutputProfile({25, false, 3, false});
    tintcore::CICMEntry entry;
    std::memcpy(entry.GetBuffer(source.size()), source.constData(), source.size());

    // This callback decides whether an entry takes the i1Profiler path, in place of the flag that
    // LoadFromMemory receives. Here it answers no, so the outcome has to match ExpectedYellow.
    CICCTableEditor editor([](const tintcore::CProfileDataEntry&) { return false; });
    EXPECT_FALSE(editor.LoadFromEntry(entry)); // not complete
    EXPECT_EQ(editor.GetProfile(), nullptr);

    entry.SetComplete(true);
    ASSERT_TRUE(editor.LoadFromEntry(entry));
    // The editor reads the entry's buffer in place rather than a copy, so the entry must keep that
    // buffer until the correction has produced an owned image.
    EXPECT_EQ(editor.GetProfile()->GetProfileBytes(), entry.GetRefBuffer());
    ASSERT_EQ(editor.ImproveImpureYellow(), 0);
    ASSERT_TRUE(editor.StoreToEntry(entry));
    EXPECT_EQ(entry.GetBufferData(), ExpectedYellow(source, kRegion25));
    EXPECT_TRUE(entry.BufferToData());

    // The entry's own test decides the i1Profiler path: set 0 at 25 points lowers cells.
    tintcore::CICMEntry other;
    std::memcpy(other.GetBuffer(source.size()), source.constData(), source.size());
    other.SetComplete(true);
    int asked = 0;
    CICCTableEditor i1([&](const tintcore::CProfileDataEntry& e) {
        ++asked;
        // Comparing addresses shows that the callback receives the caller's entry itself, not a
        // copy. The count of one after loading shows that the question is asked during
        // LoadFromEntry.
        return &e == &other;
    });
    ASSERT_TRUE(i1.LoadFromEntry(other));
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(i1.ImproveImpureYellow(), 0);
    EXPECT_NE(Result(i1), ExpectedYellow(source, kRegion25));

    // Storing without a rebuild copies the entry's own bytes safely.
    CICCTableEditor plain;
    ASSERT_TRUE(plain.LoadFromEntry(other));
    const QByteArray before = other.GetBufferData();
    ASSERT_TRUE(plain.StoreToEntry(other));
    EXPECT_EQ(other.GetBufferData(), before);
}
