// The UV-curing preset file: which selection section a profile gets, the presets and patterns
// read from it, the old-number translation, the checks of its counts, and the print conditions
// a preset recommends with their texts.

#include "conditions/uvcuring/PrintConditionRows.h"
#include "conditions/uvcuring/UVCuringPresetFile.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

namespace conditions::test {
namespace {

// Builds the preset file from lines in memory, joined as an ini text with CR LF, so a test needs
// no file on disk. Order matters: the first of two equal keys or sections is the one that counts.
CUVCuringPresetFile FileOf(const QStringList& lines)
{
    platform::PrivateProfileFile ini;
    ini.Parse(lines.join(QStringLiteral("\r\n")).toUtf8());
    return CUVCuringPresetFile(std::move(ini));
}

// The fields are model, ink set, mode key, direction and overprint. In section names the mode key
// comes before the ink set, as in "VM1601002:1OS720V:0040200101", while direction and overprint
// follow the ink set as three-character numbers: 1 and 2 give ":001:002".
tagUVCuringLookup Lookup(int direction = 1, int overprint = 2)
{
    return {QStringLiteral("VM1601002"), QStringLiteral("0040200101"), QStringLiteral("1OS720V"), direction,
            overprint};
}

// Every candidate section of both kinds with a SelectionCount; a test switches some off.
QStringList AllSections(const QStringList& zero = {})
{
    const QStringList sections = {
        "VM1601002:1OS720V:0040200101", "VM1601002:1OS720V",         "VM1601002:0040200101:001:002",
        "VM1601002:0040200101:001",     "VM1601002:0040200101",
    };
    // InksetCount must stay the second line, at index 1, because the gate test replaces it by that
    // index. The model's own section has the count 3, the others 2.
    QStringList lines = {"[VM1601002]", "InksetCount=1", QStringLiteral("SelectionCount=%1").arg(zero.contains("VM1601002") ? 0 : 3)};
    // A section named in zero stays in the file with the count 0, so the tests cover a candidate
    // that exists but has no selections.
    for (const QString& s : sections)
        lines << u'[' + s + u']' << QStringLiteral("SelectionCount=%1").arg(zero.contains(s) ? 0 : 2);
    return lines;
}

TEST(UVCuringPresetFile, SelectionSectionsInTheirOrderPerKind)
{
    using F = CUVCuringPresetFile;
    struct Case
    {
        const char* name;
        QStringList zero; // sections whose SelectionCount is 0
        int kind;
        const char* expected;
    };
    // Going down the table, each row of a kind switches off one more section, and the next
    // candidate must win. In "curing: none" the lamp sections still have their count of 2, so the
    // empty result also shows that curing does not borrow them.
    const Case cases[] = {
        {"curing: model, mode and ink set first", {}, F::KIND_CURING, "VM1601002:1OS720V:0040200101"},
        {"curing: then model and mode", {"VM1601002:1OS720V:0040200101"}, F::KIND_CURING, "VM1601002:1OS720V"},
        {"curing: then the model",
         {"VM1601002:1OS720V:0040200101", "VM1601002:1OS720V"},
         F::KIND_CURING,
         "VM1601002"},
        {"curing: none",
         {"VM1601002:1OS720V:0040200101", "VM1601002:1OS720V", "VM1601002"},
         F::KIND_CURING,
         ""},
        {"lamp: direction and overprint first", {}, F::KIND_LAMP, "VM1601002:0040200101:001:002"},
        {"lamp: then direction", {"VM1601002:0040200101:001:002"}, F::KIND_LAMP, "VM1601002:0040200101:001"},
        {"lamp: then ink set",
         {"VM1601002:0040200101:001:002", "VM1601002:0040200101:001"},
         F::KIND_LAMP,
         "VM1601002:0040200101"},
        {"lamp: then the model",
         {"VM1601002:0040200101:001:002", "VM1601002:0040200101:001", "VM1601002:0040200101"},
         F::KIND_LAMP,
         "VM1601002"},
        {"another kind has none", {}, 12, ""},
    };
    for (const Case& c : cases) {
        const CUVCuringPresetFile file = FileOf(AllSections(c.zero));
        EXPECT_EQ(file.FindSelection(c.kind, Lookup()), QString::fromLatin1(c.expected)) << c.name;
    }

    // A profile without direction and overprint looks for "-01".
    const CUVCuringPresetFile file =
        FileOf({"[VM1601002]", "InksetCount=1", "[VM1601002:0040200101:-01:-01]", "SelectionCount=1"});
    // The number is filled to three characters with the sign included, so -1 becomes "-01" where 1
    // becomes "001". The model section has no SelectionCount here, which leaves the long name as
    // the only possible match.
    EXPECT_EQ(file.FindSelection(F::KIND_LAMP, Lookup(-1, -1)), "VM1601002:0040200101:-01:-01");
}

TEST(UVCuringPresetFile, NamesAsThePrivateProfileCallsTakeThem)
{
    // Any case; the first section and the first key of a name.
    const CUVCuringPresetFile file = FileOf({"[m]", "inksetcount=2", "InksetCount=5", "[M]", "InksetCount=7",
                                             "[ M:0 ]", " Name = First ", "NAME=Second"});
    // "[m]" answers for "M", and its first key gives 2. The second key's 5 and the later section's
    // 7 are both passed over.
    EXPECT_EQ(file.GetInksetCount("M"), 2);
    tagUVCuringPreset p;
    // ReadPreset takes only numbers below the selection count, so this file has a SelectionCount
    // of 1 to make preset 0 readable.
    const CUVCuringPresetFile listed = FileOf({"[M]", "SelectionCount=1", "[m:0]", " Name = First ", "NAME=Second"});
    ASSERT_TRUE(listed.ReadPreset("M", 0, p));
    // The blanks around key and value are dropped, and "Name" wins over the later "NAME" since
    // both are the same key.
    EXPECT_EQ(p.strName, "First");
    // Texts are cut to their buffers.
    const CUVCuringPresetFile longName = FileOf({"[M]", "SelectionCount=1", "[M:0]", "Name=" + QString(300, u'n')});
    ASSERT_TRUE(longName.ReadPreset("M", 0, p));
    // Of the 300 characters 255 remain; a text that is too long is shortened and does not make the
    // preset fail.
    EXPECT_EQ(p.strName.size(), 255);
}

TEST(UVCuringPresetFile, InksetCountGatesEveryLookup)
{
    // Zero, a negative count and a key turned into a comment all close the file for both kinds,
    // although the sections below keep their selection counts.
    for (const char* gate : {"InksetCount=0", "InksetCount=-1", ";no InksetCount"}) {
        QStringList lines = AllSections();
        lines[1] = QString::fromLatin1(gate);
        const CUVCuringPresetFile file = FileOf(lines);
        EXPECT_EQ(file.FindSelection(CUVCuringPresetFile::KIND_CURING, Lookup()), "") << gate;
        EXPECT_EQ(file.FindSelection(CUVCuringPresetFile::KIND_LAMP, Lookup()), "") << gate;
    }
    // An empty file and one that cannot be read behave alike: a lookup gives an empty section name
    // and no error.
    EXPECT_EQ(CUVCuringPresetFile().FindSelection(CUVCuringPresetFile::KIND_CURING, Lookup()), "")
        << "an empty file";
    EXPECT_EQ(CUVCuringPresetFile::Read(QStringLiteral("/nonexistent/UvCuring500.ini"))
                  .FindSelection(CUVCuringPresetFile::KIND_CURING, Lookup()),
              "");
}

// A curing selection of four presets.
const QStringList kPresets = {
    "[M]", "InksetCount=2", "ParameterCount=3", "SelectionCount=4",
    // An offered preset with every key.
    "[M:0]", "Name=Panel Setting", "Creatable=1", "PresetID=100",
    "[M:1]", "Name=Hidden", "Creatable=0", "PresetID=101", "InkSetCode=0040200101", "OutputSettingCode=ALL",
    "OldPresetNo=3",
    "[M:2]", "Creatable=1", "PresetID=102", "InkSetCode=ALL", "OutputSettingCode=1OS720V", "OldPresetNo=3",
    "PatternCount=2", "ParameterCount=4", "PrintConditionFlag=5", "SplitCount=2", "SplitParamCount1=3",
    "SplitParamCount2=1", "PresetCategory=7", "p001=11", "p002=-12", "p003=13",
    "[M:2:0]", "Pass=8", "Speed=1", "Direction=1", "Layer=200", "SplitParam1=0x10,010,5", "SplitParam2=9",
    "[M:2:1]", "Pass=6", "Speed=0", "Direction=0", "Layer=100", "SplitParam1=1,2,3", "SplitParam2=4",
    "[M:3]", "Name=Offered", "Creatable=1", "PresetID=103", "InkSetCode=ALL", "OutputSettingCode=ALL",
    "OldPresetNo=4",
};

TEST(UVCuringPresetFile, PresetsPatternsAndLampValues)
{
    const CUVCuringPresetFile file = FileOf(kPresets);
    EXPECT_EQ(file.GetSelectionCount("M"), 4);
    // The model's parameter count is 3, while preset 2 has a ParameterCount of 4 of its own; the
    // two are kept apart.
    EXPECT_EQ(file.GetModelParameterCount("M"), 3);

    tagUVCuringPreset p;
    ASSERT_TRUE(file.ReadPreset("M", 2, p));
    EXPECT_EQ(p.strSection, "M:2");
    EXPECT_EQ(p.nPresetID, 102);
    EXPECT_EQ(p.nPatternCount, 2);
    EXPECT_EQ(p.nParameterCount, 4);
    EXPECT_EQ(p.nSplitCount, 2);
    // SplitCount says how many SplitParamCount keys are read, numbered from 1: here 3 and 1.
    EXPECT_EQ(p.arrSplitParamCount, (std::vector<int>{3, 1}));
    EXPECT_EQ(p.nPresetCategory, 7);
    EXPECT_EQ(p.nOldPresetNo, 3);
    // Creatable is 1 for this preset, so the missing name alone keeps it from being offered.
    EXPECT_FALSE(p.IsOffered()) << "no name";

    tagUVCuringPattern pattern;
    ASSERT_TRUE(file.ReadPattern(p, 0, pattern));
    EXPECT_EQ(pattern.nPass, 8);
    EXPECT_EQ(pattern.nLayer, 200);
    // The first list "0x10,010,5" gives 16, 8 and 5, and the second adds 9. That makes four
    // values, matching the split counts 3 and 1.
    EXPECT_EQ(pattern.arrSplitParams, (std::vector<int>{16, 8, 5, 9})) << "both lists, one after another";
    // Pattern numbers run from 0 to the pattern count less one, so with two patterns number 2 is
    // already outside.
    EXPECT_FALSE(file.ReadPattern(p, 2, pattern));
    EXPECT_FALSE(file.ReadPattern(p, -1, pattern));

    std::vector<int> values;
    // The caller passes the number of values to read. The model's 3 takes p001 to p003; negative
    // values such as -12 are allowed.
    ASSERT_TRUE(file.ReadLampValues(p, file.GetModelParameterCount("M"), values));
    EXPECT_EQ(values, (std::vector<int>{11, -12, 13}));

    // Defaults of an absent preset section; a preset number outside the selection.
    ASSERT_TRUE(file.ReadPreset("M", 0, p));
    EXPECT_TRUE(p.IsOffered());
    // The struct still held preset 2, with old number 3 and two patterns. Reading must overwrite
    // it with the defaults, or values of the earlier preset would show through.
    EXPECT_EQ(p.nOldPresetNo, -1);
    EXPECT_EQ(p.nPatternCount, 0);
    // The selection has four presets, 0 to 3, so 4 is the first number refused. An empty section
    // name stands for no selection and is refused too.
    EXPECT_FALSE(file.ReadPreset("M", 4, p));
    EXPECT_FALSE(file.ReadPreset("M", -1, p));
    EXPECT_FALSE(file.ReadPreset("", 0, p));
}

TEST(UVCuringPresetFile, HiddenPresetsAreStillFoundByTheirIdentifier)
{
    const CUVCuringPresetFile file = FileOf(kPresets);
    tagUVCuringPreset p;
    ASSERT_TRUE(file.ReadPreset("M", 1, p));
    EXPECT_FALSE(p.IsOffered()) << "Creatable 0";
    // The result is the preset's position in the selection and not its identifier. Position 0 is
    // valid, so a missing preset is reported as -1.
    EXPECT_EQ(file.FindPresetById("M", 101), 1);
    EXPECT_EQ(file.FindPresetById("M", 102), 2) << "no name";
    EXPECT_EQ(file.FindPresetById("M", 100), 0);
    EXPECT_EQ(file.FindPresetById("M", 999), -1);
    EXPECT_EQ(file.FindPresetById("", 100), -1) << "no selection";
}

TEST(UVCuringPresetFile, OldPresetNumbersTranslateToTheFirstMatch)
{
    const CUVCuringPresetFile file = FileOf(kPresets);
    struct Case
    {
        int old;
        const char* inkSet;
        const char* modeKey;
        int id;
    };
    // Presets 1 and 2 share the old number 3, so the codes decide. Ink set 0060100101 rules out
    // preset 1, which names another one, and leaves 102; with mode 0OS360F preset 2 fails as well.
    // The result is the PresetID, and 0 means no translation, unlike the -1 of FindPresetById.
    const Case cases[] = {
        {3, "0040200101", "1OS720V", 101}, // both match, the first wins
        {3, "0040200101", "0OS360F", 101}, // OutputSettingCode ALL
        {3, "0060100101", "1OS720V", 102}, // InkSetCode ALL
        {3, "0060100101", "0OS360F", 0},   // neither code fits
        {4, "9999999999", "9", 103},       // both ALL
        {-1, "0040200101", "1OS720V", 0},  // preset 0 has no codes and OldPresetNo -1
        {5, "0040200101", "1OS720V", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(file.TranslateOldPresetNo("M", c.old, c.inkSet, c.modeKey), c.id)
            << c.old << " " << c.inkSet << " " << c.modeKey;
    // A preset without either code never translates.
    const CUVCuringPresetFile partial = FileOf({"[M]", "InksetCount=1", "SelectionCount=2", "[M:0]",
                                                "InkSetCode=ALL", "OldPresetNo=3", "PresetID=50", "[M:1]",
                                                "OutputSettingCode=ALL", "OldPresetNo=3", "PresetID=51"});
    // Both presets have the old number 3 and "ALL" for one code, but each lacks the other. A
    // missing code does not count as "ALL", so neither matches.
    EXPECT_EQ(partial.TranslateOldPresetNo("M", 3, "x", "y"), 0);
}

TEST(UVCuringPresetFile, SplitListsInTheBaseTheirPrefixGives)
{
    struct Case
    {
        const char* text;
        std::vector<int> numbers;
    };
    // "0x" means hexadecimal and a leading 0 octal, so "010" is 8, while "08" stops at the 8 and
    // gives 0. Empty items are skipped, but text without a number counts as 0. Values beyond the
    // int range stop at its ends; 0xFFFFFFFF becomes 2147483647 and not -1. The lowest int is
    // written as a subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {"0x10,010,5", {16, 8, 5}},
        {"", {}},
        {",,7,", {7}},
        {" 9, -0x1F,+3", {9, -31, 3}},
        {"abc,08,0X0a", {0, 0, 10}},
        {"99999999999,-99999999999,0xFFFFFFFF", {2147483647, -2147483647 - 1, 2147483647}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUVCuringPresetFile::ParseSplitList(QString::fromLatin1(c.text)), c.numbers) << c.text;
}

TEST(UVCuringPresetFile, CountsOutsideTheirLimitsAreRefused)
{
    // A selection too large for any file does not apply: the next candidate does.
    const CUVCuringPresetFile big = FileOf({"[M]", "InksetCount=1", "SelectionCount=1", "[M:K]",
                                            "SelectionCount=2000000000", "[M:K:I]", "SelectionCount=-4"});
    tagUVCuringLookup lookup{QStringLiteral("M"), QStringLiteral("I"), QStringLiteral("K"), 0, 0};
    EXPECT_EQ(big.FindSelection(CUVCuringPresetFile::KIND_CURING, lookup), "M");
    // A count over the limit reads as 0, so a search in that section ends at once with -1 and
    // never walks the announced number of presets.
    EXPECT_EQ(big.GetSelectionCount("M:K"), 0);
    EXPECT_EQ(big.FindPresetById("M:K", 0), -1);

    struct Case
    {
        const char* key;
        bool valid;
    };
    // The limits themselves are still valid: 256 patterns, 1024 parameters, 64 splits. One more is
    // refused, and so are negative counts.
    const Case cases[] = {
        {"PatternCount=256", true},     {"PatternCount=257", false},    {"PatternCount=-1", false},
        {"ParameterCount=1024", true},  {"ParameterCount=1025", false}, {"SplitCount=64", true},
        {"SplitCount=65", false},       {"SplitParamCount1=1025", false}, {"SplitParamCount1=-2", false},
    };
    for (const Case& c : cases) {
        // The closing SplitCount=1 is needed for the SplitParamCount1 rows, as that key is read
        // only for an announced split. The model's count of 2000 does not disturb the preset; the
        // rows marked valid are read in spite of it.
        const CUVCuringPresetFile file = FileOf(
            {"[M]", "InksetCount=1", "ParameterCount=2000", "SelectionCount=1", "[M:0]", c.key, "SplitCount=1"});
        tagUVCuringPreset p;
        // The first key of a name counts: the case's key before the default split count.
        EXPECT_EQ(file.ReadPreset("M", 0, p), c.valid) << c.key;
        // The section has no PresetID, so its identifier is 0. The search looks at the identifier
        // and finds the preset even where ReadPreset refuses its counts.
        EXPECT_EQ(file.FindPresetById("M", 0), 0) << "still found by its identifier";
    }
    const CUVCuringPresetFile file = FileOf({"[M]", "ParameterCount=2000"});
    // An excessive model count gives -1 here, whereas an excessive selection count gives 0 above.
    EXPECT_EQ(file.GetModelParameterCount("M"), -1);
    std::vector<int> values;
    EXPECT_FALSE(file.ReadLampValues(tagUVCuringPreset(), 1025, values));
}

TEST(UVCuringPresetFile, ConditionRowsFollowThePrintConditionFlag)
{
    const CUVCuringPresetFile file = FileOf(kPresets);
    tagUVCuringPreset p;
    ASSERT_TRUE(file.ReadPreset("M", 2, p));
    // Flag 5: pass and direction; speed and layer are not given.
    EXPECT_EQ(file.ReadConditionRows(p), (std::vector<tagPrintConditionRow>{{8, 1, -1, -1}, {6, 0, -1, -1}}));
    // The flag is a sum of bits, one for each column. 5 is 1 + 4 and gives pass and direction; 10
    // is 2 + 8 and gives the other two. Each pattern makes one row, and a column that is switched
    // off holds -1.
    p.nPrintConditionFlag = 10;
    EXPECT_EQ(file.ReadConditionRows(p), (std::vector<tagPrintConditionRow>{{-1, -1, 1, 200}, {-1, -1, 0, 100}}));
    ASSERT_TRUE(file.ReadPreset("M", 0, p));
    // Preset 0 has no patterns, so no rows come back; IsAllowed treats that as not allowed.
    EXPECT_TRUE(file.ReadConditionRows(p).empty());
}

TEST(PrintConditionRows, AProfileMeetsSomeRow)
{
    using Rows = std::vector<tagPrintConditionRow>;
    struct Case
    {
        const char* name;
        Rows rows;
        int pass, direction, highSpeed;
        bool allowed;
    };
    // A row's columns are pass, direction, high speed and layer, and -1 leaves a column unchecked.
    // One fitting row is enough: pass 6 with direction 0 fails {8, 1} but meets {6, 0}. A row of
    // four -1 allows everything, while an empty list allows nothing. The layer is compared with no
    // setting of the profile: 100 fits and 200 does not.
    const Case cases[] = {
        {"pass 8 required, profile 6", {{8, -1, -1, -1}}, 6, 1, 0, false},
        {"pass 8 required, profile 8", {{8, -1, -1, -1}}, 8, 1, 0, true},
        {"the second row fits", {{8, 1, -1, -1}, {6, 0, -1, -1}}, 6, 0, 1, true},
        {"direction differs", {{6, 1, 0, -1}}, 6, 0, 0, false},
        {"high speed differs", {{6, 1, 0, -1}}, 6, 1, 1, false},
        {"one layer fits", {{-1, -1, -1, 100}}, 6, 1, 0, true},
        {"two layers never fit", {{-1, -1, -1, 200}}, 6, 1, 0, false},
        {"nothing given", {{-1, -1, -1, -1}}, -1, -1, -1, true},
        {"no rows", {}, 6, 1, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPrintConditionRows::IsAllowed(c.rows, c.pass, c.direction, c.highSpeed), c.allowed) << c.name;
}

TEST(PrintConditionRows, Texts)
{
    // The pass is padded to two places, so 8 and 16 line up in the list. The line ends in two
    // blanks and leaves out the layer, whatever its value.
    EXPECT_EQ(CPrintConditionRows::ChoiceLine({8, 1, 0, 100}), "Pass: 8  Uni-directional  High speed print:OFF  ");
    EXPECT_EQ(CPrintConditionRows::ChoiceLine({16, 0, 1, -1}), "Pass:16  Bi-directional  High speed print:ON  ");
    EXPECT_EQ(CPrintConditionRows::ChoiceLine({-1, -1, -1, -1}), "Pass: -  Direction: -  High speed print: -  ");
    EXPECT_EQ(CPrintConditionRows::CurrentConditionText(6, 0, 0), "Pass: 6  Bi-directional  High speed print:OFF");
    // Any direction above 0 reads as uni-directional, here 2; 0 is bi-directional and -1 shows a
    // dash. Unlike the choice line, this text has no trailing blanks.
    EXPECT_EQ(CPrintConditionRows::CurrentConditionText(6, 2, 1), "Pass: 6  Uni-directional  High speed print:ON");
    EXPECT_EQ(CPrintConditionRows::CurrentConditionText(-1, -1, -1), "Pass: -  Direction: -  High speed print: -")
        << "an unset setting is no uni-directional print";

    const std::vector<tagPrintConditionRow> rows = {{8, 1, 0, 100}, {6, 0, 1, 202}};
    // With 15 all four columns appear. Each ends in a tab, rows are separated by CR LF with none
    // after the last, and the pass is not padded.
    EXPECT_EQ(CPrintConditionRows::RecommendedText(rows, 15),
              "Pass:8\tUni-directional\tHigh speed print:OFF\t1 Layer\t\r\n"
              "Pass:6\tBi-directional\tHigh speed print:ON\tFull color to Special color ink\t");
    // The same bits as in the preset's flag choose the columns, so 1 leaves the pass alone.
    EXPECT_EQ(CPrintConditionRows::RecommendedText(rows, 1), "Pass:8\t\r\nPass:6\t");
    // Without rows the text is a single blank and not an empty string.
    EXPECT_EQ(CPrintConditionRows::RecommendedText({}, 15), " ");

    // Codes without a text, such as 0 and -1, also give a single blank.
    const std::pair<int, const char*> layers[] = {{100, "1 Layer"}, {200, "2 Layer"},
                                                  {201, "Special color ink to Full color"},
                                                  {202, "Full color to Special color ink"},
                                                  {300, "3 Layer"}, {0, " "}, {-1, " "}};
    for (const auto& [layer, text] : layers)
        EXPECT_EQ(CPrintConditionRows::LayerText(layer), QString::fromUtf8(text)) << layer;
}

} // namespace
} // namespace conditions::test
