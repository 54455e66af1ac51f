// The output-condition choice rules over the demo catalogue: the lists each model and ink set
// offers, the filters, the pass-mask resolution, the preselections from a profile, and lists
// that become empty.

#include "FirstSheetFixture.h"

#include "conditions/firstsheet/FirstSheetRules.h"
#include "conditions/firstsheet/OutPutCondition1Model.h"

namespace conditions::test {
namespace {

// The base rules are never used alone by a page; here they are, as the variants' base.
class Model : public COutPutCondition1Model
{
public:
    // The type decides which filters apply: 1 stands for an 8-bit profile, 2 for a 16-bit one. The
    // profile names no condition, so Activate falls back on first items and defaults unless
    // SetCondition is called before it.
    explicit Model(int processDataType = 1) : COutPutCondition1Model(COutPutConditionDataSingleton::GetInstance())
    {
        CConditionSnapshot profile;
        profile.nProcessDataType = processDataType;
        SetProfile(profile);
    }
    // Picks by text, as the operator would.
    void Pick(CChoiceListBase& list, const QString& text, void (COutPutCondition1Model::*change)(int))
    {
        // The whole text has to match, so "SX ink CMYK" does not pick "SX ink CMYKLcLm".
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetPlainText(i) == text) {
                (this->*change)(i);
                return;
            }
        // A non-fatal failure: the test goes on with the old selection, and the message lists what
        // was offered.
        ADD_FAILURE() << "no item " << text.toStdString() << " in " << list.GetTexts().join(u'|').toStdString();
    }
    // The profile's condition names these.
    void SetCondition(const QString& printer, const QString& inkSet, const QString& setting)
    {
        // Starts from a copy of the current profile, which keeps the process data type given to
        // the constructor. The numeric values are left alone; tests that need them set them in the
        // same way afterwards, before Activate.
        CConditionSnapshot profile = GetProfile();
        profile.bHasCondition = true;
        profile.strPrinterName = printer;
        profile.strInkSetName = inkSet;
        profile.strOutputSettingName = setting;
        SetProfile(profile);
    }
    // A pick from the top down is needed, since changing the printer refills the ink sets and
    // changing the ink set refills the resolutions.
    void PickPrinter(const QString& t) { Pick(m_printers, t, &COutPutCondition1Model::ChangePrinter); }
    void PickInkSet(const QString& t) { Pick(m_inkSets, t, &COutPutCondition1Model::ChangeInkSet); }
    void PickResolution(const QString& t) { Pick(m_resolutions, t, &COutPutCondition1Model::ChangeResolution); }
};

using Texts = QStringList;
// The high-speed list of a pass that offers nothing but "OFF".
const QString kOff = QStringLiteral("OFF (Recommend)");

// Gives these tests their own suite name over the base fixture. Tests that change filters, passes
// or overprints write straight into the store's records, so they must do so before they activate a
// model.
class OutPutCondition1ModelTest : public FirstSheetTest
{
};

TEST_F(OutPutCondition1ModelTest, ListsOfEveryModelAndInkSet)
{
    struct Case
    {
        const char* printer;
        const char* inkSet;
        Texts resolutions;
        Texts passes, overprints, directions, highSpeeds;
        Texts halftones8, halftones16; // by the profile's process data type
    };
    // The 16-bit half tones follow the HalfTone value in the model table: 1 gives both of these, 0
    // the first alone and 5 none. The 8-bit list is the same for every model.
    const Texts vm16Halftones16{"Ill-diffusion", "MFD1"};
    const Texts halftones8{"Vi-diffusion", "Fast-diffusion"};
    const Case cases[] = {
        // An ink set only gets the settings of its own code and those of "0000000000".
        {"Ardent 160", "Generic solvent CMYK", {"720x720 Variable dot", "Solvent"}, {"4"}, {"1"},
         {"Bi-directional"}, {kOff}, halftones8, vm16Halftones16},
        {"Ardent 160", "SX ink CMYK", {"Standard", "Quality", "Fine 1440 Variable dot", "720x720 Variable dot"},
         {"8 (Recommend)"}, {"1"}, {"Bi-directional"}, {kOff}, halftones8, vm16Halftones16},
        // EX001 on the ink set but not on the printer restricts nothing.
        {"Ardent 160", "SX ink CMYKLcLm", {"720x720 Variable dot", "Fine"}, {"4"}, {"1"}, {"Bi-directional"},
         {kOff}, halftones8, vm16Halftones16},
        // The setting's EX004 allows only "OFF"; half-tone kind 0 only "Ill-diffusion".
        {"Ardent 160-Ardent 160 UV", "UV-Flex ink CMYK", {"UV Standard"}, {"6 (Recommend)"}, {"1"},
         {"Bi-directional"}, {kOff}, halftones8, {"Ill-diffusion"}},
        // Half-tone kind 5 offers none for 16-bit profiles.
        {"Brisa 64", "UV-Flex ink CMYK", {"720x720 Fixed dot", "Draft"}, {"4 (Recommend)"}, {"1"},
         {"Bi-directional"}, {kOff}, halftones8, {}},
    };
    for (int type : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.printer) + " / " + c.inkSet + " / type " + std::to_string(type));
            // A new model for each case, so that no text kept from the previous case affects the
            // selections.
            Model model(type);
            model.Activate();
            EXPECT_EQ(model.m_printers.GetTexts(), (Texts{"Ardent 160", "Ardent 160-Ardent 160 UV", "Brisa 64"}));
            EXPECT_TRUE(model.m_printers.IsEnabled());
            model.PickPrinter(QString::fromUtf8(c.printer));
            model.PickInkSet(QString::fromUtf8(c.inkSet));
            EXPECT_EQ(model.m_resolutions.GetTexts(), c.resolutions);
            // The resolution shown before a change of ink set is kept where the new list has it.
            // Going from "Generic solvent CMYK" to "SX ink CMYK" would leave "720x720 Variable
            // dot" selected, fourth in the list, and its passes showing. Picking index 0 moves to
            // "Standard" with its pass 8.
            model.ChangeResolution(0);
            EXPECT_EQ(model.m_passes.GetTexts(), c.passes);
            EXPECT_EQ(model.m_overprints.GetTexts(), c.overprints);
            EXPECT_EQ(model.m_directions.GetTexts(), c.directions);
            EXPECT_EQ(model.m_highSpeeds.GetTexts(), c.highSpeeds);
            EXPECT_EQ(model.m_halftones.GetTexts(), type == 1 ? c.halftones8 : c.halftones16);
            // Holds for "Brisa 64" with a 16-bit profile too, whose half-tone list is empty: a
            // missing half tone does not keep Next back.
            EXPECT_EQ(model.GetMissingChoice(), 0u);
            // One item: shown but not changeable (the overprint stays enabled).
            EXPECT_FALSE(model.m_passes.IsEnabled());
            EXPECT_TRUE(model.m_overprints.IsEnabled());
        }
    }
}

TEST_F(OutPutCondition1ModelTest, ResolutionFilterTable)
{
    // These point at the store's own records, which the loop edits in place. The store is not
    // reset during the test, so the pointers stay valid.
    CPrintData* printer = Printer(QStringLiteral("VM1601001"));
    CInkSetData* inkSet = InkSet(QStringLiteral("VM1601001"), QStringLiteral("0040100101"));
    CDpiData* setting = Setting(QStringLiteral("VM1601001"), QStringLiteral("Standard"));
    ASSERT_TRUE(printer && inkSet && setting);
    struct Case
    {
        const char* name;
        const char* printerFilter;
        const char* inkSetFilter;
        const char* settingFilter;
        const char* settingInkSet;
        int processType;
        bool offered;
    };
    // The ink set code is checked first in mind: a setting belongs to its own ink set or, with
    // "0000000000", to all. EX003 hides it from type 1 and EX002 from type 2. EX001 matters when
    // printer and ink set both carry it; then the setting needs it too. Other ids on the ink set,
    // such as EX004, require the setting to share at least one, so EX008 is enough for
    // "EX004EX008". An id such as EX006 on the setting alone restricts nothing.
    const Case cases[] = {
        {"own ink set", "EX000", "EX000", "EX000", "0040100101", 1, true},
        {"every ink set", "EX000", "EX000", "EX000", "0000000000", 1, true},
        {"another ink set", "EX000", "EX000", "EX000", "0040100201", 1, false},
        {"EX003 hidden from 8-bit", "EX000", "EX000", "EX003", "0000000000", 1, false},
        {"EX003 shown to 16-bit", "EX000", "EX000", "EX003", "0000000000", 2, true},
        {"EX002 hidden from 16-bit", "EX000", "EX000", "EX002", "0000000000", 2, false},
        {"EX002 shown to 8-bit", "EX000", "EX000", "EX002", "0000000000", 1, true},
        {"EX001 pair, EX001 setting", "EX001", "EX001", "EX001", "0000000000", 1, true},
        {"EX001 pair, other setting", "EX001", "EX001", "EX004", "0000000000", 1, false},
        {"EX001 ink set alone", "EX000", "EX001", "EX000", "0000000000", 1, true},
        {"EX004 ink set, EX004 setting", "EX000", "EX004", "EX004", "0000000000", 1, true},
        {"EX004 ink set, plain setting", "EX000", "EX004", "EX000", "0000000000", 1, false},
        {"EX004 ink set, EX005 setting", "EX000", "EX004", "EX005", "0000000000", 1, false},
        {"EX004+EX008 ink set, EX008 setting", "EX000", "EX004EX008", "EX008", "0000000000", 1, true},
        {"plain ink set, EX006 setting", "EX000", "EX000", "EX006", "0000000000", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four fields are written in every case, so nothing carries over from the case before.
        printer->m_strFilter = QString::fromLatin1(c.printerFilter);
        inkSet->m_strFilter = QString::fromLatin1(c.inkSetFilter);
        setting->m_strFilter = QString::fromLatin1(c.settingFilter);
        setting->m_strInkSetCode = QString::fromLatin1(c.settingInkSet);
        Model model(c.processType);
        // Asks the rule directly, without Activate, so the result does not depend on which printer
        // or ink set happens to be selected.
        EXPECT_EQ(model.IsResolutionSelectable(*printer, *inkSet, *setting), c.offered);
    }
}

TEST_F(OutPutCondition1ModelTest, PrinterAndInkSetFiltersByProcessType)
{
    // The printer is hidden from 8-bit profiles by EX003, the ink set from 16-bit ones by EX002.
    // Each model below therefore loses one entry in one list and keeps the other list whole.
    Printer(QStringLiteral("VM1601002"))->m_strFilter = QStringLiteral("EX004EX003");
    InkSet(QStringLiteral("VM1601001"), QStringLiteral("0040100201"))->m_strFilter = QStringLiteral("EX002");
    Model eight(1);
    eight.Activate();
    EXPECT_EQ(eight.m_printers.GetTexts(), (Texts{"Ardent 160", "Brisa 64"}));
    EXPECT_EQ(eight.m_inkSets.GetTexts(), (Texts{"Generic solvent CMYK", "SX ink CMYK", "SX ink CMYKLcLm"}));
    Model sixteen(2);
    sixteen.Activate();
    EXPECT_EQ(sixteen.m_printers.GetTexts(), (Texts{"Ardent 160", "Ardent 160-Ardent 160 UV", "Brisa 64"}));
    // "Generic solvent CMYK" is the hidden ink set. It was the first entry, so "SX ink CMYK" now
    // leads the list.
    EXPECT_EQ(sixteen.m_inkSets.GetTexts(), (Texts{"SX ink CMYK", "SX ink CMYKLcLm"}));
}

TEST_F(OutPutCondition1ModelTest, HighSpeedAndDirectionChoices)
{
    CDpiData* setting = Setting(QStringLiteral("VB6402001"), QStringLiteral("Draft"));
    ASSERT_TRUE(setting);
    // The setting owns its passes; this is a plain pointer to the first, which the loop changes in
    // place.
    CPassData* pass = setting->m_arrPasses.front().get();
    struct Case
    {
        int value, def;
        bool ex004;
        Texts highSpeeds, directions;
    };
    // Value 0 offers the first choice (off, uni-directional), 1 the second (on, bi-directional)
    // and 2 both, with the default marked as recommended. The default is stored as data, and
    // direction data runs against the list order: with value 2 a default of 1 recommends
    // "Uni-directional", the first entry. EX004 cuts high speed down to a plain "OFF", even where
    // the pass offers "ON" alone, and leaves the direction as it is.
    const Case cases[] = {
        {0, 0, false, {"OFF (Recommend)"}, {"Uni-directional"}},
        {1, 1, false, {"ON (Recommend)"}, {"Bi-directional"}},
        {2, 1, false, {"OFF", "ON (Recommend)"}, {"Uni-directional (Recommend)", "Bi-directional"}},
        {2, 0, false, {"OFF (Recommend)", "ON"}, {"Uni-directional", "Bi-directional (Recommend)"}},
        {2, 1, true, {"OFF"}, {"Uni-directional (Recommend)", "Bi-directional"}},
        {1, 1, true, {"OFF"}, {"Bi-directional"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << "/" << c.def << (c.ex004 ? " EX004" : ""));
        // High speed and direction get the same numbers, so one row of the table covers both rules
        // and shows where they differ.
        pass->m_nHighSpeed = pass->m_nDirection = c.value;
        pass->m_nHighSpeedDefault = pass->m_nDirectionDefault = c.def;
        setting->m_strFilter = c.ex004 ? QStringLiteral("EX004") : QStringLiteral("EX000");
        Model model;
        // "Draft" is second in this printer's list, so the profile has to name it for Activate to
        // select the setting being edited.
        model.SetCondition(QStringLiteral("Brisa 64"), QStringLiteral("UV-Flex ink CMYK"), QStringLiteral("Draft"));
        model.Activate();
        EXPECT_EQ(model.m_highSpeeds.GetTexts(), c.highSpeeds);
        EXPECT_EQ(model.m_directions.GetTexts(), c.directions);
        EXPECT_EQ(model.m_highSpeeds.IsEnabled(), c.highSpeeds.size() > 1);
        // The profile sets no value: the pass's default where it is offered, else the first.
        EXPECT_EQ(model.GetSelectedHighSpeed(), c.ex004 ? 0 : c.value == 2 ? c.def : c.value);
        // Direction data: 1 uni-directional, 0 bi-directional; value 0 offers only the first.
        EXPECT_EQ(model.GetSelectedDirection(), c.value == 2 ? c.def : 1 - c.value);
    }
}

TEST_F(OutPutCondition1ModelTest, PassMaskResolutionShowsTheModelsDisplayValues)
{
    CDpiData* fine = Setting(QStringLiteral("VM1601001"), QStringLiteral("Fine 1440 Variable dot"));
    ASSERT_TRUE(fine);
    // A second, recommended pass. Both passes are shown as 2, so the entries can be told apart by
    // the mark alone.
    fine->AddPass(24, 0, 0, 0, 1, 1, true);
    Model model;
    model.Activate();
    model.PickInkSet(QStringLiteral("SX ink CMYK"));
    model.PickResolution(QStringLiteral("Fine 1440 Variable dot"));
    EXPECT_TRUE(model.IsTovaResolution());
    EXPECT_EQ(model.m_passes.GetTexts(), (Texts{"2", "2 (Recommend)"}));
    // The single entry is the model's display layer. Unlike an ordinary overprint list with one
    // entry, it is disabled, and the selected value is a fixed constant rather than the 3 on show.
    EXPECT_EQ(model.m_overprints.GetTexts(), Texts{"3"});
    EXPECT_FALSE(model.m_overprints.IsEnabled());
    EXPECT_EQ(model.GetSelectedOverprint(), COutPutCondition1Model::kTovaOverprint);
    // The pass written is the pass count, not the shown value.
    model.ChangePass(1);
    // Index 1 is the pass added above. Had the shown text been used, the result would be 2.
    EXPECT_EQ(model.GetSelectedPass(), 24);

    // Leaving the pass-mask resolution must undo its special handling: real pass counts return and
    // the overprint can be changed again.
    model.PickResolution(QStringLiteral("Quality"));
    EXPECT_FALSE(model.IsTovaResolution());
    EXPECT_EQ(model.m_passes.GetTexts(), Texts{"12"});
    EXPECT_TRUE(model.m_overprints.IsEnabled());
}

TEST_F(OutPutCondition1ModelTest, RefillsKeepTheShownTexts)
{
    Model model;
    model.Activate();
    model.PickInkSet(QStringLiteral("SX ink CMYK"));
    // This text is fourth for "SX ink CMYK" but first for "SX ink CMYKLcLm". It is kept through
    // both changes, which shows that the text is carried over and not the index.
    model.PickResolution(QStringLiteral("720x720 Variable dot"));
    model.PickInkSet(QStringLiteral("SX ink CMYKLcLm"));
    EXPECT_EQ(model.m_resolutions.GetSelectedText(), QStringLiteral("720x720 Variable dot"));
    model.PickInkSet(QStringLiteral("SX ink CMYK"));
    EXPECT_EQ(model.m_resolutions.GetSelectedText(), QStringLiteral("720x720 Variable dot")) << "kept, not the first";
    // A text the new list lacks: the first item.
    model.PickResolution(QStringLiteral("Quality"));
    // "Brisa 64" has neither "SX ink CMYK" nor "Quality", so both lists start at their first
    // entry.
    model.PickPrinter(QStringLiteral("Brisa 64"));
    EXPECT_EQ(model.m_inkSets.GetSelectedText(), QStringLiteral("UV-Flex ink CMYK"));
    EXPECT_EQ(model.m_resolutions.GetSelectedText(), QStringLiteral("720x720 Fixed dot"));
}

TEST_F(OutPutCondition1ModelTest, PassPreselectionFromTheProfile)
{
    CDpiData* setting = Setting(QStringLiteral("VM1601001"), QStringLiteral("720x720 Variable dot"));
    ASSERT_TRUE(setting);
    // Gives the setting a recommended pass that is not the first, so that falling back on the
    // first and falling back on the recommended one give different results.
    setting->AddPass(8, 0, 0, 0, 1, 1, true);
    const struct
    {
        int pass;
        // A pass that is set but not listed, such as 6, selects the first entry, "4". An unset
        // pass, -1, selects the recommended one, "8 (Recommend)".
        const char* selected;
    } cases[] = {{6, "4"}, {8, "8 (Recommend)"}, {4, "4"}, {-1, "8 (Recommend)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pass);
        Model model;
        model.SetCondition(QStringLiteral("Ardent 160"), QStringLiteral("Generic solvent CMYK"),
                           QStringLiteral("720x720 Variable dot"));
        // Taken from the model so that the names set just above are kept while the pass is added.
        CConditionSnapshot profile = model.GetProfile();
        profile.nPass = c.pass;
        model.SetProfile(profile);
        // The profile has to be complete by now, because the preselection is made during
        // activation.
        model.Activate();
        EXPECT_EQ(model.m_passes.GetTexts(), (Texts{"4", "8 (Recommend)"}));
        EXPECT_EQ(model.m_passes.GetSelectedText(), QString::fromLatin1(c.selected));
    }
}

TEST_F(OutPutCondition1ModelTest, ActivationRestoresTheProfilesCondition)
{
    // Two overprint counts and both directions and speeds, so that each restore shows.
    CDpiData* draft = Setting(QStringLiteral("VB6402001"), QStringLiteral("Draft"));
    // The default is the first count, 1, so a restored 2 cannot be mistaken for it.
    draft->m_arrOverprints = {1, 2};
    CPassData* pass = draft->m_arrPasses.front().get();
    // Value 2 offers both choices for each; the defaults stay as the catalogue has them.
    pass->m_nHighSpeed = pass->m_nDirection = 2;
    struct Case
    {
        const char* printer;
        const char* inkSet;
        const char* setting;
        int overprint, direction, highSpeed, halftone;
        const char* selected[7]; // printer, ink set, resolution, overprint, direction, high speed, half tone
    };
    // Where a name is not found, the values below it are matched against what the replacement
    // offers. With "Ardent 260" the first printer, ink set and resolution are taken. That pass
    // offers "Bi-directional" alone, so the profile's direction 1, uni-directional, cannot be
    // restored and the one entry is selected.
    const Case cases[] = {
        {"Brisa 64", "UV-Flex ink CMYK", "Draft", 2, 0, 1, 1,
         {"Brisa 64", "UV-Flex ink CMYK", "Draft", "2", "Bi-directional", "ON", "Fast-diffusion"}},
        // Unset values: the defaults of the resolution and pass.
        {"Brisa 64", "UV-Flex ink CMYK", "Draft", -1, -1, -1, -1,
         {"Brisa 64", "UV-Flex ink CMYK", "Draft", "1", "Uni-directional (Recommend)", "OFF (Recommend)",
          "Vi-diffusion"}},
        // Names the lists lack: the first items.
        {"Ardent 260", "Other ink", "Draft", 1, 1, 0, 0,
         {"Ardent 160", "Generic solvent CMYK", "720x720 Variable dot", "1", "Bi-directional", "OFF (Recommend)",
          "Vi-diffusion"}},
        {"Ardent 160", "SX ink CMYK", "Quality", 1, 1, 0, 0,
         {"Ardent 160", "SX ink CMYK", "Quality", "1", "Bi-directional", "OFF (Recommend)", "Vi-diffusion"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        Model model;
        model.SetCondition(QString::fromUtf8(c.printer), QString::fromUtf8(c.inkSet), QString::fromUtf8(c.setting));
        // Copies the profile back out of the model to add the four values without losing the
        // names.
        CConditionSnapshot profile = model.GetProfile();
        profile.nOverprint = c.overprint;
        profile.nDirection = c.direction;
        profile.nHighSpeed = c.highSpeed;
        profile.nHalftone = c.halftone;
        model.SetProfile(profile);
        model.Activate();
        // The order must match that of the expected texts in the table, since the two lists are
        // compared as a whole.
        const Texts selected{model.m_printers.GetSelectedText(),   model.m_inkSets.GetSelectedText(),
                             model.m_resolutions.GetSelectedText(), model.m_overprints.GetSelectedText(),
                             model.m_directions.GetSelectedText(),  model.m_highSpeeds.GetSelectedText(),
                             model.m_halftones.GetSelectedText()};
        Texts expected;
        for (const char* s : c.selected)
            expected << QString::fromUtf8(s);
        EXPECT_EQ(selected, expected);
    }
}

TEST_F(OutPutCondition1ModelTest, ListsThatBecomeEmptyKeepNextBack)
{
    // A printer and an ink set with EX001 and no EX001 output setting: no resolution at all.
    Printer(QStringLiteral("VM1601001"))->m_strFilter = QStringLiteral("EX001");
    // Activation lands on "Generic solvent CMYK", which has resolutions; the conflict begins with
    // the ink set picked next.
    Model model;
    model.Activate();
    model.PickInkSet(QStringLiteral("SX ink CMYKLcLm"));
    EXPECT_TRUE(model.m_resolutions.IsEmpty());
    EXPECT_TRUE(model.m_passes.IsEmpty());
    EXPECT_TRUE(model.m_overprints.IsEmpty());
    EXPECT_TRUE(model.m_directions.IsEmpty());
    EXPECT_TRUE(model.m_highSpeeds.IsEmpty());
    // With no resolution there is no setting to read from, so the getters return null or -1, the
    // same value that marks an unset field in a profile.
    EXPECT_EQ(model.GetSelectedDpi(), nullptr);
    EXPECT_EQ(model.GetSelectedPass(), -1);
    EXPECT_EQ(model.GetSelectedDirection(), -1);
    // Several lists are empty, but the message names the highest one, since the others are empty
    // because of it.
    EXPECT_EQ(model.GetMissingChoice(), unsigned(firstsheet::IDS_NO_RESOLUTION));
    // Back to an ink set with settings: everything below is filled again.
    model.PickInkSet(QStringLiteral("SX ink CMYK"));
    // Pass 8 belongs to "Standard", the first resolution. The earlier text "720x720 Variable dot"
    // is in this list too, but it is not selected again after the list was empty.
    EXPECT_EQ(model.m_passes.GetTexts(), Texts{"8 (Recommend)"});
    EXPECT_EQ(model.GetMissingChoice(), 0u);

    // No printer for an 8-bit profile at all.
    for (int i = 0; i < Store()->GetPrintDataCount(); ++i)
        Store()->GetPrintDataAt(i)->m_strFilter = QStringLiteral("EX003");
    // A new model is needed for a clean start; it uses the same store, whose printers now all
    // carry EX003.
    Model none;
    none.Activate();
    EXPECT_TRUE(none.m_printers.IsEmpty());
    EXPECT_TRUE(none.m_inkSets.IsEmpty());
    EXPECT_TRUE(none.m_resolutions.IsEmpty());
    // Printer, ink set and resolution are all missing, and again the topmost is reported.
    EXPECT_EQ(none.GetMissingChoice(), unsigned(firstsheet::IDS_NO_PRINTER));
    EXPECT_EQ(none.m_halftones.GetTexts(), (Texts{"Vi-diffusion", "Fast-diffusion"})) << "not tied to a printer";
}

TEST_F(OutPutCondition1ModelTest, SingleModelStoreShowsADisabledPrinterCombo)
{
    // Written before the first Store() call, so that the store is built with this registration
    // list. It names one printer, one ink set for it and one mode key, which leaves "Draft" and
    // drops "720x720 Fixed dot".
    WriteParam(QStringLiteral("StRegistList.ini"),
               {"[PrintCode]", "Count=1", "List001=VB6402001", "[INK_VB6402001]", "Count=1", "List001=0040200101",
                "[DPI_VB6402001]", "Count=1", "List001=OS360F"});
    Model model;
    model.Activate();
    EXPECT_EQ(model.m_printers.GetTexts(), Texts{"Brisa 64"});
    // A single printer leaves nothing to choose, so the list shows it but cannot be changed.
    EXPECT_FALSE(model.m_printers.IsEnabled());
    EXPECT_EQ(model.m_resolutions.GetTexts(), Texts{"Draft"});
}

} // namespace
} // namespace conditions::test
