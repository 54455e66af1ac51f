/*
 * Tests loading, changing and writing back ICC profiles through CProfileExVlm, comparing the
 * resulting images byte by byte. Most tests build a source in memory, load it, perhaps change a
 * block or a row, call Rebuild and read numbers back at fixed offsets: the tag count at 128 and
 * 12-byte rows from 132, each with signature, offset and size. A profile loaded from memory keeps
 * pointing at the caller's bytes until Rebuild, so the source must outlive that. Later tests save
 * to files, check the profile ID and use lcms2 as a second reader on installed profiles.
 */
#include "IccFixtures.h"
#include "icc/IccNumber.h"
#include "icc/ProfileExVlm.h"
#include "icc/TagDataEntry.h"
#include "icc/XYZEntry.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QMultiMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstring>
#include <lcms2.h>
#include <memory>
#include <stdexcept>
#include <system_error>

using namespace iccfixtures;

namespace {

// Makes a deep copy, so the result stays valid after a later Rebuild replaces the profile's own
// buffer.
QByteArray Image(const CProfileExVlm& p)
{
    return QByteArray(reinterpret_cast<const char*>(p.GetProfileBytes()), p.GetProfileSize());
}

uint32_t U32At(const QByteArray& b, int at)
{
    return icc::ReadU32(Bytes(b) + at);
}

} // namespace

TEST(ProfileExVlm, NoTagsGives132BytesWithHeaderKept)
{
    const QByteArray source = BuildProfile({});
    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size()));
    EXPECT_EQ(p.GetTagCount(), 0);
    p.Rebuild();
    const QByteArray out = Image(p);
    // 128 header bytes and a tag count of zero, with no rows or blocks behind them.
    ASSERT_EQ(out.size(), 132);
    EXPECT_EQ(U32At(out, 0), 132u);
    EXPECT_EQ(out.mid(4, 124), source.mid(4, 124)); // reserved words and zero manufacturer included
    EXPECT_EQ(U32At(out, 128), 0u);
}

TEST(ProfileExVlm, HeaderIsHeldInHostOrder)
{
    const QByteArray source = BuildProfile({}, 0x6C6F676F);
    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size()));
    PROFILEHEADER h;
    p.GetHeader(&h);
    EXPECT_EQ(h.phDataColorSpace, uint32_t(cmsSigCmykData));
    EXPECT_EQ(h.phCreator, 0x6C6F676Fu);
    EXPECT_EQ(h.phSignature, uint32_t(cmsMagicNumber));
    EXPECT_EQ(h.phReserved[0], 0x54555657u); // bytes 84..87
    EXPECT_EQ(p.GetHeaderPtr()->phVersion, 0x02100000u);
}

TEST(ProfileExVlm, BlocksArePaddedToFourBytes)
{
    // Two rows put the first block at 132 + 24 = 156. Its 9 bytes take up 12, so the second starts
    // at 168 and the image ends at 180.
    const QByteArray five = TagBlock(cmsSigTextType, "a");           // 9 bytes
    const QByteArray other = TagBlock(cmsSigSignatureType, BE32(0x41424344));
    const QByteArray source = BuildProfile({{0x74657374, five}, {cmsSigTechnologyTag, other}});
    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size()));
    p.Rebuild();
    const QByteArray out = Image(p);
    // 136 and 148 are the offset fields of rows 0 and 1, four bytes into rows that start at 132
    // and 144.
    const uint32_t first = U32At(out, 136), second = U32At(out, 148);
    EXPECT_EQ(first, 132u + 24u);
    EXPECT_EQ(second, first + 12u);
    EXPECT_EQ(out.mid(first, 9), five);
    EXPECT_EQ(out.mid(first + 9, 3), QByteArray(3, 0));
    EXPECT_EQ(out.size(), int(second + 12));
}

// The parameters are the number of CLUT grid points and whether the tables are lut8. The suite
// below combines four grids with both settings, which makes eight runs.
class RoundTrip : public ::testing::TestWithParam<std::tuple<int, bool>>
{
};

TEST_P(RoundTrip, LcmsProfileIsWrittenBackByteIdentical)
{
    const auto [grid, lut8] = GetParam();
    // Grid 65 gets a single B2A table, as its CLUT alone has 65^3 * 4 = 1098500 values. Grid 17
    // also gets an A2B0, so one size covers tables in both directions.
    const QByteArray source =
        MakeCmykOutputProfile({grid, lut8, grid == 65 ? 1 : 3, grid == 17});
    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size()));
    // Loading from memory takes no copy: the profile points at the source until Rebuild gives it
    // an image of its own, which the checks after Rebuild confirm.
    EXPECT_FALSE(p.IsDataOwned());
    EXPECT_EQ(p.GetProfileBytes(), Bytes(source));
    ASSERT_NE(p.FindTagData("B2A0"), nullptr);
    EXPECT_EQ(icc::ReadU32(p.FindTagData("B2A0")->GetData()),
              uint32_t(lut8 ? cmsSigLut8Type : cmsSigLut16Type));
    p.Rebuild();
    EXPECT_TRUE(p.IsDataOwned());
    EXPECT_TRUE(p.IsParsed());
    EXPECT_NE(p.GetProfileBytes(), Bytes(source));
    const QByteArray out = Image(p);
    ASSERT_EQ(out.size(), source.size());
    EXPECT_EQ(U32At(out, 0), uint32_t(out.size()));
    // Compared as a bool, so that a mismatch doesn't print megabytes of profile data.
    EXPECT_TRUE(out.mid(4) == source.mid(4));
}

INSTANTIATE_TEST_SUITE_P(Grids, RoundTrip,
                         ::testing::Combine(::testing::Values(17, 25, 33, 65), ::testing::Bool()));

TEST(ProfileExVlm, SizeFieldGetsTheRealLength)
{
    QByteArray source = BuildProfile({{cmsSigTechnologyTag, TagBlock(cmsSigSignatureType, BE32(1))}});
    // The field claims more bytes than there are. Loading from memory still succeeds, going by the
    // length passed in, and Rebuild replaces 9999 with the real 156.
    source.replace(0, 4, BE32(9999));
    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size()));
    p.Rebuild();
    EXPECT_EQ(U32At(Image(p), 0), uint32_t(source.size()));
}

TEST(ProfileExVlm, RowsSharingOneBlockKeepItWhileTheirBytesAgree)
{
    // The block has 8 + 4 + 2 = 14 bytes and takes up 16. Byte 12 is the first curve byte, 0x02,
    // which the cases below overwrite.
    const QByteArray curve = TagBlock(cmsSigCurveType, BE32(1) + BE16(0x0233));
    const QByteArray source =
        BuildProfile({{cmsSigRedTRCTag, curve}, {cmsSigGreenTRCTag, {}, 0}, {cmsSigBlueTRCTag, {}, 0}});
    struct Case
    {
        const char* name;
        int changed; // the row whose block is taken for a change, or -1
        char value;  // what its first curve byte becomes
        uint32_t offsets[3];
    };
    // Three rows put the first block at 132 + 36 = 168 and a second one at 184. Sharing goes by
    // equal bytes, not by which row was touched: with red changed, green and blue still agree and
    // move to the second block together.
    const Case cases[] = {
        {"unchanged", -1, 0, {168, 168, 168}},
        {"taken for a change and left as it was", 1, 0x02, {168, 168, 168}},
        {"green changed", 1, 0x77, {168, 184, 168}},
        {"red changed", 0, 0x77, {168, 184, 184}},
    };
    for (const Case& c : cases) {
        CProfileExVlm p;
        ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size())) << c.name;
        // The rows share one offset after loading, yet each has its own data object, so a change
        // through one can't reach the others.
        ASSERT_EQ(p.GetTagHeader(1)->GetOffset(), p.GetTagHeader(0)->GetOffset());
        EXPECT_NE(p.FindTagData("rTRC"), p.FindTagData("gTRC"))
            << "each row has a block of its own to change";
        // GetData gives writable bytes and so takes the block for a change, even where the value
        // written is the one already there.
        if (c.changed >= 0)
            p.FindTagData(p.GetTagHeader(c.changed)->GetSignature())->GetData()[12] = c.value;
        p.Rebuild();
        const QByteArray out = Image(p);
        // One block gives 168 + 16 = 184 bytes in all, two give 200.
        const bool split = c.offsets[1] != c.offsets[0] || c.offsets[2] != c.offsets[0];
        EXPECT_EQ(out.size(), split ? 200 : 184) << c.name;
        if (!split) {
            EXPECT_EQ(out, source) << c.name;
        }
        // The offset is checked in the row object and in the image, since Rebuild must update
        // both. The byte check then shows that just the changed row carries the new value.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(p.GetTagHeader(i)->GetOffset(), c.offsets[i]) << c.name << " row " << i;
            EXPECT_EQ(U32At(out, 132 + 12 * i + 4), c.offsets[i]) << c.name << " row " << i;
            const QByteArray block = out.mid(c.offsets[i], 14);
            EXPECT_EQ(block.mid(12, 1), QByteArray(1, i == c.changed ? c.value : char(0x02))) << c.name;
        }
        // Written again, as a file or rebuilt, the image stays the same.
        CMemFile again;
        p.Write(again);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(again.GetBuffer()), qsizetype(again.GetLength())),
                  out)
            << c.name;
    }
}

TEST(ProfileExVlm, SignatureTextsAndTheirBytes)
{
    const QByteArray block = TagBlock(cmsSigSignatureType, BE32(7));
    // a non-printable signature, and a printable one spelled like the hexadecimal form
    const QByteArray source = BuildProfile({{0x01020304, block}, {0x30783132, block}});
    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size()));
    EXPECT_EQ(p.GetTagHeader(0)->GetSignature(), "0x1020304");
    EXPECT_EQ(p.GetTagHeader(1)->GetSignature(), "0x12");
    ASSERT_NE(p.FindTagData("0x1020304"), nullptr);
    p.Rebuild();
    const QByteArray out = Image(p);
    // The rows must be written from the numeric signatures read. Going back through the text would
    // turn '0x12' into 0x00000012 and change the second row.
    EXPECT_EQ(U32At(out, 132), 0x01020304u);
    EXPECT_EQ(U32At(out, 144), 0x30783132u);
    EXPECT_EQ(icc::SignatureText(0x42324130), "B2A0");
    EXPECT_EQ(icc::SignatureFromText("0x1020304"), 0x01020304u);
    // A text shorter than four characters is filled up with zero bytes: 'B2A' gives 42 32 41 00.
    EXPECT_EQ(icc::SignatureFromText("B2A"), 0x42324100u);
}

TEST(ProfileExVlm, DuplicateTextsShareTheLaterBlock)
{
    // 0x00000012 and the printable '0x12' have the same text.
    // The earlier row's own block is shorter than the one both rows are written with.
    const QByteArray first = TagBlock(cmsSigSignatureType, {});
    const QByteArray later = TagBlock(cmsSigSignatureType, BE32(2));
    const QByteArray source = BuildProfile({{0x00000012, first}, {0x30783132, later}});
    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size()));
    // Both rows have the key '0x12', and the lookup finds the later block, whose payload is 2.
    EXPECT_EQ(icc::ReadU32(p.FindTagData("0x12")->GetData() + 8), 2u);
    // The first row read a size of 8 but reports 12, the size of the block it will be written
    // with. With the old size that block wouldn't fit the row.
    EXPECT_EQ(p.GetTagHeader(0)->GetSize(), 12u);
    p.Rebuild();
    const QByteArray out = Image(p);
    EXPECT_EQ(U32At(out, 132), 0x12u);
    EXPECT_EQ(U32At(out, 144), 0x30783132u);
    // The image holds the block twice, at 156 and at 168, one copy for each row.
    EXPECT_EQ(out.mid(156, 12), later);
    EXPECT_EQ(out.mid(168, 12), later);
}

TEST(ProfileExVlm, GrownBlockWithoutNewRowSizeFailsRebuildAndKeepsTheContainer)
{
    const QByteArray source = BuildProfile({{cmsSigTechnologyTag, TagBlock(cmsSigSignatureType, BE32(1))},
                                            {cmsSigCopyrightTag, TagBlock(cmsSigTextType, "ab")}});
    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size()));
    CTagData* data = p.FindTagData("tech");
    // The old block has to be freed first, because SetData does nothing on an object that already
    // holds one.
    data->FreeData();
    data->SetData(std::unique_ptr<uint8_t[]>(new uint8_t[40]()), 40);
    // 40 bytes don't fit the row's recorded 12, and Rebuild refuses instead of cutting the block.
    // The checks that follow show the old image, sizes and offsets still in place, so the caller
    // can correct the row and try again.
    EXPECT_THROW(p.Rebuild(), std::length_error);
    EXPECT_EQ(p.GetProfileBytes(), Bytes(source));
    EXPECT_EQ(p.GetTagHeader(0)->GetSize(), 12u);
    EXPECT_EQ(p.GetTagHeader(1)->GetOffset(), U32At(source, 148));

    // Once the row states 40, the same Rebuild goes through: 132 + two rows of 12 + 40 + the
    // second block's 10 bytes padded to 12, 208 in all.
    p.GetTagHeader(0)->SetSize(data->GetSize());
    p.Rebuild();
    EXPECT_EQ(p.GetProfileSize(), 132u + 24u + 40u + 12u);
}

TEST(ProfileExVlm, ShrunkBlockLeavesZerosInsideTheRecordedSize)
{
    // The block is 8 + 8 = 16 bytes at 144, and the row keeps saying 16 after the data shrinks to
    // 4. The image stays 160 bytes long, with zeros in the 12 bytes left over.
    const QByteArray source = BuildProfile({{cmsSigTechnologyTag, TagBlock(cmsSigTextType, "abcdefgh")}});
    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size()));
    CTagData* data = p.FindTagData("tech");
    data->FreeData();
    data->SetData(std::unique_ptr<uint8_t[]>(new uint8_t[4]{1, 2, 3, 4}), 4);
    p.Rebuild();
    const QByteArray out = Image(p);
    EXPECT_EQ(out.size(), source.size());
    EXPECT_EQ(out.mid(144, 4), QByteArray("\x01\x02\x03\x04", 4));
    EXPECT_EQ(out.mid(148), QByteArray(out.size() - 148, 0));
}

TEST(ProfileExVlm, SetDataTakesABlockOnlyWhenItHasNone)
{
    CTagData data;
    auto first = std::unique_ptr<uint8_t[]>(new uint8_t[2]{7, 8});
    data.SetData(std::move(first), 2);
    auto second = std::unique_ptr<uint8_t[]>(new uint8_t[3]{1, 2, 3});
    // std::move is just a cast; the pointer is emptied only if SetData takes from it. As the
    // object already holds a block, second keeps its array and the caller stays its owner.
    data.SetData(std::move(second), 3);
    EXPECT_EQ(data.GetSize(), 2u);
    EXPECT_EQ(data.GetData()[0], 7);
    EXPECT_NE(second, nullptr); // still the caller's
    EXPECT_FALSE(data.IsModified());
}

TEST(ProfileExVlm, RemovingTheLastRowKeepsTheOthers)
{
    const QByteArray a = TagBlock(cmsSigSignatureType, BE32(1));
    const QByteArray b = TagBlock(cmsSigTextType, "xyz");
    const QByteArray source = BuildProfile({{cmsSigTechnologyTag, a}, {cmsSigCopyrightTag, b}});
    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size()));
    // Valid indexes are 0 and 1, so 2 is refused with false and nothing is removed.
    EXPECT_FALSE(p.RemoveTag(2));
    ASSERT_TRUE(p.RemoveTag(1));
    EXPECT_EQ(p.FindTagData("cprt"), nullptr);
    p.Rebuild();
    const QByteArray out = Image(p);
    EXPECT_EQ(out.size(), 132 + 12 + 12);
    // The remaining block moves from 156 to 144, because the table is one row shorter.
    EXPECT_EQ(out.mid(144), a);
    EXPECT_THROW(p.GetTagHeader(1), std::invalid_argument);
}

TEST(ProfileExVlm, MalformedProfilesAreRefused)
{
    // This profile has 132 + 12 + 12 = 156 bytes. Each case damages one field or the length, so
    // that a single check has to catch it.
    const QByteArray good = BuildProfile({{cmsSigTechnologyTag, TagBlock(cmsSigSignatureType, BE32(1))}});
    // Offsets used below: 36 is the profile signature, 128 the tag count, 136 the first row's
    // offset and 140 its size.
    auto with = [&](int at, uint32_t v) {
        QByteArray b = good;
        b.replace(at, 4, BE32(v));
        return b;
    };
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // The wrapping cases look harmless in 32 bits. 0x15555556 rows of 12 bytes are 2^32 + 8, which
    // wraps to 8, and offset 0xFFFFFFF8 plus size 12 wraps to 4. Range checks must therefore use
    // wider numbers or subtract. The row past the end starts at 152 and would reach 164.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"header only", good.left(128)},
        {"truncated table", good.left(140)},
        {"count too large", with(128, 3)},
        {"count wrapping in 32 bits", with(128, 0x15555556)},
        {"count at maximum", with(128, 0xFFFFFFFF)},
        {"row past the end", with(136, uint32_t(good.size()) - 4)},
        {"size past the end", with(140, 0x1000)},
        {"offset and size wrapping", with(136, 0xFFFFFFF8)},
        {"not a profile", with(36, 0x41424344)},
        {"random bytes", QByteArray(300, char(0x5A))},
    };
    for (const Case& c : cases) {
        CProfileExVlm p;
        EXPECT_FALSE(p.LoadFromMemory(Bytes(c.bytes), c.bytes.size())) << c.name;
        // A refused load leaves an empty container, not a partly filled one.
        EXPECT_FALSE(p.IsParsed()) << c.name;
        EXPECT_EQ(p.GetTagCount(), 0) << c.name;
    }
}

TEST(ProfileExVlm, FilesAreReadWithinTheirLengthAndSavedWhole)
{
    QTemporaryDir dir;
    const QByteArray good = BuildProfile({{cmsSigTechnologyTag, TagBlock(cmsSigSignatureType, BE32(1))}});
    // The file is closed when f goes out of scope on return, so its bytes are on hand before
    // LoadFile opens the path.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(name);
    };

    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFile(write("good.icc", good)));
    // Unlike a load from memory, a load from a file gives the profile a buffer of its own.
    EXPECT_TRUE(p.IsDataOwned());
    EXPECT_EQ(p.GetPath(), dir.filePath("good.icc"));
    EXPECT_EQ(Image(p), good);

    // A size field of 4 GiB: only the file's bytes are read.
    QByteArray huge = good;
    huge.replace(0, 4, BE32(0xFFFFFFF0));
    CProfileExVlm h;
    ASSERT_TRUE(h.LoadFile(write("huge.icc", huge)));
    EXPECT_EQ(h.GetProfileSize(), uint32_t(good.size()));

    // Bytes behind the size field are not part of the profile.
    CProfileExVlm t;
    ASSERT_TRUE(t.LoadFile(write("tail.icc", good + QByteArray(20, 'x'))));
    EXPECT_EQ(t.GetProfileSize(), uint32_t(good.size()));

    CProfileExVlm s;
    // Contents that are no valid profile give false, whereas a file that can't be opened throws
    // system_error. Callers have to handle both.
    EXPECT_FALSE(s.LoadFile(write("short.icc", good.left(100))));
    EXPECT_THROW(s.LoadFile(dir.filePath("missing.icc")), std::system_error);

    // Saved without a Rebuild before it: SaveFile produces the whole image by itself.
    p.SaveFile(dir.filePath("out.icc"));
    QFile out(dir.filePath("out.icc"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), good);
    EXPECT_THROW(p.SaveFile(dir.filePath("no/such/folder/out.icc")), std::system_error);
}

namespace {

// The profile ID of an image, computed here on its own: the MD5 of the bytes with the profile
// flags (44-47), the rendering intent (64-67) and the ID (84-99) zeroed.
QByteArray ProfileIdOf(QByteArray image)
{
    image.replace(44, 4, QByteArray(4, 0));
    image.replace(64, 4, QByteArray(4, 0));
    image.replace(84, 16, QByteArray(16, 0));
    return QCryptographicHash::hash(image, QCryptographicHash::Md5);
}

// A version 4 RGB display profile with matrix columns, a white point and tone curves that lie
// in one block.
QByteArray MatrixTrcProfile()
{
    // 0x00023333 is a gamma of about 2.2 in 16.16 fixed point: 2 + 13107/65536.
    const QByteArray curve = TagBlock(cmsSigParametricCurveType, BE16(0) + BE16(0) + BE32(0x00023333));
    const auto xyz = [](uint32_t x, uint32_t y, uint32_t z) {
        return TagBlock(cmsSigXYZType, BE32(x) + BE32(y) + BE32(z));
    };
    // One record of 12 bytes, with 4 bytes of text at offset 28: 8 for the type header, 8 for
    // count and record size, 12 for the record. The text is 'v4' in UTF-16; '4' is spelled \x34
    // because a digit right after \0 would be read as part of an octal escape. The explicit length
    // keeps the zero bytes.
    const QByteArray desc = TagBlock(cmsSigMultiLocalizedUnicodeType,
                                     BE32(1) + BE32(12) + QByteArray("enUS") + BE32(4) + BE32(28) +
                                         QByteArray("\0v\0\x34", 4));
    // The last two rows name row 5 as their block's owner, so the curve passed with them isn't
    // written again.
    QByteArray p = BuildProfile({{cmsSigProfileDescriptionTag, desc},
                                 {cmsSigMediaWhitePointTag, xyz(0xF6D6, 0x10000, 0xD32D)},
                                 {cmsSigRedColorantTag, xyz(0x6FA2, 0x38F5, 0x0390)},
                                 {cmsSigGreenColorantTag, xyz(0x6299, 0xB785, 0x18DA)},
                                 {cmsSigBlueColorantTag, xyz(0x24A0, 0x0F84, 0xB6CF)},
                                 {cmsSigRedTRCTag, curve},
                                 {cmsSigGreenTRCTag, curve, 5},
                                 {cmsSigBlueTRCTag, curve, 5}});
    // BuildProfile writes a version 2.1 CMYK header, so version, class, colour space and
    // connection space are put over it here.
    p.replace(8, 4, BE32(0x04300000));
    p.replace(12, 4, BE32(cmsSigDisplayClass));
    p.replace(16, 4, BE32(cmsSigRgbData));
    p.replace(20, 4, BE32(cmsSigXYZData));
    p.replace(44, 4, BE32(1)); // flags: embedded, which the ID leaves out
    p.replace(100, 28, QByteArray(28, 0));
    return p;
}

} // namespace

TEST(ProfileExVlm, ProfileIdFollowsTheImageWrittenFromVersion4)
{
    // Bytes 84-99 are reserved before version 4 and stay as read. From version 4 they are the
    // profile ID: made again for an image that differs from the one read, zeros (none) kept.
    enum Id
    {
        kZeros,
        kTrue,
        kPattern
    };
    enum Expect
    {
        kAsRead,
        kMd5
    };
    struct Case
    {
        const char* name;
        uint32_t version;
        Id sourceId;
        bool edit;      // a tag's data is changed before writing
        bool wrongSize; // the header's size field disagrees with the bytes
        Expect expected;
    };
    const Case cases[] = {
        {"v4 true ID, edited", 0x04300000, kTrue, true, false, kMd5},
        {"v4 stale ID, edited", 0x04300000, kPattern, true, false, kMd5},
        {"v4 true ID, size field wrong", 0x04300000, kTrue, false, true, kMd5},
        {"v4 no ID, edited", 0x04300000, kZeros, true, false, kAsRead},
        {"v4 true ID, unchanged", 0x04300000, kTrue, false, false, kAsRead},
        {"v4 stale ID, unchanged", 0x04300000, kPattern, false, false, kAsRead},
        {"v5 true ID, edited", 0x05000000, kTrue, true, false, kMd5},
        {"v2 pattern, edited", 0x02100000, kPattern, true, false, kAsRead},
        {"v2 an MD5 some tool left, edited", 0x02400000, kTrue, true, false, kAsRead},
        {"v2 zeros, size field wrong", 0x02100000, kZeros, false, true, kAsRead},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        QByteArray source = MatrixTrcProfile();
        // The version and the bytes from 100 on are covered by the MD5, so they must be in place
        // before the ID is computed. The wrong size goes in after it.
        source.replace(8, 4, BE32(c.version));
        source.replace(100, 28, QByteArray(28, char(0x5A)));
        source.replace(84, 16, QByteArray(16, 0));
        if (c.sourceId == kTrue)
            source.replace(84, 16, ProfileIdOf(source));
        else if (c.sourceId == kPattern)
            source.replace(84, 16, QByteArray::fromHex("00112233445566778899aabbccddeeff"));
        const qsizetype length = source.size();
        if (c.wrongSize)
            source.replace(0, 4, BE32(uint32_t(length) + 40));
        CProfileExVlm p;
        ASSERT_TRUE(p.LoadFromMemory(Bytes(source), uint32_t(length))) << c.name;
        // Byte 8 is the first byte of X, behind the 8-byte type header. Flipping one bit changes
        // the contents but not the length.
        if (c.edit)
            p.FindTagData("rXYZ")->GetData()[8] ^= 0x01;
        const QString path = dir.filePath(QStringLiteral("out.icc"));
        // The file is saved before Rebuild, from the container as loaded and edited, so the
        // comparison below covers two separate ways to the image.
        p.SaveFile(path);
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray written = saved.readAll();
        p.Rebuild();
        const QByteArray out = Image(p);
        EXPECT_EQ(written, out) << c.name << ": a file and a rebuild give the same image";
        ASSERT_EQ(out.size(), length) << c.name;
        EXPECT_EQ(out.mid(4, 80), source.mid(4, 80)) << c.name;
        EXPECT_EQ(out.mid(100, 28), source.mid(100, 28)) << c.name;
        const QByteArray id = out.mid(84, 16);
        // ProfileIdOf works on the image just written and zeroes the ID itself, so the expected
        // value doesn't depend on what was stored there.
        EXPECT_EQ(id, c.expected == kAsRead ? source.mid(84, 16) : ProfileIdOf(out)) << c.name;
        // This includes the stale ID: with nothing to change, even an ID that doesn't match is
        // left alone.
        if (!c.edit && !c.wrongSize) {
            EXPECT_EQ(out, source) << c.name << ": the image read keeps every byte";
        }
        // The header held follows the image, so writing it again changes nothing.
        EXPECT_EQ(icc::ReadU32(Bytes(out) + 84), p.GetHeaderPtr()->phReserved[0]) << c.name;
        CMemFile again;
        p.Write(again);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(again.GetBuffer()), qsizetype(again.GetLength())), out)
            << c.name;
        cmsHPROFILE h = cmsOpenProfileFromMem(out.constData(), cmsUInt32Number(out.size()));
        EXPECT_NE(h, nullptr) << c.name;
        if (h)
            cmsCloseProfile(h);
    }
}

TEST(ProfileExVlm, ChangingABlockLeavesTheSourceAndTheRowsThatSharedIt)
{
    const QByteArray curve = TagBlock(cmsSigCurveType, BE32(1) + BE16(0x0233));
    const QByteArray source =
        BuildProfile({{cmsSigRedTRCTag, curve}, {cmsSigGreenTRCTag, {}, 0}, {cmsSigBlueTRCTag, {}, 0}});
    const QByteArray copy = source;
    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size()));
    p.FindTagData("gTRC")->GetData()[12] = 0x77;
    EXPECT_EQ(source, copy) << "the caller's bytes are only read";
    // Green has its own bytes by now, while red still reads the block as loaded.
    EXPECT_EQ(p.FindTagData("rTRC")->GetBytes()[12], 0x02);
    // After this, red and blue share 168 and green has 184. The next change splits blue off as
    // well, so the second Rebuild puts it at 200.
    p.Rebuild();
    p.FindTagData("bTRC")->GetData()[13] = 0x44; // a block that now lies in the rebuilt image
    p.Rebuild();
    const QByteArray out = Image(p);
    EXPECT_EQ(out.mid(168, 14), curve);
    EXPECT_EQ(out.mid(184 + 12, 2), QByteArray("\x77\x33", 2));
    // 0x02 comes from the shared curve and 0x44 from the change, so blue took neither green's edit
    // nor a fresh block.
    EXPECT_EQ(out.mid(200 + 12, 2), QByteArray("\x02\x44", 2));
}

namespace {

// Every profile under the folder, in name order.
QStringList ProfilesUnder(const QString& folder)
{
    QStringList paths;
    QDirIterator it(folder, {QStringLiteral("*.icc"), QStringLiteral("*.icm")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    // QDirIterator promises no order; sorting makes runs comparable.
    paths.sort();
    return paths;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Maps each block offset to the rows that point at it. Rows sharing a block fall under one key, so
// the number of unique keys is the number of distinct blocks.
QMultiMap<uint32_t, int> RowsByOffset(const QByteArray& image)
{
    QMultiMap<uint32_t, int> rows;
    const uint32_t n = U32At(image, 128);
    for (uint32_t i = 0; i < n; ++i)
        rows.insert(U32At(image, 132 + 12 * i + 4), int(i));
    return rows;
}

// The profile written back as read and with its white point changed: lcms2 opens each image;
// from version 4 the ID is the MD5 of the image written (zeros where the source had none) and
// lcms2's own MD5 check agrees wherever it agrees on the source; before version 4 bytes 84-99
// are those read; rows that shared a block in the source share one block in the image.
void CheckWrittenBack(const QString& path, const QString& outPath)
{
    SCOPED_TRACE(path.toStdString());
    const QByteArray source = ReadAll(path);
    // Byte 8 of the header is the major version: 0x04300000 starts with 4.
    const bool version4 = uint8_t(source[8]) >= 4;
    const bool sourceHasId = source.mid(84, 16) != QByteArray(16, 0);
    const auto lcmsAgrees = [](const QByteArray& image) {
        cmsHPROFILE h = cmsOpenProfileFromMem(image.constData(), cmsUInt32Number(image.size()));
        if (!h)
            return false;
        cmsUInt8Number id[16];
        // The stored ID must be read before cmsMD5computeID, which puts its own result into the
        // open profile's header.
        cmsGetHeaderProfileID(h, id);
        const bool computed = cmsMD5computeID(h);
        cmsUInt8Number again[16];
        cmsGetHeaderProfileID(h, again);
        cmsCloseProfile(h);
        return computed && std::memcmp(id, again, 16) == 0;
    };
    const bool lcmsCheck = version4 && sourceHasId && lcmsAgrees(source);

    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFile(path));
    // Both passes use the same object, so the edit is made on a profile that has already been
    // saved once. A failed ASSERT leaves just this function, and the caller goes on with the next
    // profile.
    for (bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "white point changed" : "as read");
        if (edit) {
            const std::unique_ptr<CTagDataEntry> view = CreateTagDataEntry(p.FindTagData("wtpt"));
            auto* xyz = dynamic_cast<CXYZEntry*>(view.get());
            ASSERT_NE(xyz, nullptr);
            // 1/65536 is the smallest step of the tag's 16.16 numbers, enough to make the image
            // differ.
            xyz->m_dX += 1.0 / 65536;
            // Changing m_dX alters just the view; this call carries it into the tag's block.
            ASSERT_TRUE(xyz->WriteToTagData());
        }
        p.SaveFile(outPath);
        const QByteArray out = ReadAll(outPath);
        cmsHPROFILE h = cmsOpenProfileFromMem(out.constData(), cmsUInt32Number(out.size()));
        EXPECT_NE(h, nullptr) << "lcms2 opens the image written";
        if (h)
            cmsCloseProfile(h);
        EXPECT_EQ(out.mid(4, 80), source.mid(4, 80));
        EXPECT_EQ(out.mid(100, 28), source.mid(100, 28));
        const QByteArray id = out.mid(84, 16);
        // Compares everything except the ID, bytes 84 to 99. If the rest is as read, the ID has to
        // stay as read too, right or wrong.
        const bool imageRead = out.left(84) == source.left(84) && out.mid(100) == source.mid(100);
        EXPECT_EQ(id, !version4 || !sourceHasId || imageRead ? source.mid(84, 16) : ProfileIdOf(out));
        if (lcmsCheck) {
            EXPECT_TRUE(lcmsAgrees(out)) << "lcms2's MD5 check";
        }
        // Sharing is checked on the unedited pass alone, since a changed white point may rightly
        // part from a row it shared its block with.
        if (!edit) {
            const QMultiMap<uint32_t, int> before = RowsByOffset(source), after = RowsByOffset(out);
            EXPECT_EQ(after.uniqueKeys().size(), before.uniqueKeys().size()) << "blocks written";
            for (uint32_t offset : before.uniqueKeys()) {
                const QList<int> rows = before.values(offset);
                for (int row : rows)
                    EXPECT_EQ(U32At(out, 132 + 12 * row + 4), U32At(out, 132 + 12 * rows.front() + 4))
                        << "row " << row << " shares its block";
            }
            // A source may have blocks without padding, and each can gain up to 3 zero bytes. Ten
            // rows thus allow at most 30 bytes more.
            EXPECT_LE(out.size(), source.size() + 3 * int(before.size()));
        }
    }
}

} // namespace

TEST(ProfileExVlmRealProfiles, TheInstallationsProfilesAreWrittenBackSound)
{
    const QStringList paths = ProfilesUnder(QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo"));
    // Without this a wrong or empty folder would pass, as the loop would have nothing to check.
    ASSERT_GE(paths.size(), 10);
    QTemporaryDir dir;
    for (const QString& path : paths)
        CheckWrittenBack(path, dir.filePath(QStringLiteral("out.icc")));
}

TEST(ProfileExVlmRealProfiles, TheSystemsColourProfilesAreWrittenBackSound)
{
    const QStringList paths = ProfilesUnder(QStringLiteral("/usr/share/color"));
    // The folder depends on the machine, so finding nothing there skips the test instead of
    // failing it.
    if (paths.isEmpty())
        GTEST_SKIP() << "no colour profiles installed under /usr/share/color";
    QTemporaryDir dir;
    int version4 = 0;
    for (const QString& path : paths) {
        CheckWrittenBack(path, dir.filePath(QStringLiteral("out.icc")));
        // The comparison adds 1 for a profile of version 4 or later. Both counts go into the test
        // report, where they show how much a run on this machine covered.
        version4 += uint8_t(ReadAll(path)[8]) >= 4;
    }
    RecordProperty("profiles", int(paths.size()));
    RecordProperty("version4", version4);
}
