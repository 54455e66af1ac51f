/*
 * Builds the condition records in memory through their constructors and setters and checks what
 * they derive, with many expected results held in case tables. The larger records own the smaller
 * ones: a print record holds ink sets, output settings and print mode sets, and its lookups hand
 * out pointers into them or nullptr. Some results depend on call order: ink flags are worked out
 * on request, and repeated passes are merged into the first one. The media tests also depend on
 * the system language, which one of them overrides and clears again.
 */
#include "conditions/records/DotSize_SDData.h"
#include "conditions/records/MediaData.h"
#include "conditions/records/PrintData.h"
#include "platform/Locale.h"

#include <gtest/gtest.h>
#include <optional>

// The key is a leading "0" or "1" followed by the first eight characters of the code. "0010030301"
// ends in "01", so it gives "0" and "00100303"; "0010030302" keeps the same eight characters but
// gets "1". A code shorter than eight characters is taken whole.
TEST(ModeKeyTest, FirstEightCharactersAfterTheKind)
{
    const struct
    {
        const char* code;
        const char* key;
    } cases[] = {
        {"0010030301", "000100303"}, // ninth and tenth "01"
        {"0010030302", "100100303"},
        {"0010030310", "100100303"},
        {"OS720V", "1OS720V"}, // shorter codes have no "01" there
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDpiData::MakeModeKey(QString::fromLatin1(c.code)), QString::fromLatin1(c.key)) << c.code;
}

// Each row gives the full result of one type: display colour, light flag, extra flag and the mark.
// Types 12 and 17 share the colour 0x808080 and differ only in the light flag, so the colour alone
// does not identify a type.
TEST(InkColorDataTest, InkTypeTable)
{
    const struct
    {
        int type;
        CInkColorData::COLORREF color;
        bool light, extra;
        int mark78;
    } cases[] = {
        {1, 0xC0C000, false, false, 0},  {4, 0x000000, false, false, 0}, {5, 0xFFFF80, true, false, 0},
        {7, 0x0080FF, false, true, 1},   {8, 0x00FF00, false, true, 1},  {9, 0x0000FF, false, true, 0},
        {11, 0x00A0FF, false, true, 0},  {12, 0x808080, false, false, 0}, {14, 0xFF8060, true, false, 0},
        {17, 0x808080, true, false, 0},  {129, 0xC0FFFF, false, false, 0}, {200, 0, false, false, 0},
    };
    for (const auto& c : cases) {
        // A fresh record for each row matters because an unknown type leaves the other fields
        // alone. With one shared record, row 200 would still show the colour 0xC0FFFF of row 129
        // instead of 0.
        CInkColorData ink;
        ink.SetInkType(c.type);
        EXPECT_EQ(ink.m_nInkType, c.type);
        EXPECT_EQ(ink.m_crDisplay, c.color) << c.type;
        EXPECT_EQ(ink.m_bLight, c.light) << c.type;
        EXPECT_EQ(ink.m_bExtra, c.extra) << c.type;
        EXPECT_EQ(ink.m_nType78Mark, c.mark78) << c.type;
    }

    // An unknown type keeps what an earlier type set.
    CInkColorData ink;
    ink.SetInkType(5);
    ink.SetInkType(200);
    EXPECT_EQ(ink.m_nInkType, 200);
    EXPECT_EQ(ink.m_crDisplay, 0xFFFF80u);
    EXPECT_TRUE(ink.m_bLight);
}

TEST(InkSetDataTest, InksFlagsAndSpecialColourSets)
{
    CInkSetData set(QStringLiteral("0060100101"), QStringLiteral("SX ink CMYKLcLm"));
    // The count has to come first, since it fixes which indexes exist. With 4 inks the valid
    // indexes are 0 to 3.
    set.SetInkColorCount(4);
    set.SetInkColor(0, 1, 1, QStringLiteral("Cyan"), 1);
    set.SetInkColor(1, 5, 1, QStringLiteral("Light cyan"), 5);
    set.SetInkColor(2, 7, 7, QStringLiteral("Orange"), 6);
    set.SetInkColor(3, 8, 8, QStringLiteral("Green"), 7);
    // Index 4 is one past the end, so the call is ignored and does not enlarge the set.
    set.SetInkColor(4, 1, 1, QStringLiteral("past the end"), 9);
    EXPECT_EQ(set.GetInkColor(4), nullptr);
    EXPECT_EQ(set.GetInkColor(-1), nullptr);
    ASSERT_NE(set.GetInkColor(1), nullptr);
    // The light cyan has its own type 5 but the exchange colour 1, the number that is also the
    // type of the plain cyan at index 0.
    EXPECT_EQ(set.GetInkColor(1)->m_nExchangeColor, 1);
    EXPECT_EQ(set.GetInkColor(1)->m_nSlotNo, 5);

    // Adding inks does not touch the flags of the set; they stay at their initial values until
    // UpdateFlags goes through the inks.
    EXPECT_FALSE(set.m_bLightInk);
    set.UpdateFlags();
    EXPECT_TRUE(set.m_bLightInk);
    EXPECT_TRUE(set.m_bExtraInk);
    // Types 7 and 8 carry the mark, types 1 and 5 do not, which makes 2.
    EXPECT_EQ(set.m_nType78Count, 2);

    set.SetInkColorCount(0);
    EXPECT_EQ(set.GetInkColor(0), nullptr);

    auto white = std::make_unique<CSpecialColorsetData>(1, QStringLiteral("White spot"));
    white->AddColor(4, QStringLiteral("Black"), 4, 0);
    // The last arguments of the three colours are 0, 2 and 3. The 0 is passed over, 2 is taken,
    // and the later 3 no longer replaces it.
    white->AddColor(7, QStringLiteral("White"), 5, 2);
    white->AddColor(7, QStringLiteral("White 2"), 6, 3);
    EXPECT_EQ(white->m_nHighConcentration, 2) << "the first non-zero value of its colours";
    // Ownership moves into the set here and the local pointer is empty afterwards, so the checks
    // below reach the colour set through FindSpecialColorSet.
    set.AddSpecialColorSet(std::move(white));
    EXPECT_FALSE(set.HasMetallicColorSet());
    set.AddSpecialColorSet(std::make_unique<CSpecialColorsetData>(19, QStringLiteral("Metallic")));
    EXPECT_TRUE(set.HasMetallicColorSet());
    // Because new sets go to the head, code 19 stands in front of code 1 although it was added
    // later. Lookups go by code and do not depend on this order.
    EXPECT_EQ(set.m_listSpecialColorSets.front()->m_nCode, 19) << "added at the head";
    EXPECT_TRUE(set.m_listSpecialColorSets.front()->IsMetallic());
    EXPECT_FALSE(set.FindSpecialColorSet(1)->IsMetallic());
    EXPECT_EQ(set.FindSpecialColorSet(1)->m_listColors.size(), 3u);
    EXPECT_EQ(set.FindSpecialColorSet(2), nullptr);
}

TEST(FilterTest, IdsAreFoundBySubstring)
{
    CInkSetData set(QStringLiteral("0040100101"), QString());
    // The initial filter text is not empty, yet it contains none of the four ids tried below.
    EXPECT_EQ(set.m_strFilter, QStringLiteral("EX000"));
    for (const char* id : {"EX001", "EX002", "EX004", "EX008"})
        EXPECT_FALSE(set.HasFilter(QString::fromLatin1(id))) << "the default holds no id";
    set.m_strFilter = QStringLiteral("EX001,EX004");
    EXPECT_TRUE(set.HasFilter(QStringLiteral("EX001")));
    EXPECT_TRUE(set.HasFilter(QStringLiteral("EX004")));
    EXPECT_FALSE(set.HasFilter(QStringLiteral("EX002")));
}

TEST(DpiDataTest, PassesMergeByPassCount)
{
    // Passes are keyed by their first argument, the pass count. The next two arguments are high
    // speed and its default, then come reserved, direction, its default and the recommended flag.
    CDpiData setting(QStringLiteral("Standard"));
    setting.AddPass(8, 0, 0, 0, 1, 1, true);
    setting.AddPass(12, 2, 1, 0, 2, 0, false);
    // The same pass count again: high speed and reserved by maximum, the rest as first given.
    setting.AddPass(8, 1, 1, 3, 0, 0, false);
    // Lower values in a third call must not pull the maximum down: high speed is the maximum of 0,
    // 1 and 0, and reserved the maximum of 0, 3 and 1. This tells a maximum apart from "last value
    // wins".
    setting.AddPass(8, 0, 1, 1, 0, 0, false);
    // Four calls leave two entries, for 8 and 12 passes.
    ASSERT_EQ(setting.m_arrPasses.size(), 2u);
    const CPassData* eight = setting.FindPass(8);
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(eight->m_nHighSpeed, 1) << "0 (only OFF) with 1 (only ON) merges to 1, as the rows say";
    EXPECT_EQ(eight->m_nReserved, 3);
    EXPECT_EQ(eight->m_nHighSpeedDefault, 0);
    EXPECT_EQ(eight->m_nDirection, 1);
    EXPECT_EQ(eight->m_nDirectionDefault, 1);
    EXPECT_TRUE(eight->m_bRecommended);
    EXPECT_EQ(setting.FindPass(16), nullptr);
}

TEST(DpiDataTest, ResolutionOverprintsAndLayerLevels)
{
    CDpiData setting(QStringLiteral("Fine"));
    EXPECT_EQ(setting.m_nPrintModeSetNumber, -1);
    EXPECT_EQ(setting.m_sAction, -1);
    EXPECT_EQ(setting.m_nWaveInfo, -1);
    EXPECT_EQ(setting.m_strInkSetCode, QStringLiteral("0000000000"));
    // The third argument decides on variable dots: 1 means a single dot size, 2 switches the flag
    // on. The fourth is kept as m_nHQ.
    setting.SetResolution(720, 1440, 1, 3);
    EXPECT_FALSE(setting.m_bVariableDot);
    setting.SetResolution(720, 1440, 2, 3);
    EXPECT_TRUE(setting.m_bVariableDot);
    EXPECT_EQ(setting.m_nHQ, 3);

    // Empty fields between and after the commas are skipped and do not become zeros. The default
    // is handed over separately and is not taken from the list.
    setting.SetOverprints(QStringLiteral("1,,2,4,"), 2);
    EXPECT_EQ(setting.m_arrOverprints, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(setting.m_nOverprintDefault, 2);

    // Only the first field counts, unlike the overprints: "3,5,7" gives the single level 3. When
    // that field is empty or no number, a later valid one is not used, so ",4" and "x,4" give no
    // level and the default stays 0.
    const struct
    {
        const char* text;
        std::optional<int> level;
    } levels[] = {{"3,5,7", 3}, {"2", 2}, {"", std::nullopt}, {"x,4", std::nullopt}, {",4", std::nullopt}};
    for (const auto& c : levels) {
        CDpiData s(QStringLiteral("s"));
        s.SetLayerLevels(QString::fromLatin1(c.text));
        if (c.level) {
            EXPECT_EQ(s.m_arrLayerLevels, std::vector<int>{*c.level}) << c.text;
            EXPECT_EQ(s.m_nLayerLevelDefault, *c.level) << c.text;
        } else {
            EXPECT_TRUE(s.m_arrLayerLevels.empty()) << c.text;
            EXPECT_EQ(s.m_nLayerLevelDefault, 0) << c.text;
        }
    }
}

namespace {

// Makes an output setting that differs only in what the lookups compare: name, print mode number
// and ink set code. The last two arguments are the same for each setting.
std::unique_ptr<CDpiData> Setting(const char* name, int number, const char* inkset)
{
    auto s = std::make_unique<CDpiData>(QString::fromLatin1(name));
    s->SetPrintMode(number, QString::fromLatin1(inkset), 0, -1);
    return s;
}

} // namespace

TEST(PrintDataTest, NamesAndLookups)
{
    // With an empty last name part the display name gets no hyphen; with "UV" it becomes "Ardent
    // 160-UV".
    CPrintData plain(QStringLiteral("VM16"), QStringLiteral("01"), QStringLiteral("001"),
                     QStringLiteral("VM1601001"), QStringLiteral("Ardent 160"), QString(), 8);
    EXPECT_EQ(plain.GetDisplayName(), QStringLiteral("Ardent 160"));
    CPrintData printer(QStringLiteral("VM16"), QStringLiteral("01"), QStringLiteral("002"),
                       QStringLiteral("VM1601002"), QStringLiteral("Ardent 160"), QStringLiteral("UV"), 8);
    EXPECT_EQ(printer.GetDisplayName(), QStringLiteral("Ardent 160-UV"));

    printer.m_arrInkSets.push_back(std::make_unique<CInkSetData>(QStringLiteral("0040100101"), QString()));
    EXPECT_EQ(printer.FindInkSet(QStringLiteral("0040100101")), printer.GetInkSetAt(0));
    EXPECT_EQ(printer.FindInkSet(QStringLiteral("004010010")), nullptr) << "exact codes only";
    EXPECT_EQ(printer.GetInkSetAt(1), nullptr);

    // The order of these three matters, as the table below expects indexes. Two share a name and
    // two share a number, so neither alone picks one setting.
    printer.m_arrOutputSettings.push_back(Setting("Standard", 1, "0040100101"));
    printer.m_arrOutputSettings.push_back(Setting("Standard", 2, "0000000000"));
    printer.m_arrOutputSettings.push_back(Setting("Fine", 2, "0000000000"));
    const struct
    {
        const char* name;
        int number;
        const char* inkset;
        // From number 0 upwards, name, number and ink set must all match. "Standard" with number 1
        // exists, but under another ink set code, so that row finds nothing.
        int expected; // index, -1 none
    } finds[] = {
        {"Standard", -1, "9999999999", 0}, // below 0: by name only
        {"Standard", 2, "0000000000", 1},  {"Standard", 1, "0000000000", -1},
        {"Fine", 2, "0000000000", 2},      {"Draft", -1, "", -1},
    };
    for (const auto& f : finds) {
        CDpiData* found =
            printer.FindOutputSetting(QString::fromLatin1(f.name), f.number, QString::fromLatin1(f.inkset));
        // Pointers are compared, which proves that the very setting at that index was found and
        // not an equal one. The check for -1 comes first so that no negative index is looked up.
        EXPECT_EQ(found, f.expected < 0 ? nullptr : printer.GetOutputSettingAt(f.expected))
            << f.name << " " << f.number;
    }

    printer.AddPrintModeSet(1, QStringLiteral("Mode 1"), QStringLiteral("0040100101"));
    // Number and ink set code together identify a print mode set. This repeat is dropped and the
    // first label stays, while the same number with another code below is a new set, so four calls
    // leave three.
    printer.AddPrintModeSet(1, QStringLiteral("again"), QStringLiteral("0040100101"));
    printer.AddPrintModeSet(1, QStringLiteral("Mode 1 all"), QStringLiteral("0000000000"));
    printer.AddPrintModeSet(2, QStringLiteral("Mode 2"), QStringLiteral("0040100101"));
    ASSERT_EQ(printer.m_arrPrintModeSets.size(), 3u);
    // The joint code is not passed to AddPrintModeSet; the printer fills in its own.
    EXPECT_EQ(printer.m_arrPrintModeSets[0]->m_strModelJointCode, QStringLiteral("VM1601002"));
    std::vector<CPrintModeSetData*> sets;
    EXPECT_EQ(printer.CollectPrintModeSets(QStringLiteral("0040100101"), sets), 2);
    // The return value counts only the matches of this call, while the vector keeps those of
    // earlier calls: 2 and then 1, together 3. A caller wanting a fresh list has to clear it
    // first.
    EXPECT_EQ(printer.CollectPrintModeSets(QStringLiteral("0000000000"), sets), 1);
    EXPECT_EQ(sets.size(), 3u) << "appended";
    EXPECT_EQ(printer.FindPrintModeSet(1, QString())->m_strLabel, QStringLiteral("Mode 1")) << "first of number";
    EXPECT_EQ(printer.FindPrintModeSet(1, QStringLiteral("0000000000"))->m_strLabel, QStringLiteral("Mode 1 all"));
    EXPECT_EQ(printer.FindPrintModeSet(2, QStringLiteral("0000000000")), nullptr);
}

TEST(MediaDataTest, DisplayNameFollowsTheLanguageAtTheCall)
{
    platform::SetSystemDefaultLangIdForTest(platform::LANG_ID_JAPANESE);
    CMediaData media;
    EXPECT_TRUE(media.m_bJapanese);
    EXPECT_EQ(media.m_nState, CMediaData::kStateRegistered);
    media.m_strNameEN = QStringLiteral("Gloss vinyl");
    media.m_strNameJP = QStringLiteral("光沢塩ビ");
    EXPECT_EQ(media.GetDisplayName(), QStringLiteral("光沢塩ビ"));
    platform::SetSystemDefaultLangIdForTest(platform::LANG_ID_ENGLISH_US);
    // The same object answers in the other language without being rebuilt, since the name is
    // chosen at the call, while m_bJapanese keeps its value from the constructor.
    EXPECT_EQ(media.GetDisplayName(), QStringLiteral("Gloss vinyl"));
    EXPECT_TRUE(media.m_bJapanese) << "taken at construction";
    // Clears the override so that the language does not carry over into tests that run later. The
    // checks above are EXPECTs, so this line is reached even when one of them fails.
    platform::SetSystemDefaultLangIdForTest(std::nullopt);
}

// The mark is " Si" with its blank and exact case, hence "FilmSi" and "Film si" fail even with all
// three names alike. The rows with one name changed show that each name is checked.
TEST(MediaDataTest, SiMediaNeedAllThreeNames)
{
    const struct
    {
        const char *jp, *en, *in;
        bool si;
    } cases[] = {
        {"Film Si", "Film Si", "Film Si", true}, {"Film", "Film Si", "Film Si", false},
        {"Film Si", "Film", "Film Si", false},   {"Film Si", "Film Si", "Film", false},
        {"FilmSi", "FilmSi", "FilmSi", false},   {"Film si", "Film si", "Film si", false},
    };
    for (const auto& c : cases) {
        CMediaData media;
        media.m_strNameJP = QString::fromLatin1(c.jp);
        media.m_strNameEN = QString::fromLatin1(c.en);
        media.m_strNameIN = QString::fromLatin1(c.in);
        EXPECT_EQ(media.IsSiMedia(), c.si) << c.jp << "/" << c.en << "/" << c.in;
    }
}

TEST(DotSizeSDDataTest, InitialMarks)
{
    CDotSize_SDData dot;
    EXPECT_EQ(dot.m_nValue, -1);
    EXPECT_FALSE(dot.HasInitial(1));
    dot.AddInitial(1);
    dot.AddInitial(4);
    EXPECT_TRUE(dot.HasInitial(1));
    EXPECT_FALSE(dot.HasInitial(2));
    EXPECT_TRUE(dot.HasInitial(4));
    // The same mark is added over and over on purpose. Repeats are stored and not merged,
    // otherwise the count would stay at 3; once the table is full, further calls leave the count
    // unchanged.
    for (int i = 0; i < 40; ++i)
        dot.AddInitial(8);
    EXPECT_EQ(dot.m_nInitialCount, CDotSize_SDData::kTableSize) << "a full table takes no more";
}
