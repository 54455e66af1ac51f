/*
 * Covers the text format that CReplaceDataV2 loads and saves: one "key=value" line per entry, with
 * fields split by ";" and numbers by ",". FillExamples and kExamples hold the same data as an
 * object and as a file, and most tests go through the small Save and Load helpers. The setters
 * drop the last character of a text, which for a line read from a file is its line break, so texts
 * set by hand here carry an extra trailing blank. Loading adds to what the object already holds.
 * The number of multi-colour inks decides how many values each ink field has when written.
 */
#include "hueswap/ReplaceDataV2.h"

#include "HueswapTest.h"

#include <gtest/gtest.h>

using namespace hueswap;
using namespace hueswaptest;

namespace {

// Works for any record type with the four colour members. The braces set all other fields to zero,
// and the caller passes the record on to the object that will own it.
template <typename Record> Record* Valued(int k, int c, int m, int y)
{
    auto* record = new Record{};
    record->k = k;
    record->c = c;
    record->m = m;
    record->y = y;
    return record;
}

template <typename Record> void SetLab(Record* record, float l, float a, float b)
{
    record->lab[0] = l;
    record->lab[1] = a;
    record->lab[2] = b;
}

// Splits at CR LF and keeps empty lines as empty strings.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The search sits in the loop condition, and each round moves start past the break just found.
    // "a\r\nb\r\n" gives "a" and "b" and leaves start at 6, the size. Without the final break
    // start would stay at 3 and the check below would fail.
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "every line ends in CR LF";
    return lines;
}

std::string Save(const CReplaceDataV2& data, const TempFolder& folder, const char* name = "out.rpl")
{
    CError error;
    const std::u16string path = folder.Path(name);
    // A failed save returns a text no real file would match, so the comparison fails with a
    // readable value.
    if (!data.SaveFile(path, error))
        return "<unsaved>";
    return ReadBytes(path);
}

// The bytes are written as given, so a test controls line ends and encoding exactly. The error is
// not reset here.
bool Load(CReplaceDataV2& data, const TempFolder& folder, const std::string& bytes, CError& error)
{
    const std::u16string path = folder.Path("in.rpl");
    WriteBytes(path, bytes);
    return data.LoadFile(path, error);
}

// The documented examples, with two multi-colour inks.
void FillExamples(CReplaceDataV2& data)
{
    // Two codes give each ink field two values, which is why an ink set only at index 0 is written
    // as "40,0".
    data.AddMultiColorInk(3);
    data.AddMultiColorInk(5);
    data.SetMultiColorCount(2);
    auto* red = Named<COLORNAME_TO_INK>(u"Red");
    red->inks[0] = 40;
    red->value = 1.5f;
    data.AddColorNameToInk(red);
    // Counts are stored apart from the tables. Only this table's count is set, so the expected
    // file says 0 for tables that do have entries.
    data.SetColorNameToInkCount(1);
    auto* cyan = Valued<COLORVALUE_TO_INK>(0, 255, 255, 0);
    cyan->inks[0] = 100;
    cyan->value = -0.25f;
    data.AddColorValueToInk(cyan);
    auto* lab = Valued<COLORVALUE_TO_LAB>(0, 0, 0, 0);
    // Lab numbers are rounded differently from other values: 50.004 is written as 50.01.
    SetLab(lab, 50.004f, -20.5f, 3);
    data.AddColorValueToLab(lab);
    auto* gradation = Valued<GRADATIONVALUE_TO_INK>(0, 0, 0, 255);
    gradation->inks[0] = 10;
    gradation->inks[1] = 20;
    // In the file inks2 comes before inks, so this record reads "30,40;10,20".
    gradation->inks2[0] = 30;
    gradation->inks2[1] = 40;
    data.AddGradationValueToInk(gradation);
    auto* blue = Named<COLORNAME_TO_LAB_MTCE>(u"Blue");
    SetLab(blue, 30, 10, -40);
    blue->value = 2;
    blue->inks[0] = 7;
    blue->inks[1] = 8;
    blue->number = 1;
    data.AddColorNameToLabMtce(blue);
    auto* green = Named<COLORNAME_TO_LAB>(u"Green");
    SetLab(green, 60, -50, 40);
    data.AddColorNameToLab(green);
    auto* yellow = Valued<COLORVALUE_TO_LAB_MTCE>(0, 0, 255, 0);
    SetLab(yellow, 90, 0, 80);
    yellow->value = 0.5f;
    yellow->inks[0] = 12;
    yellow->number = 3;
    data.AddColorValueToLabMtce(yellow);
    data.SetReplaceMode(1);
    // The trailing blank is the character the setter drops; "Sample" is what gets stored.
    data.SetDeviceProfileName(u"Sample ");
    data.AddVersion(u"2.00 ");
    data.AddHashValue(u"#0123abcd ");
    data.AddSpecialInkColorCode(7);
    data.AddSpecialInkColorCode(9);
    data.AddSpecialInkset(2);
}

// Below the hash the lines are sorted by character code. "C" comes before "M" and both before "_",
// so a table's count line precedes its entries, and the ColorNameToLabMtce lines fall between
// ColorNameToLabCount and the first ColorNameToLab_ entry. _VERSION comes last for the same
// reason.
const std::string kExamples = "#0123abcd\r\n"
                              "ColorNameToInkCount=1\r\n"
                              "ColorNameToInk_0000000=Red;40,0;1.50\r\n"
                              "ColorNameToLabCount=0\r\n"
                              "ColorNameToLabMtceCount=0\r\n"
                              "ColorNameToLabMtce_0000000=Blue;30.00,10.00,-40.00;2.00;7,8;1\r\n"
                              "ColorNameToLab_0000000=Green;60.00,-50.00,40.00\r\n"
                              "ColorNameToRawCount=0\r\n"
                              "ColorValueToInkCount=0\r\n"
                              "ColorValueToInk_0000000=0,255,255,0;100,0;-0.25\r\n"
                              "ColorValueToLabCount=0\r\n"
                              "ColorValueToLabMtceCount=0\r\n"
                              "ColorValueToLabMtce_0000000=0,0,255,0;90.00,0.00,80.00;0.50;12,0;3\r\n"
                              "ColorValueToLab_0000000=0,0,0,0;50.01,-20.50,3.00\r\n"
                              "ColorValueToRawCount=0\r\n"
                              "GradationNameToInkCount=0\r\n"
                              "GradationValueToInkCount=0\r\n"
                              "GradationValueToInk_0000000=0,0,0,255;30,40;10,20\r\n"
                              "MultiColorInk=3,5\r\n"
                              "MultiColorInkCount=2\r\n"
                              "ProfileName=Sample\r\n"
                              "ReplaceMode=1\r\n"
                              "SpecialInk=7,9\r\n"
                              "SpecialInkCount=2\r\n"
                              "SpecialInkset=2\r\n"
                              "_VERSION=2.00\r\n";

} // namespace

TEST(HueswapReplaceFileV2, WritesTheDocumentedLinesInKeyOrder)
{
    TempFolder folder;
    CReplaceDataV2 data;
    FillExamples(data);
    EXPECT_EQ(Save(data, folder), kExamples);
}

TEST(HueswapReplaceFileV2, ReadsTheDocumentedFile)
{
    TempFolder folder;
    CReplaceDataV2 data;
    CError error;
    ASSERT_TRUE(Load(data, folder, kExamples, error));
    EXPECT_EQ(Narrow(data.GetHashData()), "#0123abcd");
    EXPECT_EQ(Narrow(data.GetDeviceProfileName()), "Sample");
    EXPECT_EQ(Narrow(data.GetVersionData()), "2.00");
    EXPECT_EQ(data.GetReplaceMode(), 1);
    EXPECT_EQ(data.GetSpecialInkset(), 2);
    // The list and the stored count come from two different lines of the file, so they are checked
    // separately.
    EXPECT_EQ(data.GetMultiColorInk(), (std::vector<int>{3, 5}));
    EXPECT_EQ(data.GetMultiColorInkCount(), 2);
    EXPECT_EQ(data.GetColorNameToInkCount(), 1);
    int special[2] = {};
    ASSERT_TRUE(data.GetSpecialInk(special));
    EXPECT_EQ(special[1], 9);

    const auto blue = data.GetColorNameToLabMtce();
    ASSERT_EQ(blue.count(u"Blue"), 1u);
    EXPECT_FLOAT_EQ(blue.at(u"Blue")->lab[2], -40.0f);
    EXPECT_FLOAT_EQ(blue.at(u"Blue")->value, 2.0f);
    EXPECT_EQ(blue.at(u"Blue")->number, 1);
    const int cyan[4] = {0, 255, 255, 0};
    int inks[2] = {};
    ASSERT_TRUE(data.GetColorValueToInk(cyan, inks));
    EXPECT_EQ(inks[0], 100);
    EXPECT_FLOAT_EQ(data.GetColorValueToInk().begin()->second->value, -0.25f);
    float lab[3] = {};
    const int black[4] = {0, 0, 0, 0};
    ASSERT_TRUE(data.GetColorValueToLab(black, lab));
    // Saving rounded 50.004 up, and the lost thousandths do not come back.
    EXPECT_FLOAT_EQ(lab[0], 50.01f);
    int inks2[2] = {};
    const int gradation[4] = {0, 0, 0, 255};
    ASSERT_TRUE(data.GetGradationValueToInk(gradation, inks, inks2));
    // The third field, "10,20", goes to inks and the second, "30,40", to inks2, the reverse of
    // what their order suggests.
    EXPECT_EQ(inks[1], 20);
    EXPECT_EQ(inks2[1], 40);

    // What was read writes the same file again.
    EXPECT_EQ(Save(data, folder), kExamples);
}

TEST(HueswapReplaceFileV2, NumbersInHundredths)
{
    struct Case
    {
        float number;
        const char* value; // written as a value
        const char* lab;   // written as a Lab number
    };
    // Ordinary values go to the nearest hundredth. In these cases Lab numbers move away from zero
    // as soon as there is a thousandths digit: 50.004 becomes 50.01 and -0.004 becomes -0.01, but
    // 50.0005 has a zero in that place and stays 50.00. The sign is kept even when the digits are
    // all zero, as in "-0.00".
    const Case cases[] = {
        {1.5f, "1.50", "1.50"},       {0.05f, "0.05", "0.05"},     {-0.004f, "-0.00", "-0.01"},
        {12.345f, "12.35", "12.35"},  {50.004f, "50.00", "50.01"}, {50.0005f, "50.00", "50.00"},
        {-20.5f, "-20.50", "-20.50"}, {0.0f, "0.00", "0.00"},      {0.42f, "0.42", "0.42"},
        {100.0f, "100.00", "100.00"}, {-0.25f, "-0.25", "-0.25"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        CReplaceDataV2 data;
        data.AddMultiColorInk(1);
        auto* ink = Valued<COLORVALUE_TO_INK>(1, 2, 3, 4);
        ink->value = c.number;
        data.AddColorValueToInk(ink);
        auto* lab = Valued<COLORVALUE_TO_LAB>(1, 2, 3, 4);
        SetLab(lab, c.number, 0, 0);
        data.AddColorValueToLab(lab);
        const std::string file = Save(data, folder);
        // The search text includes the line break, so extra digits after the expected number would
        // not match.
        EXPECT_NE(file.find(std::string("ColorValueToInk_0000000=1,2,3,4;0;") + c.value + "\r\n"),
                  std::string::npos)
            << c.number << "\n"
            << file;
        EXPECT_NE(file.find(std::string("ColorValueToLab_0000000=1,2,3,4;") + c.lab + ",0.00,0.00\r\n"),
                  std::string::npos)
            << c.number;
    }
}

TEST(HueswapReplaceFileV2, WithoutMultiColourInksTheFileEndsAfterThatList)
{
    // The format's rule for a file without multi-colour inks, kept for the programs that read it.
    TempFolder folder;
    CReplaceDataV2 data;
    auto* red = Named<COLORNAME_TO_INK>(u"Red");
    red->inks[0] = 40;
    red->value = 1;
    data.AddColorNameToInk(red);
    // The mode, the version and the special ink are set only to show that they do not reach the
    // file.
    data.SetReplaceMode(1);
    data.AddVersion(u"2.00 ");
    data.SetDeviceProfileName(u"P ");
    data.AddSpecialInkColorCode(4);
    // The first line is the empty hash. The entry's ink field is empty although inks[0] is 40,
    // because no multi-colour ink says how many values to write. Count lines such as
    // ColorNameToInkCount are absent as well; only the profile name appears besides the ink list
    // and its count.
    EXPECT_EQ(Save(data, folder), "\r\n"
                                  "ColorNameToInk_0000000=Red;;1.00\r\n"
                                  "MultiColorInk=\r\n"
                                  "MultiColorInkCount=0\r\n"
                                  "ProfileName=P\r\n");
}

TEST(HueswapReplaceFileV2, EntriesFollowTheKeyListOrTheTableOrder)
{
    TempFolder folder;
    CReplaceDataV2 data;
    data.AddMultiColorInk(1);
    // "b" is added twice, so the table has two entries and the key list three. One line is written
    // per listed key, in the order of adding and not by name.
    for (const char16_t* name : {u"b", u"a", u"b"})
        data.AddColorNameToLab(Named<COLORNAME_TO_LAB>(name));
    // Entries put into the table directly are written in key order when the key list is empty.
    (*data.pGetColorValueToLabMtce())[0x0201] = Valued<COLORVALUE_TO_LAB_MTCE>(1, 2, 0, 0);
    (*data.pGetColorValueToLabMtce())[0x0100] = Valued<COLORVALUE_TO_LAB_MTCE>(0, 1, 0, 0);
    const std::vector<std::string> lines = Lines(Save(data, folder));
    // Compares whole lines, so a longer line that merely contains the text does not count.
    auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("ColorNameToLab_0000000=b;0.00,0.00,0.00"));
    EXPECT_TRUE(has("ColorNameToLab_0000001=a;0.00,0.00,0.00"));
    EXPECT_TRUE(has("ColorNameToLab_0000002=b;0.00,0.00,0.00"));
    // Key 0x0100 comes before 0x0201 although it was inserted second.
    EXPECT_TRUE(has("ColorValueToLabMtce_0000000=0,1,0,0;0.00,0.00,0.00;0.00;0;0"));
    EXPECT_TRUE(has("ColorValueToLabMtce_0000001=1,2,0,0;0.00,0.00,0.00;0.00;0;0"));
}

TEST(HueswapReplaceFileV2, KeysMatchByContainmentExceptTheSpecialInkRows)
{
    TempFolder folder;
    CReplaceDataV2 data;
    CError error;
    ASSERT_TRUE(Load(data, folder,
                     "SpecialInkCount=3\r\n"
                     "SpecialInk 9=5\r\n"
                     "xSpecialInk=6\r\n"
                     "SpecialInk=7,9\r\n"
                     "xxProfileNameyy=Abc\r\n"
                     "MultiColorInk=3,,5\r\n"
                     "MultiColorInk=\r\n"
                     "MultiColorInkCount=4\r\n"
                     "MonoColorSrc=2\r\n"
                     "MonoColorDstCount=1\r\n"
                     "MonoColorDst=8, 9\r\n"
                     "anyColorNameToInk_=Red;1,2;3\r\n"
                     "Unknown=1\r\n"
                     "no equals sign\r\n"
                     "ReplaceMode= -12abc\r\n"
                     "SpecialInkset=99999999999\r\n",
                     error));
    int codes[4] = {};
    ASSERT_TRUE(data.GetSpecialInk(codes));
    // The file said 3, but this count is the length of the list. Only the line whose key is
    // exactly "SpecialInk" added codes; "SpecialInk 9", "xSpecialInk" and "SpecialInkset" did not.
    EXPECT_EQ(data.GetSpecialInkCount(), 2);
    EXPECT_EQ(codes[0], 7);
    EXPECT_EQ(codes[1], 9);
    EXPECT_EQ(Narrow(data.GetDeviceProfileName()), "Abc");
    // The empty item in "3,,5" is skipped, and the second line with no value adds nothing.
    EXPECT_EQ(data.GetMultiColorInk(), (std::vector<int>{3, 5}));
    EXPECT_EQ(data.GetMultiColorInkCount(), 4);
    EXPECT_EQ(data.GetMonoColorSource(), 2);
    ASSERT_TRUE(data.GetMonoColorDestination(codes));
    // The blank before the 9 is skipped by the number reader.
    EXPECT_EQ(codes[1], 9);
    int inks[2] = {};
    ASSERT_TRUE(data.GetColorNameToInk(u"Red", inks));
    EXPECT_EQ(inks[1], 2);
    // Leading blanks are skipped, and reading stops at the first character that is not a digit.
    EXPECT_EQ(data.GetReplaceMode(), -12);
    EXPECT_EQ(data.GetSpecialInkset(), 2147483647) << "saturates";
}

TEST(HueswapReplaceFileV2, MalformedLinesStopTheReadWithoutAnError)
{
    struct Case
    {
        const char* what;
        std::string line;
        // The result expected from LoadFile, and the number of records that should be stored.
        bool ok;
        std::size_t entries;
    };
    // Colours need exactly four numbers here and Lab fields three. Ink rows may have at most
    // fourteen fields, counted by their separators: thirteen ";" pass and fourteen fail. Rows of
    // the Lab table have no such limit in the case shown. An empty name is passed over before the
    // Lab numbers are looked at, so ";1" is accepted while "Red;1,2" is not.
    const Case cases[] = {
        {"three-int colour", "ColorValueToInk_0000000=1,2,3;4;5", false, 0},
        {"empty colour", "GradationValueToInk_0000000=;1;2", false, 0},
        {"two Lab numbers by value", "ColorValueToLab_0000000=0,0,0,0;1,2", false, 0},
        {"two Lab numbers by name", "ColorNameToLab_0000000=Red;1,2", false, 0},
        {"no Lab at all", "ColorNameToLab_0000000=Red", false, 0},
        {"fifteen fields", "ColorNameToInk_0000000=a;;;;;;;;;;;;;;", false, 0},
        {"fourteen fields", "ColorNameToInk_0000000=a;;;;;;;;;;;;;", true, 1},
        {"Lab list keeps its further fields", "ColorNameToLab_0000000=Red;1,2,3;;;;;;;;;;;;;;;", true, 1},
        {"empty name is passed over", "ColorNameToInk_0000000=;1,2;3", true, 0},
        {"empty name, Lab row", "ColorNameToLab_0000000=;1", true, 0},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        CReplaceDataV2 data;
        CError error;
        // A valid line stands on either side of the tested one. The mode afterwards tells how far
        // the reader came: 2 if it went on, 1 if it stopped.
        EXPECT_EQ(Load(data, folder, "ReplaceMode=1\r\n" + c.line + "\r\nReplaceMode=2\r\n", error), c.ok)
            << c.what;
        EXPECT_EQ(data.GetReplaceMode(), c.ok ? 2 : 1) << c.what << ": reading stops at the failing line";
        // A malformed line makes LoadFile return false with the error still empty, so callers must
        // test the return value and not rely on the reason.
        EXPECT_EQ(error.GetErrorReason(), 0u) << c.what;
        // Adds up the tables the cases write to, so a record stored in the wrong one of them is
        // still counted.
        EXPECT_EQ(data.GetColorValueToInk().size() + data.GetColorNameToInk().size() +
                      data.GetColorNameToLab().size() + data.GetColorValueToLab().size() +
                      data.GetGradationValueToInk().size(),
                  c.entries)
            << c.what;
    }
}

TEST(HueswapReplaceFileV2, NameEscapes)
{
    struct Case
    {
        std::string written;
        std::u16string name;
    };
    const Case cases[] = {
        {"Caf\\u00e9", u"Caf\u00e9"},
        {"A\\qB", u"AB"},
        {"a\\ b\\!\\#\\:\\=\\\\", u"a b!#:=\\"},
        {"t\\f\\n\\r\\t", u"t\f\n\r\t"},
        {"x\\u4", u"x\u4000"},
        {"x\\uzz41", u"x\u0041"},
        {"end\\", u"end"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        CReplaceDataV2 data;
        CError error;
        ASSERT_TRUE(Load(data, folder, "ColorNameToLab_0000000=" + c.written + ";1,2,3\r\n", error))
            << c.written;
        const auto table = data.GetColorNameToLab();
        ASSERT_EQ(table.size(), 1u) << c.written;
        EXPECT_EQ(ToQ(table.begin()->first), ToQ(c.name)) << c.written;
    }
}

TEST(HueswapReplaceFileV2, LineEndsPiecesAndEndOfText)
{
    TempFolder folder;
    CReplaceDataV2 data;
    CError error;
    // A line longer than 255 characters is handled as pieces: the text loses its last character
    // and the rest is a line of its own.
    const std::string longName(250, 'x');
    ASSERT_TRUE(Load(data, folder, "ProfileName=" + longName + "\r\nReplaceMode=3\n_VERSION=2.00", error));
    EXPECT_EQ(Narrow(data.GetDeviceProfileName()), std::string(242, 'x'));
    EXPECT_EQ(data.GetReplaceMode(), 3) << "a bare LF ends a line";
    EXPECT_EQ(Narrow(data.GetVersionData()), "2.0") << "the last line without a break loses a character";

    // The same object is loaded again. Single values are overwritten, so the mode must go from 3
    // to 4 and never reach the 5 behind the control character.
    ASSERT_TRUE(Load(data, folder, std::string("ReplaceMode=4\r\n\x1aReplaceMode=5\r\n"), error));
    EXPECT_EQ(data.GetReplaceMode(), 4) << "Ctrl-Z ends the text";
    // Only the last CR forms a break with the LF; the one before it becomes part of the name.
    ASSERT_TRUE(Load(data, folder, "ProfileName=Ab\r\r\n", error));
    EXPECT_EQ(ToQ(data.GetDeviceProfileName()), QString("Ab\r")) << "a bare CR stays in the line";
    ASSERT_TRUE(Load(data, folder, "ProfileName=Caf\xe9\r\n", error));
    EXPECT_EQ(ToQ(data.GetDeviceProfileName()), QString::fromUtf8("Caf\u00e9")) << "one byte per character";
}

TEST(HueswapReplaceFileV2, HashLineIsTheLineThatBeginsWithNumberSign)
{
    // A "#" inside a colour name is data: it neither replaces the hash nor multiplies the entry
    // through load and save cycles.
    TempFolder folder;
    CReplaceDataV2 data;
    data.AddMultiColorInk(1);
    data.AddHashValue(u"#hash ");
    data.AddColorNameToInk(Named<COLORNAME_TO_INK>(u"Red #2"));
    // These bytes are the reference for both rounds: each load must give the hash and the colour
    // name, and each save the same bytes again.
    const std::string first = Save(data, folder);
    for (int cycle = 0; cycle < 2; ++cycle) {
        CReplaceDataV2 back;
        CError error;
        ASSERT_TRUE(Load(back, folder, first, error));
        EXPECT_EQ(Narrow(back.GetHashData()), "#hash");
        EXPECT_EQ(back.GetColorNameToInk().count(u"Red #2"), 1u);
        EXPECT_EQ(Save(back, folder), first);
    }
    // A hash that does not begin with "#" is written as an ordinary line and not read back.
    CReplaceDataV2 plain;
    plain.AddMultiColorInk(1);
    // Without "#" and without "=" the line is neither a hash nor a keyed entry, so the loaded
    // object has no hash.
    plain.AddHashValue(u"nohash ");
    CReplaceDataV2 back;
    CError error;
    ASSERT_TRUE(Load(back, folder, Save(plain, folder), error));
    EXPECT_EQ(Narrow(back.GetHashData()), "");
}

TEST(HueswapReplaceFileV2, RoundTripOfEveryWrittenTable)
{
    TempFolder folder;
    CReplaceDataV2 data;
    FillExamples(data);
    auto* raw = Named<COLORNAME_TO_INK>(u"R\u00e4w");
    raw->inks[1] = -3;
    data.AddColorNameToRaw(raw);
    data.AddColorValueToRaw(Valued<COLORVALUE_TO_INK>(9, 8, 7, 6));
    // Characters a byte can't hold and the field separator come back through escapes.
    data.AddColorNameToLab(Named<COLORNAME_TO_LAB>(u"\u65e5;\u672c"));
    // Six setters with the same signature, called through member pointers. The 7 does not match
    // the table sizes, so a count recomputed while loading or saving would show.
    for (auto setter :
         {&CReplaceDataV2::SetColorNameToRawCount, &CReplaceDataV2::SetColorValueToRawCount,
          &CReplaceDataV2::SetColorNameToLabCount, &CReplaceDataV2::SetColorValueToLabMtceCount,
          &CReplaceDataV2::SetGradationValueToInkCount, &CReplaceDataV2::SetGradationNameToInkCount})
        (data.*setter)(7);
    const std::string file = Save(data, folder);

    CReplaceDataV2 back;
    CError error;
    ASSERT_TRUE(Load(back, folder, file, error));
    EXPECT_EQ(Save(back, folder), file);
    EXPECT_EQ(back.GetGradtionNameToInkCount(), 7);
    EXPECT_EQ(back.GetColorNameToLab().count(u"\u65e5;\u672c"), 1u);
    int inks[2] = {};
    ASSERT_TRUE(back.GetColorNameToRaw(u"R\u00e4w", inks));
    EXPECT_EQ(inks[1], -3);
    EXPECT_NE(file.find("R\xe4w;"), std::string::npos) << "ISO 8859-1 on disk";

    // A second load into the same object adds: lists double and every key is listed twice.
    ASSERT_TRUE(Load(back, folder, file, error));
    // Codes 3 and 5 were appended a second time.
    EXPECT_EQ(back.GetMultiColorInksCount(), 4);
    std::vector<std::u16string> keys;
    back.GetColorNameToInk(keys);
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_EQ(back.GetColorNameToInk().size(), 1u);
    // The key list now names Red twice, so a save writes its single record on two lines. Loading
    // into a used object therefore makes the next file longer unless DeleteContents is called
    // first.
    EXPECT_NE(Save(back, folder).find("ColorNameToInk_0000001=Red;"), std::string::npos);
}

TEST(HueswapReplaceFileV2, TextsKeepToOneByteAndOneLine)
{
    TempFolder folder;
    CReplaceDataV2 data;
    data.AddMultiColorInk(1);
    // If the line break were written as it is, the rest of the name would become a ReplaceMode
    // line of its own.
    data.SetDeviceProfileName(u"a\r\nReplaceMode=9\u65e5 ");
    const std::string file = Save(data, folder);
    // CR, LF and the character outside one byte each turn into "?", and the trailing blank was
    // dropped by the setter.
    EXPECT_NE(file.find("ProfileName=a??ReplaceMode=9?\r\n"), std::string::npos) << file;
    CReplaceDataV2 back;
    CError error;
    ASSERT_TRUE(Load(back, folder, file, error));
    // Only the part before the first "=" is matched as a key, so "ReplaceMode=9" inside the name
    // has no effect.
    EXPECT_EQ(back.GetReplaceMode(), 0);
}

TEST(HueswapReplaceFileV2, FileErrors)
{
    TempFolder folder;
    CReplaceDataV2 data;
    data.AddMultiColorInk(1);
    CError error;
    const std::u16string absent = folder.Path("absent.rpl");
    EXPECT_FALSE(data.LoadFile(absent, error));
    // An absent file is an error for this class, whereas CReplaceData::LoadData returns false and
    // leaves the error alone.
    EXPECT_EQ(error.GetErrorReason(), HUESWAP_REASON_FILE);
    EXPECT_EQ(error.GetSystemErrorCode(), static_cast<std::uint32_t>(ENOENT));
    EXPECT_STREQ(error.GetErrorFileName(), "ReplaceFileV2");
    EXPECT_TRUE(error.IsCommentUnicode());
    EXPECT_EQ(Narrow(error.GetErrorCommentW()),
              "Adjust file: Cannot open file (file name:" + ToQ(absent).toStdString() + ")");
    EXPECT_EQ(data.GetMultiColorInksCount(), 1) << "untouched";

    // Cleared so that the reason checked next can only come from the save.
    error.Reset();
    // SaveFile does not create missing folders, unlike CReplaceData::SaveData, so the caller has
    // to provide them.
    const std::u16string noFolder = folder.Path("missing/out.rpl");
    EXPECT_FALSE(data.SaveFile(noFolder, error));
    EXPECT_EQ(error.GetErrorReason(), HUESWAP_REASON_FILE);
    EXPECT_EQ(error.GetSystemErrorCode(), static_cast<std::uint32_t>(ENOENT));
    EXPECT_EQ(Narrow(error.GetErrorCommentW()),
              "Adjust file: Cannot open file (file name:" + ToQ(noFolder).toStdString() + ")");
}

TEST(HueswapReplaceFileV2, FailedWriteLeavesThePreviousFileWhole)
{
    TempFolder folder;
    const std::u16string path = folder.Path("Job.rpl");
    WriteBytes(path, kExamples);
    CReplaceDataV2 data;
    data.AddMultiColorInk(1);
    // Forty lines of about 40 bytes make some 1600 bytes, well beyond the limit of 256.
    for (int i = 0; i < 40; ++i)
        data.AddColorValueToInk(Valued<COLORVALUE_TO_INK>(i, 0, 0, 0));

    CError error;
    // The save must fail part-way with EFBIG and leave the file written above untouched, with no
    // second file beside it.
    const bool ok = WithFileSizeLimit(256, [&] { return data.SaveFile(path, error); });

    EXPECT_FALSE(ok);
    EXPECT_EQ(error.GetErrorReason(), HUESWAP_REASON_FILE);
    EXPECT_EQ(error.GetSystemErrorCode(), static_cast<std::uint32_t>(EFBIG));
    EXPECT_EQ(Narrow(error.GetErrorCommentW()),
              "Adjust file: Cannot write file (file name:" + ToQ(path).toStdString() + ")");
    EXPECT_EQ(ReadBytes(path), kExamples);
    EXPECT_EQ(QDir(folder.Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Job.rpl"});
}
