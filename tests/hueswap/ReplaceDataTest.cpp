/*
 * Tests the colour replacement data: packing slot colours and spot inks into byte records, finding
 * duplicates, walking and shrinking the lists, the direct slot pair, and copying. CReplaceData
 * creates the entries itself; a test fills them and then hands them to an Add function, which also
 * makes them known to the duplicate checks. The slot colour lists are walked with a start call
 * followed by Next calls, and they share one cursor, so starting one walk moves the other.
 */
#include "hueswap/ReplaceData.h"

#include <gtest/gtest.h>

#include <vector>

using namespace hueswap;

namespace {

// Takes ints so that tests can write plain literals above 127; each is cut to its low eight bits.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> bytes;
    for (int v : values)
        bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

// The new entry is in no list until the caller passes it to one of the Add functions.
CSlotColor* SlotColor(CReplaceData& data, std::uint32_t source)
{
    CSlotColor* slotColor = data.GetNewSlotColorObject();
    slotColor->SetSourceColor(source);
    return slotColor;
}

// A zero byte in the mask leaves that byte of the source open: 0xFFFFFF00 stands for any lowest
// byte. As with slot colours, the caller still has to add the entry to a list.
CSpotInk* SpotInk(CReplaceData& data, std::uint32_t source, std::uint32_t mask, int slot = 0)
{
    CSpotInk* spotInk = data.GetNewSpotInkObject();
    spotInk->SetSourceColor(source);
    spotInk->SetMaskColor(mask);
    spotInk->SetDstSlot(slot);
    return spotInk;
}

} // namespace

TEST(HueswapReplaceData, SlotColorPacksSourceMostSignificantFirstAndScaledDensities)
{
    CSlotColor slotColor(4);
    slotColor.SetSourceColor(0x11223344);
    const std::uint8_t densities[] = {100, 50, 0, 1};
    slotColor.SetInkDensity(densities);
    // A record is 4 source bytes followed by 16 density bytes. Percentages scale to 255 and are
    // cut, not rounded: 50 gives 127.5 and so 0x7F, 1 gives 2.55 and so 0x02. The 0xEE filling
    // shows that the bytes of the twelve missing slots are really written as zero.
    std::vector<std::uint8_t> record(20, 0xEE);
    slotColor.GetDataBuffer(record.data(), 20);
    EXPECT_EQ(record,
              Bytes({0x11, 0x22, 0x33, 0x44, 0xFF, 0x7F, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Too short a buffer is only zero-filled.
    std::vector<std::uint8_t> small(19, 0xEE);
    slotColor.GetDataBuffer(small.data(), 19);
    EXPECT_EQ(small, std::vector<std::uint8_t>(19, 0));
}

TEST(HueswapReplaceData, SlotColorRecordKeepsToSixteenSlotsAndFullDensity)
{
    // Two slots more than a record can hold, to separate what the object stores from what it
    // packs.
    CSlotColor slotColor(18);
    for (int slot = 0; slot < 18; ++slot)
        slotColor.SetInkDensity(slot, 100);
    // Scaling 200 without a limit gives 510, which would wrap to 0xFE in a byte.
    slotColor.SetInkDensity(0, 200); // above full packs as full, not as a wrapped byte
    std::vector<std::uint8_t> record(24, 0xEE);
    slotColor.GetDataBuffer(record.data(), 24);
    // Slot n sits at byte 4 + n, so slot 15 takes byte 19, the last of the record; the longer
    // buffer is zero from there on.
    EXPECT_EQ(record[4], 0xFF);
    EXPECT_EQ(record[19], 0xFF) << "slot 15";
    EXPECT_EQ(record[20], 0) << "no slot 16 in the record";
    // The object itself keeps the densities beyond the sixteenth slot; only the record drops them.
    EXPECT_EQ(slotColor.GetInkDensity(17), 100);
    EXPECT_EQ(slotColor.GetInkDensity(18), 0) << "out of range";
}

TEST(HueswapReplaceData, SpotInkPacksSourceMaskAndHostOrderSlot)
{
    CSpotInk spotInk;
    spotInk.SetSourceColor(0x00FF00FF);
    spotInk.SetMaskColor(0xFFFFFF00);
    spotInk.SetDstSlot(3);
    std::vector<std::uint8_t> record(12, 0xEE);
    spotInk.GetDataBuffer(record.data(), 12);
    // Source and mask are packed with the highest byte first, but the slot is a 32-bit number in
    // host order, so 3 appears as 03 00 00 00 on a little-endian machine.
    EXPECT_EQ(record, Bytes({0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x03, 0x00, 0x00, 0x00}));
}

TEST(HueswapReplaceData, DuplicateChecks)
{
    CReplaceData data;
    data.Initialize(2, nullptr);
    // The slot colour matches a spot ink that leaves exactly one byte open and agrees in the other
    // three. For 0x10203040 that is, for instance, source 0x10203000 with mask 0xFFFFFF00.
    data.AddCMYKSlotColor(SlotColor(data, 0x10203040));
    data.AddCMYKSpotInk(SpotInk(data, 0x50607000, 0xFFFFFF00));

    struct Case
    {
        std::uint32_t source, mask;
        bool spotMatchesSlot; // IsDuplicateCMYKSource(spot ink)
        // Source and mask are compared together, so 0x50607000 with a full mask is not the listed
        // spot ink.
        bool sameSpot;        // IsDuplicateCMYKSpotInkSource
    };
    const Case cases[] = {
        {0x10203000, 0xFFFFFF00, true, false},  // any lowest byte
        {0x10003040, 0xFF00FFFF, true, false},  // any second byte
        {0x10203040, 0xFFFFFFFF, false, false}, // no wildcard byte: exact sources are no wildcard key
        {0x10203000, 0xFFFF0000, false, false}, // two wildcard bytes match no single-wildcard key
        {0x50607000, 0xFFFFFF00, false, true},  {0x50607000, 0xFFFFFFFF, false, false},
    };
    for (const Case& c : cases) {
        CSpotInk probe;
        probe.SetSourceColor(c.source);
        probe.SetMaskColor(c.mask);
        EXPECT_EQ(data.IsDuplicateCMYKSource(&probe), c.spotMatchesSlot)
            << std::hex << c.source << "/" << c.mask;
        EXPECT_EQ(data.IsDuplicateCMYKSpotInkSource(&probe), c.sameSpot)
            << std::hex << c.source << "/" << c.mask;
    }

    // A slot colour matches a spot ink whose source has byte i zeroed and whose mask zeroes byte i.
    CSlotColor probe;
    // Zeroing the lowest byte of 0x506070AB gives 0x50607000, the listed spot ink with that byte
    // open. 0x5060AB00 differs in the second byte, which the mask compares.
    probe.SetSourceColor(0x506070AB);
    EXPECT_TRUE(data.IsDuplicateCMYKSource(&probe));
    probe.SetSourceColor(0x5060AB00);
    EXPECT_FALSE(data.IsDuplicateCMYKSource(&probe));
    EXPECT_TRUE(data.IsDuplicateCMYKSlotColorSource(0x10203040));
    EXPECT_FALSE(data.IsDuplicateCMYKSlotColorSource(0x10203041));
}

TEST(HueswapReplaceData, RemovingOneOfTwoSameSourceSlotColours)
{
    CReplaceData data;
    data.Initialize(1, nullptr);
    CSlotColor* first = SlotColor(data, 0x10203040);
    CSlotColor* second = SlotColor(data, 0x10203040);
    data.AddCMYKSlotColor(first);
    data.AddCMYKSlotColor(second);
    // Both entries have the same wildcard keys, so removing one must leave the keys that the other
    // still needs. They go with the last entry, as the final check shows.
    data.RemoveCMYKSlotColor(second);

    EXPECT_EQ(data.GetCMYKSlotColorCount(), 1);
    EXPECT_EQ(data.GetTailCMYKSlotColor(), first);
    EXPECT_FALSE(data.IsDuplicateCMYKSlotColorSource(0x10203040)) << "the source index forgets the source";
    // The wildcard index keeps the keys of the slot colour still listed.
    CSpotInk probe;
    probe.SetSourceColor(0x10203000);
    probe.SetMaskColor(0xFFFFFF00);
    EXPECT_TRUE(data.IsDuplicateCMYKSource(&probe));
    data.RemoveCMYKSlotColor(first);
    EXPECT_FALSE(data.IsDuplicateCMYKSource(&probe));
}

TEST(HueswapReplaceData, SlotColourListsShareOneCursor)
{
    CReplaceData data;
    data.Initialize(1, nullptr);
    CSlotColor* cmyk[] = {SlotColor(data, 1), SlotColor(data, 2)};
    CSlotColor* rgb[] = {SlotColor(data, 3), SlotColor(data, 4)};
    for (auto* s : cmyk)
        data.AddCMYKSlotColor(s);
    for (auto* s : rgb)
        data.AddRGBSlotColor(s);

    bool more = false;
    ASSERT_TRUE(data.GetCMYKSlotColorStartPos());
    // The flag tells whether another entry follows the one returned: true after the first of two,
    // false after the last.
    EXPECT_EQ(data.GetCMYKSlotColorNext(more), cmyk[0]);
    EXPECT_TRUE(more);
    ASSERT_TRUE(data.GetRGBSlotColorStartPos());
    EXPECT_EQ(data.GetCMYKSlotColorNext(more), rgb[0]) << "the CMYK walk goes on over the RGB list";
    EXPECT_EQ(data.GetCMYKSlotColorNext(more), rgb[1]);
    EXPECT_FALSE(more);
    EXPECT_EQ(data.GetCMYKSlotColorNext(more), nullptr) << "past the end";

    // Removing the entry under the cursor moves the cursor on.
    ASSERT_TRUE(data.GetCMYKSlotColorStartPos());
    // The cursor stands on this very entry. It has to move on before the entry goes, and the next
    // call then returns cmyk[1], now the only one left.
    data.RemoveCMYKSlotColor(cmyk[0]);
    EXPECT_EQ(data.GetCMYKSlotColorNext(more), cmyk[1]);
    EXPECT_FALSE(more);
    // An empty list has no start position, so the start call reports false.
    EXPECT_FALSE(data.GetCMYKSpotInkStartPos());
}

TEST(HueswapReplaceData, DirectPairAndClose)
{
    CReplaceData data;
    int source = 0, destination = 0;
    EXPECT_FALSE(data.GetDirectReplace(source, destination));
    // The pair can be stored before Initialize has been called.
    data.AddDirectReplace(5, 7);
    ASSERT_TRUE(data.GetDirectReplace(source, destination));
    EXPECT_EQ(source, 5);
    EXPECT_EQ(destination, 7);
    const std::int32_t table[] = {9, 8};
    data.Initialize(2, table);
    // Added after Initialize so that there is a pair for Close to drop.
    data.AddDirectReplace(5, 7);
    data.AddCMYKSpotInk(SpotInk(data, 1, 2));
    data.Close();
    EXPECT_FALSE(data.GetDirectReplace(source, destination));
    EXPECT_EQ(data.GetCMYKSpotInkCount(), 0);
    EXPECT_EQ(data.GetSlotCount(), 2) << "the slot count stays";
    // With the count still 2, index 0 is within range, so the lookup has to cope with the absent
    // table and answers 0 instead of the former 9.
    EXPECT_EQ(data.GetSlotColor(0), 0) << "the table is gone";
}

TEST(HueswapReplaceData, CopiesOwnTheirEntries)
{
    auto original = std::make_unique<CReplaceData>();
    const std::int32_t table[] = {3};
    original->Initialize(1, table);
    original->SetMode(2);
    original->AddCMYKSlotColor(SlotColor(*original, 0x01020304));
    original->AddCMYKSpotInk(SpotInk(*original, 0x0A0B0C00, 0xFFFFFF00, 1));
    original->AddRGBSpotInk(SpotInk(*original, 7, 7, 2));
    original->AddDirectReplace(1, 2);

    CReplaceData copy(*original);
    CReplaceData assigned;
    // Gives the target an entry of its own, which the assignment must discard; the RGB count of 0
    // below proves it.
    assigned.AddRGBSlotColor(SlotColor(assigned, 99));
    assigned = *original;
    // Destroyed before the checks, so entries shared with the original instead of copied would be
    // dangling.
    original.reset();

    for (CReplaceData* d : {&copy, &assigned}) {
        EXPECT_EQ(d->GetSlotColor(0), 3);
        EXPECT_EQ(d->GetMode(), 2);
        EXPECT_EQ(d->GetRGBSlotColorCount(), 0);
        ASSERT_NE(d->GetTailCMYKSlotColor(), nullptr);
        EXPECT_EQ(d->GetTailCMYKSlotColor()->GetSourceColor(), 0x01020304u);
        // The lookups behind the duplicate checks must be carried over too, not just the lists:
        // both copies have to recognise their own entries as duplicates.
        EXPECT_TRUE(d->IsDuplicateCMYKSlotColorSource(0x01020304));
        EXPECT_TRUE(d->IsDuplicateCMYKSpotInkSource(d->GetTailCMYKSpotInk()));
        EXPECT_EQ(d->GetRGBSpotInkCount(), 1);
        int s = 0, t = 0;
        EXPECT_TRUE(d->GetDirectReplace(s, t));
    }
}
