/*
 * Checks the 16-bit ink limits, which give an ink a whole limit (kind 12) and a tertiary limit
 * (kind 14). The first tests cover the arithmetic between percent, 16-bit maxima and curve points.
 * The controller tests build on Limits(), which takes the default entry for the current ink set
 * and overrides single maxima, and check default curves, labels and import by kind. The last test
 * follows the conversions for charts, where a stage gets an earlier entry copied, lifted to full
 * or straightened. UseInks() has to come before Limits(), because the ink set decides which curves
 * exist.
 */
#include "CurveFixture.h"

#include "foundation/settings/TWRException.h"
#include "profile/curves/LimitArithmetic.h"
#include "profile/curves/LinearizationCtrl.h"
#include "profile/curves/MultiInkLimitCtrl.h"
#include "profile/curves/SeparateLightCtrl.h"
#include "tintcore/Entries.h"

namespace profile::test {
namespace {

using namespace tintcore;

TEST(LimitArithmeticTest, Encodings)
{
    // Percent is clamped to 0 to 100 and scaled to 65535, rounded to nearest: 50% is 32767.5 and
    // becomes 32768, 1% is 655.35 and becomes 655.
    const struct
    {
        long percent, maximum;
    } wholes[] = {{80, 52428}, {100, 65535}, {50, 32768}, {1, 655}, {0, 0}, {101, 65535}, {-3, 0}};
    for (const auto& c : wholes)
        EXPECT_EQ(CLimitArithmetic::MaxOfPercent(c.percent), c.maximum) << c.percent;
    // The step from 0 to 1 percent lies at half a percent, 327.7, so 327 gives 0 and 328 gives 1.
    // Negative maxima count as 0.
    const struct
    {
        long maximum;
        int percent;
    } shown[] = {{52428, 80}, {32768, 50}, {65535, 100}, {0, 0}, {327, 0}, {328, 1}, {-1, 0}};
    for (const auto& c : shown)
        EXPECT_EQ(CLimitArithmetic::PercentOfMax(c.maximum), c.percent) << c.maximum;
    // Every whole percent survives a round trip.
    for (long p = 0; p <= 100; ++p)
        EXPECT_EQ(CLimitArithmetic::PercentOfMax(CLimitArithmetic::MaxOfPercent(p)), p);
}

TEST(LimitArithmeticTest, PagePoints)
{
    // Point i is maximum * i / (count - 1), rounded: 52428 * 128 / 255 is 26316.8 and gives 26317.
    const std::vector<long> ramp = CLimitArithmetic::PagePoints(52428, 256);
    ASSERT_EQ(ramp.size(), 256u);
    EXPECT_EQ(ramp[0], 0);
    EXPECT_EQ(ramp[1], 206); // 205.6
    EXPECT_EQ(ramp[128], 26317);
    EXPECT_EQ(ramp[255], 52428);
    const std::vector<long> zero = CLimitArithmetic::PagePoints(0, 256);
    // Just the first point may be 0; with a maximum of 0 the later ones are raised to 1.
    EXPECT_EQ(zero[0], 0);
    EXPECT_EQ(zero[1], 1) << "0 becomes 1";
    EXPECT_EQ(zero[255], 1);
    EXPECT_EQ(CLimitArithmetic::PagePoints(65535, 3), (std::vector<long>{0, 32768, 65535}));
    // A maximum above 65535 is clamped. A count of 1 leaves no step to divide by and gives the
    // single point 0.
    EXPECT_EQ(CLimitArithmetic::PagePoints(70000, 2), (std::vector<long>{0, 65535}));
    EXPECT_EQ(CLimitArithmetic::PagePoints(500, 1), std::vector<long>{0});
    EXPECT_TRUE(CLimitArithmetic::PagePoints(500, 0).empty());
}

// A tertiary limit is stored relative to the whole limit, so its absolute percent is the product:
// 80% whole and 50% tertiary give 40%. The other functions go back and forth between the two
// forms, with halves rounded up.
TEST(LimitArithmeticTest, TertiaryArithmetic)
{
    EXPECT_EQ(CLimitArithmetic::AbsoluteTertiaryPercent(52428, 32768), 40);
    EXPECT_EQ(CLimitArithmetic::AbsoluteTertiaryPercent(65535, 65535), 100);
    EXPECT_EQ(CLimitArithmetic::AbsoluteTertiaryPercent(65535, 32768), 50);
    EXPECT_EQ(CLimitArithmetic::AbsoluteOfRelative(50, 80), 40);
    EXPECT_EQ(CLimitArithmetic::AbsoluteOfRelative(33, 50), 17); // 16.5 up
    EXPECT_EQ(CLimitArithmetic::RelativeOfAbsolute(40, 80), 50);
    EXPECT_EQ(CLimitArithmetic::RelativeOfAbsolute(26, 80), 33); // 32.5 up
    EXPECT_DOUBLE_EQ(CLimitArithmetic::Ratio(40, 80), 0.5);
    // Keeps the ratio when the whole limit changes: a tertiary limit at half of the whole one
    // becomes 30 for a whole limit of 60.
    EXPECT_EQ(CLimitArithmetic::TertiaryForWhole(60, 0.5), 30);
    EXPECT_EQ(CLimitArithmetic::TertiaryForWhole(80, 1.0), 80);
    // The amount is counted over three inks, so 300 is full and 100 is a third, shown as 33.
    // Applied to a whole limit of 80, 33 gives 26.4 and so 26.
    EXPECT_EQ(CLimitArithmetic::AmountPercent(300), 100);
    EXPECT_EQ(CLimitArithmetic::AmountPercent(100), 33);
    EXPECT_EQ(CLimitArithmetic::AmountPercent(200), 67);
    EXPECT_EQ(CLimitArithmetic::TertiaryOfAmount(33, 80), 26);
    EXPECT_EQ(CLimitArithmetic::TertiaryOfAmount(100, 80), 80);
    // A whole limit of 0: no division, everything 0.
    EXPECT_EQ(CLimitArithmetic::RelativeOfAbsolute(0, 0), 0);
    EXPECT_EQ(CLimitArithmetic::RelativeOfAbsolute(5, 0), 0);
    EXPECT_DOUBLE_EQ(CLimitArithmetic::Ratio(0, 0), 0.0);
    EXPECT_EQ(CLimitArithmetic::AbsoluteOfRelative(50, 0), 0);
}

class MultiInkLimitTest : public CurveTest
{
protected:
    // The default entry of the base controller with these limits: (ink, kind, maximum).
    std::unique_ptr<CProfileDataEntry> Limits(std::initializer_list<std::tuple<int, int, long>> limits)
    {
        // The curves come from the current ink set, and the look-up result is used unchecked: an
        // override may name just an ink and kind that exist there.
        auto ctrl = Make<CMultiInkLimitCtrl>();
        auto entry = Defaults(*ctrl, ENTRY_MULTIINKLIMIT);
        for (const auto& [ink, kind, maximum] : limits)
            Curves(entry.get())->FindInkIDEntryonSize(ink, kind)->SetMax(maximum);
        // Packs the changed maxima, so that the buffer agrees with the curves when the entry is
        // copied or converted.
        entry->DataToBuffer();
        return entry;
    }
};

// One pass over the inks makes the whole limits, a second the tertiary ones, so a kind forms one
// block. Inks 5 and 12 get no limit, while 7 does. For an EX001 target a repeated ink counts once;
// without a printer both of its slots keep a curve.
TEST_F(MultiInkLimitTest, LimitCurvesInTwoPasses)
{
    UseInks({1, 1, 2, 2, 3, 4, 5, 7, 12});
    const QString expected = "1:12 2:12 3:12 4:12 7:12 1:14 2:14 3:14 4:14 7:14";
    EXPECT_EQ(DefaultCurves<CMultiInkLimitCtrl>(ENTRY_MULTIINKLIMIT), expected);
    EXPECT_EQ(DefaultCurves<CMultiInkLimitCtrlAll>(ENTRY_MULTIINKLIMIT), expected);
    EXPECT_EQ(DefaultCurves<CMultiInkLimitCtrlTri>(ENTRY_MULTIINKLIMIT), expected);
    DropPrinter();
    EXPECT_EQ(DefaultCurves<CMultiInkLimitCtrl>(ENTRY_MULTIINKLIMIT),
              "1:12 1:12 2:12 2:12 3:12 4:12 7:12 1:14 1:14 2:14 2:14 3:14 4:14 7:14")
        << "no EX001 target";

    auto ctrl = Make<CMultiInkLimitCtrl>();
    const auto entry = Defaults(*ctrl, ENTRY_MULTIINKLIMIT);
    for (int i = 0; i < Curves(entry.get())->GetCount(); ++i) {
        const CCurveDataEntry* curve = Curves(entry.get())->GetAt(i);
        EXPECT_EQ(curve->GetDataType(), CURVE_16BIT);
        EXPECT_EQ(curve->GetMax(), 65535);
        EXPECT_EQ(Point(curve, 255), 65535);
        // The default ramp rises by 65535 / 255 = 257 per point.
        EXPECT_EQ(Point(curve, 100), 25700);
    }
    EXPECT_EQ(ctrl->GetRouteMask(), ROUTE_4);
    EXPECT_TRUE(ctrl->IsInkLimitCtrl());
    std::unique_ptr<CProfileDataEntry> info(CProfileDataEntry::CreateDataEntry(ENTRY_INFO));
    EXPECT_FALSE(ctrl->InitEntry(info.get()));
}

// The tertiary part shows absolute percents: cyan is 80% * 50% = 40%. The whole-limit controller
// leaves that part out, the other two write both.
TEST_F(MultiInkLimitTest, Labels)
{
    UseInks({1, 2, 5, 7});
    const auto entry = Limits({{1, 12, 52428}, {1, 14, 32768}, {2, 14, 0}});
    // Ink 7 has a tertiary limit but no whole limit: its whole factor is 1.
    Curves(entry.get())->FindInkIDEntryonSize(7, 12)->SetExtendInfo(0);
    Curves(entry.get())->FindInkIDEntryonSize(7, 14)->SetMax(32768);
    const struct
    {
        std::unique_ptr<CMultiInkLimitCtrl> ctrl;
        const char* label;
    } cases[] = {
        {Make<CMultiInkLimitCtrl>(),
         "Ink limit : Whole[Cyan:80%][Magenta:100%]Tertiary color[Cyan:40%][Magenta:0%][Ink 7:50%]"},
        {Make<CMultiInkLimitCtrlTri>(),
         "Ink limit : Whole[Cyan:80%][Magenta:100%]Tertiary color[Cyan:40%][Magenta:0%][Ink 7:50%]"},
        {Make<CMultiInkLimitCtrlAll>(), "Ink limit : Whole[Cyan:80%][Magenta:100%]"},
    };
    for (const auto& c : cases) {
        c.ctrl->SetEntry(entry.get());
        c.ctrl->UpdateLabelString(nullptr);
        EXPECT_EQ(entry->GetLabelString(), QByteArray(c.label));
    }
}

// Curves are matched by ink id and kind, not by position, so the source may list its inks in
// another order. Curves of the other kind, and those the source left at their default, end up at
// 65535.
TEST_F(MultiInkLimitTest, AllAndTriImportTheirKindOnly)
{
    UseInks({1, 2, 3});
    const auto target = Limits({});
    // The source's inks in another order, one id with high bits the 16-bit compare drops.
    UseInks({3, 2, 1});
    auto source = Limits({{3, 12, 40000}, {2, 12, 30000}, {1, 14, 20000}, {2, 14, 10000}});
    Curves(source.get())->FindInkIDEntryonSize(1, 14)->SetPoint(7, 4242);
    // The low 16 bits of 0x10001 are 1, so this curve still counts as cyan.
    Curves(source.get())->FindInkIDEntryonSize(1, 14)->SetInkID(0x10001);
    source->DataToBuffer();

    auto all = Make<CMultiInkLimitCtrlAll>();
    auto tri = Make<CMultiInkLimitCtrlTri>();
    std::unique_ptr<CProfileDataEntry> whole(CProfileDataEntry::CreateCopy(*target));
    ASSERT_TRUE(all->DoImport(source.get(), whole.get()));
    EXPECT_EQ(Describe(*Curves(whole.get())), "1:12 2:12 3:12 1:14 2:14 3:14") << "the target's order";
    const auto maxima = [](CProfileDataEntry* entry) {
        QStringList values;
        for (int i = 0; i < Curves(entry)->GetCount(); ++i)
            values << QString::number(Curves(entry)->GetAt(i)->GetMax());
        return values.join(u' ');
    };
    // The 30000 and 40000 sit at inks 2 and 3 although the source lists 3 first. The tertiary
    // values of the source are not taken over.
    EXPECT_EQ(maxima(whole.get()), "65535 30000 40000 65535 65535 65535");

    std::unique_ptr<CProfileDataEntry> tertiary(CProfileDataEntry::CreateCopy(*target));
    ASSERT_TRUE(tri->DoImport(source.get(), tertiary.get()));
    EXPECT_EQ(maxima(tertiary.get()), "65535 65535 65535 20000 10000 65535");
    EXPECT_EQ(Point(Curves(tertiary.get())->GetAt(3), 7), 4242) << "the points come along";

    // The bound entry is the default target; other used types or no source: nothing.
    std::unique_ptr<CProfileDataEntry> bound(CProfileDataEntry::CreateCopy(*target));
    tri->SetEntry(bound.get());
    EXPECT_TRUE(tri->DoImport(source.get(), nullptr));
    EXPECT_EQ(maxima(bound.get()), maxima(tertiary.get()));
    std::unique_ptr<CProfileDataEntry> lin(CProfileDataEntry::CreateDataEntry(ENTRY_LINEARIZATION));
    EXPECT_FALSE(all->DoImport(lin.get(), whole.get()));
    EXPECT_FALSE(all->DoImport(nullptr, whole.get()));

    // Fewer source curves: 4014.
    UseInks({1, 2});
    // Two inks give four curves against the target's six.
    const auto fewer = Limits({});
    try {
        all->CheckImport(fewer.get(), target.get(), nullptr);
        ADD_FAILURE() << "no 4014";
    } catch (const CTWRException& e) {
        EXPECT_TRUE(IsMessage(e, 4014));
    }
}

TEST_F(MultiInkLimitTest, ConversionsForTheCharts)
{
    UseInks({1, 2});
    const auto limits = Limits({{1, 12, 52428}, {1, 14, 32768}, {2, 14, 100}});
    // With inks 1 and 2 the tertiary curves are at index 2 and 3. Cutting one to three points
    // shows that lifting builds the full 256 points again and does not merely raise the maximum.
    Curves(limits.get())->GetAt(2)->SetPointCount(3); // a short tertiary curve
    limits->DataToBuffer();

    // The 16-bit linearization and light-ink charts lift the tertiary limits.
    auto lin16 = Make<CLinearizationCtrl16>();
    auto light16 = Make<CSeparateLightCtrl16>();
    // The casts give the list a single pointer type, as the two controllers are different classes.
    for (CProfileEntryCtrl* ctrl : {static_cast<CProfileEntryCtrl*>(lin16.get()),
                                    static_cast<CProfileEntryCtrl*>(light16.get())}) {
        EXPECT_TRUE(ctrl->CanConvertFrom(ENTRY_MULTIINKLIMIT, true));
        EXPECT_FALSE(ctrl->CanConvertFrom(ENTRY_ICM, true));
        std::unique_ptr<CProfileDataEntry> lifted(ctrl->ConvertFrom(true, false, nullptr, limits.get()));
        ASSERT_NE(lifted, nullptr);
        std::unique_ptr<CProfileDataEntry> packed(CProfileDataEntry::CreateDataEntry(ENTRY_MULTIINKLIMIT));
        packed->SetBufferData(lifted->GetBufferData());
        ASSERT_TRUE(packed->BufferToData());
        const CCurveData* curves = Curves(packed.get());
        EXPECT_EQ(curves->GetAt(0)->GetMax(), 52428) << "whole limits stay";
        for (int i : {2, 3}) {
            EXPECT_EQ(curves->GetAt(i)->GetMax(), 65535);
            EXPECT_EQ(curves->GetAt(i)->GetPointCount(), 256);
            // 128 * 257, the point on a full ramp.
            EXPECT_EQ(Point(curves->GetAt(i), 128), 32896);
        }
        // The label is made anew with the whole limits alone, since the lifted tertiary limits no
        // longer say anything.
        EXPECT_EQ(lifted->GetLabelString(), QByteArray("Ink limit : Whole[Cyan:80%][Magenta:100%]"));
        std::unique_ptr<CProfileDataEntry> lin(CProfileDataEntry::CreateDataEntry(ENTRY_LINEARIZATION));
        EXPECT_EQ(ctrl->ConvertFrom(true, false, nullptr, lin.get()), nullptr);
    }
    EXPECT_FALSE(Make<CLinearizationCtrl>()->CanConvertFrom(ENTRY_MULTIINKLIMIT, true)) << "8 bits: ICC only";

    // The tertiary chart keeps light ink and linearization as they are.
    auto tri = Make<CMultiInkLimitCtrlTri>();
    for (int type : {ENTRY_SEPARATELIGHT, ENTRY_LINEARIZATION}) {
        EXPECT_TRUE(tri->CanConvertFrom(type, false));
        std::unique_ptr<CProfileDataEntry> source(CProfileDataEntry::CreateDataEntry(type));
        source->SetLabelString("made before");
        std::unique_ptr<CProfileDataEntry> copy(tri->ConvertFrom(true, true, nullptr, source.get()));
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->IsComplete());
        EXPECT_EQ(copy->GetLabelString(), QByteArray("made before"));
    }
    std::unique_ptr<CProfileDataEntry> gray(CProfileDataEntry::CreateDataEntry(ENTRY_GRAYBALANCE));
    EXPECT_FALSE(tri->CanConvertFrom(ENTRY_GRAYBALANCE, false));
    EXPECT_EQ(tri->ConvertFrom(true, true, nullptr, gray.get()), nullptr);
    EXPECT_FALSE(Make<CMultiInkLimitCtrl>()->CanConvertFrom(ENTRY_VARIABLE, true)) << "the base: ICC only";

    // The whole chart straightens the 16-bit variable-dot curves of the profile.
    auto all = Make<CMultiInkLimitCtrlAll>();
    EXPECT_TRUE(all->CanConvertFrom(ENTRY_VARIABLE, true));
    auto* variable = static_cast<CProfileCurveEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_VARIABLE));
    // Each curve is flat at 0 up to point 199 and then jumps, so point 128 shows whether it was
    // straightened: on the line to 40000 it is 40000 * 128 / 255 = 20078, otherwise 0.
    for (const int type : {CURVE_16BIT, CURVE_8BIT}) {
        CCurveDataEntry* curve = CCurveDataEntry::CreateCurveDataEntry(type);
        for (int i = 0; i < 256; ++i)
            curve->AddPoint(i < 200 ? 0 : (type == CURVE_16BIT ? 40000 : 100));
        variable->GetCurveData()->AddTail(curve);
    }
    variable->DataToBuffer();
    ASSERT_TRUE(m_ctrl.GetProfileData()->SetProfileDataEntry(variable, ROUTE_4));
    std::unique_ptr<CProfileDataEntry> ramp(all->ConvertFrom(true, false, nullptr, variable));
    ASSERT_NE(ramp, nullptr);
    EXPECT_TRUE(ramp->IsComplete());
    std::unique_ptr<CProfileDataEntry> packed(CProfileDataEntry::CreateDataEntry(ENTRY_VARIABLE));
    packed->SetBufferData(ramp->GetBufferData());
    ASSERT_TRUE(packed->BufferToData());
    EXPECT_EQ(Point(Curves(packed.get())->GetAt(0), 128), 20078);
    EXPECT_EQ(Point(Curves(packed.get())->GetAt(1), 128), 0) << "8-bit curves are left";
    // Without the chart flag the 16-bit curve keeps its jump too.
    std::unique_ptr<CProfileDataEntry> plain(all->ConvertFrom(false, false, nullptr, variable));
    EXPECT_EQ(Point(Curves(plain.get())->GetAt(0), 128), 0);
    std::unique_ptr<CProfileDataEntry> empty(CProfileDataEntry::CreateDataEntry(ENTRY_VARIABLE));
    // An empty source is refused by an exception, a source of the wrong type by null, so a caller
    // has to handle both.
    EXPECT_THROW(all->ConvertFrom(true, false, nullptr, empty.get()), CTWRException);
    EXPECT_EQ(all->ConvertFrom(true, false, nullptr, limits.get()), nullptr);
}

} // namespace
} // namespace profile::test
