// The rules of the settings record that are tables of cases: band feed, split heads, the ink
// code table, heaters, the white layer with the feed direction, and the special-ink flags.

#include "RipFixture.h"

#include "foundation/settings/ModelDataParamSingleton.h"
#include "printing/rip/RipPrinterSettings.h"
#include "printing/rip/RipSettingsRecord.h"
#include "printing/rip/RipTables.h"

namespace rip::test {
namespace {

// The expected rows are (nozzles * ratio - edge * ratio - start) / pass, rounded down, and the
// feed is rows * pass + start. For the fourth case that is (720 - 8 - 40) / 2 = 336, adjusted to
// 333, and 333 * 2 + 40 = 706. The adjustment leaves a remainder of 1 when the rows are divided by
// a ratio above 1. With both directions the 180 rows are not halved although pass is 2.
TEST(RipBandFeed, OneStep)
{
    struct Case
    {
        int nozzles, ratio, pass, edge, direction, start;
        int feed, rows;
    } cases[] = {
        {180, 1, 2, 0, 0, 0, 180, 90},   // ratio 1: no adjustment
        {180, 1, 2, 0, 1, 0, 180, 180},  // both directions: step 2
        {180, 4, 2, 2, 0, 0, 706, 353},  // 356 is a multiple of 4: 356 + 1 - 4
        {180, 4, 2, 2, 0, 40, 706, 333}, // 336 -> 333
        {181, 4, 2, 2, 0, 0, 714, 357},  // 358 % 4 = 2: 4 * 89 + 1
        {181, 3, 1, 0, 0, 0, 541, 541},  // 543 -> 541, then % 3 = 1 stays
        {10, 4, 3, 0, 0, 0, 39, 13},     // 13 % 4 = 1 stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.nozzles << " " << c.ratio << " " << c.pass << " " << c.start);
        // No case expects -1, so an output that was not written shows up as a mismatch.
        int feed = -1, rows = -1, count = -1;
        ASSERT_TRUE(CRipSettingsRecord::CalcBandFeed(c.nozzles, c.ratio, feed, rows, count, c.pass, c.edge,
                                                     c.direction, c.start));
        EXPECT_EQ(feed, c.feed);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(count, c.rows);
    }
    int feed = -1, rows = -1, count = -1;
    // Pass 0 would be a division by zero: the call must refuse it and leave the feed as it was.
    EXPECT_FALSE(CRipSettingsRecord::CalcBandFeed(180, 4, feed, rows, count, 0, 0, 0, 0));
    EXPECT_EQ(feed, -1);
}

// With ratio 1, one pass and no edge, the rows are simply nozzles - start. The start must be
// strictly below the rows: in the last case start 1 meets rows 1 and is halved once more, to 0. A
// start of 0 ends the loop even when the rows are 0 too.
TEST(RipBandFeed, HalvingEndsOnceTheStartIsBelowTheRowsOrZero)
{
    struct Case
    {
        int nozzles, start;
        int finalStart, rows;
    } cases[] = {
        {180, 40, 40, 140}, // below the rows at once
        {20, 100, 6, 14},   // 100 -> 50 -> 25 -> 12 -> 6: rows -80, -30, -5, 8, 14
        {0, 0, 0, 0},       // no nozzles: rows 0 and start 0 (would halve for ever)
        {0, 64, 0, 0},      // halved down to 0, then it stops
        {2, 5, 0, 2},       // 5 -> 2 -> 1 -> 0: rows -3, 0, 1, 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.nozzles << " " << c.start);
        int feed = 0, rows = 0, count = 0, start = c.start;
        // The start goes in by reference and comes back halved, hence the copy made for each case.
        ASSERT_TRUE(CRipSettingsRecord::CalcBandFeedHalving(c.nozzles, 1, feed, rows, count, 1, 0, 0, start));
        EXPECT_EQ(start, c.finalStart);
        EXPECT_EQ(rows, c.rows);
    }
}

// The position y adds up width less overlap over the heads before k: k = 2 gives (100 - 10) + (90
// - 8) = 172, and k = 3 adds 80 - 6 to reach 246. In each placed case one head gives up its own
// overlap, such as 90 - 8 = 82 for k = 0, and the others print their full width.
TEST(RipSplitHeads, ModeOne)
{
    using H = CRipSettingsRecord::HeadSplit;
    const std::vector<H> three = {{100, 10}, {90, 8}, {80, 6}};
    struct Case
    {
        int k;
        bool placed;
        int y;
        std::vector<std::pair<int, int>> sk; // S, K per head
    } cases[] = {
        {1, true, 90, {{100, 10}, {90, 0}, {74, 6}}},
        {0, true, 0, {{100, 0}, {82, 8}, {80, 6}}},
        {2, true, 172, {{100, 10}, {82, 0}, {80, 0}}},
        {3, true, 246, {{100, 10}, {90, 8}, {74, 0}}}, // the head count
        {7, true, 246, {{100, 10}, {90, 8}, {74, 0}}}, // above the head count: as the count
        {-1, false, 0, {{0, 0}, {0, 0}, {0, 0}}},      // nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        std::vector<H> heads = three;
        int y = 0;
        EXPECT_EQ(CRipSettingsRecord::SplitHeads(1, 0, c.k, heads, y), c.placed);
        // When nothing is placed, the y in the table is only a filler and is not compared.
        if (c.placed) {
            EXPECT_EQ(y, c.y);
        }
        for (size_t j = 0; j < heads.size(); ++j) {
            EXPECT_EQ(heads[j].nPrintWidth, c.sk[j].first) << j;
            EXPECT_EQ(heads[j].nKeptOverlap, c.sk[j].second) << j;
        }
    }
}

// The page's parity decides which heads give way at the seams. On page 0 the heads with odd index
// are narrowed, on page 1 those with even index, so the first seam changes sides: head 0 prints
// 100 and then 90, while head 1 prints 72 and then 90. An inner head loses the overlap on both
// sides, 10 - 1 - 1 = 8.
TEST(RipSplitHeads, ModeTwoByPageParity)
{
    using H = CRipSettingsRecord::HeadSplit;
    struct Case
    {
        std::vector<H> heads;
        int page;
        std::vector<int> widths;
    } cases[] = {
        {{{100, 10}, {90, 8}}, 0, {100, 90 - 10 - 8}},
        {{{100, 10}, {90, 8}}, 1, {100 - 10, 90}},
        // Seven heads: weight g6 = 0, so head 5 keeps its right overlap and head 6 its left.
        {{{10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}}, 1, {9, 10, 8, 10, 8, 10, 10}},
        {{{10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}}, 0, {10, 8, 10, 8, 10, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.heads.size() << " heads, page " << c.page);
        std::vector<H> heads = c.heads;
        // A value that mode two must overwrite; otherwise the check for 0 below could pass without
        // any write.
        for (H& h : heads)
            h.nKeptOverlap = 99;
        int y = -1;
        // False is the normal result in mode two, not a failure: the widths are set, but no
        // position is given and y keeps its -1.
        EXPECT_FALSE(CRipSettingsRecord::SplitHeads(2, c.page, 0, heads, y));
        EXPECT_EQ(y, -1);
        for (size_t i = 0; i < heads.size(); ++i) {
            EXPECT_EQ(heads[i].nPrintWidth, c.widths[i]) << i;
            EXPECT_EQ(heads[i].nKeptOverlap, 0) << i;
        }
    }
}

TEST(RipTables, InkCodesFirstMatchAndUnknownIds)
{
    const std::pair<int, int> cases[] = {
        {1, 230}, {4, 10}, {15, 1000}, {17, 12}, {131, 9000}, {132, 9010}, {151, 9024},
        {160, 231}, {161, 331}, {20, 380}, {52, 370}, {0, -1}, {18, -1}, {135, -1}, {999, -1},
    };
    for (const auto& [id, code] : cases)
        EXPECT_EQ(CRipTables::GetEngineInkCode(id), code) << id;
    int count = 0;
    const CRipTables::InkCode* table = CRipTables::GetInkCodes(count);
    EXPECT_EQ(count, 38);
    // 9011 sits behind the first entry of 132 and is never returned.
    bool behind = false;
    // Looks for 9011 directly behind another entry of ink 132. Together with the lookup of 132
    // giving 9010, this fixes the order of the table: swapping the two entries would change the
    // code that is returned.
    for (int i = 1; i < count; ++i)
        behind = behind || (table[i].nEngineCode == 9011 && table[i - 1].nInkId == 132 && table[i].nInkId == 132);
    EXPECT_TRUE(behind);
}

// Both ends of the range count as inside, so 20 and 50 are accepted while 19 and 51 are not. An
// unused heater, a missing temperature or one out of range yields the range's minimum, marked -1
// when newer is set and 0 otherwise.
TEST(RipPrinterSettingsRules, HeaterTakesATemperatureInsideItsRange)
{
    using S = CRipPrinterSettings;
    struct Case
    {
        bool used, has;
        int temperature;
        bool newer;
        int valid, value;
    } cases[] = {
        {true, true, 30, false, 1, 30},  {true, true, 20, true, 1, 20},    {true, true, 50, true, 1, 50},
        {true, true, 51, false, 0, 20},  {true, true, 19, true, -1, 20},   {false, true, 30, false, 0, 20},
        {false, true, 30, true, -1, 20}, {true, false, 30, true, -1, 20},
    };
    for (const Case& c : cases) {
        const S::HeaterValue v = S::DecideHeater(c.used, c.has, c.temperature, {20, 50}, c.newer);
        EXPECT_EQ(v.nValid, c.valid) << c.temperature << " " << c.newer;
        EXPECT_EQ(v.nTemperature, c.value) << c.temperature << " " << c.newer;
    }
}

// Takes the installation from RipTest, so the model table is written before the test body asks for
// ranges, and gives the test a suite name of its own.
class RipHeaterRange : public RipTest
{
};

TEST_F(RipHeaterRange, LimitsOrTheValueChoices)
{
    const CModelDataParamSingleton& models = *CModelDataParamSingleton::GetInstance();
    const auto range = [&](int heater) {
        const CRipPrinterSettings::HeaterRange r = CRipPrinterSettings::GetHeaterRange(models, kModelV5, heater);
        return std::make_pair(r.nMin, r.nMax);
    };
    EXPECT_EQ(range(0), std::make_pair(20, 50)); // HeaterMin1, HeaterMax1
    // The last choice, 35, is not the maximum: the range reaches up to 45.
    EXPECT_EQ(range(1), std::make_pair(30, 45)); // choices 30:45:35
}

// White values and feed values are decided separately: with a model limit of 0 or ink-set kind 1
// the five white values stay 0, yet feed flag and direction are still 1 and 1. In the value-2 rows
// with the mask limit, layer 1 feeds in direction 1 and layer 2 in direction 0. The feed parameter
// replaces the direction only where colour reverse, the model's support and the parameter come
// together.
TEST(RipPrinterSettingsRules, WhiteLayerAndFeedDirection)
{
    using S = CRipPrinterSettings;
    struct Case
    {
        const char* what;
        int layer, whiteSetting;
        bool maskLimit;
        int mskLimit, inkSetKind;
        bool reverse, feedModel, feedParam, noToggle;
        int kind;
        std::vector<int> white; // five values
        int feedFlag, feedDirection;
    } cases[] = {
        {"value-2 bit, mask limit, layer 1", 1, 2, true, 16, 6, false, false, false, false, 0, {1, 1, 2, 0, 5}, 1, 1},
        {"value-2 bit, mask limit, layer 2", 2, 2, true, 16, 6, false, false, false, false, 0, {1, 1, 2, 1, 5}, 1, 0},
        {"value-2 bit, no model limit", 1, 2, true, 0, 6, false, false, false, false, 0, {0, 0, 0, 0, 0}, 1, 1},
        {"value-2 bit, ink-set kind 1", 1, 2, true, 16, 1, false, false, false, false, 0, {0, 0, 0, 0, 0}, 1, 1},
        {"value-2 bit without the flag", 1, 2, false, 16, 6, false, false, false, false, 0, {1, 1, 2, 0, 7}, 0, 0},
        {"colour reverse", 1, 0, true, 0, 4, true, false, false, false, 0, {0, 0, 0, 0, 0}, 1, 1},
        {"colour reverse, feed parameter", 2, 0, true, 0, 4, true, true, true, false, 0, {0, 0, 0, 0, 0}, 1, 3},
        {"plain layer", 2, 1, true, 16, 6, false, true, true, false, 0, {1, 1, 2, 1, 7}, 0, 0},
        {"no layer, feed parameter", 0, 0, true, 0, 4, true, true, true, false, 0, {0, 0, 0, 0, 0}, 1, 3},
        {"no layer, parameter without model", 0, 0, true, 0, 4, true, false, true, false, 0, {0, 0, 0, 0, 0}, 1, 1},
        {"no layer, plain", 0, 0, true, 0, 4, false, false, true, false, 0, {0, 0, 0, 0, 0}, 0, 0},
        {"no toggle", 0, 0, true, 0, 4, false, false, false, true, 0, {0, 0, 0, 0, 0}, 1, 0},
        {"silver kind", 2, 1, true, 16, 6, false, false, false, false, 4, {1, 1, 3, 0, 2}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        S::WhiteLayerInputs in;
        in.nLayerOrder = c.layer;
        in.nWhiteInkSetting = c.whiteSetting;
        in.bMaskLimit = c.maskLimit;
        in.nMskLimit = c.mskLimit;
        in.nInkSetKind = c.inkSetKind;
        in.bColorReverse = c.reverse;
        in.bFeedDirectionModel = c.feedModel;
        in.bHasFeedParam = c.feedParam;
        // Differs from the directions 0 and 1, so a 3 in the result can only be the parameter.
        // Flags A and B differ as well: outside the silver row, the fifth white value shows which
        // of them was taken.
        in.nFeedParam = 3;
        in.bNoTogglePrint = c.noToggle;
        in.nSpecialInkKind = c.kind;
        in.nQuality = 2;
        in.bSilverHas133 = true;
        in.nFlagsA = 5;
        in.nFlagsB = 7;
        const S::WhiteLayerResult out = S::DecideWhiteLayer(in);
        EXPECT_EQ(std::vector<int>(out.aWhite, out.aWhite + 5), c.white);
        EXPECT_EQ(out.nFeedFlag, c.feedFlag);
        EXPECT_EQ(out.nFeedDirection, c.feedDirection);
        EXPECT_EQ(out.bNoToggle, c.noToggle);
    }
}

// Several inks combine bit by bit, not by adding: for model kind 1, inks 131 and 134 give 1 | 3 =
// 3, where a sum would be 4. For kind 0 the same pair gives 2 | 4 = 6. Ink 15 counts only in flags
// A of kinds 0 and 2; unknown inks and an empty list give 0.
TEST(RipPrinterSettingsRules, SpecialInkFlags)
{
    using S = CRipPrinterSettings;
    struct Case
    {
        std::vector<int> inks;
        int a0, a1, b; // flags A for model kinds 0 (and 2) and 1, flags B
    } cases[] = {
        {{15}, 1, 0, 0},       {{131}, 2, 1, 1},       {{133}, 3, 2, 2},   {{134}, 4, 3, 3},
        {{15, 131}, 3, 1, 1},  {{131, 134}, 6, 3, 3},  {{7, 999}, 0, 0, 0}, {{}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const int n = int(c.inks.size());
        EXPECT_EQ(S::GetFlagsA(0, c.inks.data(), n), c.a0);
        EXPECT_EQ(S::GetFlagsA(2, c.inks.data(), n), c.a0);
        EXPECT_EQ(S::GetFlagsA(1, c.inks.data(), n), c.a1);
        EXPECT_EQ(S::GetFlagsA(5, c.inks.data(), n), c.a1);
        EXPECT_EQ(S::GetFlagsB(c.inks.data(), n), c.b);
    }
    // A model name that is not known falls back to kind 0, and so to the first column of flags A
    // above.
    EXPECT_EQ(CRipTables::GetModelKind(kModelV5), 1);
    EXPECT_EQ(CRipTables::GetModelKind(QStringLiteral("XX0000000")), 0);
}

} // namespace
} // namespace rip::test
