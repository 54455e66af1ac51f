// The engine's close result read for its dot counts, and the share of one dot size.

#include "ktxrip/RipExports.h"
#include "printing/rip/InkConsumption.h"

#include <gtest/gtest.h>
#include <limits>

using namespace ktxrip;

namespace {

// Writes the low 32 bits first, then the high ones: 5000000000 becomes 0x2A05F200 followed by 1.
void SetInt64(unsigned char* base, std::size_t offset, std::int64_t value)
{
    SetU32(base, offset, std::uint32_t(std::uint64_t(value) & 0xFFFFFFFFu));
    SetU32(base, offset + 4, std::uint32_t(std::uint64_t(value) >> 32));
}

TEST(InkConsumptionTest, CloseResultEntries)
{
    tagRipCloseResult result{};
    SetInt(result.bytes, rcr::kInkCount, 2);
    const std::int64_t counts[2][3] = {{1, 2, 5000000000ll}, {0, 7, 8}};
    for (int i = 0; i < 2; ++i) {
        const std::size_t at = rcr::kInkEntries + std::size_t(i) * rcr::kInkEntrySize;
        // An entry starts with the ink id; its three 64-bit counts follow from byte 8.
        SetInt(result.bytes, at, i == 0 ? 131 : 4);
        for (int s = 0; s < 3; ++s)
            SetInt64(result.bytes, at + 8 + 8 * std::size_t(s), counts[i][s]);
    }
    const auto inks = CInkConsumption::ParseCloseResult(result.bytes, kCloseResultSize);
    // Stops the test here on a wrong size, since the lines below index both entries.
    ASSERT_EQ(inks.size(), 2u);
    EXPECT_EQ(inks[0].nInkId, 131);
    EXPECT_EQ(inks[0].aCount[2], 5000000000ll);
    EXPECT_EQ(inks[1].nInkId, 4);
    EXPECT_EQ(inks[1].aCount[1], 7);

    // A count the result has no room for, or below 0, reads as none; so does a short result.
    for (int bad : {-1, 1000, int(rcr::kInkEntryMax) + 1}) {
        SetInt(result.bytes, rcr::kInkCount, bad);
        EXPECT_TRUE(CInkConsumption::ParseCloseResult(result.bytes, kCloseResultSize).empty()) << bad;
    }
    // Restores a valid count, so only the length can make the next results empty: the first ends
    // after one of the two declared entries.
    SetInt(result.bytes, rcr::kInkCount, 2);
    EXPECT_TRUE(CInkConsumption::ParseCloseResult(result.bytes, rcr::kInkEntries + rcr::kInkEntrySize).empty());
    EXPECT_TRUE(CInkConsumption::ParseCloseResult(result.bytes, 20).empty());
}

// A share is count times volume divided by 10,000,000, rounded down: 3000000 x 30 is 90,000,000,
// which gives 9. In the fourth case the product, 2 x 10^19, exceeds even an unsigned 64-bit
// integer although the share fits. In the last the share itself would be about 429 times the
// largest 64-bit value, and the expected result stays at that maximum.
TEST(InkConsumptionTest, ShareIsTruncatedPerTermIn64Bits)
{
    const struct
    {
        std::int64_t count;
        std::uint32_t volume;
        std::int64_t share;
    } cases[] = {
        {9999999, 1, 0},                   // truncated
        {10000000, 1, 1},
        {3000000, 30, 9},
        {5000000000ll, 4000000000u, 2000000000000ll}, // the product needs 64 bits and more
        {std::numeric_limits<std::int64_t>::max(), 0xFFFFFFFFu, std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CInkConsumption::Share(c.count, c.volume), c.share) << c.count << " x " << c.volume;
    // The count must come back whole; cut to 32 bits it would read 705032704.
    const DotCountData dots = DotCountData::Make(1, 2, 5000000000ll);
    EXPECT_EQ(dots.GetCount(), 5000000000ll);
}

} // namespace
