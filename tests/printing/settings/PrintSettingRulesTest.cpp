// The rules of the print settings without widgets: which rows a print offers per flags, mode,
// installation, ink set and working entry; their choices; the scale limits and the size rows;
// the pass, slot and white-ink rules; the stored special-colour quality; colour matching; the
// medium; and the output target's printers.

#include "SettingsTestSupport.h"

#include "tintcore/ParameterEntries.h"

#include <QStringList>

using namespace velmora::test;
using Rules = CPrintSettingRules;

namespace {

// Returns the choice values in row order, so a comparison checks the order as well as the content.
// The row is read without a null test: ask only for a key that the current context offers.
std::vector<int> Values(const CSettingRow* row)
{
    std::vector<int> values;
    for (const tagSettingChoice& choice : row->m_choices)
        values.push_back(choice.nValue);
    return values;
}

// Same walk for the shown texts. The comparison is exact, so the padding counts: " 4" and " 90
// degrees" carry a leading space.
QStringList Texts(const CSettingRow* row)
{
    QStringList texts;
    for (const tagSettingChoice& choice : row->m_choices)
        texts << choice.strText;
    return texts;
}

// Builds a found printer. One path serves as both status and plot path, and the port kind together
// with the status path is what the output target test uses to tell records apart.
CPrinterPortInfo Printer(int kind, const QByteArray& status, const QByteArray& model, const QString& name)
{
    CPrinterPortInfo record;
    record.m_nPortKind = kind;
    record.SetStatusPath(status);
    record.SetPlotPath(status);
    record.SetModelName(model);
    record.SetPrinterName(name);
    record.SetFirmwareVersion("1.10");
    return record;
}

// Gives the tests their own suite name. GoogleTest creates a new fixture object for each test, so
// what a test changes in m_context or m_pPrint does not reach the next one.
class PrintSettingRulesTest : public PrintSettingsTest
{
};

TEST_F(PrintSettingRulesTest, RowsFollowFlagsModeInstallationInkSetAndEntry)
{
    // 0 stands for a section title.
    const std::vector<int> layout = {0, 1, 2, 3, 4, 5, 6, 7};
    // Concatenates the sections into the flat list that GetKeys returns. A part without a leading
    // 0, such as {13} after the condition rows, continues the section before it.
    auto join = [](std::initializer_list<std::vector<int>> parts) {
        std::vector<int> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // The keys stand in display order, not in numeric order, so 11 comes before 9. Key 13 is kept
    // apart because the charts show it under a title of its own, as {0, 13}, without these rows.
    const std::vector<int> condition = {0, 8, 11, 9, 10, 12};
    const std::vector<int> colour = {0, 19, 20, 21};
    const std::vector<int> target = {0, 22};
    // Adds to the ink set that Reset has just created. The context points to that same object, so
    // it sees the addition, but a later Reset would replace the ink set and lose it. The set
    // number 4 equals WhiteInkSetCode in the model table.
    auto highDensitySet = [this] {
        auto set = std::make_unique<CSpecialColorsetData>(4, QStringLiteral("White"));
        set->AddColor(15, QStringLiteral("White"), 5, 1);
        m_pInkSet->AddSpecialColorSet(std::move(set));
    };
    struct Case
    {
        const char* what;
        // Deferred, because the loop resets the fixture before each case. Changes made while the
        // table is being built would be wiped out before the rules are made.
        std::function<void()> setup;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"single image", [] {}, join({layout, condition, {13}, colour, target})},
        {"chart", [this] { m_context.nFlags = PRINT_CHART; }, join({{0, 4, 5, 6, 7}, {0, 13}, target})},
        {"ink-limit chart", [this] { m_context.nFlags = PRINT_CHART | PRINT_INK_LIMIT_CHART; },
         join({layout, {0, 13}, target})},
        {"multi-ink-limit chart", [this] { m_context.nFlags = PRINT_MULTI_INK_LIMIT; },
         join({layout, condition, {13}, target})},
        {"calculation mode",
         [this] {
             m_context.nFlags = PRINT_SINGLE_IMAGE | PRINT_DEFAULT_ROUTE;
             m_context.nMode = 1;
         },
         join({{0, 1, 2, 3}, {0, 12}, colour})},
        {"sibling tool, chart",
         [this] {
             // The installation code alone leaves a single image its layout, colour and target
             // rows (next case). Together with the chart flag, only row 5 remains of the layout.
             m_context.nInstallCode = 10;
             m_context.nFlags = PRINT_CHART;
         },
         join({{0, 5}, target})},
        {"sibling tool, single image", [this] { m_context.nInstallCode = 10; }, join({layout, colour, target})},
        {"white ink set", [this] { UseWhiteInkSet(0x800F02); },
         join({layout, condition, {13}, {0, 14, 15, 16, 17, 24}, colour, target})},
        {"white ink set with a high-concentration white set",
         [&] {
             // UseWhiteInkSet changes only the context and the helper only the ink set object, so
             // the two calls can stand in either order. Compared with the case before, the second
             // one adds row 18 at the end of the white section.
             UseWhiteInkSet(0x800F02);
             highDensitySet();
         },
         join({layout, condition, {13}, {0, 14, 15, 16, 17, 24, 18}, colour, target})},
        {"white ink set without quality bits, not colour-reverse",
         [this] {
             // Two things change at once: the low bits 0xF02 are gone, and the code below is not
             // the one listed as ColorReverseInksetID1. Rows 17 and 24 disappear together, so this
             // case shows the combined result and not which condition removes which row.
             UseWhiteInkSet(0x800000);
             m_context.strInkSetCode = QStringLiteral("0060100102");
         },
         join({layout, condition, {13}, {0, 14, 15, 16}, colour, target})},
        {"white ink set in calculation mode",
         [this] {
             UseWhiteInkSet(0x800F02);
             // The flags stay at a plain single image here, unlike in the calculation case above,
             // and the rows are the same. The mode therefore decides by itself, and it drops the
             // white section and the output target too.
             m_context.nMode = 1;
         },
         join({{0, 1, 2, 3}, {0, 12}, colour})},
        {"metallic profile", [this] { m_context.nFlags = PRINT_SINGLE_IMAGE | PRINT_METALLIC; },
         join({layout, condition, {13}, {0, 26, 25, 27, 24}, colour, target})},
        {"metallic profile with a white ink set",
         [this] {
             // The expected rows equal those of the metallic case without white ink: the metallic
             // section takes the place of the white one and is not added to it.
             UseWhiteInkSet(0x800F02);
             m_context.nFlags = PRINT_SINGLE_IMAGE | PRINT_METALLIC;
         },
         join({layout, condition, {13}, {0, 26, 25, 27, 24}, colour, target})},
        {"metallic hi-fi profile",
         [this] {
             m_context.nFlags = PRINT_SINGLE_IMAGE | PRINT_METALLIC;
             // Hi-fi removes row 4 from the layout and leaves the metallic section as it was.
             m_context.bHiFi = true;
         },
         join({{0, 1, 2, 3, 5, 6, 7}, condition, {13}, {0, 26, 25, 27, 24}, colour, target})},
        {"silver-only chart",
         [this] {
             m_context.nFlags = PRINT_CHART | PRINT_METALLIC;
             // Entry type 30 reduces the metallic section to rows 26 and 24; rows 25 and 27 go.
             m_context.nEntryType = 30;
         },
         join({{0, 4, 5, 6, 7}, {0, 13}, {0, 26, 24}, target})},
        {"complete ICC entry",
         [this] {
             m_context.nEntryType = 10;
             m_context.bEntryComplete = true;
         },
         join({layout, condition, {13}, colour, target})},
        {"incomplete ICC entry", [this] { m_context.nEntryType = 10; },
         join({layout, condition, {13}, target})},
        {"complete entry of type 22",
         [this] {
             // Completeness brings the colour section back for type 10 but not for type 22, so the
             // entry type has to be looked at as well as the flag.
             m_context.nEntryType = 22;
             m_context.bEntryComplete = true;
         },
         join({layout, condition, {13}, target})},
        {"V3 profile", [this] { m_context.bV3 = true; }, join({layout, condition, {13}, {0, 19, 20, 21, 23}, target})},
        {"V3 hi-fi profile",
         [this] {
             // V3 alone adds row 23 to the colour section. With hi-fi set as well the row is gone
             // again, so hi-fi outweighs V3 here.
             m_context.bV3 = true;
             m_context.bHiFi = true;
         },
         join({layout, condition, {13}, colour, target})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: Reset rebuilds the objects and points the context at them, the setup
        // then changes them, and only then are the rules made. Without the Reset a case would
        // inherit flags, such as bHiFi, from the one before.
        Reset();
        c.setup();
        EXPECT_EQ(MakeRules()->GetKeys(), c.keys);
    }
}

TEST_F(PrintSettingRulesTest, ChoicesOfTheRows)
{
    // The first half uses the defaults of Reset: the row contents come from the output setting
    // (passes 4, 8 and 16, overprints 1 to 3) and the selected values from the profile fields of
    // the context.
    auto rules = MakeRules();
    EXPECT_EQ(Texts(rules->FindRow(Rules::KEY_ROTATION)),
              QStringList({"OFF", " 90 degrees", "180 degrees", "270 degrees"}));
    EXPECT_EQ(Texts(rules->FindRow(Rules::KEY_PASS)), QStringList({" 4", " 8", "16"}));
    EXPECT_EQ(rules->GetValue(Rules::KEY_PASS, 0), 8); // the profile's pass
    EXPECT_EQ(Texts(rules->FindRow(Rules::KEY_OVERPRINT)), QStringList({"1Layer", "2Layer", "3Layer"}));
    EXPECT_EQ(rules->GetValue(Rules::KEY_OVERPRINT, 0), 2);
    EXPECT_EQ(Texts(rules->FindRow(Rules::KEY_HALFTONE)), QStringList({"Vi-diffusion", "Fast-diffusion"}));
    EXPECT_EQ(rules->GetValue(Rules::KEY_HALFTONE, -1), 1);
    EXPECT_EQ(Texts(rules->FindRow(Rules::KEY_LABEL)),
              QStringList({"No Print", "Small Size", "Middle Size", "Large Size"}));
    EXPECT_EQ(Texts(rules->FindRow(Rules::KEY_OUTPUT_TARGET)), QStringList({"File"}));

    // A V3 profile offers the two half tones of the second set; the pass-mask mode shows the
    // model's display pass on every entry and its one layer count, fixed.
    m_context.bV3 = true;
    // Half tone 40 is the profile's value, and it must be found among the second set's choices.
    // The default value 1 was checked above against the first set.
    m_context.nProfileHalftone = 40;
    // The first key now equals TOVARes of the model table, which turns on the pass-mask mode. The
    // passes 4, 8 and 16 from Reset stay in the setting, so the row still has three entries, each
    // showing DisplayPass 3.
    m_pSetting->SetKeys(QStringLiteral("720x720"), QStringLiteral("OS720V0001"));
    // With no overprint in the profile, the value 2 expected below cannot come from there. The
    // text "5Layer" is DisplayLayer of the model, so the number shown and the value behind the row
    // differ in this mode.
    m_context.nProfileOverprint = -1;
    rules = MakeRules();
    EXPECT_EQ(Texts(rules->FindRow(Rules::KEY_HALFTONE)), QStringList({"Ill-diffusion", "MFD1"}));
    EXPECT_EQ(rules->GetValue(Rules::KEY_HALFTONE, -1), 40);
    EXPECT_EQ(Texts(rules->FindRow(Rules::KEY_PASS)), QStringList({" 3", " 3", " 3"}));
    EXPECT_EQ(Texts(rules->FindRow(Rules::KEY_OVERPRINT)), QStringList({"5Layer"}));
    EXPECT_EQ(rules->GetValue(Rules::KEY_OVERPRINT, 0), 2);
    EXPECT_FALSE(rules->FindRow(Rules::KEY_OVERPRINT)->m_bEnabled);

    // The sibling tool's installation prints through its own tool.
    m_context.nInstallCode = 10;
    EXPECT_EQ(Texts(MakeRules()->FindRow(Rules::KEY_OUTPUT_TARGET)), QStringList({"ZEP-300"}));
}

TEST_F(PrintSettingRulesTest, ScaleLimitsFollowTheImageWidth)
{
    struct Case
    {
        double width, min, max;
    };
    // The limits keep the printed width between 25.4 and 2500 mm, with 300 percent as the upper
    // cap. For 1000 mm that is 25.4 / 1000 = 2.54 percent up to 250. For 50 mm the maximum would
    // be 5000 percent and is cut to 300. A width of 0 gives the plain range 1 to 300 instead of a
    // division by zero.
    for (const Case& c : {Case{1000, 2.54, 250}, Case{50, 50.8, 300}, Case{2540, 1, 98.425}, Case{0, 1, 300}}) {
        SCOPED_TRACE(c.width);
        m_pPrint->m_dImageWidth = c.width;
        const auto rules = MakeRules();
        const CSettingRow* scale = rules->FindRow(Rules::KEY_SCALE);
        EXPECT_NEAR(scale->m_dMin, c.min, 1e-3);
        EXPECT_NEAR(scale->m_dMax, c.max, 1e-3);
        // The lower limit of the size row is the scale minimum applied to the width cut by CutTwo:
        // 1000 * 2.54 / 100 = 25.4. For width 0 it is 0.
        EXPECT_NEAR(rules->FindRow(Rules::KEY_SCALE_SCAN)->m_dMin, CPrintSettingRules::CutTwo(c.width) * c.min / 100,
                    1e-6);
    }
}

TEST_F(PrintSettingRulesTest, ScaleAndSizeRowsFollowEachOther)
{
    m_pPrint->m_dScale = 100;
    auto rules = MakeRules();
    // Captures the rules by reference, so each call reads the current state after the last
    // SetNumber.
    auto number = [&](int key) { return rules->GetNumber(key, -1); };
    EXPECT_DOUBLE_EQ(number(Rules::KEY_SCALE_SCAN), 1000);
    EXPECT_DOUBLE_EQ(number(Rules::KEY_SCALE_FEED), 500);

    // Setting the percentage moves both size rows: 50 percent of 1000 x 500 mm is 500 x 250 mm.
    rules->SetNumber(Rules::KEY_SCALE, 50);
    EXPECT_DOUBLE_EQ(number(Rules::KEY_SCALE_SCAN), 500);
    EXPECT_DOUBLE_EQ(number(Rules::KEY_SCALE_FEED), 250);

    // Below the minimum: the minimum, and the sizes with it.
    rules->SetNumber(Rules::KEY_SCALE, 1);
    EXPECT_DOUBLE_EQ(number(Rules::KEY_SCALE), 2.54);
    EXPECT_DOUBLE_EQ(number(Rules::KEY_SCALE_SCAN), 25.4);
    EXPECT_DOUBLE_EQ(number(Rules::KEY_SCALE_FEED), 12.7);

    // A size rounds to two decimals, and the scale and the other size follow.
    rules->SetNumber(Rules::KEY_SCALE_SCAN, 250.004);
    EXPECT_DOUBLE_EQ(number(Rules::KEY_SCALE_SCAN), 250);
    EXPECT_DOUBLE_EQ(number(Rules::KEY_SCALE), 25);
    EXPECT_DOUBLE_EQ(number(Rules::KEY_SCALE_FEED), 125);
    // The rounded size is the basis for the rest: 100.01 / 500 gives 20.002 percent, and 20.002
    // percent of 1000 mm is 200.02. Working from the unrounded entry would give 20.001 and 200.01.
    rules->SetNumber(Rules::KEY_SCALE_FEED, 100.005); // halves go up
    EXPECT_DOUBLE_EQ(number(Rules::KEY_SCALE_FEED), 100.01);
    EXPECT_DOUBLE_EQ(number(Rules::KEY_SCALE), 20.002);
    EXPECT_DOUBLE_EQ(number(Rules::KEY_SCALE_SCAN), 200.02);
    // 3 mm lies below the smallest scan size, so the entry ends at the 25.4 mm that belongs to
    // 2.54 percent.
    rules->SetNumber(Rules::KEY_SCALE_SCAN, 3);
    EXPECT_DOUBLE_EQ(number(Rules::KEY_SCALE_SCAN), 25.4);

    // The output sizes turn with the rotation.
    rules->SetNumber(Rules::KEY_SCALE, 50);
    // At 50 percent the output is 500 x 250 mm; a quarter turn swaps the two. The input text keeps
    // the unturned image width of 1000 mm at full scale.
    rules->ChooseValue(Rules::KEY_ROTATION, 90);
    EXPECT_DOUBLE_EQ(rules->GetOutputWidthMm(), 250);
    EXPECT_DOUBLE_EQ(rules->GetOutputHeightMm(), 500);
    EXPECT_EQ(rules->GetOutputScanText(), QStringLiteral("250.00"));
    EXPECT_EQ(rules->GetInputScanText(), QStringLiteral("1000.00"));

    // Without the scale rows the scale stays 100.
    m_context.nFlags = PRINT_CHART;
    EXPECT_DOUBLE_EQ(MakeRules()->GetScale(), 100);
}

TEST_F(PrintSettingRulesTest, InchesAreShownAndEnteredButMillimetresStored)
{
    m_context.bInch = true;
    const auto rules = MakeRules();
    EXPECT_EQ(rules->GetUnitText(), QStringLiteral("inch"));
    // 1000 / 25.4 is 39.3700..., which leaves 39.37 in the row.
    EXPECT_DOUBLE_EQ(rules->GetNumber(Rules::KEY_SCALE_SCAN, 0), 39.37); // 1000 mm cut to two decimals
    EXPECT_EQ(rules->FindRow(Rules::KEY_SCALE_SCAN)->m_strUnit, QStringLiteral("inch"));
    EXPECT_NEAR(rules->FindRow(Rules::KEY_POSITION_SCAN)->m_dMax, 5000 / 25.4, 1e-9);
    // Entries are taken in the shown unit and converted for storage: 10 inch is 254 mm. The next
    // entry of 1000 inch would be 25400 mm and is held at the 5000 mm limit.
    rules->SetNumber(Rules::KEY_POSITION_SCAN, 10);
    rules->SetNumber(Rules::KEY_POSITION_FEED, 1000); // beyond 5000 mm
    EXPECT_DOUBLE_EQ(rules->GetPositionScanMm(), 254);
    EXPECT_DOUBLE_EQ(rules->GetPositionFeedMm(), 5000);
    // Medium texts carry one decimal (1200 / 25.4 = 47.24, shown as 47.2), while the output size
    // below carries two.
    EXPECT_EQ(rules->GetMediumWidthText(), QStringLiteral("47.2")); // 1200 mm
    EXPECT_EQ(rules->GetOutputScanText(), QStringLiteral("39.37"));
}

TEST_F(PrintSettingRulesTest, MediumShownByModelAndRoll)
{
    auto rules = MakeRules();
    EXPECT_EQ(rules->GetMediumWidthText(), QStringLiteral("1200.0"));
    EXPECT_EQ(rules->GetMediumLengthText(), QStringLiteral("ROLL"));
    // The text is only a display form; the length behind "ROLL" stays a number, here 50000 mm.
    EXPECT_DOUBLE_EQ(rules->GetMediumLengthMm(), 50000);
    // This flag switches the medium from 1200 mm and a roll to 1870 x 1050 mm, and the length is
    // then shown as a number.
    m_context.bNotRZ_FLT = true;
    rules = MakeRules();
    EXPECT_EQ(rules->GetMediumWidthText(), QStringLiteral("1870.0"));
    EXPECT_EQ(rules->GetMediumLengthText(), QStringLiteral("1050.0"));
    // Just under 50000 the length is printed as it is. Together with the 50000 above, this pins
    // the limit from which "ROLL" is shown.
    rules->SetMedium(1625, 49999.9);
    EXPECT_EQ(rules->GetMediumLengthText(), QStringLiteral("49999.9"));
    rules->SetMedium(1625, 60000);
    EXPECT_EQ(rules->GetMediumLengthText(), QStringLiteral("ROLL"));
}

TEST_F(PrintSettingRulesTest, PassRebuildsHighSpeedAndDirection)
{
    // The steps run one after another on the same rules object, so each starts from the choices
    // the previous one left. Reordering them changes the expected values.
    struct Step
    {
        int pass;
        std::vector<int> speeds;
        bool speedEnabled;
        int speed;
        std::vector<int> directions;
        int direction;
    };
    // The profile: pass 8, high speed 1, bi-directional (0). 1 is uni-directional.
    const Step rebuilt[] = {
        {8, {1}, false, 1, {0}, 0},
        {4, {0}, false, 0, {1}, 1},
        {16, {0, 1}, true, 0, {1, 0}, 1}, // the old choices stay where they still exist
        {8, {1}, false, 1, {0}, 0},
    };
    // Reset gives pass 4 only high speed 0 with direction 1, pass 8 only 1 with 0, and pass 16
    // both of each. Going from 4 to 16 therefore keeps speed 0 and direction 1, and going back to
    // 8 forces 1 and 0 because nothing else is on offer.
    auto rules = MakeRules();
    for (const Step& s : rebuilt) {
        SCOPED_TRACE(s.pass);
        rules->ChooseValue(Rules::KEY_PASS, s.pass);
        EXPECT_EQ(Values(rules->FindRow(Rules::KEY_HIGH_SPEED)), s.speeds);
        // The row can be changed only when there is something to choose: it is enabled for pass 16
        // with two speeds and disabled for the passes with one.
        EXPECT_EQ(rules->FindRow(Rules::KEY_HIGH_SPEED)->m_bEnabled, s.speedEnabled);
        EXPECT_EQ(rules->GetValue(Rules::KEY_HIGH_SPEED, -1), s.speed);
        EXPECT_EQ(Values(rules->FindRow(Rules::KEY_DIRECTION)), s.directions);
        EXPECT_EQ(rules->GetValue(Rules::KEY_DIRECTION, -1), s.direction);
    }
    // A model without direction bit 0x100 keeps the direction of the first pass.
    m_context.strModelCode = kPlainModel;
    rules = MakeRules();
    rules->ChooseValue(Rules::KEY_PASS, 4);
    EXPECT_EQ(Values(rules->FindRow(Rules::KEY_HIGH_SPEED)), std::vector<int>{0});
    EXPECT_EQ(Values(rules->FindRow(Rules::KEY_DIRECTION)), std::vector<int>{0});
}

TEST_F(PrintSettingRulesTest, PassPerHeadRatioNeverDividesByZero)
{
    struct Case
    {
        // The quotient is pass / (feed / head) in whole numbers: 8 / (720 / 360) = 4. Where the
        // inner division gives 0 or cannot be made, the pass comes back unchanged, as with 360 /
        // 720 or a head of 0.
        int pass, feed, head, quotient;
    };
    for (const Case& c : {Case{2, 720, 360, 1}, Case{8, 720, 360, 4}, Case{4, 1440, 360, 1},
                          Case{4, 720, 0, 4},    // a model the table does not list
                          Case{1, 360, 720, 1},  // a feed finer than the head: ratio 0
                          Case{4, -1, 360, 4}}) { // no output setting
        SCOPED_TRACE(testing::Message() << c.pass << " " << c.feed << " " << c.head);
        EXPECT_EQ(CPrintSettingRules::PassPerHeadRatio(c.pass, c.feed, c.head), c.quotient);
    }
}

TEST_F(PrintSettingRulesTest, PriorityIsFixedWhereOnePassCoversTheHead)
{
    UseWhiteInkSet(0x800F02);
    // The model's HeadRes is 360, so 1440 / 360 = 4 and pass 4 gives the quotient 1, which locks
    // the row. Pass 8 gives 2 and unlocks it. Choosing 4 again must lock it once more, so the
    // state is worked out on each pass choice.
    m_context.nFeedResolution = 1440; // four feed steps per head step
    m_context.nProfilePass = 4;
    auto rules = MakeRules();
    EXPECT_FALSE(rules->FindRow(Rules::KEY_PRIORITY)->m_bEnabled);
    rules->ChooseValue(Rules::KEY_PASS, 8);
    EXPECT_TRUE(rules->FindRow(Rules::KEY_PRIORITY)->m_bEnabled);
    rules->ChooseValue(Rules::KEY_PASS, 4);
    EXPECT_FALSE(rules->FindRow(Rules::KEY_PRIORITY)->m_bEnabled);
    // A feed finer than the head counts as one step per head.
    m_context.nFeedResolution = 180;
    rules = MakeRules();
    EXPECT_TRUE(rules->FindRow(Rules::KEY_PRIORITY)->m_bEnabled);
}

TEST_F(PrintSettingRulesTest, SlotChoicesFollowTheWhiteSetting)
{
    // The white setting decides which slots are offered; start is the slot stored in the
    // condition. It is selected if it is on offer. Otherwise the choice falls back to a single
    // colour, which need not be the first entry: setting 0x30000 with start 0 lists 0x30000 first
    // but selects 0x10000.
    struct Case
    {
        int setting;
        int start;
        std::vector<int> values;
        int selected;
    };
    const Case cases[] = {
        {0xF00000, 0xF00000, {0x800000, 0x900000, 0xF00000}, 0xF00000},
        {0xF00000, 0x30000, {0x800000, 0x900000, 0xF00000}, 0x800000},
        {0x900000, 0x100000, {0x800000, 0x100000, 0x900000}, 0x100000},
        {0x900000, 0, {0x800000, 0x100000, 0x900000}, 0x800000},
        {0xB00000, 0x900000, {0x800000}, 0x800000}, // a further colour without the first
        {0x800000, 0x900000, {0x800000}, 0x800000},
        {0x30000, 0x20000, {0x30000, 0x10000, 0x20000}, 0x20000},
        {0x30000, 0, {0x30000, 0x10000, 0x20000}, 0x10000},
        {0x10000, 0, {0x10000}, 0x10000},
        {0x20000, 0, {0x20000}, 0x20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.setting << " " << c.start);
        // No Reset is needed between the cases, because this call and the next line overwrite the
        // fields that vary.
        UseWhiteInkSet(c.setting);
        m_pPrint->m_nSlotSetting = c.start;
        const auto rules = MakeRules();
        EXPECT_EQ(Values(rules->FindRow(Rules::KEY_SLOT_SETTING)), c.values);
        EXPECT_EQ(rules->GetValue(Rules::KEY_SLOT_SETTING, 0), c.selected);
    }
    // The last case is still in force, with white setting 0x20000 and therefore one choice.
    EXPECT_EQ(Texts(MakeRules()->FindRow(Rules::KEY_SLOT_SETTING)), QStringList({"Special color 2"}));
    UseWhiteInkSet(0xF00000);
    EXPECT_EQ(Texts(MakeRules()->FindRow(Rules::KEY_SLOT_SETTING)), QStringList({"White", "White+Special1", "White x4"}));
}

TEST_F(PrintSettingRulesTest, SlotSettingReRangesTheDensity)
{
    UseWhiteInkSet(0xF00000);
    m_pPrint->m_nWhiteDensity = 80;
    const auto rules = MakeRules();
    // Looks the row up again on each use instead of holding its pointer across ChooseValue.
    auto density = [&] { return rules->FindRow(Rules::KEY_WHITE_DENSITY); };
    EXPECT_DOUBLE_EQ(density()->m_dValue, 80);
    struct Step
    {
        int slot;
        double value, min, max, step;
    };
    // The range grows with the number of inks in the slot setting: four for 0xF00000, two for
    // 0x900000, one for 0x800000. The value is converted from the previous slot, 320 / 4 * 2 =
    // 160, so the density per ink stays at 80 through all steps.
    for (const Step& s : {Step{0xF00000, 320, 4, 400, 4}, Step{0x900000, 160, 2, 200, 2},
                          Step{0x800000, 80, 1, 100, 1}}) {
        SCOPED_TRACE(s.slot);
        rules->ChooseValue(Rules::KEY_SLOT_SETTING, s.slot);
        EXPECT_DOUBLE_EQ(density()->m_dValue, s.value);
        EXPECT_DOUBLE_EQ(density()->m_dMin, s.min);
        EXPECT_DOUBLE_EQ(density()->m_dMax, s.max);
        EXPECT_DOUBLE_EQ(density()->m_dStep, s.step);
    }
    // A stored density starts scaled to the condition's slot setting.
    m_pPrint->m_nSlotSetting = 0xF00000;
    EXPECT_DOUBLE_EQ(MakeRules()->FindRow(Rules::KEY_WHITE_DENSITY)->m_dValue, 320);
}

TEST_F(PrintSettingRulesTest, SpecialInkCodesInPrintOrder)
{
    // The highest hex digit is read first, then the one below. 0xF70000 gives four codes for F and
    // three more for 7; repeated codes are kept, so the result is a sequence and not a set.
    EXPECT_EQ(CPrintSettingRules::SpecialInkCodes(0xF00000), (std::vector<int>{15, 131, 133, 134}));
    EXPECT_EQ(CPrintSettingRules::SpecialInkCodes(0x900000), (std::vector<int>{15, 131}));
    EXPECT_EQ(CPrintSettingRules::SpecialInkCodes(0x30000), (std::vector<int>{131, 133}));
    EXPECT_EQ(CPrintSettingRules::SpecialInkCodes(0xF70000), (std::vector<int>{15, 131, 133, 134, 131, 133, 134}));
    EXPECT_TRUE(CPrintSettingRules::SpecialInkCodes(0).empty());
}

TEST_F(PrintSettingRulesTest, WhiteMethodTurnsMirrorAndQualityFollowsTheStoredSelection)
{
    // Two stored patterns of two codes: white ink to full colour at level 3, full colour to
    // white ink at level 2, both of white set 4 with white ink alone.
    using tintcore::CSpecialColorInfoDataEntry;
    // The first table has 4 leading places and 14 per pattern, the second 10 per pattern. The
    // sizes must match the offsets used in the loop below.
    std::unique_ptr<CSpecialColorInfoDataEntry> record(
        CSpecialColorInfoDataEntry::CreateSpecialColorInfoDataEntry(1, 4 + 2 * 14, 2 * 10));
    record->SetPatternCount(2);
    record->SetParameter(8, 0, 2);
    const int patterns[2][3] = {{201, 4, 3}, {202, 4, 2}};
    for (int p = 0; p < 2; ++p) {
        // The patterns start at places 4 and 18 of the first table. From there, +2 holds the
        // pattern code, +3 the white set and +5 the ink code. The level goes into the second
        // table, at places 2 and 12.
        const int base = 4 + p * 14;
        record->SetParameter(base + 2, 0, patterns[p][0]);
        record->SetParameter(base + 3, 0, patterns[p][1]);
        record->SetParameter(base + 4, 0, 2);
        record->SetParameter(base + 5, 0, 15);
        record->SetParameter(p * 10 + 2, 1, patterns[p][2]);
    }
    UseWhiteInkSet(0x800F02);
    // The context only borrows the record. It is declared before the rules, so it outlives them.
    m_context.pSpecialInfo = record.get();
    m_pPrint->m_nQuality = 1;
    const auto rules = MakeRules();
    EXPECT_EQ(Values(rules->FindRow(Rules::KEY_QUALITY)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rules->GetValue(Rules::KEY_QUALITY, -1), 1); // method 0: no pattern, the condition's
    // Method 1 finds pattern 201 with level 3, and the row shows level minus one, so 2. Method 2
    // finds 202 with level 2, which gives 1. Only method 2 turns the mirror on, and going back to
    // 0 has to turn it off again.
    rules->ChooseValue(Rules::KEY_WHITE_METHOD, 1);
    EXPECT_EQ(rules->GetValue(Rules::KEY_QUALITY, -1), 2);
    EXPECT_FALSE(rules->GetMirror());
    rules->ChooseValue(Rules::KEY_WHITE_METHOD, 2);
    EXPECT_EQ(rules->GetValue(Rules::KEY_QUALITY, -1), 1);
    EXPECT_TRUE(rules->GetMirror());
    rules->ChooseValue(Rules::KEY_WHITE_METHOD, 0);
    EXPECT_FALSE(rules->GetMirror());

    // The look-up returns the stored level itself, without the minus one. Pattern, white set and
    // ink list must all match; another set, an additional ink or a null record gives -1.
    EXPECT_EQ(CPrintSettingRules::LookUpRecommendLevel(record.get(), 201, 4, {15}), 3);
    EXPECT_EQ(CPrintSettingRules::LookUpRecommendLevel(record.get(), 201, 5, {15}), -1);
    EXPECT_EQ(CPrintSettingRules::LookUpRecommendLevel(record.get(), 201, 4, {15, 131}), -1);
    EXPECT_EQ(CPrintSettingRules::LookUpRecommendLevel(record.get(), 201, 4, {15, 131, 133}), -1);
    EXPECT_EQ(CPrintSettingRules::LookUpRecommendLevel(nullptr, 201, 4, {15}), -1);
    // A record shorter than its pattern count says: no hit, no reading past it.
    record->SetPatternCount(5);
    EXPECT_EQ(CPrintSettingRules::LookUpRecommendLevel(record.get(), 100, 4, {15}), -1);
}

TEST_F(PrintSettingRulesTest, ColorMatchingSelectsTheEarlierOrTheModelsProfiles)
{
    auto rules = MakeRules();
    // The rows show file names without the folder, and their values are positions in the installed
    // lists. The model's "Demo Coated.icc" is the second CMYK profile, hence the 1 below.
    EXPECT_EQ(Texts(rules->FindRow(Rules::KEY_RGB_PROFILE)), QStringList({"Demo sRGB.icc", "Demo sRGB i1.icc"}));
    EXPECT_EQ(rules->GetValue(Rules::KEY_RGB_PROFILE, -1), 0);
    EXPECT_EQ(rules->GetValue(Rules::KEY_CMYK_PROFILE, -1), 1);
    EXPECT_EQ(rules->GetValue(Rules::KEY_RENDERING_INTENT, -1), 1);

    // This switch makes the condition's own choices count. They are stored as full paths and must
    // be found again in the installed lists.
    m_pPrint->m_bColorMatching = true;
    m_pPrint->m_strRGBProfile = QStringLiteral("/in/RGB/Demo sRGB i1.icc");
    m_pPrint->m_strCMYKProfile = QStringLiteral("/in/CMYK/Demo Uncoated.icc");
    m_pPrint->m_nRenderingIntent = 4;
    rules = MakeRules();
    EXPECT_EQ(rules->GetValue(Rules::KEY_RGB_PROFILE, -1), 1);
    EXPECT_EQ(rules->GetValue(Rules::KEY_CMYK_PROFILE, -1), 0);
    EXPECT_EQ(rules->GetValue(Rules::KEY_RENDERING_INTENT, -1), 4);

    // An ICC entry of the profiler takes the model's profiler defaults when nothing was chosen.
    m_pPrint->m_bColorMatching = false;
    m_context.nEntryType = 10;
    m_context.bEntryComplete = true;
    m_context.bI1Profile = true;
    m_context.bV3 = true;
    m_context.nCurveBitDepth = 16;
    rules = MakeRules();
    EXPECT_EQ(rules->GetValue(Rules::KEY_RGB_PROFILE, -1), 1);
    EXPECT_EQ(rules->GetValue(Rules::KEY_CMYK_PROFILE, -1), 0); // not installed: the first
    // This row separates the two sources: the condition still holds 4, and 3 is i1RenderingIntent
    // from the model table.
    EXPECT_EQ(rules->GetValue(Rules::KEY_RENDERING_INTENT, -1), 3);
    EXPECT_EQ(Texts(rules->FindRow(Rules::KEY_BIT_DEPTH)), QStringList({"8bit", "16bit"}));
    EXPECT_EQ(rules->GetValue(Rules::KEY_BIT_DEPTH, -1), 16);
}

TEST_F(PrintSettingRulesTest, OutputTargetListsPrintersThenTheFilePort)
{
    const QList<CPrinterPortInfo> printers = {
        Printer(CPrinterPortInfo::PORT_USB2, "/dev/usb/lp0", "VJ-1638", QStringLiteral("Local idle")),
        Printer(CPrinterPortInfo::PORT_ETHER, "10.0.0.5", "UV-300", QStringLiteral("Studio B")),
    };
    // The port saved in the condition is not in the list until the search delivers it; SetPrinters
    // then selects it, which is the second entry.
    m_pPrint->m_port = printers[1];
    auto rules = MakeRules();
    EXPECT_FALSE(rules->IsGetMediaSizeEnabled()); // only the file port until the search ends
    rules->SetPrinters(printers);
    EXPECT_EQ(Texts(rules->FindRow(Rules::KEY_OUTPUT_TARGET)),
              QStringList({"VJ-1638(Local idle)", "UV-300(Studio B)", "File"}));
    EXPECT_EQ(rules->GetSelectedRecord()->GetStatusPath(), "10.0.0.5");
    EXPECT_TRUE(rules->IsGetMediaSizeEnabled());
    // A rebuilt list selects the entry chosen meanwhile, matched by kind and status path.
    rules->ChooseEntry(Rules::KEY_OUTPUT_TARGET, 0);
    rules->SetPrinters(printers);
    EXPECT_EQ(rules->GetSelectedRecord()->GetStatusPath(), "/dev/usb/lp0");
    // Same path as the chosen printer but another port kind, so it is not taken for the same
    // device. Neither the old choice nor the condition's port is in this list, and the first entry
    // becomes the selection.
    rules->SetPrinters({Printer(CPrinterPortInfo::PORT_ETHER, "/dev/usb/lp0", "UV-300", QStringLiteral("x"))});
    EXPECT_EQ(rules->GetSelectedRecord()->m_nPortKind, CPrinterPortInfo::PORT_ETHER);
    rules->ChooseEntry(Rules::KEY_OUTPUT_TARGET, 1);
    EXPECT_FALSE(rules->IsGetMediaSizeEnabled());

    EXPECT_EQ(rules->GetSearchPortKinds(), (std::vector<int>{2, 3, 4}));
    m_context.strModelCode = kPlainModel; // no port keys: only the file port
    EXPECT_TRUE(MakeRules()->GetSearchPortKinds().empty());
    // A model that the table does not contain is searched on all three port kinds, unlike a listed
    // model whose ports are switched off.
    m_context.strModelCode = QStringLiteral("XX0000000");
    EXPECT_EQ(MakeRules()->GetSearchPortKinds(), (std::vector<int>{2, 3, 4}));
    // Calculation mode has no output target row, so callers must expect a null record.
    m_context.nMode = 1;
    EXPECT_EQ(MakeRules()->GetSelectedRecord(), nullptr);
}

} // namespace
