/*
 * Exercises CReplaceDataV2 in memory: records are allocated here, handed to the Add methods and
 * then looked up, replaced, copied or cleared. The test bodies delete nothing, because the object
 * takes ownership of what it is given. A table, its key list and its stored count are three
 * separate things, and the tests check that they can differ. Ink lookups also depend on earlier
 * AddMultiColorInk calls, since the number of codes added decides how many values are copied out.
 */
#include "hueswap/ReplaceDataV2.h"

#include "HueswapTest.h"

#include <gtest/gtest.h>

using namespace hueswap;
using hueswaptest::Named;
using hueswaptest::Narrow;

namespace {

// The using-declaration makes PackKCMY callable from a test, and the call needs no object.
struct Packer : CReplaceDataV2
{
    using CReplaceDataV2::PackKCMY;
};

// Ink i receives firstInk + i, so a value that comes back from a lookup shows which index it was
// read from: with firstInk 100, index 2 holds 102. The caller must pass the record on to an Add
// method, which then owns it.
COLORVALUE_TO_INK* ValueToInk(int k, int c, int m, int y, int firstInk)
{
    auto* record = new COLORVALUE_TO_INK{};
    record->k = k;
    record->c = c;
    record->m = m;
    record->y = y;
    for (int i = 0; i < HUESWAP_INK_MAX; ++i)
        record->inks[i] = firstInk + i;
    return record;
}

} // namespace

TEST(HueswapReplaceDataV2, NewObject)
{
    CReplaceDataV2 data;
    EXPECT_EQ(data.GetMonoColorSource(), 4);
    EXPECT_EQ(data.GetReplaceMode(), 0);
    EXPECT_EQ(data.GetSpecialInkset(), 0);
    // The sum mixes stored counts with list lengths; a new object has zero for them all.
    EXPECT_EQ(data.GetColorValueToInkCount() + data.GetColorNameToLabMtceCount() +
                  data.GetGradtionNameToInkCount() + data.GetMultiColorInkCount() +
                  data.GetMultiColorInksCount() + data.GetSpecialInkCount() +
                  data.GetMonoColorDestinationCount(),
              0);
    // The -1 is a marker: a lookup on an empty list must return false and leave the caller's array
    // as it was.
    int codes[4] = {-1, -1, -1, -1};
    EXPECT_FALSE(data.GetSpecialInk(codes));
    EXPECT_FALSE(data.GetMultiColorInks(codes));
    EXPECT_FALSE(data.GetMonoColorDestination(codes));
    EXPECT_EQ(codes[0], -1);
    EXPECT_EQ(Narrow(data.GetHashData()), "");
    EXPECT_EQ(Narrow(data.GetVersionData()), "");
    EXPECT_EQ(Narrow(data.GetDeviceProfileName()), "");
}

TEST(HueswapReplaceDataV2, TextSettersDropTheLastCharacter)
{
    struct Case
    {
        std::u16string given;
        std::u16string stored;
    };
    const Case cases[] = {
        {u"Abcd", u"Abc"},
        {u"A", u""},
        {u"", u""},
        {u"Sample\n", u"Sample"},
        {std::u16string(300, u'x'), std::u16string(255, u'x')}, // cut to what the text holds
    };
    // One object serves all the cases, so each call has to replace the text before it. After
    // "Abcd" has left "Abc", setting "A" must give an empty text.
    CReplaceDataV2 data;
    for (const Case& c : cases) {
        data.SetDeviceProfileName(c.given.c_str());
        data.AddVersion(c.given.c_str());
        data.AddHashValue(c.given.c_str());
        EXPECT_EQ(std::u16string(data.GetDeviceProfileName()), c.stored);
        EXPECT_EQ(std::u16string(data.GetVersionData()), c.stored);
        EXPECT_EQ(std::u16string(data.GetHashData()), c.stored);
    }
    // The last case left 255 characters behind, so the empty result shows that null clears the
    // text.
    data.AddVersion(nullptr);
    EXPECT_EQ(Narrow(data.GetVersionData()), "");
}

TEST(HueswapReplaceDataV2, PackKCMYPutsKLowestAndSpills)
{
    struct Case
    {
        int values[4];
        std::uint32_t packed;
    };
    // The values are shifted by 0, 8, 16 and 24 bits and joined with OR, without masking. {0x1FF,
    // 1, 0, 0} gives 0x1FF | 0x100 = 0x1FF, where a sum would give 0x2FF. Bits above the 32nd are
    // lost, so a Y of 0x1FF leaves 0xFF000000. Different colours can therefore share a key: {256,
    // 0, 0, 0} packs like {0, 1, 0, 0}.
    const Case cases[] = {
        {{1, 2, 3, 4}, 0x04030201u},     {{0, 255, 255, 0}, 0x00FFFF00u},
        {{256, 0, 0, 0}, 0x00000100u}, // spills into C's byte
        {{0x1FF, 1, 0, 0}, 0x000001FFu}, {{-1, 0, 0, 0}, 0xFFFFFFFFu},
        {{0, 0, 0, 0x1FF}, 0xFF000000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Packer::PackKCMY(c.values), c.packed);
}

TEST(HueswapReplaceDataV2, AddUnderAnExistingKeyReplacesTheRecord)
{
    CReplaceDataV2 data;
    data.AddColorNameToInk(Named<COLORNAME_TO_INK>(u"Red"));
    auto* second = Named<COLORNAME_TO_INK>(u"Red");
    second->inks[0] = 42;
    data.AddColorNameToInk(second);
    // Replacing must not delete the old record when it is the very pointer being added, or the
    // lookup below would read freed memory.
    data.AddColorNameToInk(second); // the same record again stays
    // With one code in the list a lookup writes one value, which is why an array of one element is
    // enough here.
    data.AddMultiColorInk(1);
    int inks[1] = {};
    ASSERT_TRUE(data.GetColorNameToInk(u"Red", inks));
    EXPECT_EQ(inks[0], 42);
    std::vector<std::u16string> keys;
    data.GetColorNameToInk(keys);
    // The key list grows with each Add, even for a key already present, while the table keeps one
    // entry per key.
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"Red", u"Red", u"Red"}));
    EXPECT_EQ(data.GetColorNameToInk().size(), 1u);
    EXPECT_EQ(data.GetColorNameToInkCount(), 0) << "the stored count is the caller's";

    data.AddColorValueToInk(ValueToInk(1, 2, 3, 4, 0));
    const int colour[4] = {1, 2, 3, 4};
    EXPECT_TRUE(data.GetColorValueToInk(colour, inks));
    EXPECT_EQ(data.GetColorValueToInk().begin()->first, 0x04030201u);
    EXPECT_EQ(data.GetColorValueToInkCount(), 0);
    // Null is ignored and must not leave a key in the list either.
    data.AddColorValueToInk(nullptr);
    std::vector<std::uint32_t> valueKeys;
    data.GetColorValueToInk(valueKeys);
    EXPECT_EQ(valueKeys.size(), 1u);
}

TEST(HueswapReplaceDataV2, LookupsCopyOneValuePerMultiColourInk)
{
    CReplaceDataV2 data;
    for (int code : {5, 6, 7})
        data.AddMultiColorInk(code);
    data.AddColorValueToRaw(ValueToInk(0, 0, 0, 0, 100));
    auto* gradation = new GRADATIONVALUE_TO_INK{};
    for (int i = 0; i < HUESWAP_INK_MAX; ++i) {
        gradation->inks[i] = i;
        // The offset of 50 keeps the two ink arrays apart, so a lookup that swapped them would
        // fail.
        gradation->inks2[i] = 50 + i;
    }
    data.AddGradationValueToInk(gradation);

    const int colour[4] = {0, 0, 0, 0};
    // One element more than a record holds, so that a copy running past the last ink hits a
    // marker.
    int inks[HUESWAP_INK_MAX + 1];
    int inks2[HUESWAP_INK_MAX + 1];
    std::fill(std::begin(inks), std::end(inks), -1);
    std::fill(std::begin(inks2), std::end(inks2), -1);
    ASSERT_TRUE(data.GetColorValueToRaw(colour, inks));
    EXPECT_EQ(inks[2], 102);
    EXPECT_EQ(inks[3], -1);
    ASSERT_TRUE(data.GetGradationValueToInk(colour, inks, inks2));
    EXPECT_EQ(inks[2], 2);
    EXPECT_EQ(inks2[2], 52);
    EXPECT_EQ(inks2[3], -1);

    // Beyond sixteen inks the records have no more values to give.
    for (int code = 0; code < 14; ++code)
        data.AddMultiColorInk(code);
    // Three codes plus fourteen more; 5, 6 and 7 occur twice and are counted twice.
    EXPECT_EQ(data.GetMultiColorInksCount(), 17);
    ASSERT_TRUE(data.GetColorValueToRaw(colour, inks));
    EXPECT_EQ(inks[15], 115);
    EXPECT_EQ(inks[16], -1);
}

TEST(HueswapReplaceDataV2, LookupsThatFindNothing)
{
    CReplaceDataV2 data;
    int inks[HUESWAP_INK_MAX] = {};
    float lab[3] = {};
    int unused = 7;
    const int colour[4] = {1, 2, 3, 4};
    EXPECT_FALSE(data.GetColorValueToInk(colour, inks)) << "empty table";
    // This lookup only tells whether the record exists. The number passed in stays 7 even when it
    // succeeds further down.
    EXPECT_FALSE(data.GetColorValueToInkGrayBalance(colour, unused));
    data.AddColorValueToInk(ValueToInk(1, 2, 3, 4, 0));
    data.AddColorNameToLab(Named<COLORNAME_TO_LAB>(u"Green"));
    // Reversed, the colour packs to 0x01020304 instead of 0x04030201, so it is a different key.
    const int other[4] = {4, 3, 2, 1};
    EXPECT_FALSE(data.GetColorValueToInk(other, inks));
    EXPECT_FALSE(data.GetColorValueToInk(nullptr, inks));
    EXPECT_FALSE(data.GetColorValueToInk(colour, nullptr));
    EXPECT_FALSE(data.GetColorNameToLab(u"green", lab)) << "names are case-sensitive";
    EXPECT_FALSE(data.GetColorNameToLab(nullptr, lab));
    EXPECT_TRUE(data.GetColorNameToLab(u"Green", lab));
    // Failed lookups must not insert empty entries, as indexing a map with a missing key would.
    EXPECT_EQ(data.GetColorValueToInk().size(), 1u);
    EXPECT_TRUE(data.GetColorValueToInkGrayBalance(colour, unused));
    EXPECT_FALSE(data.GetColorNameToInkGrayBalance(u"Green", unused));
    EXPECT_EQ(unused, 7);

    // A gradation by name is found whatever the other name tables hold.
    auto* gradation = Named<GRADATIONNAME_TO_INK>(u"Blue");
    data.AddGradationNameToInk(gradation);
    int inks2[HUESWAP_INK_MAX] = {};
    EXPECT_TRUE(data.GetGradationNameToInk(u"Blue", inks, inks2));
    // Both output arrays are required, even for a name that is in the table.
    EXPECT_FALSE(data.GetGradationNameToInk(u"Blue", inks, nullptr));
    data.SetGradationNameToInkCount(3);
    EXPECT_EQ(data.GetGradtionNameToInkCount(), 3);
}

TEST(HueswapReplaceDataV2, DeleteContentsKeepsCountsModeAndInkSet)
{
    CReplaceDataV2 data;
    data.SetDeviceProfileName(u"Name!");
    data.AddHashValue(u"#h!");
    data.AddVersion(u"2.00!");
    data.AddSpecialInkColorCode(1);
    data.AddMultiColorInk(2);
    data.AddMonoColorDestination(3);
    data.SetMonoColorSource(9);
    data.SetReplaceMode(1);
    data.AddSpecialInkset(2);
    // The ink set is a single value despite the method's name: two calls with 2 read back as 2,
    // not 4.
    data.AddSpecialInkset(2);
    data.SetColorNameToInkCount(5);
    data.SetMultiColorCount(6);
    data.AddColorValueToRaw(ValueToInk(0, 0, 0, 0, 0));
    data.AddColorNameToRaw(Named<COLORNAME_TO_INK>(u"Raw"));
    data.AddGradationNameToInk(Named<GRADATIONNAME_TO_INK>(u"G"));
    auto* direct = new COLORVALUE_TO_LAB_MTCE{};
    (*data.pGetColorValueToLabMtce())[77] = direct; // owned, though not in the key list
    std::vector<std::uint32_t> mtceKeys;
    data.GetColorValueToLabMtce(mtceKeys);
    EXPECT_TRUE(mtceKeys.empty());

    data.DeleteContents();
    EXPECT_EQ(
        Narrow(data.GetDeviceProfileName()) + Narrow(data.GetHashData()) + Narrow(data.GetVersionData()), "");
    EXPECT_EQ(data.GetSpecialInkCount() + data.GetMultiColorInksCount() + data.GetMonoColorDestinationCount(),
              0);
    EXPECT_TRUE(data.GetColorValueToRaw().empty());
    EXPECT_TRUE(data.GetColorNameToRaw().empty());
    EXPECT_TRUE(data.pGetColorValueToLabMtce()->empty());
    int inks[HUESWAP_INK_MAX], inks2[HUESWAP_INK_MAX];
    EXPECT_FALSE(data.GetGradationNameToInk(u"G", inks, inks2));
    std::vector<std::u16string> keys;
    // The key list has to be emptied together with its table.
    data.GetColorNameToRaw(keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(data.GetMonoColorSource(), 0) << "not the constructor's 4";
    EXPECT_EQ(data.GetReplaceMode(), 1);
    EXPECT_EQ(data.GetSpecialInkset(), 2);
    EXPECT_EQ(data.GetColorNameToInkCount(), 5);
    // GetMultiColorInkCount returns the stored number, here 6, while GetMultiColorInksCount
    // returns the length of the list, which is now 0.
    EXPECT_EQ(data.GetMultiColorInkCount(), 6);
}

TEST(HueswapReplaceDataV2, CopiesOwnTheirRecords)
{
    CReplaceDataV2 original;
    original.AddMultiColorInk(1);
    original.AddColorNameToLabMtce(Named<COLORNAME_TO_LAB_MTCE>(u"Blue"));
    original.AddColorValueToInk(ValueToInk(1, 2, 3, 4, 10));
    original.SetColorValueToInkCount(1);
    original.AddVersion(u"2.00 ");
    {
        CReplaceDataV2 copy(original);
        CReplaceDataV2 assigned;
        assigned.AddColorNameToInk(Named<COLORNAME_TO_INK>(u"Gone"));
        assigned = original;
        // Self-assignment must not free the records before copying them; the checks below still
        // find them.
        assigned = assigned;
        EXPECT_NE(copy.GetColorValueToInk().begin()->second, original.GetColorValueToInk().begin()->second);
        EXPECT_TRUE(assigned.GetColorNameToInk().empty());
        EXPECT_EQ(assigned.GetColorValueToInkCount(), 1);
        // A copy takes the text as stored. Passing it through AddVersion again would cut it to
        // "2.0".
        EXPECT_EQ(Narrow(copy.GetVersionData()), "2.00");
        std::vector<std::u16string> keys;
        copy.GetColorNameToLabMtce(keys);
        EXPECT_EQ(keys, std::vector<std::u16string>{u"Blue"});
    }
    // Both copies are destroyed by now. If they shared records with the original, these reads
    // would touch freed memory.
    int inks[1] = {};
    const int colour[4] = {1, 2, 3, 4};
    ASSERT_TRUE(original.GetColorValueToInk(colour, inks));
    EXPECT_EQ(inks[0], 10);
    EXPECT_EQ(original.pGetColorNameToLabMtce()->size(), 1u);
}

TEST(HueswapReplaceDataV2, RenameFileAppendsW)
{
    CReplaceDataV2 data;
    char16_t destination[HUESWAP_RENAME_MAX];
    data.RenameFile(u"a.rpl", destination);
    EXPECT_EQ(std::u16string(destination), u"a.rplw");
    const std::u16string longName(600, u'n');
    data.RenameFile(longName.c_str(), destination);
    // The name is cut to 510 characters first, so the "w" is still appended to a name that is too
    // long.
    EXPECT_EQ(std::u16string(destination), std::u16string(510, u'n') + u"w");
}
