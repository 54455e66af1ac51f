/*
 * Checks which stored ink volumes a print condition or a profile file name leads to, and what
 * happens when no row fits exactly. The tests run tables of cases against the fixture's demo
 * database. Output arrays start out filled with a marker, so a comparison shows both the values
 * written and the elements left alone. One lookup object serves all the cases of a table, so each
 * case also runs on whatever state the earlier ones left in it. A lookup that finds nothing
 * answers through its return value and leaves the error object at reason 0.
 */
#include "QueryFixture.h"

#include "ledgerwell/catalogue/ACInfoInkVolume.h"
#include "ledgerwell/catalogue/ACInfoInkVolumeTWR.h"

#include <vector>

namespace ledgerwell::test {
namespace {

using Condition = tintcore::_tagDeviceProfileInfo;

// Marks array elements that a lookup has not written. No expected volume in these tests equals
// 777, so a marker that survives cannot be mistaken for a result.
constexpr uint32_t kUnset = 777;

// The last three ink fields together form the ink variation named below: type 20, maker 1 and the
// fixed version 1 give 0200101. The two resolutions and the dot kind choose the output setting, so
// 720, 720 with kind 2 is OS720V and with kind 1 is OS720F.
Condition MakeCondition(const char* model, const char* sub, int scan, int feed, int dotKind, int inkType,
                        int maker)
{
    Condition c;
    c.strModelCode[0] = QString::fromLatin1(model);
    c.strModelCode[1] = QString::fromLatin1(sub);
    c.nScanResolution = scan;
    c.nFeedResolution = feed;
    c.nDotKind = dotKind;
    c.nInkTypeCode = inkType;
    c.nInkMakerCode = maker;
    c.nInkVersion = 1;
    return c;
}

// Output setting OS720V, ink variation 0100101 (ink type 10, maker 1, version 1): the demo's
// exact and wildcard rows.
const Condition kVM16 = MakeCondition("VM16", "01", 720, 720, 2, 10, 1);
// Ink variation 0100201: its wildcard rows are stored before the exact ones.
const Condition kVM16Later = MakeCondition("VM16", "01", 720, 720, 2, 10, 2);
// Output setting OS1440V, which has no shot rows of its own.
const Condition kVM16Fine = MakeCondition("VM16", "01", 720, 1440, 2, 10, 1);
// Joins the ink of kVM16Later to the feed resolution of kVM16Fine. The shot test uses it for a row
// that fits any setting and is stored ahead of the others.
const Condition kVM16LaterFine = MakeCondition("VM16", "01", 720, 1440, 2, 10, 2);
// Output setting OS720F, which the model does not use: no dot rows.
const Condition kVM16Fixed = MakeCondition("VM16", "01", 720, 720, 1, 10, 1);
// One dot size: output setting OS720F, ink variation 0200101.
const Condition kVB64 = MakeCondition("VB64", "02", 720, 720, 1, 20, 1);
// No output setting at all.
const Condition kNoSetting = MakeCondition("VM16", "01", 100, 100, 2, 10, 1);

// One call and its outcome. The condition pointer refers to one of the constants above, which
// outlive the case.
struct VolumeCase
{
    const char* what;
    const Condition* condition;
    int32_t dotSize;
    int32_t color;
    bool ok;
    std::vector<uint32_t> values; // the values written; the rest of the array stays untouched
};

// Gives the whole five-element array a test should see: {9} becomes 9, 777, 777, 777, 777. The
// list may hold at most five values, because the copy does not check the length.
std::vector<uint32_t> Expect(const std::vector<uint32_t>& written)
{
    std::vector<uint32_t> all(5, kUnset);
    std::copy(written.begin(), written.end(), all.begin());
    return all;
}

class InkVolumeTest : public QueryFixture
{
};

// The order of preference is the exact colour, then colour 0, then the same search again without
// the dot size. Colour 2 at dot size 1 has no row and ends at colour 0 with 11, 21, 31, while
// colour 4 at dot size 2 gets 12, 22, 32 from the retry. The kVM16Later cases show that storage
// order does not decide, since the exact row wins even when the colour 0 row comes first.
TEST_F(InkVolumeTest, GetInkVolumeTakesTheMostSpecificRowAndRetriesWithoutDotSize)
{
    const VolumeCase cases[] = {
        {"exact colour", &kVM16, 1, 1, true, {10, 20, 30}},
        {"colour 0 for a colour without a row", &kVM16, 1, 2, true, {11, 21, 31}},
        {"retry without dot size finds the colour's own row", &kVM16, 2, 4, true, {12, 22, 32}},
        {"retry without dot size: exact colour beats colour 0", &kVM16, 5, 1, true, {10, 20, 30}},
        {"exact colour stored after colour 0", &kVM16Later, 1, 3, true, {43, 44, 45}},
        {"colour 0 stored before", &kVM16Later, 1, 9, true, {40, 41, 42}},
        {"one dot size gives one value", &kVB64, 0, 7, true, {9}},
        {"a colour-0 row of the output setting", &kVM16Fine, 1, 1, true, {8, 16, 24}},
        {"no row for the output setting", &kVM16Fixed, 1, 1, false, {}},
        {"no output setting", &kNoSetting, 1, 1, false, {}},
    };
    CACInfoInkVolume volumes;
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> values(5, kUnset);
        CError error;
        EXPECT_EQ(volumes.GetInkVolume(c.condition, c.dotSize, values.data(), c.color, &error), c.ok);
        EXPECT_EQ(values, Expect(c.values));
        // Holds for the two failing cases as well: a missing row or output setting is an ordinary
        // answer, not a database error.
        EXPECT_EQ(error.GetErrorReason(), 0u);
    }
}

// Unlike the plain lookup, this one returns true with zeros when no row matches. The number of
// zeros follows the dot kind: wave form 9 with kVM16 writes three, while kVM16Fixed, with one dot
// size, writes one. A condition without an output setting still fails for wave form 0 and leaves
// the array as it was.
TEST_F(InkVolumeTest, GetInkVolumeWFReadsTheWaveFormTableAndAnswersZerosWhenNothingMatches)
{
    struct WFCase
    {
        const char* what;
        const Condition* condition;
        int32_t dotSize, waveform, color;
        bool ok;
        std::vector<uint32_t> values;
    };
    const WFCase cases[] = {
        {"exact colour", &kVM16, 1, 3, 1, true, {7, 8, 9}},
        {"colour 0", &kVM16, 1, 3, 5, true, {17, 18, 19}},
        {"retry without dot size", &kVM16, 7, 3, 2, true, {27, 28, 29}},
        {"exact colour stored after colour 0", &kVM16Later, 1, 3, 6, true, {53, 54, 55}},
        {"colour 0 stored before", &kVM16Later, 1, 3, 8, true, {50, 51, 52}},
        {"unknown wave form: zeros", &kVM16, 1, 9, 1, true, {0, 0, 0}},
        {"wave form 0 reads the plain table", &kVM16, 1, 0, 1, true, {10, 20, 30}},
        {"wave form 0 without rows: zeros", &kVM16Fixed, 1, 0, 1, true, {0}},
        {"wave form 0 needs the output setting", &kNoSetting, 1, 0, 1, false, {}},
    };
    CACInfoInkVolume volumes;
    for (const WFCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> values(5, kUnset);
        EXPECT_EQ(volumes.GetInkVolumeWF(c.condition, c.dotSize, c.waveform, values.data(), c.color, &m_error),
                  c.ok);
        EXPECT_EQ(values, Expect(c.values));
    }
    // Where the wave-form lookup answers zeros, the plain lookup answers false.
    std::vector<uint32_t> values(5, kUnset);
    EXPECT_FALSE(volumes.GetInkVolume(&kVM16Fixed, 1, values.data(), 1, &m_error));
}

// Kind 1 reads one value and kind 2 reads three. Kinds 0 and 3 read none, yet the call still
// succeeds, so true does not promise that anything was written.
TEST_F(InkVolumeTest, TheDotTypeSetsHowManyValuesAreRead)
{
    const std::pair<int, std::vector<uint32_t>> cases[] = {
        {1, {7}}, {2, {7, 8, 9}}, {0, {}}, {3, {}}};
    CACInfoInkVolume volumes;
    for (const auto& [dotKind, written] : cases) {
        SCOPED_TRACE(dotKind);
        // Works on a copy because the constant is shared by the other tests. With kind 1 the copy
        // equals kVM16Fixed, for which the plain lookup has no row, but wave form 3 still finds 7.
        Condition c = kVM16;
        c.nDotKind = dotKind;
        std::vector<uint32_t> values(5, kUnset);
        EXPECT_TRUE(volumes.GetInkVolumeWF(&c, 1, 3, values.data(), 1, &m_error));
        EXPECT_EQ(values, Expect(written));
    }
}

// Each result is a shot count times the dot size at the same position, written from the last
// position to the first. Shots 4, 3, 2 with sizes 10, 20, 30 give 2*30, 3*20 and 4*10, so 60, 60,
// 40.
TEST_F(InkVolumeTest, GetInkVolumeSDMultipliesShotsWithDotSizesInReverse)
{
    struct SDCase
    {
        const char* what;
        const Condition* condition;
        int32_t color;
        bool ok;
        std::vector<uint32_t> values;
    };
    // An exact colour outranks an exact setting: colour 1 under OS1440V takes the row for any
    // setting rather than one for any colour. A condition without an output setting is no failure
    // here, because rows with setting '0' still apply.
    const SDCase cases[] = {
        {"exact colour and setting: 3,2,1", &kVM16, 1, true, {30, 40, 30}},
        {"exact colour, any setting: 4,3,2", &kVM16Fine, 1, true, {60, 60, 40}},
        {"any colour, exact setting: 5,4,3", &kVM16, 2, true, {90, 80, 50}},
        {"any colour, any setting: 6,5,4", &kVM16Fine, 2, true, {120, 100, 60}},
        {"no output setting: only setting '0' rows", &kNoSetting, 1, true, {60, 60, 40}},
        {"exact row stored last: 4,4,4", &kVM16Later, 1, true, {120, 80, 40}},
        {"exact colour, any setting stored first: 2,2,2", &kVM16LaterFine, 1, true, {60, 40, 20}},
        {"any colour, exact setting: 3,3,3", &kVM16Later, 2, true, {90, 60, 30}},
        {"no rows", &kVB64, 1, false, {}},
    };
    const uint32_t sizes[5] = {10, 20, 30, 40, 50};
    CACInfoInkVolume volumes;
    for (const SDCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> values(5, kUnset);
        EXPECT_EQ(volumes.GetInkVolumeSD(c.condition, sizes, 3, values.data(), c.color, &m_error), c.ok);
        EXPECT_EQ(values, Expect(c.values));
    }
}

// A row holds three shot numbers, so a count of 5 gives the same result as 3. Zero and negative
// counts write nothing and still return true.
TEST_F(InkVolumeTest, ShotCountIsBoundedByTheThreeNumbers)
{
    const uint32_t sizes[5] = {10, 20, 30, 40, 50};
    const std::pair<int32_t, std::vector<uint32_t>> cases[] = {
        {5, {30, 40, 30}}, {3, {30, 40, 30}}, {1, {30}}, {0, {}}, {-2, {}}};
    CACInfoInkVolume volumes;
    for (const auto& [count, written] : cases) {
        SCOPED_TRACE(count);
        std::vector<uint32_t> values(5, kUnset);
        EXPECT_TRUE(volumes.GetInkVolumeSD(&kVM16, sizes, count, values.data(), 1, &m_error));
        EXPECT_EQ(values, Expect(written));
        int32_t fileValues[5] = {7, 7, 7, 7, 7};
        const int32_t fileSizes[5] = {10, 20, 30, 40, 50};
        int32_t status = -1;
        EXPECT_TRUE(volumes.GetInkVolumesSD("Demo_Profile_01.prf", fileSizes, count, 1, "OS720V", fileValues, status,
                                            0, &m_error));
        // The first three elements depend on the count, so only the two behind them are checked;
        // they must keep their 7 even when the count is 5.
        EXPECT_EQ(fileValues[3], 7);
        EXPECT_EQ(fileValues[4], 7);
    }
}

// Status 1 means the row was found for the exact colour and dot size, and 0 means a fallback
// supplied the values. Here the plain lookup retries with dot size 0, whose row holds 13, 23, 33,
// and that counts as a fallback although the colour matches.
TEST_F(InkVolumeTest, FileVolumesCarryTheirStatus)
{
    CACInfoInkVolume volumes;
    const QString file = QStringLiteral("Demo_Profile_01.prf");
    struct FileCase
    {
        const char* what;
        int32_t dotSize, color;
        bool ok;
        std::vector<int32_t> values;
        int32_t status;
    };
    const FileCase plain[] = {
        {"exact colour", 1, 1, true, {10, 20, 30}, 1},
        {"colour 0", 1, 2, true, {11, 21, 31}, 0},
        {"retry with dot size 0", 2, 1, true, {13, 23, 33}, 0},
    };
    for (const FileCase& c : plain) {
        SCOPED_TRACE(c.what);
        int32_t values[3] = {-7, -7, -7};
        int32_t status = -1;
        EXPECT_EQ(volumes.GetInkVolumes(file, c.dotSize, c.color, values, status, 3, &m_error), c.ok);
        EXPECT_EQ(std::vector<int32_t>(values, values + 3), c.values);
        EXPECT_EQ(status, c.status);
    }
    // The wave form lookup by file falls back on the colour but not on the dot size. When it
    // fails, the values keep their -7 and the status its -1.
    const FileCase waveForm[] = {
        {"exact colour", 1, 1, true, {7, 8, 9}, 1},
        {"colour 0", 1, 4, true, {17, 18, 19}, 0},
        {"no retry without dot size", 2, 1, false, {-7, -7, -7}, -1},
    };
    for (const FileCase& c : waveForm) {
        SCOPED_TRACE(c.what);
        int32_t values[3] = {-7, -7, -7};
        int32_t status = -1;
        EXPECT_EQ(volumes.GetInkVolumesWF(file, 3, c.dotSize, c.color, values, status, 3, &m_error), c.ok);
        EXPECT_EQ(std::vector<int32_t>(values, values + 3), c.values);
        EXPECT_EQ(status, c.status);
    }
    // The result 120, 100, 60 is 4*30, 5*20 and 6*10, again written from the last position to the
    // first.
    const int32_t sizes[3] = {10, 20, 30};
    int32_t values[3] = {};
    int32_t status = -1;
    EXPECT_TRUE(volumes.GetInkVolumesSD(file, sizes, 3, 2, "OS720V", values, status, 0, &m_error));
    EXPECT_EQ(std::vector<int32_t>(values, values + 3), (std::vector<int32_t>{120, 100, 60}));
    EXPECT_EQ(status, 0);

    // Unknown files, also one whose name would end the quoted filter text, match nothing.
    CError error;
    EXPECT_FALSE(volumes.GetInkVolumes("Kid's 100%.prf", 1, 1, values, status, 3, &error));
    EXPECT_FALSE(volumes.GetInkVolumesWF("Kid's 100%.prf", 3, 1, 1, values, status, 3, &error));
    EXPECT_FALSE(volumes.GetInkVolumesSD("Kid's 100%.prf", sizes, 3, 1, "0", values, status, 0, &error));
    EXPECT_EQ(error.GetErrorReason(), 0u);
}

// The lookup gives the same volumes as the other class but works through database instance 3. The
// check that instance 0 does not exist needs a test that creates no CACInfoInkVolume, so keep the
// two classes apart here.
TEST_F(InkVolumeTest, TheMainProgramsClassReadsItsOwnDatabase)
{
    CACInfoInkVolumeTWR volumes;
    uint32_t values[3] = {};
    EXPECT_TRUE(volumes.GetInkVolume(&kVM16, 1, values, 1, &m_error));
    EXPECT_EQ(values[2], 30u);
    EXPECT_TRUE(CProfileDataBase::IsExistInstance(3));
    EXPECT_FALSE(CProfileDataBase::IsExistInstance(0));
}

} // namespace
} // namespace ledgerwell::test
