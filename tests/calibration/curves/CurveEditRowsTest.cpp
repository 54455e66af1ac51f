/*
 * Checks how editor rows are built from two curve sets and how edited values return to the source.
 * A test builds a source set, copies it into a working set and passes both to one of three row
 * builders, which pair the working curve to edit with the source curve at the same position. The
 * builders differ in where the ink name comes from: the fixed ink set, the position in groups of
 * three, or the curve itself. CopyBack then runs the other way, from working to source, and pairs
 * curves by ink id and extend information instead of by position.
 */
#include "calibration/curves/CurveEditRows.h"
#include "tintcore/CurveData.h"

#include <gtest/gtest.h>

namespace {

using tintcore::CCurveData;
using tintcore::CCurveDataEntry;

// "id:extend" curves of 256 points of value v, with the ink's own name "Own<id>".
CCurveData MakeCurves(std::initializer_list<std::pair<int, int>> curves, long value = 0)
{
    // The set's type and the type of its entries are both 1, the 8-bit kind, so the test values
    // stay below 256.
    CCurveData data;
    data.SetUsedType(1);
    for (const auto& [id, extend] : curves) {
        CCurveDataEntry* curve = CCurveDataEntry::CreateCurveDataEntry(1);
        curve->SetInkID(id);
        curve->SetExtendInfo(extend);
        curve->SetInkName(QByteArray("Own") + QByteArray::number(id));
        // Multiplying by 0x010101 puts the id into all three colour bytes, so a row's colour tells
        // which curve it came from: ink 14 gives 0x0E0E0E.
        curve->SetDisplayRGB(0x010101u * std::uint32_t(id));
        curve->SetPointCount(256);
        for (int i = 0; i < 256; ++i)
            curve->SetPoint(i, value);
        data.AddTail(curve);
    }
    return data;
}

// These names and colours differ from the "Own<id>" names and grey colours of MakeCurves, so a row
// shows whether it was filled from the ink set or from the curve.
const std::vector<CCurveEditRows::Ink> kInks = {
    {1, 0x00FFFF00, QStringLiteral("Cyan")},
    {2, 0x00FF00FF, QStringLiteral("Magenta")},
    {3, 0x0000FFFF, QStringLiteral("Yellow")},
    {4, 0x00000000, QStringLiteral("Black")},
};
// The order matters: the tests expect extend information 3, 4 and 5 to select entries 0, 1 and 2.
const std::array<QString, 3> kDots = {QStringLiteral(" - Small"), QStringLiteral(" - Middle"),
                                      QStringLiteral(" - Large")};

// Flattening the rows to "id:name" lets one list comparison check their number, order, ink and
// name together.
QStringList Names(const std::vector<CCurveEditRows::Row>& rows)
{
    QStringList names;
    for (const auto& row : rows)
        names << QStringLiteral("%1:%2").arg(row.nInkID).arg(row.strName);
    return names;
}

TEST(CurveEditRowsTest, PerInkListsTheInksThatHaveACurve)
{
    // Magenta first, a foreign ink, a second cyan; yellow and black have no curve.
    CCurveData source = MakeCurves({{2, 0}, {1, 0}, {9, 0}, {1, 7}});
    // The working set holds its own entries, so the pointer checks below can tell an edited curve
    // from its reference.
    CCurveData working(source);
    const auto rows = CCurveEditRows::PerInk(kInks, working, source);
    // Rows follow the order of the ink set, not of the curves: cyan comes first although its curve
    // is at index 1. Ink 9 gets no row because the set does not list it.
    EXPECT_EQ(Names(rows), (QStringList{"1:Cyan", "2:Magenta"}));
    EXPECT_EQ(rows[0].pEdited, working.GetAt(1)) << "the first cyan curve";
    EXPECT_EQ(rows[0].pReference, source.GetAt(1));
    EXPECT_EQ(rows[0].crDisplay, 0x00FFFF00u) << "the ink set's colour";
}

TEST(CurveEditRowsTest, ThreePerInkNamesTheDotSizes)
{
    // Seven variable curves: rows 1-3 ink 0, 4-6 ink 1, 7 ink 2; an unknown size the bare name.
    CCurveData source = MakeCurves({{1, 3}, {1, 4}, {1, 5}, {2, 3}, {2, 4}, {2, 9}, {3, 3}});
    CCurveData working(source);
    // The row's position picks the ink, index / 3, while the extend information picks the suffix.
    // The curve at index 5 thus belongs to ink 5 / 3 = 1, magenta, and its extend information 9
    // matches no dot size.
    auto rows = CCurveEditRows::ThreePerInk(kInks, working, source, kDots);
    EXPECT_EQ(Names(rows),
              (QStringList{"1:Cyan - Small", "1:Cyan - Middle", "1:Cyan - Large", "2:Magenta - Small",
                           "2:Magenta - Middle", "2:Magenta", "3:Yellow - Small"}));
    EXPECT_EQ(rows[6].pReference, source.GetAt(6));

    // More than three curves per ink of the set: the rest are named by their own inks.
    CCurveData many = MakeCurves({{1, 3},
                                  {1, 4},
                                  {1, 5},
                                  {2, 3},
                                  {2, 4},
                                  {2, 5},
                                  {3, 3},
                                  {3, 4},
                                  {3, 5},
                                  {4, 3},
                                  {4, 4},
                                  {4, 5},
                                  {7, 3},
                                  {7, 4}});
    CCurveData manyWorking(many);
    rows = CCurveEditRows::ThreePerInk(kInks, manyWorking, many, kDots);
    // This must stop the test on a wrong size, because the next check looks at rows 12 and 13.
    // Index 12 / 3 is 4, past the four inks of the set, so the name falls back to the curve's own,
    // still with the dot suffix.
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(Names(rows).mid(12), (QStringList{"7:Own7 - Small", "7:Own7 - Middle"}));

    // Never more than 60 rows.
    CCurveData huge;
    // Seventy curves exceed the limit of 60, which both builders below have to apply.
    for (int i = 0; i < 70; ++i)
        huge.AddTail(CCurveDataEntry::CreateCurveDataEntry(1));
    CCurveData hugeWorking(huge);
    EXPECT_EQ(CCurveEditRows::ThreePerInk(kInks, hugeWorking, huge, kDots).size(), 60u);
    EXPECT_EQ(CCurveEditRows::PerCurve(hugeWorking, huge).size(), 60u);
}

TEST(CurveEditRowsTest, PerCurveKeepsEachCurvesOwnInk)
{
    // A light-ink curve of an ink the set does not have still gets its row.
    CCurveData source = MakeCurves({{1, 5}, {5, 0}, {14, 0}});
    CCurveData working(source);
    // PerCurve takes no ink set, so id, name and colour can only come from the curve.
    const auto rows = CCurveEditRows::PerCurve(working, source);
    EXPECT_EQ(Names(rows), (QStringList{"1:Own1", "5:Own5", "14:Own14"}));
    EXPECT_EQ(rows[2].crDisplay, 0x0E0E0Eu);
}

TEST(CurveEditRowsTest, CopyBackMatchesInkAndExtendInformation)
{
    // The start value 10 differs from the edits 200 and 99, so an untouched point can be told from
    // a copied one.
    CCurveData source = MakeCurves({{1, 3}, {1, 4}, {2, 3}}, 10);
    CCurveData working(source);
    working.FindInkIDEntryonSize(1, 4)->SetPoint(100, 200);
    working.FindInkIDEntryonSize(2, 3)->SetPoint(5, 99);
    // The name is changed in the working set only, to prove that CopyBack leaves the source's
    // other properties alone.
    working.FindInkIDEntryonSize(2, 3)->SetInkName("Renamed");
    // A source curve without a working twin keeps its values.
    source.AddTail(MakeCurves({{6, 0}}, 10).RemoveAt(0));

    CCurveEditRows::CopyBack(working, source);
    long value = 0;
    source.FindInkIDEntryonSize(1, 4)->GetPoint(100, value);
    EXPECT_EQ(value, 200);
    source.FindInkIDEntryonSize(1, 3)->GetPoint(100, value);
    EXPECT_EQ(value, 10);
    source.FindInkIDEntryonSize(2, 3)->GetPoint(5, value);
    EXPECT_EQ(value, 99);
    EXPECT_EQ(source.FindInkIDEntryonSize(2, 3)->GetInkName(), QByteArray("Own2")) << "only the values";
    // Three original curves plus the appended ink 6: CopyBack does not remove a source curve that
    // finds no partner.
    EXPECT_EQ(source.GetCount(), 4);

    // Only the first 60 source curves receive values.
    CCurveData wide;
    // Ids 100 to 160 are all different, so the match by ink and extend information has exactly one
    // partner per curve. RemoveAt takes the curve out of the temporary set before AddTail puts it
    // into this one.
    for (int i = 0; i < 61; ++i)
        wide.AddTail(MakeCurves({{100 + i, 0}}, 0).RemoveAt(0));
    CCurveData wideWorking(wide);
    for (int i = 0; i < 61; ++i)
        wideWorking.GetAt(i)->SetPoint(0, 1);
    CCurveEditRows::CopyBack(wideWorking, wide);
    // Index 59 is the 60th curve and the last to receive the edit; index 60 keeps its 0.
    wide.GetAt(59)->GetPoint(0, value);
    EXPECT_EQ(value, 1);
    wide.GetAt(60)->GetPoint(0, value);
    EXPECT_EQ(value, 0);
}

} // namespace
