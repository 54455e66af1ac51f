/*
 * Checks the 8-bit ink-limit controllers and how the variable-dot stage and its ink limit convert
 * each other's entries for chart printing. The first tests cover the default curves and the labels
 * made from their maxima. The others feed ConvertFrom() with a source entry: the limit controller
 * turns bent variable-dot curves into straight ramps, and the variable-dot controller puts
 * adjusted limits back to their defaults. Results are read from the curves or from the packed
 * buffer.
 */
#include "CurveFixture.h"

#include "foundation/settings/TWRException.h"
#include "profile/curves/InkLimitCtrl.h"
#include "profile/curves/VariableCtrl.h"
#include "profile/curves/VariableInkLimitCtrl.h"
#include "tintcore/Entries.h"

namespace profile::test {
namespace {

using namespace tintcore;

// A 16- or 8-bit variable-dot curve of count points rising to last.
CCurveDataEntry* BentCurve(int inkId, int dataType, int count, long last)
{
    CCurveDataEntry* curve = CCurveDataEntry::CreateCurveDataEntry(dataType);
    curve->SetInkID(inkId);
    // A quadratic rise, so a straightened curve is easy to tell from the source: with 256 points
    // up to 200, point 128 is 50 here and 100 on a straight line. A single point takes the last
    // value directly, since the divisor would be 0.
    for (int i = 0; i < count; ++i)
        curve->AddPoint(count == 1 ? last : last * i * i / ((count - 1) * (count - 1)));
    return curve;
}

// The plain limit has one curve per ink with extend 0. The variable limit has three per ink, with
// extend 3, 4 and 5, grouped by ink, so six inks give 18.
TEST_F(CurveTest, InkLimitCurvesPerInk)
{
    UseInks({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(DefaultCurves<CInkLimitCtrl>(ENTRY_INKLIMIT), "1:0 2:0 3:0 4:0 5:0 6:0");
    const QString variable = DefaultCurves<CVariableInkLimitCtrl>(ENTRY_VARIABLEINKLIMIT);
    EXPECT_EQ(variable.count(u':'), 18);
    EXPECT_TRUE(variable.startsWith(QStringLiteral("1:3 1:4 1:5 2:3 2:4 2:5")));

    auto ctrl = Make<CInkLimitCtrl>();
    const auto entry = Defaults(*ctrl, ENTRY_INKLIMIT);
    const CCurveDataEntry* cyan = Curves(entry.get())->GetAt(0);
    EXPECT_EQ(cyan->GetDataType(), CURVE_8BIT);
    EXPECT_EQ(cyan->GetMax(), 255);
    EXPECT_EQ(Point(cyan, 255), 255);

    // EX001 with two magentas: the first only.
    UseInks({1, 2, 2, 3});
    EXPECT_EQ(DefaultCurves<CInkLimitCtrl>(ENTRY_INKLIMIT), "1:0 2:0 3:0");
    EXPECT_EQ(DefaultCurves<CVariableInkLimitCtrl>(ENTRY_VARIABLEINKLIMIT), "1:3 1:4 1:5 2:3 2:4 2:5 3:3 3:4 3:5");

    std::unique_ptr<CProfileDataEntry> variableEntry(CProfileDataEntry::CreateDataEntry(ENTRY_VARIABLEINKLIMIT));
    // Each controller refuses the other's entry type.
    EXPECT_FALSE(ctrl->InitEntry(variableEntry.get()));
    EXPECT_FALSE(Make<CVariableInkLimitCtrl>()->InitEntry(entry.get()));
}

TEST_F(CurveTest, InkLimitLabels)
{
    // Curves follow the order of the ids: index 0 is cyan, 3 is light magenta and 8 is black. A
    // maximum of 230 gives 90.2%, shown as 90%. Ids 5, 6, 12, 14, 16 and 17 do not appear in the
    // label.
    UseInks({1, 5, 2, 6, 12, 14, 16, 17, 4});
    auto ctrl = Make<CInkLimitCtrl>();
    const auto entry = Defaults(*ctrl, ENTRY_INKLIMIT);
    Curves(entry.get())->GetAt(0)->SetMax(230);
    Curves(entry.get())->GetAt(3)->SetMax(127); // light magenta: left out
    Curves(entry.get())->GetAt(8)->SetMax(0);
    ctrl->SetEntry(entry.get());
    // With null the label goes to the entry bound by SetEntry(), so the binding has to come first.
    ctrl->UpdateLabelString(nullptr);
    EXPECT_EQ(entry->GetLabelString(), QByteArray("Ink limit : [Cyan:90%][Magenta:100%][Black:0%]"));

    auto variable = Make<CVariableInkLimitCtrl>();
    UseInks({1, 2});
    const auto limits = Defaults(*variable, ENTRY_VARIABLEINKLIMIT);
    Curves(limits.get())->GetAt(0)->SetMax(51); // small dot of cyan: left out
    // Index 2 is cyan's curve with extend 5, the one the label reads: 128 of 255 is shown as 50%.
    // The 51 at index 0 would have given 20%.
    Curves(limits.get())->GetAt(2)->SetMax(128);
    variable->UpdateLabelString(limits.get());
    EXPECT_EQ(limits->GetLabelString(), QByteArray("Ink limit : [Cyan:50%][Magenta:100%]"));

    // An entry that is no curve entry keeps its label.
    std::unique_ptr<CProfileDataEntry> info(CProfileDataEntry::CreateDataEntry(ENTRY_INFO));
    info->SetLabelString("kept");
    variable->UpdateLabelString(info.get());
    EXPECT_EQ(info->GetLabelString(), QByteArray("kept"));
}

TEST_F(CurveTest, VariableInkLimitStraightensTheVariableDots)
{
    auto ctrl = Make<CVariableInkLimitCtrl>();
    EXPECT_TRUE(ctrl->CanConvertFrom(ENTRY_VARIABLE, true));
    EXPECT_FALSE(ctrl->CanConvertFrom(ENTRY_ICM, true));
    QString image;
    ctrl->GetWorkFolderPath(image);
    EXPECT_TRUE(image.endsWith(QStringLiteral("/InkLimit.tif"))) << qPrintable(image);

    // Four curves for the cases of the straightening: a full 8-bit curve, one with a single point,
    // one with none and a short 16-bit curve.
    auto* own = static_cast<CProfileCurveEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_VARIABLE));
    own->GetCurveData()->AddTail(BentCurve(1, CURVE_8BIT, 256, 200));
    own->GetCurveData()->AddTail(BentCurve(2, CURVE_8BIT, 1, 77));
    own->GetCurveData()->AddTail(BentCurve(3, CURVE_8BIT, 0, 0));
    own->GetCurveData()->AddTail(BentCurve(4, CURVE_16BIT, 3, 60000));
    own->DataToBuffer();
    // The profile owns the entry from here until RemoveEntry() hands it back below.
    ASSERT_TRUE(m_ctrl.GetProfileData()->SetProfileDataEntry(own, ROUTE_4));

    std::unique_ptr<CProfileDataEntry> icc(CProfileDataEntry::CreateDataEntry(ENTRY_ICM));
    EXPECT_EQ(ctrl->ConvertFrom(true, false, nullptr, icc.get()), nullptr);
    EXPECT_EQ(ctrl->ConvertFrom(true, false, nullptr, nullptr), nullptr);

    // A source other than the profile's own: the chart straightens the profile's entry.
    std::unique_ptr<CProfileDataEntry> other(CProfileDataEntry::CreateCopy(*own));
    // The changed end point tells the two entries apart: 10 comes from the source, 200 from the
    // profile.
    Curves(other.get())->GetAt(0)->SetPoint(255, 10);
    other->DataToBuffer();
    std::unique_ptr<CProfileDataEntry> chart(ctrl->ConvertFrom(true, false, nullptr, other.get()));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetUsedType(), ENTRY_VARIABLE);
    EXPECT_TRUE(chart->IsComplete());
    std::unique_ptr<CProfileDataEntry> packed(CProfileDataEntry::CreateDataEntry(ENTRY_VARIABLE));
    // The result is unpacked from its buffer into a new entry, which proves that the straightened
    // curves were packed and not just changed in memory.
    packed->SetBufferData(chart->GetBufferData());
    ASSERT_TRUE(packed->BufferToData());
    const CCurveData* curves = Curves(packed.get());
    // Points on the line from 0 to 200 over 255 steps, rounded to nearest: 100.4 gives 100, and
    // point 1 is 0.78 and gives 1. In the 16-bit curve the middle of three points is half of
    // 60000, where the bent curve had 15000.
    EXPECT_EQ(Point(curves->GetAt(0), 128), 100);
    EXPECT_EQ(Point(curves->GetAt(0), 255), 200);
    EXPECT_EQ(Point(curves->GetAt(0), 1), 1);
    EXPECT_EQ(curves->GetAt(1)->GetPointCount(), 1) << "fewer than two points: kept";
    EXPECT_EQ(Point(curves->GetAt(1), 0), 77);
    EXPECT_EQ(curves->GetAt(2)->GetPointCount(), 0);
    EXPECT_EQ(Point(curves->GetAt(3), 1), 30000);

    // The test print (no flag) takes the source as it is.
    std::unique_ptr<CProfileDataEntry> print(ctrl->ConvertFrom(false, false, nullptr, other.get()));
    EXPECT_TRUE(print->IsComplete());
    EXPECT_EQ(print->GetBufferData(), other->GetBufferData());

    // An empty source cannot stand for the stage.
    std::unique_ptr<CProfileDataEntry> empty(CProfileDataEntry::CreateDataEntry(ENTRY_VARIABLE));
    try {
        ctrl->ConvertFrom(true, false, nullptr, empty.get());
        ADD_FAILURE() << "no 4005";
    } catch (const CTWRException& e) {
        EXPECT_TRUE(IsMessage(e, 4005));
    }
    std::unique_ptr<CProfileDataEntry> copy(ctrl->ConvertFrom(false, false, nullptr, empty.get()));
    EXPECT_NE(copy, nullptr) << "the test print does not need data";

    // A profile without a variable-dot entry straightens the source.
    CProfileDataEntry* removed = m_ctrl.GetProfileData()->GetProfileRoute(ROUTE_4)->RemoveEntry(own);
    std::unique_ptr<CProfileDataEntry> keep(removed);
    std::unique_ptr<CProfileDataEntry> fromSource(ctrl->ConvertFrom(true, false, nullptr, other.get()));
    ASSERT_NE(fromSource, nullptr);
    // The end point of 10 shows that the source was used now that the profile has no entry of its
    // own.
    EXPECT_EQ(Point(Curves(fromSource.get())->GetAt(0), 255), 10);
}

// Limits adjusted earlier must not affect the variable-dot chart. The conversion returns a
// complete copy with default curves and an empty label, so cyan's 100 is back at 255.
TEST_F(CurveTest, VariableDotResetsTheVariableInkLimitForItsChart)
{
    UseInks({1, 2});
    auto limits = Make<CVariableInkLimitCtrl>();
    const auto entry = Defaults(*limits, ENTRY_VARIABLEINKLIMIT);
    Curves(entry.get())->GetAt(0)->SetMax(100);
    entry->SetLabelString("adjusted");
    entry->DataToBuffer();

    auto variable = Make<CVariableCtrl16>();
    EXPECT_TRUE(variable->CanConvertFrom(ENTRY_VARIABLEINKLIMIT, false));
    EXPECT_FALSE(variable->CanConvertFrom(ENTRY_ICM, false));
    std::unique_ptr<CProfileDataEntry> converted(variable->ConvertFrom(false, false, nullptr, entry.get()));
    ASSERT_NE(converted, nullptr);
    EXPECT_TRUE(converted->IsComplete());
    EXPECT_TRUE(converted->GetLabelString().isEmpty());
    EXPECT_EQ(Describe(*Curves(converted.get())), "1:3 1:4 1:5 2:3 2:4 2:5");
    EXPECT_EQ(Curves(converted.get())->GetAt(0)->GetMax(), 255);
    std::unique_ptr<CProfileDataEntry> lin(CProfileDataEntry::CreateDataEntry(ENTRY_LINEARIZATION));
    EXPECT_EQ(variable->ConvertFrom(false, false, nullptr, lin.get()), nullptr);
}

} // namespace
} // namespace profile::test
