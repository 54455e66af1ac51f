#include "IccFixtures.h"
#include "icc/IccNumber.h"
#include "icc/ProfileExVlm.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <lcms2.h>
#include <stdexcept>
#include <system_error>

using namespace iccfixtures;

namespace {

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
    const QByteArray five = TagBlock(cmsSigTextType, "a");           // 9 bytes
    const QByteArray other = TagBlock(cmsSigSignatureType, BE32(0x41424344));
    const QByteArray source = BuildProfile({{0x74657374, five}, {cmsSigTechnologyTag, other}});
    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size()));
    p.Rebuild();
    const QByteArray out = Image(p);
    const uint32_t first = U32At(out, 136), second = U32At(out, 148);
    EXPECT_EQ(first, 132u + 24u);
    EXPECT_EQ(second, first + 12u);
    EXPECT_EQ(out.mid(first, 9), five);
    EXPECT_EQ(out.mid(first + 9, 3), QByteArray(3, 0));
    EXPECT_EQ(out.size(), int(second + 12));
}

class RoundTrip : public ::testing::TestWithParam<std::tuple<int, bool>>
{
};

TEST_P(RoundTrip, LcmsProfileIsWrittenBackByteIdentical)
{
    const auto [grid, lut8] = GetParam();
    const QByteArray source =
        MakeCmykOutputProfile({grid, lut8, grid == 65 ? 1 : 3, grid == 17});
    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size()));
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
    EXPECT_TRUE(out.mid(4) == source.mid(4));
}

INSTANTIATE_TEST_SUITE_P(Grids, RoundTrip,
                         ::testing::Combine(::testing::Values(17, 25, 33, 65), ::testing::Bool()));

TEST(ProfileExVlm, SizeFieldGetsTheRealLength)
{
    QByteArray source = BuildProfile({{cmsSigTechnologyTag, TagBlock(cmsSigSignatureType, BE32(1))}});
    source.replace(0, 4, BE32(9999));
    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size()));
    p.Rebuild();
    EXPECT_EQ(U32At(Image(p), 0), uint32_t(source.size()));
}

TEST(ProfileExVlm, RowsSharingOneBlockGetABlockEach)
{
    const QByteArray curve = TagBlock(cmsSigCurveType, BE32(1) + BE16(0x0233));
    const QByteArray source =
        BuildProfile({{cmsSigRedTRCTag, curve}, {cmsSigGreenTRCTag, {}, 0}, {cmsSigBlueTRCTag, {}, 0}});
    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size()));
    ASSERT_EQ(p.GetTagCount(), 3);
    EXPECT_EQ(p.GetTagHeader(1)->GetOffset(), p.GetTagHeader(0)->GetOffset());
    EXPECT_NE(p.FindTagData("rTRC"), p.FindTagData("gTRC"));
    p.Rebuild();
    const QByteArray out = Image(p);
    EXPECT_EQ(out.size(), 132 + 36 + 3 * 16);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.GetTagHeader(i)->GetOffset(), 168u + 16u * i);
        EXPECT_EQ(out.mid(168 + 16 * i, 14), curve);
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
    EXPECT_EQ(U32At(out, 132), 0x01020304u);
    EXPECT_EQ(U32At(out, 144), 0x30783132u);
    EXPECT_EQ(icc::SignatureText(0x42324130), "B2A0");
    EXPECT_EQ(icc::SignatureFromText("0x1020304"), 0x01020304u);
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
    EXPECT_EQ(icc::ReadU32(p.FindTagData("0x12")->GetData() + 8), 2u);
    EXPECT_EQ(p.GetTagHeader(0)->GetSize(), 12u);
    p.Rebuild();
    const QByteArray out = Image(p);
    EXPECT_EQ(U32At(out, 132), 0x12u);
    EXPECT_EQ(U32At(out, 144), 0x30783132u);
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
    data->FreeData();
    data->SetData(std::unique_ptr<uint8_t[]>(new uint8_t[40]()), 40);
    EXPECT_THROW(p.Rebuild(), std::length_error);
    EXPECT_EQ(p.GetProfileBytes(), Bytes(source));
    EXPECT_EQ(p.GetTagHeader(0)->GetSize(), 12u);
    EXPECT_EQ(p.GetTagHeader(1)->GetOffset(), U32At(source, 148));

    p.GetTagHeader(0)->SetSize(data->GetSize());
    p.Rebuild();
    EXPECT_EQ(p.GetProfileSize(), 132u + 24u + 40u + 12u);
}

TEST(ProfileExVlm, ShrunkBlockLeavesZerosInsideTheRecordedSize)
{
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
    EXPECT_FALSE(p.RemoveTag(2));
    ASSERT_TRUE(p.RemoveTag(1));
    EXPECT_EQ(p.FindTagData("cprt"), nullptr);
    p.Rebuild();
    const QByteArray out = Image(p);
    EXPECT_EQ(out.size(), 132 + 12 + 12);
    EXPECT_EQ(out.mid(144), a);
    EXPECT_THROW(p.GetTagHeader(1), std::invalid_argument);
}

TEST(ProfileExVlm, MalformedProfilesAreRefused)
{
    const QByteArray good = BuildProfile({{cmsSigTechnologyTag, TagBlock(cmsSigSignatureType, BE32(1))}});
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
        EXPECT_FALSE(p.IsParsed()) << c.name;
        EXPECT_EQ(p.GetTagCount(), 0) << c.name;
    }
}

TEST(ProfileExVlm, FilesAreReadWithinTheirLengthAndSavedWhole)
{
    QTemporaryDir dir;
    const QByteArray good = BuildProfile({{cmsSigTechnologyTag, TagBlock(cmsSigSignatureType, BE32(1))}});
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(name);
    };

    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFile(write("good.icc", good)));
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
    EXPECT_FALSE(s.LoadFile(write("short.icc", good.left(100))));
    EXPECT_THROW(s.LoadFile(dir.filePath("missing.icc")), std::system_error);

    p.SaveFile(dir.filePath("out.icc"));
    QFile out(dir.filePath("out.icc"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), good);
    EXPECT_THROW(p.SaveFile(dir.filePath("no/such/folder/out.icc")), std::system_error);
}

namespace {

// A version 4 RGB display profile with matrix columns, a white point and tone curves; the
// three curves lie in one block when `sharedCurves`.
QByteArray MatrixTrcProfile(bool sharedCurves)
{
    const QByteArray curve = TagBlock(cmsSigParametricCurveType, BE16(0) + BE16(0) + BE32(0x00023333));
    const auto xyz = [](uint32_t x, uint32_t y, uint32_t z) {
        return TagBlock(cmsSigXYZType, BE32(x) + BE32(y) + BE32(z));
    };
    const QByteArray desc = TagBlock(cmsSigMultiLocalizedUnicodeType,
                                     BE32(1) + BE32(12) + QByteArray("enUS") + BE32(4) + BE32(28) +
                                         QByteArray("\0v\0\x34", 4));
    QByteArray p = BuildProfile({{cmsSigProfileDescriptionTag, desc},
                                 {cmsSigMediaWhitePointTag, xyz(0xF6D6, 0x10000, 0xD32D)},
                                 {cmsSigRedColorantTag, xyz(0x6FA2, 0x38F5, 0x0390)},
                                 {cmsSigGreenColorantTag, xyz(0x6299, 0xB785, 0x18DA)},
                                 {cmsSigBlueColorantTag, xyz(0x24A0, 0x0F84, 0xB6CF)},
                                 {cmsSigRedTRCTag, curve},
                                 {cmsSigGreenTRCTag, curve, sharedCurves ? 5 : -1},
                                 {cmsSigBlueTRCTag, curve, sharedCurves ? 5 : -1}});
    p.replace(8, 4, BE32(0x04300000));
    p.replace(12, 4, BE32(cmsSigDisplayClass));
    p.replace(16, 4, BE32(cmsSigRgbData));
    p.replace(20, 4, BE32(cmsSigXYZData));
    p.replace(44, 4, BE32(1)); // flags: embedded
    p.replace(100, 28, QByteArray(28, 0));
    return p;
}

} // namespace

TEST(ProfileExVlm, HeaderBytesBeyondTheLengthStayAsReadWhateverTheImage)
{
    // Bytes 84-99 are reserved in a version 2 profile: what a profile carries there (an MD5
    // some tool left, anything else, or zeros) is written back as read, also when the image
    // written differs from the one read.
    struct Case
    {
        const char* name;
        bool shared; // the source's curves share a block: the image written differs
        bool edit;   // a tag's data is changed before writing
        QByteArray reserved;
    };
    const QByteArray pattern = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const Case cases[] = {
        {"split blocks, pattern", true, false, pattern},
        {"split blocks, zeros", true, false, QByteArray(16, 0)},
        {"edited tag, pattern", false, true, pattern},
        {"edited tag, all ones", false, true, QByteArray(16, char(0xFF))},
        {"unchanged image, pattern", false, false, pattern},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        QByteArray source = MatrixTrcProfile(c.shared);
        source.replace(84, 16, c.reserved);
        source.replace(100, 28, QByteArray(28, char(0x5A)));
        CProfileExVlm p;
        ASSERT_TRUE(p.LoadFromMemory(Bytes(source), source.size())) << c.name;
        if (c.edit)
            p.FindTagData("rXYZ")->GetData()[8] ^= 0x01;
        const QString path = dir.filePath(QStringLiteral("out.icc"));
        p.SaveFile(path);
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray written = saved.readAll();
        p.Rebuild();
        const QByteArray out = Image(p);
        EXPECT_EQ(written, out) << c.name << ": a file and a rebuild give the same image";
        EXPECT_EQ(out.size(), c.shared ? source.size() + 2 * 16 : source.size()) << c.name;
        EXPECT_EQ(out.mid(4, 124), source.mid(4, 124)) << c.name << ": every header byte after the length";
        if (!c.shared && !c.edit)
            EXPECT_EQ(out, source) << c.name << ": the unchanged image keeps every byte";
        else
            EXPECT_NE(out.mid(128), source.mid(128)) << c.name;
        // Writing the rebuilt profile again changes nothing.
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
    EXPECT_EQ(p.FindTagData("rTRC")->GetBytes()[12], 0x02);
    p.Rebuild();
    p.FindTagData("bTRC")->GetData()[13] = 0x44; // a block that now lies in the rebuilt image
    p.Rebuild();
    const QByteArray out = Image(p);
    EXPECT_EQ(out.mid(168, 14), curve);
    EXPECT_EQ(out.mid(184 + 12, 2), QByteArray("\x77\x33", 2));
    EXPECT_EQ(out.mid(200 + 12, 2), QByteArray("\x02\x44", 2));
}
