/*
 * Checks how a profile condition gathers printer, ink set, output setting and medium, and what it
 * answers while they are missing. One suite walks the output settings of a printer built in
 * memory, another takes the ICC variant with its fixed answers, and neither needs the store. The
 * store tests select by code or label, and there a printer has to be chosen before an ink set or
 * an output setting can be found. Printers, ink sets and settings are compared by address, since a
 * condition shares these records and does not duplicate them.
 */
#include "ProfileFixture.h"

#include "conditions/records/InkSetData.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/condition/ProfileConditionICC.h"
#include "tintcore/DeviceProfileInfo.h"

namespace profile::test {
namespace {

using tintcore::_tagDeviceProfileInfo;

// A printer outside the store whose output settings the selection walks.
std::unique_ptr<CPrintData> MakePrinter()
{
    auto printer = std::make_unique<CPrintData>("VM16", "01", "001", "VM1601001", "P", "", 8);
    // The expected values of both selection tests are indexes into this table, and its order
    // decides where several rows fit equally well, so a new row belongs at the end.
    struct Row
    {
        const char* name;
        int scan, feed, dotType, hq, modeSet;
        const char* inkSet;
        // Holds two mask bytes, the high one first: 0x0A01 is matched by the mask bytes 0x0A and
        // 0x01.
        short action;
        int pass;
    } rows[] = {
        {"Std 720", 720, 720, 2, 0, 1, "0000000000", 0x0A00, 4},  // 0: fallback for every ink set
        {"Std 720", 720, 720, 2, 0, 1, "0040100101", 0x0A00, 8},  // 1: exact
        {"Std 720", 720, 720, 2, 0, 1, "0040100101", 0x0A00, 12}, // 2: exact, later
        {"Alt 720", 720, 720, 2, 0, 1, "0060100101", 0x0A00, 16}, // 3: other ink set
        {"Fine", 720, 1440, 1, 1, 2, "0000000000", 0x0A01, 8},    // 4: one dot size
        {"Plain", 360, 720, 1, 0, -1, "0000000000", -1, 8},       // 5: no print mode
    };
    for (const Row& r : rows) {
        auto setting = std::make_unique<CDpiData>(QString::fromLatin1(r.name));
        setting->SetResolution(r.scan, r.feed, r.dotType, r.hq);
        // Row 5 skips this call, so its ink set and action are never used and the setting keeps
        // its own defaults. The selection finds it with mask ID -1 and both mask bytes 255, and
        // for an ink set the row does not name.
        if (r.modeSet >= 0)
            setting->SetPrintMode(r.modeSet, QString::fromLatin1(r.inkSet), r.action, -1);
        setting->AddPass(r.pass, 0, 0, 0, 1, 1, true);
        // The printer takes the setting over. Pointers from GetOutputSettingAt hold only while the
        // printer lives, so each test keeps it to its end.
        printer->m_arrOutputSettings.push_back(std::move(setting));
    }
    return printer;
}

// Runs one selection per case on a fresh condition. Resolution, dot kind, HQ value, print-mode set
// and both mask bytes have to agree. The name counts only when the profile records one, and the
// ink set has to be named by the setting or covered by the fallback code.
TEST(ProfileConditionSelection, OutputSettingByHeaderAndInkSet)
{
    const auto printer = MakePrinter();
    // Traced for the first case: rows 0 to 3 share the header values, row 3 drops out for its ink
    // set, rows 1 and 2 beat row 0 because they name the ink set, and row 1 is the earlier of the
    // two.
    const struct
    {
        int scan, feed, dotKind, hq, maskID, mask1, mask2;
        const char* maskName;
        const char* inkSet;
        int expected; // index, -1: none
    } cases[] = {
        {720, 720, 2, 0, 1, 0x0A, 0x00, "", "0040100101", 1},        // first exact match wins
        {720, 720, 2, 0, 1, 0x0A, 0x00, "", "0010100101", 0},        // only the fallback fits
        {720, 720, 2, 0, 1, 0x0A, 0x00, "Alt 720", "0060100101", 3}, // the name must match
        {720, 720, 2, 0, 1, 0x0A, 0x00, "Other", "0040100101", -1},  // a name no setting has
        {720, 720, 2, 0, 1, 0x00, 0x0A, "", "0040100101", -1},       // mask bytes swapped
        {720, 720, 1, 0, 1, 0x0A, 0x00, "", "0040100101", -1},       // not variable dot
        {720, 1440, 1, 1, 2, 0x0A, 0x01, "", "0040100101", 4},
        {720, 1440, 1, 0, 2, 0x0A, 0x01, "", "0040100101", -1}, // HQ differs
        {360, 720, 1, 0, -1, 255, 255, "", "0040100101", 5},    // no mask data
        {360, 720, 1, 0, 1, 255, 255, "", "0040100101", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scan << "x" << c.feed << " " << c.maskName << " " << c.inkSet);
        _tagDeviceProfileInfo info;
        info.nScanResolution = c.scan;
        info.nFeedResolution = c.feed;
        info.nDotKind = c.dotKind;
        info.nOutputSettingValue = c.hq;
        info.nMaskID = c.maskID;
        info.byMaskValue1 = std::uint8_t(c.mask1);
        info.byMaskValue2 = std::uint8_t(c.mask2);
        info.strMaskName = QString::fromLatin1(c.maskName);
        CProfileCondition condition;
        condition.SetPrinter(printer.get());
        // Starts from a setting already chosen, so that a failed selection has to clear it.
        // Otherwise the null pointer expected below could simply be left from the start.
        condition.SetOutputSetting(printer->GetOutputSettingAt(5));
        EXPECT_EQ(condition.SelectOutputSetting(info, QString::fromLatin1(c.inkSet)), c.expected >= 0);
        EXPECT_EQ(condition.GetOutputSetting(),
                  c.expected >= 0 ? printer->GetOutputSettingAt(c.expected) : nullptr);
    }
}

TEST(ProfileConditionSelection, WithoutAPrintModeSetThePassTellsSettingsOfOneResolutionApart)
{
    // A profile without pass-mask data of its print-mode set (every V2 profile).
    const auto printer = MakePrinter();
    // First choice is a setting that fits the ink set and offers the pass, then the first that
    // names the ink set, then the one for every ink set. Pass 12 leads to row 2 although row 1 is
    // just as exact and comes earlier.
    const struct
    {
        int pass;
        const char* inkSet;
        int expected;
    } cases[] = {
        {12, "0040100101", 2}, // the later exact setting, the one that offers the pass
        {4, "0040100101", 0},  // the setting for every ink set before exact ones without the pass
        {16, "0040100101", 1}, // only a setting of another ink set offers it: the first exact
        {-1, "0040100101", 1}, // no pass recorded
        {8, "0010100101", 0},  // only the fallback fits the ink set
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pass " << c.pass << " " << c.inkSet);
        _tagDeviceProfileInfo info;
        info.nScanResolution = 720;
        info.nFeedResolution = 720;
        info.nDotKind = 2;
        info.nPass = c.pass;
        CProfileCondition condition;
        condition.SetPrinter(printer.get());
        // Succeeds in each case, because the pass ranks the settings but rejects none. Pass 16 is
        // offered by row 3 alone, which has another ink set, and row 1 is still chosen.
        EXPECT_TRUE(condition.SelectOutputSetting(info, QString::fromLatin1(c.inkSet)));
        EXPECT_EQ(condition.GetOutputSetting(), printer->GetOutputSettingAt(c.expected));
    }
}

// The ICC variant accepts these selections without looking for a record, so true does not mean
// that one exists: the printer stays null and the media code empty although both calls returned
// true.
TEST(ProfileConditionICCTest, FixedAnswersAndOwnCmykInkSet)
{
    CProfileConditionICC condition;
    EXPECT_TRUE(condition.SelectPrinter(QStringLiteral("VM1601001")));
    EXPECT_EQ(condition.GetPrinter(), nullptr);
    EXPECT_TRUE(condition.SelectMedia(kGloss));
    EXPECT_FALSE(condition.HasListedMedia());
    ASSERT_TRUE(condition.SelectInkSet(QStringLiteral("ignored")));
    ASSERT_TRUE(condition.SelectInkSet(QString())); // replaced, the first set freed
    EXPECT_EQ(condition.GetInkSetName(), QStringLiteral("CMYK"));
    EXPECT_EQ(condition.GetInkSetCode(), QString());
    EXPECT_EQ(condition.GetInkSetKind(), 1);
    EXPECT_EQ(condition.GetInkSetRecord(), condition.GetInkSet());
    ASSERT_EQ(condition.GetInkCount(), 4);
    const struct
    {
        int type;
        const char* name;
        // Not the position in the list: black comes last but has the value 1.
        int value;
    } inks[] = {{1, "Cyan", 2}, {2, "Magenta", 3}, {3, "Yellow", 4}, {4, "Black", 1}};
    int type = 0, value = 0;
    QString name;
    CProfileCondition::COLORREF color = 0;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(condition.GetInk(i, type, name, color, value));
        EXPECT_EQ(type, inks[i].type);
        EXPECT_EQ(name, QString::fromLatin1(inks[i].name));
        EXPECT_EQ(value, inks[i].value);
    }
    EXPECT_FALSE(condition.GetInk(4, type, name, color, value));
    EXPECT_EQ(condition.FindInkIndex(4), 3);
    EXPECT_EQ(condition.GetScanResolution(), 1);
    EXPECT_EQ(condition.GetFeedResolution(), 1);
    EXPECT_TRUE(condition.IsVariableDot());
    EXPECT_TRUE(condition.IsMediaInfoSupported());
    EXPECT_FALSE(condition.IsWhiteInkSet());
    EXPECT_EQ(condition.GetWhiteInkSetting(), 0);
    EXPECT_EQ(condition.GetMediaCode(), QString());
    EXPECT_EQ(condition.GetProfileModeKey(), QString());
}

// Empty but needed: GoogleTest wants one fixture class per suite, and these tests use the store
// and installation of ProfileTest under their own suite name.
class ProfileConditionStoreTest : public ProfileTest
{
};

TEST_F(ProfileConditionStoreTest, WithoutPrinterEverythingIsAbsent)
{
    CProfileCondition condition;
    _tagDeviceProfileInfo info;
    EXPECT_FALSE(condition.SelectInkSet(QStringLiteral("0040100101")));
    EXPECT_FALSE(condition.SelectOutputSetting(info, QString()));
    EXPECT_EQ(condition.GetModelCode(), QString());
    EXPECT_EQ(condition.GetPrinterName(), QString());
    EXPECT_EQ(condition.GetPrinterLabel(), QString());
    EXPECT_EQ(condition.GetInkSetCode(), QString());
    EXPECT_EQ(condition.GetInkCount(), 0);
    EXPECT_EQ(condition.FindInkIndex(1), -1);
    EXPECT_EQ(condition.GetScanResolution(), -1);
    EXPECT_EQ(condition.GetFeedResolution(), -1);
    EXPECT_EQ(condition.GetOutputSettingValue(), -1);
    EXPECT_EQ(condition.GetMediaCode(), QString());
    EXPECT_FALSE(condition.HasListedMedia());
    EXPECT_FALSE(condition.IsMaskDownLoadSupported());
    EXPECT_FALSE(condition.IsMediaInfoSupported());
    EXPECT_FALSE(condition.IsNotRZ_FLT());

    // This set has a code but no inks. Its kind is 4 all the same, so the kind is not a count of
    // inks, while the search for an ink gives -1 as it does without a set.
    CInkSetData empty(QStringLiteral("0040100101"), QStringLiteral("none"));
    condition.SetInkSet(&empty);
    EXPECT_EQ(condition.FindInkIndex(1), -1);
    EXPECT_EQ(condition.GetInkSetKind(), 4);
}

TEST_F(ProfileConditionStoreTest, SelectionThroughTheStoreAndModelTable)
{
    ASSERT_NE(Store(), nullptr);
    CProfileCondition condition;
    EXPECT_FALSE(condition.SelectPrinter(QStringLiteral("VM1699999")));
    EXPECT_EQ(condition.GetPrinter(), nullptr);
    ASSERT_TRUE(condition.SelectPrinter(QStringLiteral("VM1601001")));
    EXPECT_EQ(condition.GetModelCode(), QStringLiteral("VM1601001"));
    EXPECT_EQ(condition.GetPrinterLabel(), QStringLiteral("Ardent 160"));
    EXPECT_FALSE(condition.SelectPrinterByLabel(QStringLiteral("No such label")));
    EXPECT_EQ(condition.GetModelCode(), QStringLiteral("VM1601001")) << "kept on failure";
    EXPECT_FALSE(condition.SelectInkSet(QStringLiteral("0099999999")));
    EXPECT_EQ(condition.GetInkSet(), nullptr);
    ASSERT_TRUE(condition.SelectInkSet(QStringLiteral("0060100101")));
    EXPECT_EQ(condition.GetInkSetKind(), 6);
    EXPECT_TRUE(condition.IsLightInkSet());

    // Model parameters by the model joint code.
    EXPECT_TRUE(condition.IsMaskDownLoadSupported());
    EXPECT_TRUE(condition.IsMediaInfoSupported());
    EXPECT_TRUE(condition.HasLargeParameter());
    EXPECT_FALSE(condition.HasSpecialColorInfo());
    EXPECT_TRUE(condition.IsNotRZ_FLT());
    // The white and colour-reversal answers follow the ink set as well as the printer: under the
    // same printer, 0060100101 is a white set and 0040100201 a colour-reversed one.
    EXPECT_TRUE(condition.IsWhiteInkSet());
    EXPECT_EQ(condition.GetWhiteInkSetting(), 2);
    EXPECT_FALSE(condition.IsColorReverseInkSet());
    ASSERT_TRUE(condition.SelectInkSet(QStringLiteral("0040100201")));
    EXPECT_TRUE(condition.IsColorReverseInkSet());
    EXPECT_FALSE(condition.IsWhiteInkSet());

    ASSERT_TRUE(condition.SelectPrinterByLabel(QStringLiteral("Brisa 64")));
    EXPECT_EQ(condition.GetModelCode(), QStringLiteral("VB6402001"));
    EXPECT_FALSE(condition.IsMaskDownLoadSupported());
    EXPECT_FALSE(condition.IsMediaInfoSupported());
    EXPECT_FALSE(condition.IsNotRZ_FLT());
}

TEST_F(ProfileConditionStoreTest, ListedMediumAndOwnRecordExcludeEachOther)
{
    ASSERT_NE(Store(), nullptr);
    CProfileCondition condition;
    ASSERT_TRUE(condition.SelectMedia(kGloss));
    EXPECT_TRUE(condition.HasListedMedia());
    EXPECT_EQ(condition.GetMediaNameIN(), QStringLiteral("Gloss vinyl IN"));
    EXPECT_EQ(condition.GetMediaMaterialCode(), QStringLiteral("PVC0"));

    // A code not listed keeps the medium but is remembered for an own record.
    EXPECT_FALSE(condition.SelectMedia(kUnlisted));
    EXPECT_EQ(condition.GetMediaCode(), kGloss);
    // No code is passed here. The own record takes the one remembered from the failed selection
    // just before, so that call has to come first.
    condition.SetOwnMedia(QStringLiteral("in"), QStringLiteral("jp"), QStringLiteral("en"),
                          QStringLiteral("0000"));
    EXPECT_FALSE(condition.HasListedMedia());
    EXPECT_EQ(condition.GetMedia(), nullptr);
    EXPECT_EQ(condition.GetMediaCode(), kUnlisted);
    EXPECT_EQ(condition.GetMediaDisplayName(), QStringLiteral("en"));
    // The display name is chosen when it is asked for, so one record answers "en" and then "jp".
    m_install.SetJapanese(true);
    EXPECT_EQ(condition.GetMediaDisplayName(), QStringLiteral("jp"));
    m_install.SetJapanese(false);

    ASSERT_TRUE(condition.SelectMedia(kCanvas));
    EXPECT_EQ(condition.GetOwnMedia(), nullptr);
    EXPECT_EQ(condition.GetMediaNameEN(), QStringLiteral("Canvas"));

    // Media registration deletes the record: the condition no longer reaches it.
    for (int i = 0; i < Store()->GetMediaCount(); ++i) {
        if (Store()->GetMediaAt(i)->m_strCode == kCanvas) {
            ASSERT_TRUE(Store()->DeleteMediaAt(i));
        }
    }
    EXPECT_EQ(condition.GetMedia(), nullptr);
    EXPECT_FALSE(condition.HasListedMedia());
    EXPECT_EQ(condition.GetMediaNameEN(), QString());
}

TEST_F(ProfileConditionStoreTest, CopyFromTakesRecordsOrMakesAnOwnMedium)
{
    ASSERT_NE(Store(), nullptr);
    CProfileCondition source;
    ASSERT_TRUE(source.SelectPrinter(QStringLiteral("VM1601001")));
    ASSERT_TRUE(source.SelectInkSet(QStringLiteral("0040100101")));
    source.SetOutputSetting(source.GetPrinter()->GetOutputSettingAt(0));
    ASSERT_FALSE(source.SelectMedia(kUnlisted));
    source.SetOwnMedia(QStringLiteral("Own IN"), QStringLiteral("Own JP"), QStringLiteral("Own EN"),
                       QStringLiteral("FLM0"));

    CProfileCondition copy;
    ASSERT_TRUE(copy.SelectMedia(kGloss));
    copy.CopyFrom(source);
    // The same addresses are expected for these three, while an own medium is made anew and
    // compared by its content.
    EXPECT_EQ(copy.GetPrinter(), source.GetPrinter());
    EXPECT_EQ(copy.GetInkSet(), source.GetInkSet());
    EXPECT_EQ(copy.GetOutputSetting(), source.GetOutputSetting());
    EXPECT_FALSE(copy.HasListedMedia());
    EXPECT_EQ(copy.GetMediaCode(), kUnlisted);
    EXPECT_EQ(copy.GetMediaNameIN(), QStringLiteral("Own IN"));
    EXPECT_EQ(copy.GetMediaNameEN(), QStringLiteral("Own EN"));
    // The Japanese name itself is not carried over: the display is not Japanese here, so the copy
    // gets "Own EN" in both places and "Own JP" is absent from it.
    EXPECT_EQ(copy.GetOwnMedia()->m_strNameJP, QStringLiteral("Own EN")) << "the display name";
    EXPECT_EQ(copy.GetMediaMaterialCode(), QStringLiteral("FLM0"));

    ASSERT_TRUE(source.SelectMedia(kCanvas));
    copy.CopyFrom(source);
    EXPECT_TRUE(copy.HasListedMedia());
    EXPECT_EQ(copy.GetOwnMedia(), nullptr);

    // An ICC condition's own ink set is never shared: it dies with that condition.
    {
        // The block ends the ICC condition's life before the checks, so a pointer kept by the copy
        // would lead to freed memory. The printer becomes null as well, because CopyFrom
        // overwrites with what the source has, even when that is nothing.
        CProfileConditionICC icc;
        icc.SelectInkSet(QString());
        copy.CopyFrom(icc);
    }
    EXPECT_EQ(copy.GetInkSet(), nullptr);
    EXPECT_EQ(copy.GetPrinter(), nullptr);
}

} // namespace
} // namespace profile::test
