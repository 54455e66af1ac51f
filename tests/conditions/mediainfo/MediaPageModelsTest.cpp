// The rules of the media pages without their widgets: pass-density rows and interpolation, the
// drop-size layouts and their limit chain, heater rows with their checks, the serrated-edge
// mode word, the choice rules and the UV-irradiation presets and rows.

#include "MediaInfoFixture.h"

#include "conditions/mediainfo/MediaCuringModel.h"
#include "conditions/mediainfo/MediaDropSizeModel.h"
#include "conditions/mediainfo/MediaHeaterModel.h"
#include "conditions/mediainfo/MediaPassDensityModel.h"
#include "conditions/mediainfo/MediaSerratedEdgeModel.h"

namespace mediainfo::test {
namespace {

// Checks the media pages' calculations by calling their models directly, with rows and choices as
// plain values. The pass-density and choice rules stand alone; the drop-size, heater,
// serrated-edge and curing models read their limits from a CMediaPropertyCtrl, load from its
// arrays and save back into them, so the controller is the state they share. MakeCtrl destroys the
// controller it made before, and a pointer kept from an earlier call is dead afterwards. Changed
// model keys take effect for a controller made after SetModelKeys, which is why the tests call the
// two in that order.
std::vector<int> Values(const std::vector<CMediaRow>& rows)
{
    std::vector<int> values;
    for (const CMediaRow& row : rows)
        values.push_back(row.nValue);
    return values;
}

// ---- Pass density ----

TEST(MediaPassDensityModel, RowsAndBlocksFromTheEffectivePasses)
{
    struct Case
    {
        int passes, rows, block;
    };
    // At most 16 rows are shown, so the block is the smallest whole number of passes that keeps to
    // this: 40 passes in twos would be 20 rows, in threes they are 13. The row count rounds down,
    // so 17 passes give 8 rows of 2. Zero or negative passes give no rows, with a block of 1.
    for (const Case& c : {Case{40, 13, 3}, Case{8, 8, 1}, Case{16, 16, 1}, Case{17, 8, 2}, Case{0, 0, 1},
                          Case{-3, 0, 1}, Case{64, 16, 4}}) {
        const CMediaPassDensityModel model(c.passes);
        EXPECT_EQ(model.GetRowCount(), c.rows) << c.passes;
        EXPECT_EQ(model.GetBlockSize(), c.block) << c.passes;
    }
    const CMediaPassDensityModel forty(40);
    const std::vector<CMediaRow>& rows = forty.GetRows();
    ASSERT_EQ(rows.size(), 13u);
    // Row i starts at (i + 1) * 100 / 13, rounded, and is bounded by the values of its neighbours.
    // Row 5 has 600 / 13 = 46 between 38 and 54. The first row's minimum is 0 and the last row's
    // maximum 100. The label names the last pass of the block, so row 5 is pass 18.
    EXPECT_EQ(rows.front(), (CMediaRow{0, "Density of No.3 pass", 0, 15, 8}));
    EXPECT_EQ(rows[5], (CMediaRow{5, "Density of No.18 pass", 38, 54, 46}));
    EXPECT_EQ(rows.back(), (CMediaRow{12, "Density of No.39 pass", 92, 100, 100}));
    EXPECT_EQ(Values(rows), (std::vector<int>{8, 15, 23, 31, 38, 46, 54, 62, 69, 77, 85, 92, 100}));
}

TEST(MediaPassDensityModel, ThirteenRowsInterpolateIntoTheTableAndBack)
{
    const CMediaPassDensityModel model(40);
    std::vector<int> entries;
    for (int i = 0; i < 13; ++i)
        entries.push_back(CMediaPassDensityModel::TableEntry(i, 13));
    // Entries of the 16-entry table, counted from 1. They agree with (i + 1) * 16 / 13 rounded, so
    // row 2 lands on 3.69, entry 4. Entries 3, 8 and 13 belong to no row and must be interpolated.
    EXPECT_EQ(entries, (std::vector<int>{1, 2, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16}));

    // Worked by hand: between the rows' entries the values run linearly from the row before,
    // halves rounded up (15 + 9/2 = 19.5 gives 20).
    const std::vector<int> rows = {8, 15, 24, 31, 38, 46, 55, 62, 69, 77, 86, 92, 100};
    CMediaPassDensityModel::Table table{};
    model.SaveRows(rows, table);
    // The rows around the three free entries lie 9 apart, so each of them meets the half: 15 to 24
    // gives 20, 46 to 55 gives 51 and 77 to 86 gives 82.
    EXPECT_EQ(std::vector<int>(table.begin(), table.end()),
              (std::vector<int>{8, 15, 20, 24, 31, 38, 46, 51, 55, 62, 69, 77, 82, 86, 92, 100}));
    // Loading takes the rows from their own entries, which were stored unchanged, so the rounding
    // of the entries between them does not reach the rows.
    EXPECT_EQ(model.LoadRows(table), rows);
}

TEST(MediaPassDensityModel, SixteenRowsAreTheTableEightRowsFillBlocksOfTwo)
{
    const CMediaPassDensityModel sixteen(16);
    const std::vector<int> rows = {3, 9, 14, 20, 27, 33, 40, 45, 52, 58, 63, 71, 77, 85, 93, 100};
    CMediaPassDensityModel::Table table{};
    sixteen.SaveRows(rows, table);
    EXPECT_EQ(std::vector<int>(table.begin(), table.end()), rows);
    EXPECT_EQ(sixteen.LoadRows(table), rows);

    const CMediaPassDensityModel eight(8);
    // The table is filled with other values first, so an entry that the eight rows failed to write
    // would show.
    sixteen.SaveRows(rows, table);
    eight.SaveRows({13, 25, 37, 50, 63, 75, 88, 100}, table);
    // Eight rows sit on every second entry, and the entry before the first row runs up from 0: 13
    // / 2 = 6.5 gives 7. In the same way 37 and 50 give 44 between them.
    EXPECT_EQ(std::vector<int>(table.begin(), table.end()),
              (std::vector<int>{7, 13, 19, 25, 31, 37, 44, 50, 57, 63, 69, 75, 82, 88, 94, 100}));
    EXPECT_EQ(eight.LoadRows(table), (std::vector<int>{13, 25, 37, 50, 63, 75, 88, 100}));

    // Without rows the table stays as it was.
    const CMediaPassDensityModel none(0);
    none.SaveRows({}, table);
    EXPECT_EQ(table[0], 7);
}

TEST(MediaPassDensityModel, AChangedRowBoundsItsNeighbours)
{
    std::vector<CMediaRow> rows = CMediaPassDensityModel(4).GetRows(); // 25, 50, 75, 100
    // As the decimal editor leaves a row with its new value.
    auto change = [&rows](int row, int value) {
        // The row already holds its new value when the limits are applied; the call then adjusts
        // the rows beside it.
        rows[size_t(row)].nValue = value;
        CMediaPassDensityModel::ApplyNeighbourLimits(rows, row, value);
    };
    // Row 0 stood at 25, above the new 20, and is pulled down with it. Row 2 at 75 is still higher
    // and gets only a new minimum.
    change(1, 20);
    EXPECT_EQ(Values(rows), (std::vector<int>{20, 20, 75, 100})) << "the row before lowered";
    EXPECT_EQ(rows[0].nMax, 20);
    EXPECT_EQ(rows[2].nMin, 20);
    change(2, 90);
    EXPECT_EQ(rows[1].nMax, 90);
    EXPECT_EQ(rows[3].nMin, 90);
    // The last row has no row after it, so only the maximum of the row before moves.
    change(3, 95);
    EXPECT_EQ(rows[2].nMax, 95);
    // Row 1 at 20 would now lie below row 0, so it is raised to 60. Row 2 at 90 is still above
    // that and keeps its value.
    change(0, 60);
    EXPECT_EQ(Values(rows), (std::vector<int>{60, 60, 90, 95})) << "the row after raised";
    CMediaPassDensityModel::ApplyNeighbourLimits(rows, 7, 1); // no such row
    EXPECT_EQ(Values(rows), (std::vector<int>{60, 60, 90, 95}));
}

// ---- Drop sizes ----

using MediaPageModelsTest = MediaInfoTest;

TEST_F(MediaPageModelsTest, DropSizeRowsKeepLargeAboveMiddleAboveSmall)
{
    CMediaPropertyCtrl* ctrl = MakeCtrl(kVM1); // three drop sizes from 1 to 4, initial 1, 2, 4
    const CMediaDropSizeModel model(*ctrl, true);
    ASSERT_EQ(model.GetLayout(), CMediaDropSizeModel::LAYOUT_ROWS);
    // Each row's maximum is the value of the next larger size, so Small with Middle at 2 may go to
    // 2. The rows run from small to large, and the first number is the key by which the limit
    // chain finds a row.
    EXPECT_EQ(model.GetRows(), (std::vector<CMediaRow>{{1, "Small", 1, 2, 1}, {2, "Middle", 1, 4, 2}, {4, "Large", 1, 4, 4}}));

    std::vector<CMediaRow> rows = model.GetRows();
    // The chain is given the new value and does not depend on the row holding it: Large still
    // stands at 4 during this call and is set to 3 afterwards.
    CMediaDropSizeModel::ApplyLimitChain(rows, CMediaDropSizeModel::KEY_LARGE, 3);
    rows[2].nValue = 3;
    EXPECT_EQ(Values(rows), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rows[1].nMax, 3);
    EXPECT_EQ(rows[0].nMax, 2) << "Small stays below Middle";
    // Lowering Large to 1 goes down the whole chain: Middle falls from 2 to 1, and Small can be no
    // higher than that.
    CMediaDropSizeModel::ApplyLimitChain(rows, CMediaDropSizeModel::KEY_LARGE, 1);
    EXPECT_EQ(rows[1].nValue, 1);
    EXPECT_EQ(rows[0].nValue, 1);
    rows[2].nValue = 4;
    // Raising Large again widens Middle's range but leaves its value at 1, so Middle is set to 3
    // by hand before its own step of the chain.
    CMediaDropSizeModel::ApplyLimitChain(rows, CMediaDropSizeModel::KEY_LARGE, 4);
    rows[1].nValue = 3;
    CMediaDropSizeModel::ApplyLimitChain(rows, CMediaDropSizeModel::KEY_MIDDLE, 3);
    EXPECT_EQ(rows[0].nMax, 3);
    EXPECT_EQ(rows[0].nValue, 1) << "raising Middle leaves Small";
    // Small is the end of the chain; a change of it moves no other row.
    CMediaDropSizeModel::ApplyLimitChain(rows, CMediaDropSizeModel::KEY_SMALL, 1);
    EXPECT_EQ(Values(rows), (std::vector<int>{1, 3, 4}));

    // Loading keeps the values that were saved: Middle is not raised to Large.
    ctrl->m_arrDropSize = {1, 2, 3};
    // The array holds Small, Middle and Large in this order, as the rows do.
    rows = model.GetRows();
    model.LoadRows(*ctrl, rows);
    EXPECT_EQ(Values(rows), (std::vector<int>{1, 2, 3}));
    rows[1].nValue = 3;
    model.SaveRows(*ctrl, rows);
    EXPECT_EQ(ctrl->m_arrDropSize, (std::vector<int>{1, 3, 3}));

    // Without variable dots the Large row alone, unlabelled, moves value 2.
    const CMediaDropSizeModel fixed(*ctrl, false);
    ASSERT_EQ(fixed.GetRows(), (std::vector<CMediaRow>{{4, "", 1, 4, 4}}));
    rows = fixed.GetRows();
    fixed.LoadRows(*ctrl, rows);
    EXPECT_EQ(rows[0].nValue, 3);
    rows[0].nValue = 2;
    // The single row writes index 2 alone; the saved Small and Middle, 1 and 3, stay in the array.
    fixed.SaveRows(*ctrl, rows);
    EXPECT_EQ(ctrl->m_arrDropSize, (std::vector<int>{1, 3, 2}));
}

TEST_F(MediaPageModelsTest, DropSizeSelectionsOfModeTwo)
{
    CMediaPropertyCtrl* ctrl = MakeCtrl(kUV);
    const CMediaDropSizeModel variable(*ctrl, true);
    ASSERT_EQ(variable.GetLayout(), CMediaDropSizeModel::LAYOUT_CHOICE);
    // The text names the sizes from large to small while the controller stores them from small to
    // large, so choice 1, (7,5,3), is saved as 3, 5, 7.
    EXPECT_EQ(variable.GetChoices(), (std::vector<CMediaChoice>{{"(L,M,S)=(6,4,2)", 0},
                                                               {"(L,M,S)=(7,5,3)", 1},
                                                               {"(L,M,S)=(8,6,4)", 2}}));
    const CMediaDropSizeModel fixed(*ctrl, false);
    EXPECT_EQ(fixed.GetChoices(), (std::vector<CMediaChoice>{{"6", 0}, {"7", 1}, {"8", 2}}));
    // With fixed dots the choice is recognised by its Large value. If none fits, the first choice
    // is shown instead of an empty selection.
    EXPECT_EQ(fixed.LoadChoice(*ctrl), 0) << "no Large value matches";
    fixed.SaveChoice(*ctrl, 1);
    EXPECT_EQ(ctrl->m_arrDropSize, (std::vector<int>{3, 5, 7})) << "Large only shown, all three saved";
    EXPECT_EQ(fixed.LoadChoice(*ctrl), 1);

    // Neither the three rows nor the selections of mode 2 apply to these keys, so the page has no
    // drop-size part. The controller is made anew to pick up the keys, which ends the life of the
    // one above.
    SetModelKeys(kUV, {"DotSize_SDCount=2", "DotSize_SDMode=1"});
    EXPECT_EQ(CMediaDropSizeModel(*MakeCtrl(kUV), true).GetLayout(), CMediaDropSizeModel::LAYOUT_NONE);
}

// ---- Heaters ----

struct HeaterCase
{
    const char* what;
    QStringList keys; // of VM1601001
    bool on;
    // One state for each row the model shows, in row order: the tick and the temperature.
    std::vector<CMediaHeaterRowState> rows;
    unsigned refusal; // 0: saved
    QString text;
    // One value for each heater of the controller, used or not, so there are three for the two
    // rows.
    std::vector<int> values, onFlags;
};

TEST_F(MediaPageModelsTest, HeaterRowsAndTheirChecks)
{
    CMediaPropertyCtrl* ctrl = MakeCtrl(kVM1);
    const CMediaHeaterModel model(*ctrl, false);
    ASSERT_EQ(model.GetRows().size(), 2u) << "the third heater is not in use";
    EXPECT_EQ(model.GetRows()[1].strName, "Print heater");
    EXPECT_EQ(model.GetRows()[1].strValue, "45");
    EXPECT_EQ(std::pair(model.GetRows()[1].nMin, model.GetRows()[1].nMax), std::pair(20, 55));
    EXPECT_EQ(model.RowOfHeater(1), 0);
    EXPECT_EQ(model.RowOfHeater(2), 1);
    // Heater numbers count from 1 and rows from 0. The third heater exists but has no row, and the
    // other numbers name no heater; all of them give -1, which a limit must treat as no limit.
    for (int none : {0, 3, 4, 9999, -1})
        EXPECT_EQ(model.RowOfHeater(none), -1) << none;
    EXPECT_EQ(CMediaHeaterModel(*ctrl, true).GetRows()[0].strValue, "35") << "metallic default";

    // A ticked row is checked against its own range and then against its limit heater; an unticked
    // one is saved as 0 without a check. The two limits differ when the other heater is unticked:
    // a maximum limit then refuses, as with 30 under an unticked "Print heater", while a minimum
    // limit is skipped. Rows are stored one by one, so a refusal in the second leaves the first
    // saved: {30, 0, 0}.
    const HeaterCase cases[] = {
        {"switch off", {}, false, {{true, 30}, {true, 40}}, 0, "", {0, 0, 0}, {0, 0, 0}},
        {"both within", {}, true, {{true, 45}, {true, 50}}, 0, "", {45, 50, 0}, {1, 1, 0}},
        {"unticked rows", {}, true, {{false, 45}, {false, 50}}, 0, "", {0, 0, 0}, {0, 0, 0}},
        {"above its range", {}, true, {{true, 60}, {true, 50}}, 60201,
         "In the selected printer, please set \"Pre heater\" between 20 and 50.", {0, 0, 0}, {0, 0, 0}},
        {"below its range", {}, true, {{false, 45}, {true, 10}}, 60201,
         "In the selected printer, please set \"Print heater\" between 20 and 55.", {0, 0, 0}, {0, 0, 0}},
        {"above the limit heater", {}, true, {{true, 48}, {true, 45}}, 3535,
         "In the selected printer, please set \"Pre heater\" below \"Print heater\".", {0, 0, 0}, {0, 0, 0}},
        {"limit heater switched off", {}, true, {{true, 30}, {false, 45}}, 3535,
         "In the selected printer, please set \"Pre heater\" below \"Print heater\".", {0, 0, 0}, {0, 0, 0}},
        {"below the limit heater", {"HeaterMaxLimitHeaterID1=0", "HeaterMinLimitHeaterID2=1"}, true, {{true, 30}, {true, 25}}, 3536,
         "In the selected printer, please set \"Print heater\" above \"Pre heater\".", {30, 0, 0}, {1, 0, 0}},
        {"minimum limit unticked", {"HeaterMinLimitHeaterID2=1"}, true, {{false, 30}, {true, 25}}, 0, "",
         {0, 25, 0}, {0, 1, 0}},
        {"limit heater not in use", {"HeaterMaxLimitHeaterID1=3"}, true, {{true, 48}, {true, 45}}, 0, "",
         {48, 45, 0}, {1, 1, 0}},
        {"limit heater beyond the count", {"HeaterMaxLimitHeaterID1=7"}, true, {{true, 48}, {true, 45}}, 0, "",
         {48, 45, 0}, {1, 1, 0}},
    };
    for (const HeaterCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The keys stay in the installation from case to case, so both limits are set back first:
        // heater 1 limited by heater 2, heater 2 without a minimum. The case's own keys come later
        // in the list and win.
        SetModelKeys(kVM1, QStringList{"HeaterMaxLimitHeaterID1=2", "HeaterMinLimitHeaterID2="} + c.keys);
        CMediaPropertyCtrl* each = MakeCtrl(kVM1);
        const CMediaHeaterModel heaters(*each, false);
        CMediaRefusal refusal;
        EXPECT_EQ(heaters.Save(*each, c.on, c.rows, refusal), c.refusal == 0);
        // The main switch is stored even when a row is refused, so a caller cannot take it as a
        // sign that the values were saved.
        EXPECT_EQ(each->m_bHeatersSet, c.on);
        EXPECT_EQ(refusal.nMessageId, c.refusal);
        if (c.refusal != 0) {
            EXPECT_EQ(refusal.Text(), c.text);
        }
        EXPECT_EQ(each->m_arrHeaterValue, c.values);
        EXPECT_EQ(each->m_arrHeaterOn, c.onFlags);
    }
}

TEST_F(MediaPageModelsTest, ChoiceHeaterLoadsTheMatchingChoice)
{
    CMediaPropertyCtrl* ctrl = MakeCtrl(kUV);
    const CMediaHeaterModel model(*ctrl, false);
    ASSERT_EQ(model.GetRows().size(), 1u);
    const CMediaHeaterRow& row = model.GetRows()[0];
    EXPECT_TRUE(row.IsChoice());
    // The texts and the values are parallel lists: the position chosen by its text gives the
    // temperature that is stored.
    EXPECT_EQ(row.strChoiceTexts, (QStringList{"Low (30 C)", "Middle (40 C)", "High (50 C)"}));
    EXPECT_EQ(row.nChoiceValues, (QList<int>{30, 40, 50}));
    ctrl->m_bHeatersSet = true;
    ctrl->m_arrHeaterOn = {1};
    ctrl->m_arrHeaterValue = {50};
    EXPECT_EQ(model.LoadStates(*ctrl), (std::vector<CMediaHeaterRowState>{{true, 50}}));
    // 45 lies between two choices and equals neither. It is not rounded to a near one: the first
    // choice, 30, is loaded.
    ctrl->m_arrHeaterValue = {45};
    EXPECT_EQ(model.LoadStates(*ctrl), (std::vector<CMediaHeaterRowState>{{true, 30}})) << "the first choice";
    CMediaRefusal refusal;
    EXPECT_TRUE(model.Save(*ctrl, true, {{true, 40}}, refusal));
    EXPECT_EQ(ctrl->m_arrHeaterValue, (std::vector<int>{40}));

    // The metallic page makes it a free row.
    EXPECT_FALSE(CMediaHeaterModel(*ctrl, true).GetRows()[0].IsChoice());
}

// ---- Serrated edge, choices, UV irradiation ----

TEST_F(MediaPageModelsTest, SerratedEdgeKeepsTheHighByte)
{
    CMediaPropertyCtrl* ctrl = MakeCtrl(kVM1);
    // The first word holds two things: 0x0302 is mode 2 in the low byte and 3 in the high byte.
    ctrl->m_anSerratedEdge = {0x0302, 96, 256, 2, 0, 0, 0, 0};
    CMediaSerratedEdgeModel::Values rows{};
    ASSERT_TRUE(CMediaSerratedEdgeModel::Load(*ctrl, rows));
    EXPECT_EQ(rows, (CMediaSerratedEdgeModel::Values{2, 96, 256, 2}));
    // The rows carry the low byte only, so the high byte is read before saving and passed back to
    // Save, which would otherwise have nothing to restore it from.
    const int high = CMediaSerratedEdgeModel::HighByte(*ctrl);
    EXPECT_EQ(high, 3);

    struct Case
    {
        bool ticked;
        CMediaSerratedEdgeModel::Values rows;
        std::vector<int> expected;
    };
    // Details are saved only when the box is ticked and the mode is 2. Otherwise they become 0 and
    // the mode is written as 1, so 0x0302 turns into 0x0301, not 0x0300. The last four words are
    // written by Save in each case; they were 0 before.
    const Case cases[] = {
        {true, {2, 64, 128, 4}, {0x0302, 64, 128, 4, 5, 1, 24, 0}},
        {true, {1, 64, 128, 4}, {0x0301, 0, 0, 0, 5, 1, 24, 0}},
        {false, {2, 64, 128, 4}, {0x0301, 0, 0, 0, 5, 1, 24, 0}},
    };
    for (const Case& c : cases) {
        CMediaSerratedEdgeModel::Save(*ctrl, c.ticked, c.rows, high);
        EXPECT_EQ(std::vector<int>(ctrl->m_anSerratedEdge.begin(), ctrl->m_anSerratedEdge.end()), c.expected);
    }
    // The last case left 0x0301 in the controller, so Load judges by the low byte and is not
    // misled by the 3 above it.
    EXPECT_FALSE(CMediaSerratedEdgeModel::Load(*ctrl, rows)) << "mode 1 is off";
    EXPECT_TRUE(CMediaSerratedEdgeModel::DetailsEnabled(2));
    EXPECT_FALSE(CMediaSerratedEdgeModel::DetailsEnabled(1));
    EXPECT_EQ(CMediaSerratedEdgeModel::Rows()[2], (CMediaRow{2, "Width of the serrated edge pass", 32, 1024, 512}));
}

TEST(MediaChoiceModel, UnknownValuesAndSwitchedChoices)
{
    std::vector<CMediaChoice> choices = {{"Small dots", 1}, {"Large dots", 3}};
    // The result is a position in the list, not a value: value 3 is at index 1, and the list does
    // not grow.
    EXPECT_EQ(CMediaChoiceModel::SelectOrAddUnknown(choices, 3), 1);
    EXPECT_EQ(choices.size(), 2u);
    // A value without a choice gets one of its own at the end, so the stored setting stays visible
    // and selected instead of turning into another.
    EXPECT_EQ(CMediaChoiceModel::SelectOrAddUnknown(choices, 7), 2);
    EXPECT_EQ(choices.back(), (CMediaChoice{"Unknown setting(7)", 7}));
    std::vector<CMediaChoice> none;
    // Value 0 is added in the same way but with a text of its own in place of the unknown one.
    EXPECT_EQ(CMediaChoiceModel::SelectOrAddUnknown(none, 0), 0);
    EXPECT_EQ(none.back(), (CMediaChoice{"Printer default setting.", 0}));

    bool ticked = true;
    // -1 stands for a setting that is switched off: the tick is cleared, and the first choice is
    // selected so that the list has something to show. The tick starts as true to prove that it is
    // changed.
    EXPECT_EQ(CMediaChoiceModel::SwitchSelection(choices, -1, ticked), 0);
    EXPECT_FALSE(ticked);
    EXPECT_EQ(CMediaChoiceModel::SwitchSelection(choices, 3, ticked), 1);
    EXPECT_TRUE(ticked);
}

TEST_F(MediaPageModelsTest, CuringRowsOfLampModeOneAndPresetsOfModeTwo)
{
    CMediaPropertyCtrl* ctrl = MakeCtrl(kUV);
    const CMediaCuringModel rows(*ctrl);
    EXPECT_FALSE(rows.IsPresetMode());
    EXPECT_TRUE(rows.ShowsRows());
    EXPECT_EQ(rows.GetRows(), (std::vector<CMediaRow>{{0, "Lamp 1 irradiation", 10, 100, 80},
                                                     {1, "Lamp 2 irradiation", 0, 90, 50}}));
    // 5 is below the first lamp's minimum of 10, and 95 is above the second lamp's maximum of 90.
    ctrl->m_arrLampValue = {5, 95};
    EXPECT_EQ(rows.LoadRowValues(*ctrl), (std::vector<int>{10, 90})) << "clamped into the rows' ranges";
    // The controller has two lamp values, so the third row value, 99, is dropped and the array
    // does not grow.
    CMediaCuringModel::SaveRows(*ctrl, {70, 20, 99});
    EXPECT_EQ(ctrl->m_arrLampValue, (std::vector<int>{70, 20}));

    // The keys and the presets must both be in place before the controller is made. AddUvPresets
    // also destroys the current controller, so ctrl is assigned anew right after it.
    SetModelKeys(kUV, {"LampMode=2", "LampParameterCount=1"});
    AddUvPresets();
    ctrl = MakeCtrl(kUV);
    const CMediaCuringModel presets(*ctrl);
    ASSERT_TRUE(presets.IsPresetMode());
    // Four presets share two texts, so it is the number beside the text that identifies a preset.
    EXPECT_EQ(presets.GetPresets(), (std::vector<CMediaChoice>{{"Standard curing", 1},
                                                              {"Strong curing", 2},
                                                              {"Standard curing", 3},
                                                              {"Strong curing", 4}}));
    EXPECT_EQ(ctrl->m_arrLampValue, (std::vector<int>{0}));
    EXPECT_EQ(presets.FindPreset(*ctrl), -1) << "a first lamp value of 0 names no preset";
    // SavePreset takes the preset's number and FindPreset gives its position in the list, so
    // number 2 comes back as 1.
    CMediaCuringModel::SavePreset(*ctrl, 2);
    EXPECT_EQ(presets.FindPreset(*ctrl), 1);

    // A preset whose localize key the INI does not know shows empty.
    m_install.WriteFile(QStringLiteral("Parameter/UvIlluminance_E.ini"), "[VM1601002:Preset]\r\n3101=Only one\r\n");
    // The position counts from 0, and the text comes from the INI as it is now: the list above was
    // built from the former texts. Position 1 has lost its key, and 4 lies past the four presets;
    // both give an empty text.
    EXPECT_EQ(CMediaCuringModel::PresetText(kUV, 1), "");
    EXPECT_EQ(CMediaCuringModel::PresetText(kUV, 0), "Only one");
    EXPECT_EQ(CMediaCuringModel::PresetText(kUV, 4), "");

    SetModelKeys(kUV, {"LampMode=3"});
    // LampParameterCount=1 still stands in the model table from the step before, hence the single
    // row.
    const CMediaCuringModel other(*MakeCtrl(kUV));
    EXPECT_FALSE(other.ShowsRows());
    EXPECT_EQ(other.GetRows().size(), 1u) << "rows are built, not shown";
}

} // namespace
} // namespace mediainfo::test
