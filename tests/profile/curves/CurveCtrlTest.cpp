/*
 * Checks the default curves that the controllers put into profile entries: which inks get a curve,
 * in what order and with what values at 8 and 16 bits. A test sets an ink list, makes a controller
 * and lets InitEntry fill an entry, then compares the curves as text or point by point. Refusals
 * take two forms: a false return for a null or foreign entry, and an exception for missing CMYK
 * inks or an import with too few curves. The last test adds factory presets for metallic colours,
 * which replace some of the defaults.
 */
#include "CurveFixture.h"

#include "calibration/presets/PresetLibraries.h"
#include "foundation/settings/TWRException.h"
#include "profile/curves/GrayBalanceCtrl.h"
#include "profile/curves/LinearizationCtrl.h"
#include "profile/curves/SeparateLightCtrl.h"
#include "profile/curves/VariableCtrl.h"
#include "profile/entries/EntryCtrlFactory.h"
#include "tintcore/Entries.h"

namespace profile::test {
namespace {

using namespace tintcore;

// Each pair in the text is ink ID and extend info. The 8-bit controllers leave ink 7 out. Variable
// curves come three to an ink, with extend info 3, 4 and 5, so five inks give fifteen.
TEST_F(CurveTest, EligibleInksPerKindAndBitDepth)
{
    UseInks({1, 2, 3, 4, 7});
    EXPECT_EQ(DefaultCurves<CLinearizationCtrl>(ENTRY_LINEARIZATION), "1:0 2:0 3:0 4:0");
    EXPECT_EQ(DefaultCurves<CLinearizationCtrl16>(ENTRY_LINEARIZATION), "1:0 2:0 3:0 4:0 7:0");
    EXPECT_EQ(DefaultCurves<CGrayBalanceCtrl>(ENTRY_GRAYBALANCE), "1:0 2:0 3:0 4:0");
    EXPECT_EQ(DefaultCurves<CGrayBalanceCtrl16>(ENTRY_GRAYBALANCE), "1:0 2:0 3:0 4:0 7:0");
    EXPECT_EQ(DefaultCurves<CVariableCtrl16>(ENTRY_VARIABLE), "1:3 1:4 1:5 2:3 2:4 2:5 3:3 3:4 3:5 4:3 4:4 4:5 7:3 7:4 7:5");

    // Extra inks 7 to 11 count for 16 bits only; light inks never.
    UseInks({4, 3, 2, 1, 5, 6, 8, 11, 12});
    // The curves follow the order of the ink list, not the IDs: 4 comes first. At 16 bits 8 and 11
    // are added, while 5, 6 and 12 drop out.
    EXPECT_EQ(DefaultCurves<CLinearizationCtrl>(ENTRY_LINEARIZATION), "4:0 3:0 2:0 1:0");
    EXPECT_EQ(DefaultCurves<CLinearizationCtrl16>(ENTRY_LINEARIZATION), "4:0 3:0 2:0 1:0 8:0 11:0");
}

TEST_F(CurveTest, IdentityCurvesOfEightAndSixteenBits)
{
    const struct
    {
        int bits;
        std::unique_ptr<CProfileEntryCtrl> ctrl;
        int type;
    } cases[] = {{8, Make<CLinearizationCtrl>(), ENTRY_LINEARIZATION},
                 {16, Make<CLinearizationCtrl16>(), ENTRY_LINEARIZATION},
                 {8, Make<CGrayBalanceCtrl>(), ENTRY_GRAYBALANCE},
                 {16, Make<CGrayBalanceCtrl16>(), ENTRY_GRAYBALANCE},
                 {8, Make<CVariableCtrl>(), ENTRY_VARIABLE},
                 {16, Make<CVariableCtrl16>(), ENTRY_VARIABLE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        auto entry = Defaults(*c.ctrl, c.type);
        // Leaves a mark in the old content before the second InitEntry. The linearization entry
        // still has this 9 below, the other kinds are back at 0.
        entry->SetOptionValue(1, 9);
        ASSERT_TRUE(c.ctrl->InitEntry(entry.get())) << "again, over old content";
        const long top = c.bits == 8 ? 255 : 65535;
        const CCurveData* curves = Curves(entry.get());
        EXPECT_EQ(curves->GetUsedType(), c.bits == 8 ? CURVE_8BIT : CURVE_16BIT);
        for (int i = 0; i < curves->GetCount(); ++i) {
            const CCurveDataEntry* curve = curves->GetAt(i);
            EXPECT_EQ(curve->GetDataType(), c.bits == 8 ? CURVE_8BIT : CURVE_16BIT);
            ASSERT_EQ(curve->GetPointCount(), 256);
            EXPECT_EQ(Point(curve, 0), 0);
            // A 16-bit point is 257 times the 8-bit one, so that 255 reaches 65535 exactly: 128 *
            // 257 = 32896.
            EXPECT_EQ(Point(curve, 128), c.bits == 8 ? 128 : 32896);
            EXPECT_EQ(Point(curve, 255), top);
            EXPECT_EQ(curve->GetMax(), top);
            EXPECT_EQ(curve->GetMin(), 0);
        }
        // Ink description from the condition.
        EXPECT_EQ(curves->GetAt(0)->GetInkName(), QByteArray("Cyan"));
        EXPECT_EQ(curves->GetAt(0)->GetSlotNo(), 1);
        EXPECT_EQ(curves->GetAt(0)->GetDisplayRGB(), m_inkSet->GetInkColor(0)->m_crDisplay);
        // A fresh entry: incomplete, no label, no option values, packed.
        EXPECT_FALSE(entry->IsComplete());
        EXPECT_TRUE(entry->GetLabelString().isEmpty());
        EXPECT_EQ(entry->GetOptionValue(0), 0);
        EXPECT_EQ(entry->GetOptionValue(1), c.type == ENTRY_LINEARIZATION ? 9 : 0) << "the entry's own values";
        std::unique_ptr<CProfileDataEntry> reread(CProfileDataEntry::CreateDataEntry(c.type));
        // DataToBuffer is not called in this test, so the comparison holds only if InitEntry has
        // packed the curves itself.
        reread->SetBufferData(entry->GetBufferData());
        ASSERT_TRUE(reread->BufferToData());
        EXPECT_TRUE(*Curves(reread.get()) == *curves);
    }
}

TEST_F(CurveTest, EightBitCmykCurvesOrMessage4016)
{
    // The first list lacks yellow. The second has four inks but no black, which shows that the
    // rule asks for inks 1 to 4 themselves and not for a count.
    for (auto inks : {std::initializer_list<int>{1, 2, 4}, std::initializer_list<int>{1, 2, 3, 7}}) {
        UseInks(inks);
        auto lin = Make<CLinearizationCtrl>();
        auto gray = Make<CGrayBalanceCtrl>();
        for (CProfileEntryCtrl* ctrl : {static_cast<CProfileEntryCtrl*>(lin.get()),
                                        static_cast<CProfileEntryCtrl*>(gray.get())}) {
            // The entry has to be of the controller's class, since a foreign one makes InitEntry
            // return false instead of throwing.
            std::unique_ptr<CProfileDataEntry> entry(
                CProfileDataEntry::CreateDataEntry(ctrl == lin.get() ? ENTRY_LINEARIZATION : ENTRY_GRAYBALANCE));
            try {
                ctrl->InitEntry(entry.get());
                ADD_FAILURE() << "no 4016";
            } catch (const CTWRException& e) {
                EXPECT_TRUE(IsMessage(e, 4016));
            }
        }
        EXPECT_EQ(DefaultCurves<CGrayBalanceCtrl16>(ENTRY_GRAYBALANCE).count(u':'), int(inks.size())) << "16 bits: no rule";
    }
    EXPECT_TRUE(m_messages.isEmpty()) << "the program's own exception is not reported on the way";
}

TEST_F(CurveTest, Ex001KeepsTheFirstCyanAndMagenta)
{
    UseInks({1, 1, 2, 2, 3, 4});
    EXPECT_EQ(DefaultCurves<CLinearizationCtrl>(ENTRY_LINEARIZATION), "1:0 2:0 3:0 4:0");
    EXPECT_EQ(DefaultCurves<CGrayBalanceCtrl16>(ENTRY_GRAYBALANCE), "1:0 2:0 3:0 4:0");
    // Three records of the first cyan pass; the second cyan's are over the limit.
    EXPECT_EQ(DefaultCurves<CVariableCtrl>(ENTRY_VARIABLE), "1:3 1:4 1:5 2:3 2:4 2:5 3:3 3:4 3:5 4:3 4:4 4:5");
    {
        auto ctrl = Make<CLinearizationCtrl>();
        const auto entry = Defaults(*ctrl, ENTRY_LINEARIZATION);
        // Both cyans have ID 1, so only the slot tells which was kept. Slots count from 1 along
        // the ink list, where the first magenta is third; the second would give 4.
        EXPECT_EQ(Curves(entry.get())->GetAt(0)->GetSlotNo(), 1) << "the first cyan";
        EXPECT_EQ(Curves(entry.get())->GetAt(1)->GetSlotNo(), 3) << "the first magenta";
    }

    // No EX001 target: every ink counts, so the 8-bit CMYK rule fails on the second cyan.
    UseInks({1, 1, 2, 3, 4});
    // Without the printer the EX001 limit is gone: five inks give five curves, and fifteen in the
    // variable entry.
    DropPrinter();
    EXPECT_EQ(DefaultCurves<CLinearizationCtrl16>(ENTRY_LINEARIZATION), "1:0 1:0 2:0 3:0 4:0");
    EXPECT_EQ(DefaultCurves<CVariableCtrl16>(ENTRY_VARIABLE).count(u':'), 15);
    auto lin = Make<CLinearizationCtrl>();
    std::unique_ptr<CProfileDataEntry> entry(CProfileDataEntry::CreateDataEntry(ENTRY_LINEARIZATION));
    EXPECT_THROW(lin->InitEntry(entry.get()), CTWRException);
}

TEST_F(CurveTest, LightInkPairs)
{
    UseInks({1, 5, 2, 6, 3, 16, 4, 12, 10, 14, 7});
    for (const int bits : {8, 16}) {
        SCOPED_TRACE(bits);
        std::unique_ptr<CSeparateLightCtrl> ctrl =
            bits == 8 ? Make<CSeparateLightCtrl>() : std::unique_ptr<CSeparateLightCtrl>(Make<CSeparateLightCtrl16>());
        const auto entry = Defaults(*ctrl, ENTRY_SEPARATELIGHT);
        const CCurveData* curves = Curves(entry.get());
        // Dark (extend info = partner's id) then light (0); black pairs with 12 when 17 is missing;
        // 7 and the light inks themselves have no partner.
        EXPECT_EQ(Describe(*curves), "1:5 5:0 2:6 6:0 3:16 16:0 4:12 12:0 10:14 14:0");
        const long top = bits == 8 ? 255 : 65535;
        // Steps by two because each dark curve is followed directly by its light one.
        for (int i = 0; i < curves->GetCount(); i += 2) {
            const CCurveDataEntry* dark = curves->GetAt(i);
            const CCurveDataEntry* light = curves->GetAt(i + 1);
            EXPECT_EQ(Point(dark, 255), top);
            EXPECT_EQ(Point(dark, 1), bits == 8 ? 1 : 257);
            EXPECT_EQ(dark->GetMax(), top);
            EXPECT_EQ(dark->GetMin(), 0);
            ASSERT_EQ(light->GetPointCount(), 256);
            // By default the light ink stays unused: its curve is zero while the dark one is the
            // identity.
            EXPECT_EQ(Point(light, 0) + Point(light, 128) + Point(light, 255), 0);
            EXPECT_EQ(light->GetMax(), 0);
            EXPECT_EQ(light->GetDataType(), bits == 8 ? CURVE_8BIT : CURVE_16BIT);
        }
        EXPECT_EQ(curves->GetAt(3)->GetInkName(), QByteArray("Light magenta"));
    }
    // Ink 17 wins although 12 stands earlier in the list, and 12 then gets no curve. Neither does
    // cyan, whose partner 5 is absent.
    UseInks({4, 12, 17, 1});
    EXPECT_EQ(DefaultCurves<CSeparateLightCtrl>(ENTRY_SEPARATELIGHT), "4:17 17:0") << "17 before 12";
    UseInks({1, 1, 5});
    EXPECT_EQ(DefaultCurves<CSeparateLightCtrl16>(ENTRY_SEPARATELIGHT), "1:5 5:0") << "EX001";
}

// Controllers built without a profile have no ink list to read, so InitEntry falls back to cyan,
// magenta, yellow and black. The curves are 8-bit here even from the 16-bit class, so the class
// alone does not tell the data type.
TEST_F(CurveTest, WithoutProfileTheFourFixedInks)
{
    CLinearizationCtrl lin;
    CGrayBalanceCtrl16 gray;
    for (CProfileEntryCtrl* ctrl : std::initializer_list<CProfileEntryCtrl*>{&lin, &gray}) {
        std::unique_ptr<CProfileDataEntry> entry(CProfileDataEntry::CreateDataEntry(
            ctrl == &lin ? ENTRY_LINEARIZATION : ENTRY_GRAYBALANCE));
        ASSERT_TRUE(ctrl->InitEntry(entry.get()));
        const CCurveData* curves = Curves(entry.get());
        ASSERT_EQ(Describe(*curves), "1:0 2:0 3:0 4:0");
        const struct
        {
            const char* name;
            // COLORREF keeps red in the lowest byte: 0x00FFFF00 is full blue and green, which
            // makes cyan.
            COLORREF color;
            int slot;
        } inks[] = {{"Cyan", 0x00FFFF00, 2}, {"Magenta", 0x00FF00FF, 3}, {"Yellow", 0x0000FFFF, 4}, {"Black", 0, 1}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(curves->GetAt(i)->GetInkName(), QByteArray(inks[i].name));
            EXPECT_EQ(curves->GetAt(i)->GetDisplayRGB(), inks[i].color);
            EXPECT_EQ(curves->GetAt(i)->GetSlotNo(), inks[i].slot);
            EXPECT_EQ(curves->GetAt(i)->GetDataType(), CURVE_8BIT);
            EXPECT_EQ(Point(curves->GetAt(i), 255), 255);
        }
    }
}

TEST_F(CurveTest, InitEntryTakesOnlyItsEntryClass)
{
    auto lin = Make<CLinearizationCtrl>();
    auto gray = Make<CGrayBalanceCtrl>();
    auto light = Make<CSeparateLightCtrl>();
    auto variable = Make<CVariableCtrl>();
    std::unique_ptr<CProfileDataEntry> info(CProfileDataEntry::CreateDataEntry(ENTRY_INFO));
    std::unique_ptr<CProfileDataEntry> calibration(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONLINEARIZATION));
    for (CProfileEntryCtrl* ctrl : {static_cast<CProfileEntryCtrl*>(lin.get()), static_cast<CProfileEntryCtrl*>(gray.get()),
                                    static_cast<CProfileEntryCtrl*>(light.get()),
                                    static_cast<CProfileEntryCtrl*>(variable.get())}) {
        EXPECT_FALSE(ctrl->InitEntry(nullptr));
        EXPECT_FALSE(ctrl->InitEntry(info.get()));
    }
    // Linearization takes a calibration entry as well, while the other three controllers refuse
    // the foreign curve entries tried below.
    EXPECT_TRUE(lin->InitEntry(calibration.get())) << "any curve entry, as for the calibration controller";
    EXPECT_FALSE(gray->InitEntry(calibration.get()));
    std::unique_ptr<CProfileDataEntry> linearization(CProfileDataEntry::CreateDataEntry(ENTRY_LINEARIZATION));
    EXPECT_FALSE(light->InitEntry(linearization.get()));
    EXPECT_FALSE(variable->InitEntry(linearization.get()));
}

TEST_F(CurveTest, ImportNeedsAsManyCurves)
{
    // Each controller is made under the ink list its entry shall have, and the list of five is set
    // again before the second entry is filled. This gives one entry of four curves and one of
    // five.
    UseInks({1, 2, 3, 4, 7});
    auto lin16 = Make<CLinearizationCtrl16>();
    UseInks({1, 2, 3, 4});
    auto lin = Make<CLinearizationCtrl>();
    const auto four = Defaults(*lin, ENTRY_LINEARIZATION);
    UseInks({1, 2, 3, 4, 7});
    const auto five = Defaults(*lin16, ENTRY_LINEARIZATION);
    const auto icc = std::unique_ptr<CProfileDataEntry>(CProfileDataEntry::CreateDataEntry(ENTRY_ICM));
    auto empty = std::unique_ptr<CProfileDataEntry>(CProfileDataEntry::CreateDataEntry(ENTRY_LINEARIZATION));

    // The source comes first, then the target. A source may have more curves than the target but
    // not fewer, so five go into four, and four into an empty entry.
    EXPECT_TRUE(lin->CheckImport(five.get(), four.get(), nullptr)) << "5 into 4";
    EXPECT_TRUE(lin->CheckImport(four.get(), four.get(), nullptr));
    EXPECT_TRUE(lin->CheckImport(four.get(), empty.get(), nullptr));
    // In turn: too few curves, a source that is no curve entry, a target that is none, and a
    // source still without curves.
    for (auto [source, target] : {std::pair{four.get(), five.get()}, std::pair{icc.get(), four.get()},
                                  std::pair{four.get(), icc.get()}, std::pair{empty.get(), four.get()}}) {
        try {
            lin16->CheckImport(source, target, nullptr);
            ADD_FAILURE() << "no 4014";
        } catch (const CTWRException& e) {
            EXPECT_TRUE(IsMessage(e, 4014));
        }
    }
    // Every curve controller checks the same way.
    for (int number : {8, 9, 10, 11, 13, 14, 15}) {
        // The caller owns what the factory creates. The controller is given no profile here, and
        // the check still works because the curves to count are in the entries.
        std::unique_ptr<CProfileEntryCtrl> ctrl(CEntryCtrlFactory::Create(number));
        EXPECT_THROW(ctrl->CheckImport(four.get(), five.get(), nullptr), CTWRException) << number;
    }
}

TEST_F(CurveTest, MetallicProfilesTakeTheFactoryPresets)
{
    // The factory defaults of this print condition for metallic colours (process kind 3).
    QByteArray ini = m_install.ReadFile(QStringLiteral("Parameter/PresetCnv16_E.ini"));
    // The new line goes directly under its section header and maps model, ink set and kind 3 to a
    // preset name. The search text has to match the file including its CR LF, otherwise replace
    // finds nothing and the line is not added. The ink set code is the one passed to UseInks
    // below.
    ini.replace("[VARIABLE_CURVE_DEFAULT]\r\n", "[VARIABLE_CURVE_DEFAULT]\r\nVM1601001|0060100101|3=Variable004_006\r\n");
    ini.replace("[LIGHTINK_CURVE_DEFAULT]\r\n", "[LIGHTINK_CURVE_DEFAULT]\r\nVM1601001|0060100101|3=LightInk002_006\r\n");
    m_install.WriteFile(QStringLiteral("Parameter/PresetCnv16_E.ini"), ini);
    UseInks({1, 2, 3, 4, 5, 6}, QStringLiteral("0060100101"));

    const struct
    {
        std::unique_ptr<CProfileEntryCtrl> ctrl;
        int type;
        CPresetDataInit* library;
        const char* preset;
    } cases[] = {{Make<CVariableCtrl16>(), ENTRY_VARIABLE, CPresetDataVariableSingleton16::GetInstance(), "Variable004_006"},
                 {Make<CSeparateLightCtrl16>(), ENTRY_SEPARATELIGHT, CPresetDataLightInkSingleton16::GetInstance(),
                  "LightInk002_006"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        const CPresetData* preset = c.library->FindPreset(QString(), QString::fromLatin1(c.preset));
        ASSERT_NE(preset, nullptr);
        // Both entries come from the same controller, so the metallic setting has to take effect
        // when InitEntry runs, not when the controller is made.
        SetMetallic(false);
        const auto plain = Defaults(*c.ctrl, c.type);
        SetMetallic(true);
        const auto metallic = Defaults(*c.ctrl, c.type);
        // Needed before the loop, which compares the two entries index by index.
        ASSERT_EQ(Describe(*Curves(metallic.get())), Describe(*Curves(plain.get())));
        int taken = 0;
        for (int i = 0; i < Curves(metallic.get())->GetCount(); ++i) {
            const CCurveDataEntry* curve = Curves(metallic.get())->GetAt(i);
            const CCurveDataEntry* source =
                preset->m_curveData.FindInkIDEntryonSize(curve->GetInkID(), curve->GetExtendInfo());
            // The preset replaces just the curves it has for this ink ID and extend info; the
            // others stay as in the plain entry.
            if (source) {
                EXPECT_TRUE(*curve == *source);
                ++taken;
            } else {
                EXPECT_TRUE(*curve == *Curves(plain.get())->GetAt(i));
            }
        }
        // Without this check a preset that matches no ink would pass the loop through the second
        // branch alone. The next check makes sure that the curves taken differ from the defaults.
        EXPECT_GT(taken, 0);
        EXPECT_FALSE(*Curves(metallic.get()) == *Curves(plain.get()));
    }
}

} // namespace
} // namespace profile::test
