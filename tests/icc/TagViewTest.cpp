/*
 * Checks the typed views that CreateTagDataEntry lays over one ICC tag's raw bytes: which view a
 * block gets, what it reads and what WriteToTagData puts back. A view holds on to the CTagData it
 * was given, so the Block has to stay alive while the view is used. Edits stay in the view until
 * they are written, and the tests then compare the block's bytes. Two tests load a whole profile
 * instead, the last of them reading the rewritten text through Little CMS.
 */
#include "IccFixtures.h"
#include "icc/CurveEntry.h"
#include "icc/DateTimeDescriptionEntry.h"
#include "icc/DescriptionEntry.h"
#include "icc/IccNumber.h"
#include "icc/LUT16Entry.h"
#include "icc/LUT8Entry.h"
#include "icc/ProfileExVlm.h"
#include "icc/SignatureEntry.h"
#include "icc/TextEntry.h"
#include "icc/XYZEntry.h"

#include <gtest/gtest.h>
#include <lcms2.h>
#include <stdexcept>

using namespace iccfixtures;

namespace {

// One tag's block held the way the container holds it.
struct Block
{
    explicit Block(const QByteArray& bytes)
    {
        std::unique_ptr<uint8_t[]> p(new uint8_t[bytes.size()]);
        std::memcpy(p.get(), bytes.constData(), bytes.size());
        data.SetData(std::move(p), static_cast<uint32_t>(bytes.size()));
    }
    // Returns a deep copy, so a result taken before a write can serve as the expected bytes
    // afterwards, even if the write replaces the block.
    QByteArray Bytes() const { return QByteArray(reinterpret_cast<const char*>(data.GetData()), data.GetSize()); }
    CTagData data;
};

// Gives null for an empty pointer and for a view of another class, so callers can use it to test a
// tag's kind. The result is borrowed and dies with the unique_ptr's object.
template <class View>
View* As(const std::unique_ptr<CTagDataEntry>& e)
{
    return dynamic_cast<View*>(e.get());
}

} // namespace

TEST(TagViews, FactoryPicksTheViewByTypeSignature)
{
    struct Case
    {
        QByteArray bytes;
        const char* typeName;
    };
    const Case cases[] = {
        {LutBlock(true, 3), "Lut8"},
        {LutBlock(false, 3), "Lut16"},
        {TagBlock(cmsSigCurveType, BE32(0)), "Curve"},
        {TagBlock(cmsSigXYZType, BE32(1) + BE32(2) + BE32(3)), "XYZ (Array?)"},
        {TagBlock(cmsSigSignatureType, BE32(0x41424344)), "Signature"},
        {TagBlock(cmsSigDateTimeType, QByteArray(12, 0)), "DateTime"},
        {TagBlock(cmsSigTextDescriptionType, BE32(0)), "Text Description"},
        {TagBlock(cmsSigTextType, ""), "Text"},
        {TagBlock(0x6D414220 /* 'mAB ' */, QByteArray(40, 0)), nullptr},
        {TagBlock(cmsSigParametricCurveType, QByteArray(8, 0)), nullptr},
        {QByteArray("mft"), nullptr},
    };
    for (const Case& c : cases) {
        Block b(c.bytes);
        const auto view = CreateTagDataEntry(&b.data);
        if (!c.typeName) {
            EXPECT_EQ(view, nullptr) << c.bytes.left(4).toStdString();
            continue;
        }
        ASSERT_NE(view, nullptr) << c.typeName;
        EXPECT_EQ(view->GetTypeName(), c.typeName);
        EXPECT_EQ(view->GetTagData(), &b.data);
    }
}

TEST(TagViews, BlocksSmallerThanTheirFieldsAnnounceGiveNoView)
{
    // Builds a lut16 block whose numbers may contradict its size. After 8 bytes of signature and
    // reserved space come 4 bytes of counts, 36 of matrix and 4 of entry counts, so the tables
    // start at byte 52 and get 64 bytes whatever the arguments claim.
    auto lut16 = [](int in, int out, int grid, uint16_t n, uint16_t m) {
        QByteArray p;
        p += char(in);
        p += char(out);
        p += char(grid);
        p += char(0);
        p += QByteArray(36, 0) + BE16(n) + BE16(m) + QByteArray(64, 0);
        return TagBlock(cmsSigLut16Type, p);
    };
    const QByteArray lut8 = LutBlock(true, 3);
    // Sizes must be worked out without wrapping. In the 0xFFFF row the input tables alone need 3 *
    // 65535 * 2 = 393210 bytes, and the curve's 0xFFFFFFFF * 2 would wrap in 32 bits. The cut at
    // 51 bytes falls inside the second entry count, bytes 50 and 51.
    const QByteArray cases[] = {
        lut8.left(lut8.size() - 1),                                        // last output entry missing
        LutBlock(false, 5).left(51),                                       // entry counts cut
        lut16(15, 4, 255, 2, 2),                                           // 255^15 cells
        lut16(255, 255, 255, 0, 0),                                        // g^in overflows 64 bits
        lut16(3, 4, 2, 0xFFFF, 0xFFFF),                                    // tables past the block
        lut16(0, 4, 2, 0, 0),                                              // no inputs
        TagBlock(cmsSigCurveType, BE32(0xFFFFFFFF) + BE16(1)),             // count past the block
        TagBlock(cmsSigCurveType, BE16(0)),                                // count cut
        TagBlock(cmsSigXYZType, BE32(1) + BE32(2)),                        // Z missing
        TagBlock(cmsSigSignatureType, BE16(1)),
        TagBlock(cmsSigDateTimeType, QByteArray(10, 0)),
        TagBlock(cmsSigTextDescriptionType, BE32(0x7FFFFFFF) + "abc"),    // count past the block
    };
    for (const QByteArray& bytes : cases) {
        Block b(bytes);
        EXPECT_EQ(CreateTagDataEntry(&b.data), nullptr) << bytes.left(4).toStdString() << " " << bytes.size();
    }
}

// With g grid points and three inputs a cell's index is a * g * g + b * g + c, so the last input
// moves fastest. For (1, 2, 3) and 5 points that is 25 + 10 + 3 = 38, the index used below.
TEST(TagViews, CellsAreAddressedFirstInputSlowest)
{
    for (bool lut8 : {true, false}) {
        Block b(LutBlock(lut8, 5));
        const auto view = CreateTagDataEntry(&b.data);
        auto* lut = As<CLUTEntry>(view);
        ASSERT_NE(lut, nullptr);
        EXPECT_EQ(lut->GetInputChannels(), 3);
        EXPECT_EQ(lut->GetOutputChannels(), 4);
        EXPECT_EQ(lut->GetGridPoints(), 5);
        EXPECT_EQ(lut->GetCellCount(), 125);
        const uint16_t* cell = lut->GetClutCell3(1, 2, 3);
        ASSERT_NE(cell, nullptr);
        // The fixture stores the cell index in the first output, and 1000, 2000 and 3000 plus the
        // third, second and first input position in the others. A lut8 keeps the low byte: 1003
        // becomes 235, 2002 becomes 210, 3001 becomes 185.
        EXPECT_EQ(cell[0], (1 * 25 + 2 * 5 + 3) & (lut8 ? 0xFF : 0xFFFF));
        EXPECT_EQ(cell[1], (1000 + 3) & (lut8 ? 0xFF : 0xFFFF));
        EXPECT_EQ(cell[2], (2000 + 2) & (lut8 ? 0xFF : 0xFFFF));
        EXPECT_EQ(cell[3], (3000 + 1) & (lut8 ? 0xFF : 0xFFFF));
        EXPECT_EQ(lut->GetClutCell(38), cell);
        // Asking with the wrong number of inputs gives null, but a cell index outside 0 to 124
        // throws, so callers meet two kinds of failure.
        EXPECT_EQ(lut->GetClutCell4(0, 0, 0, 0), nullptr);
        EXPECT_THROW(lut->GetClutCell(125), std::invalid_argument);
        EXPECT_THROW(lut->GetClutCell(-1), std::invalid_argument);
    }
    // 4 inputs, 3 outputs, 17 points: 17^4 cells of three words.
    Block b(LutBlock(false, 17, 4, 3));
    const auto view = CreateTagDataEntry(&b.data);
    auto* lut = As<CLUT16Entry>(view);
    ASSERT_NE(lut, nullptr);
    EXPECT_EQ(lut->GetCellCount(), 17 * 17 * 17 * 17);
    EXPECT_EQ(lut->GetClutCell3(0, 0, 0), nullptr);
    EXPECT_EQ(lut->GetClutCell4(0, 1, 2, 3)[0], 17u * 17 + 2 * 17 + 3);
}

// A vector of the other element type, one with too few values, or null is dropped without an
// error. A caller that must know whether the cell was taken has to read it back.
TEST(TagViews, SetClutCellTakesOnlyItsOwnCellKind)
{
    Block b8(LutBlock(true, 3));
    const auto v8 = CreateTagDataEntry(&b8.data);
    auto* lut8 = As<CLUT8Entry>(v8);
    const CLUTEntry::ClutCell bytes = std::vector<uint8_t>{1, 2, 3, 4};
    const CLUTEntry::ClutCell words = std::vector<uint16_t>{9, 9, 9, 9};
    const CLUTEntry::ClutCell shortBytes = std::vector<uint8_t>{5};
    lut8->SetClutCell3(0, 0, 1, &words);
    lut8->SetClutCell3(0, 0, 1, &shortBytes);
    lut8->SetClutCell3(0, 0, 1, nullptr);
    EXPECT_EQ(lut8->GetClutCell(1)[0], 1u);
    EXPECT_EQ(lut8->GetClutCell(1)[1], (1000 + 1) & 0xFFu);
    lut8->SetClutCell3(0, 0, 1, &bytes);
    EXPECT_EQ(lut8->GetClutCell(1)[3], 4u);

    Block b16(LutBlock(false, 3));
    const auto v16 = CreateTagDataEntry(&b16.data);
    auto* lut16 = As<CLUT16Entry>(v16);
    lut16->SetClutCell3(0, 0, 1, &bytes);
    EXPECT_EQ(lut16->GetClutCell(1)[0], 1u);
    lut16->SetClutCell3(0, 0, 1, &words);
    EXPECT_EQ(lut16->GetClutCell(1)[0], 9u);
    ASSERT_TRUE(lut16->WriteToTagData());
    // Cell 1 lies at byte 72: 52 bytes up to the tables, 12 for three input tables of two words,
    // and 8 for the four words of cell 0.
    EXPECT_EQ(icc::ReadU16(b16.data.GetData() + 52 + 2 * 3 * 2 + 2 * 4), 9u);
}

// Reading into numbers and writing back must lose nothing, and here the modified flag stays clear.
// The curve view differs: it sets the flag even when it writes the same bytes, as
// CurveKeepsItsNumbers shows.
TEST(TagViews, UnchangedLutsWriteBackByteIdentical)
{
    for (bool lut8 : {true, false}) {
        const QByteArray source = MakeCmykOutputProfile({33, lut8, 1, true});
        CProfileExVlm p;
        ASSERT_TRUE(p.LoadFromMemory(reinterpret_cast<const uint8_t*>(source.constData()), source.size()));
        for (const char* tag : {"B2A0", "A2B0"}) {
            CTagData* data = p.FindTagData(tag);
            const QByteArray before(reinterpret_cast<const char*>(data->GetData()), data->GetSize());
            const auto view = CreateTagDataEntry(data);
            ASSERT_NE(view, nullptr) << tag;
            ASSERT_TRUE(view->WriteToTagData());
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data->GetData()), data->GetSize()), before) << tag;
            EXPECT_FALSE(data->IsModified());
        }
    }
}

// A new entry count changes the block's size, so the write has to give the CTagData a new block
// and carry the signature and reserved bytes over.
TEST(TagViews, Lut16WithNewEntryCountGetsANewBlock)
{
    QByteArray bytes = LutBlock(false, 3);
    bytes[4] = 'r';  // reserved bytes are kept
    bytes[11] = 7;   // the padding byte of the new block is zero
    Block b(bytes);
    const auto view = CreateTagDataEntry(&b.data);
    auto* lut = As<CLUT16Entry>(view);
    const uint8_t* old = b.data.GetData();
    lut->SetInputEntries(4096);
    for (auto& table : lut->GetInputTables())
        table.assign(4096, 65535.0);
    EXPECT_FALSE(lut->GetOutputTables().empty());
    ASSERT_TRUE(lut->WriteToTagData());
    // Header, three input tables, 27 cells of four words and four output tables: 52 + 24576 + 216
    // + 16 = 24860 bytes.
    const uint32_t required = 52 + 2 * 3 * 4096 + 2 * 27 * 4 + 2 * 4 * 2;
    EXPECT_EQ(b.data.GetSize(), required);
    EXPECT_NE(b.data.GetData(), old);
    const QByteArray out = b.Bytes();
    EXPECT_EQ(out.left(8), bytes.left(8));
    EXPECT_EQ(out[11], 0);
    EXPECT_EQ(icc::ReadU16(b.data.GetData() + 48), 4096u);
    EXPECT_EQ(icc::ReadU16(b.data.GetData() + 52 + 2 * 4095), 65535u);

    // Tables whose length disagrees with the entry count are refused before anything is written.
    lut->GetInputTables()[0].resize(10);
    EXPECT_FALSE(lut->WriteToTagData());
    EXPECT_EQ(b.Bytes(), out);
}

// Tables and matrix round differently. A table value drops its fraction toward zero, so 255.9 fits
// as 255 and -0.5 becomes 0, while a tiny positive matrix element goes up to the next step.
TEST(TagViews, Lut8ValuesAndMatrixFollowTheWriterRounding)
{
    Block b(LutBlock(true, 2));
    const auto view = CreateTagDataEntry(&b.data);
    auto* lut = As<CLUT8Entry>(view);
    lut->GetInputTables()[0][0] = 255.9;
    lut->GetInputTables()[0][1] = -0.5;
    lut->GetMatrix()[0] = 1.0;
    lut->GetMatrix()[1] = 1.0 / 65536 / 4; // rounds up to one step
    lut->GetMatrix()[2] = -1.5;
    ASSERT_TRUE(lut->WriteToTagData());
    const uint8_t* d = b.data.GetData();
    EXPECT_EQ(d[48], 255);
    EXPECT_EQ(d[49], 0);
    // s15Fixed16 counts steps of 1/65536. The quarter step is stored as 1, where rounding to
    // nearest would give 0, and -1.5 is -98304 steps, in two's complement 0xFFFE8000.
    EXPECT_EQ(icc::ReadU32(d + 12), 0x00010000u);
    EXPECT_EQ(icc::ReadU32(d + 16), 0x00000001u);
    EXPECT_EQ(icc::ReadU32(d + 20), 0xFFFE8000u);

    // 256 is the first whole number too big for a byte. The old 2 is read through the pointer
    // taken earlier, so this check relies on the write staying in the same block.
    lut->GetInputTables()[0][2] = 256;
    lut->GetInputTables()[0][3] = 9;
    EXPECT_FALSE(lut->WriteToTagData());
    EXPECT_EQ(d[50], 2);                          // nothing at or past the failing value
    // Each bad value is put right before the next one is set, so every refusal has a single cause.
    // 32767.99 is below the format's upper end of 32767 + 65535/65536, which leaves the cell as
    // the last cause.
    lut->GetInputTables()[0][2] = 2;
    lut->GetMatrix()[4] = 32768.0;                // outside s15Fixed16
    EXPECT_FALSE(lut->WriteToTagData());
    lut->GetMatrix()[4] = 32767.99;
    lut->GetClutCell(0)[0] = 256;                 // a cell number too big for a byte
    EXPECT_FALSE(lut->WriteToTagData());

    uint8_t s15[4];
    EXPECT_TRUE(icc::WriteS15Fixed16(s15, -32768.0));
    EXPECT_EQ(icc::ReadU32(s15), 0x80000000u);
    EXPECT_DOUBLE_EQ(icc::ReadS15Fixed16(s15), -32768.0);
}

// The vector accepts a second value or 70000 without complaint; length and range are checked when
// the curve is written.
TEST(TagViews, CurveKeepsItsNumbers)
{
    Block gamma(TagBlock(cmsSigCurveType, BE32(1) + BE16(0x01CD)));
    auto view = CreateTagDataEntry(&gamma.data);
    auto* curve = As<CCurveEntry>(view);
    ASSERT_EQ(curve->GetCount(), 1);
    EXPECT_EQ(curve->GetValues()[0], 0x01CD);
    ASSERT_TRUE(curve->WriteToTagData());
    EXPECT_EQ(gamma.Bytes(), TagBlock(cmsSigCurveType, BE32(1) + BE16(0x01CD)));
    EXPECT_TRUE(gamma.data.IsModified());

    curve->GetValues().push_back(5); // more than the block holds
    EXPECT_FALSE(curve->WriteToTagData());
    curve->GetValues() = {70000};
    EXPECT_FALSE(curve->WriteToTagData());
}

// One variable holds the views in turn, so each assignment destroys the previous view: x is
// dangling once sig has its view, and s once dt has its.
TEST(TagViews, SmallViewsReadAndWriteTheirFields)
{
    // 0xFFFF8000 is -32768 steps of 1/65536, or -0.5. The word 99 lies behind Z and must come
    // through the write untouched.
    Block xyz(TagBlock(cmsSigXYZType, BE32(0x0000F6D6) + BE32(0x00010000) + BE32(0xFFFF8000) + BE32(99)));
    auto v = CreateTagDataEntry(&xyz.data);
    auto* x = As<CXYZEntry>(v);
    EXPECT_DOUBLE_EQ(x->m_dY, 1.0);
    EXPECT_DOUBLE_EQ(x->m_dZ, -0.5);
    x->m_dX = 0.5;
    ASSERT_TRUE(x->WriteToTagData());
    EXPECT_EQ(xyz.Bytes(), TagBlock(cmsSigXYZType, BE32(0x8000) + BE32(0x00010000) + BE32(0xFFFF8000) + BE32(99)));

    Block sig(TagBlock(cmsSigSignatureType, BE32(0x41424344)));
    v = CreateTagDataEntry(&sig.data);
    auto* s = As<CSignatureEntry>(v);
    EXPECT_EQ(s->m_strText, "ABCD");
    EXPECT_EQ(s->m_nLength, 4);
    s->m_strText = "xy";
    ASSERT_TRUE(s->WriteToTagData());
    EXPECT_EQ(icc::ReadU32(sig.data.GetData() + 8), 0x78790000u);
    EXPECT_TRUE(sig.data.IsModified());

    Block dt(TagBlock(cmsSigDateTimeType, BE16(2026) + BE16(12) + BE16(17) + BE16(3) + BE16(4) + BE16(5)));
    v = CreateTagDataEntry(&dt.data);
    auto* d = As<CDateTimeDescriptionEntry>(v);
    int16_t y, mo, day, h, mi, sec;
    d->GetDateTime(&y, &mo, &day, &h, &mi, &sec);
    EXPECT_EQ(y, 2026);
    EXPECT_EQ(sec, 5);
    // The hour -1 does not fit an unsigned word. Unlike the lut8 write, this one goes on past the
    // bad value, so a false result with a clear modified flag does not mean that the block is
    // unchanged.
    d->SetDateTime(2027, 1, 2, -1, 4, 6);
    EXPECT_FALSE(d->WriteToTagData());
    EXPECT_FALSE(dt.data.IsModified());
    EXPECT_EQ(icc::ReadU16(dt.data.GetData() + 8), 2027u); // values before and after the failing one
    EXPECT_EQ(icc::ReadU16(dt.data.GetData() + 18), 6u);
    d->SetDateTime(2027, 1, 2, 3, 4, 6);
    EXPECT_TRUE(d->WriteToTagData());
    EXPECT_TRUE(dt.data.IsModified());
}

TEST(TagViews, TextTypesAreWrittenAsConformantNewBlocks)
{
    Block text(TagBlock(cmsSigTextType, QByteArray("abc\0", 4)));
    auto v = CreateTagDataEntry(&text.data);
    auto* t = As<CTextEntry>(v);
    EXPECT_EQ(t->m_strText, "abc");
    EXPECT_EQ(t->m_nCount, 3);
    ASSERT_TRUE(t->WriteToTagData());
    EXPECT_EQ(text.Bytes(), TagBlock(cmsSigTextType, QByteArray("abc\0", 4)));
    EXPECT_TRUE(text.data.IsModified());

    Block desc(TagBlock(cmsSigTextDescriptionType, BE32(4) + QByteArray("old\0", 4) + QByteArray(79, 0)));
    v = CreateTagDataEntry(&desc.data);
    auto* d = As<CDescriptionEntry>(v);
    EXPECT_EQ(d->m_strText, "old");
    d->m_strText = QString::fromUtf8("Gr\xC3\xBCn");
    ASSERT_TRUE(d->WriteToTagData());
    const QByteArray utf8("Gr\xC3\xBCn");
    // The umlaut takes two bytes in UTF-8, so the text has 5 bytes and the block 8 + 4 + 6 + 78 =
    // 96. The stored count is 6, bytes plus the closing zero, not the four characters.
    ASSERT_EQ(desc.data.GetSize(), uint32_t(utf8.size()) + 91);
    EXPECT_EQ(desc.Bytes().left(12), TagBlock(cmsSigTextDescriptionType, BE32(utf8.size() + 1)));
    EXPECT_EQ(desc.Bytes().mid(12, utf8.size() + 1), utf8 + QByteArray(1, 0));
    EXPECT_EQ(desc.Bytes().mid(12 + utf8.size() + 1), QByteArray(78, 0));
}

TEST(TagViews, WrittenTextTagsReadBackThroughLcms)
{
    const QByteArray source = MakeCmykOutputProfile({17, false, 1, false});
    CProfileExVlm p;
    ASSERT_TRUE(p.LoadFromMemory(reinterpret_cast<const uint8_t*>(source.constData()), source.size()));
    for (int i = 0; i < p.GetTagCount(); ++i) {
        CTagHeader* row = p.GetTagHeader(i);
        CTagData* data = p.FindTagData(row->GetSignature());
        auto view = CreateTagDataEntry(data);
        if (auto* d = As<CDescriptionEntry>(view)) {
            EXPECT_EQ(d->m_strText, "Test CMYK output");
            d->m_strText = "New description";
        } else if (auto* t = As<CTextEntry>(view)) {
            EXPECT_EQ(t->m_strText, "No copyright, test data");
            t->m_strText = "New copyright";
        } else {
            continue;
        }
        ASSERT_TRUE(view->WriteToTagData());
        // The new text has another length than the old, so the directory row gets the new block's
        // size before Rebuild puts the profile together.
        row->SetSize(data->GetSize());
    }
    p.Rebuild();
    cmsHPROFILE h = cmsOpenProfileFromMem(p.GetProfileBytes(), p.GetProfileSize());
    ASSERT_NE(h, nullptr);
    char buf[64] = {};
    // Little CMS owns what cmsReadTag returns, so both texts are copied into buf before the
    // profile is closed.
    auto* desc = static_cast<cmsMLU*>(cmsReadTag(h, cmsSigProfileDescriptionTag));
    ASSERT_NE(desc, nullptr);
    cmsMLUgetASCII(desc, "en", "US", buf, sizeof buf);
    EXPECT_STREQ(buf, "New description");
    auto* cprt = static_cast<cmsMLU*>(cmsReadTag(h, cmsSigCopyrightTag));
    ASSERT_NE(cprt, nullptr);
    cmsMLUgetASCII(cprt, "en", "US", buf, sizeof buf);
    EXPECT_STREQ(buf, "New copyright");
    cmsCloseProfile(h);
}
