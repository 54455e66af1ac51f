// The variants' rules: the print mode of the device-profile creation, the copy's source
// preselections and restrictions, and the metallic-colour restrictions by the special-colour
// INI.

#include "FirstSheetFixture.h"

#include "conditions/firstsheet/FirstSheetRules.h"
#include "conditions/firstsheet/OutPutCondition1ModelTOVA4Copy.h"
#include "conditions/firstsheet/OutputCondition1ModelMetallic.h"
#include "conditions/specialcolor/SpecialColorInfoReader.h"
#include "platform/Singleton.h"

namespace conditions::test {
namespace {

using Texts = QStringList;

// Drives the condition models of the first page through small case tables, from the raw default
// print-mode lookup up to whole pages. A test first writes the INI files or changes the database,
// then builds the model on Store(), hands it the fixed condition, the copy source or the
// special-colour reader, and calls Activate. Activate fills the choice lists and preselects, so
// the expectations read the lists, the selections and GetMissingChoice after it. Inputs go in
// before Activate throughout, and the files are written before the model that depends on them is
// built. The two helpers build the fixed condition and the reader.
class OutPutCondition1VariantsTest : public FirstSheetTest
{
protected:
    // The condition an earlier page fixed: printer, ink set and medium.
    CConditionSnapshot Fixed(const QString& printer, const QString& inkSet, const QString& material,
                             int processType = 1)
    {
        // Only what an earlier page settles is filled in; the other fields keep their defaults. An
        // empty material code stands for a condition without a listed medium.
        CConditionSnapshot profile;
        profile.bHasCondition = true;
        profile.pPrinter = Printer(printer);
        profile.pInkSet = InkSet(printer, inkSet);
        profile.strListedMaterialCode = material;
        profile.nProcessDataType = processType;
        return profile;
    }
    std::unique_ptr<SpecialColorInfoReader> Reader()
    {
        // Each call gives a new reader whose ownership passes to the model, so the tests write the
        // INI first and then call this.
        return std::make_unique<SpecialColorInfoReader>(m_install.Path(QStringLiteral("Parameter/SpColorInfo.ini")));
    }
};

TEST_F(OutPutCondition1VariantsTest, DefaultPrintModeFallsBackByInkSetModelAndDefault)
{
    // PVC0 stands only in the ink-set section, TEX0 and Default only in the model's. The numbers
    // 1, 2 and 3 differ, so a result tells which line answered.
    WritePrintModes({"[PrintModeSet:VM1601001:0040100101]", "Material.PVC0=2", "[PrintModeSet:VM1601001]",
                     "Material.TEX0=3", "Default=1"});
    // The search runs from the ink-set section to the model section and then to its Default. PVC0
    // with ink set 0040100201 therefore gives 1 and not 2: the other ink set's section does not
    // count. VB6402001 has no section at all and gives -1.
    const struct
    {
        const char* model;
        const char* inkSet;
        const char* material;
        int number;
    } cases[] = {
        {"VM1601001", "0040100101", "PVC0", 2},
        {"VM1601001", "0040100101", "TEX0", 3}, // the ink-set section lacks the material
        {"VM1601001", "0040100101", "FLM0", 1}, // neither names it: Default
        {"VM1601001", "0040100201", "PVC0", 1}, // no section of that ink set
        {"VM1601001", "0040100101", "", 1},     // no listed medium
        {"VB6402001", "0040200101", "PVC0", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + c.inkSet + c.material);
        EXPECT_EQ(COutPutCondition1ModelTOVA4::GetDefaultPrintModeSet(
                      QString::fromLatin1(c.model), QString::fromLatin1(c.inkSet), QString::fromLatin1(c.material)),
                  c.number);
    }
}

TEST_F(OutPutCondition1VariantsTest, JapaneseSystemReadsTheJapaneseMaterialFile)
{
    // Both files hold a section for the same model with different defaults, so the 2 proves which
    // one was read. The empty material leaves Default as the only line that can answer.
    m_install.SetJapanese(true);
    WritePrintModes({"[PrintModeSet:VM1601001]", "Default=1"});
    WriteParam(QStringLiteral("MediaMaterial_J.ini"), {"[PrintModeSet:VM1601001]", "Default=2"});
    EXPECT_EQ(COutPutCondition1ModelTOVA4::GetDefaultPrintModeSet(QStringLiteral("VM1601001"),
                                                                  QStringLiteral("0040100101"), QString()),
              2);
}

TEST_F(OutPutCondition1VariantsTest, PrintModeRestrictsTheResolutions)
{
    // A selectedMode of -1 means that nothing is selected although the list may have entries, and
    // a missing of 0 means that no choice is open.
    const struct
    {
        const char* name;
        const char* defaultMode;
        const char* inkSet;
        Texts modes;
        int selectedMode;
        Texts resolutions;
        unsigned missing;
    } cases[] = {
        {"mode of the INI", "1", "0040100101", {"Mode 1"}, 0,
         {"Standard", "Quality", "Fine 1440 Variable dot"}, 0},
        // A number no item has: no print mode, so no resolution either.
        {"unknown number", "7", "0040100101", {"Mode 1"}, -1, {}, firstsheet::IDS_NO_PRINT_MODE},
        // An ink set with a print-mode set of its own.
        {"mode of the ink set", "1", "0040100201", {"Mode 1"}, 0, {"Solvent"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The INI is rewritten for each case before the model exists, as the default mode is
        // looked up while the page fills its lists.
        WritePrintModes({"[PrintModeSet:VM1601001]", QStringLiteral("Default=%1").arg(c.defaultMode)});
        COutPutCondition1ModelTOVA4 model(Store());
        model.SetProfile(Fixed(QStringLiteral("VM1601001"), QString::fromLatin1(c.inkSet), QStringLiteral("PVC0")));
        model.Activate();
        // The printer is already fixed by the profile, so none is offered in the list, yet the
        // selected printer must still be available to the later choices.
        EXPECT_TRUE(model.m_printers.IsEmpty());
        EXPECT_EQ(model.GetSelectedPrintData(), Printer(QStringLiteral("VM1601001")));
        EXPECT_EQ(model.m_modes.GetTexts(), c.modes);
        EXPECT_EQ(model.m_modes.GetSelected(), c.selectedMode);
        EXPECT_EQ(model.m_resolutions.GetTexts(), c.resolutions);
        EXPECT_EQ(model.GetMissingChoice(), c.missing);
        // Only the case with default 7 gets here: "Mode 1" is listed, but no item has number 7, so
        // the selection stayed at -1 and the lists below it stayed empty.
        if (!c.modes.isEmpty() && c.selectedMode < 0) {
            // The operator picks the mode: the resolutions follow.
            model.ChangeMode(0);
            EXPECT_EQ(model.m_resolutions.GetTexts(), (Texts{"Standard", "Quality", "Fine 1440 Variable dot"}));
            // One change of the mode carries down the whole chain: a resolution is preselected,
            // its passes are listed, and nothing remains open for the operator.
            EXPECT_EQ(model.m_passes.GetTexts(), Texts{"8 (Recommend)"});
            EXPECT_EQ(model.GetMissingChoice(), 0u);
        }
    }
}

TEST_F(OutPutCondition1VariantsTest, InkSetWithoutAPrintModeOfItsOwnHasNone)
{
    // Its own pass row gone, the ink set has only the rows of every ink set, whose print-mode
    // set belongs to no ink set: none is offered, as the printer has none numbered -1.
    Sql(QStringLiteral("DELETE FROM Pass WHERE InksetCode='0040100201';"));
    // The default number is a valid one for this printer, so the empty list comes from the deleted
    // pass row and not from the INI.
    WritePrintModes({"[PrintModeSet:VM1601001]", "Default=1"});
    COutPutCondition1ModelTOVA4 model(Store());
    model.SetProfile(Fixed(QStringLiteral("VM1601001"), QStringLiteral("0040100201"), QStringLiteral("PVC0")));
    model.Activate();
    EXPECT_TRUE(model.m_modes.GetTexts().isEmpty());
    EXPECT_TRUE(model.m_resolutions.GetTexts().isEmpty());
    // The same message as for an unknown default number, though there the mode list had an entry
    // to pick and here it has none.
    EXPECT_EQ(model.GetMissingChoice(), firstsheet::IDS_NO_PRINT_MODE);
}

TEST_F(OutPutCondition1VariantsTest, CopyPreselectsFromTheSource)
{
    WritePrintModes({"[PrintModeSet:VM1601001]", "Default=1"});
    CConditionSnapshot source;
    source.bHasCondition = true;
    // Quality with 12 passes is not what the page starts with by itself: the plain model
    // preselects the first resolution with its 8 passes. Finding these values selected shows that
    // they came from the source.
    source.strOutputSettingName = QStringLiteral("Quality");
    source.bVariableDot = true;
    source.nPass = 12;
    source.nOverprint = 1;
    source.nDirection = 0;
    source.nHighSpeed = 0;
    // A V3 source and an older one are both run, each with a halftone number of its own. Number 1
    // of the older source ends at "Ill-diffusion", a name the page does offer.
    const struct
    {
        bool v3;
        int halftone;
        const char* shown;
    } halftones[] = {{true, 40, "MFD1"}, {false, 1, "Ill-diffusion"}}; // "Fast-diffusion" is not offered
    for (const auto& h : halftones) {
        SCOPED_TRACE(h.shown);
        source.bV3 = h.v3;
        source.nHalftone = h.halftone;
        COutPutCondition1ModelTOVA4Copy model(Store());
        // Without a listed medium the print mode comes from Default=1, which the resolutions need
        // before the source's "Quality" can be found among them.
        model.SetProfile(Fixed(QStringLiteral("VM1601001"), QStringLiteral("0040100101"), QString(), 2));
        model.SetSource(source);
        model.Activate();
        EXPECT_EQ(model.m_resolutions.GetSelectedText(), QStringLiteral("Quality"));
        EXPECT_EQ(model.m_passes.GetSelectedText(), QStringLiteral("12"));
        EXPECT_EQ(model.GetSelectedDirection(), 0);
        EXPECT_EQ(model.GetSelectedOverprint(), 1);
        EXPECT_EQ(model.m_halftones.GetSelectedText(), QString::fromLatin1(h.shown));
    }
}

TEST_F(OutPutCondition1VariantsTest, CopyOfANormalSourceNeedsItsDotKind)
{
    // Both printers get a valid default mode. Otherwise a list could be empty for want of a print
    // mode, and the case would say nothing about the dot kind.
    WritePrintModes({"[PrintModeSet:VM1601001]", "Default=1", "[PrintModeSet:VB6402001]", "Default=1"});
    // Each of these ink sets has resolutions of one dot kind only, so the source's flag either
    // keeps the whole list or empties it.
    const struct
    {
        const char* printer;
        const char* inkSet;
        bool variableDot;
        Texts resolutions;
    } cases[] = {
        {"VM1601001", "0040100101", true, {"Standard", "Quality", "Fine 1440 Variable dot"}},
        {"VM1601001", "0040100101", false, {}},
        {"VB6402001", "0040200101", false, {"720x720 Fixed dot", "Draft"}},
        {"VB6402001", "0040200101", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.printer) + (c.variableDot ? " variable" : " fixed"));
        CConditionSnapshot source;
        source.bVariableDot = c.variableDot;
        COutPutCondition1ModelTOVA4Copy model(Store());
        model.SetProfile(Fixed(QString::fromLatin1(c.printer), QString::fromLatin1(c.inkSet), QString()));
        model.SetSource(source);
        model.Activate();
        EXPECT_EQ(model.m_resolutions.GetTexts(), c.resolutions);
        // Compares two truth values: a filled list must leave nothing open, and an empty one must
        // report a missing choice, whichever it is.
        EXPECT_EQ(model.GetMissingChoice() == 0, !c.resolutions.isEmpty());
    }
}

TEST_F(OutPutCondition1VariantsTest, CopyOfAMetallicSourceFollowsTheSpecialColourIni)
{
    WritePrintModes({"[PrintModeSet:VM1601001]", "Default=1"});
    // The smallest pass is inclusive: 8 keeps the 8 passes of Standard, while 10 drops them and
    // leaves Quality's 12. "Fine 1440 Variable dot", offered for a normal source, has no section
    // in these INIs and drops out. A section of another ink set counts as none.
    const struct
    {
        const char* name;
        QStringList ini;
        Texts resolutions;
        Texts qualityPasses;
        Texts standardPasses;
    } cases[] = {
        {"smallest pass 10",
         {"[VM1601001:1OS720V:WF3:0040100101]", "SelectionCount=1", "SilverMinimalPass=10"},
         {"Standard", "Quality"}, {"12"}, {}},
        {"smallest pass 8",
         {"[VM1601001:1OS720V:WF3:0040100101]", "SilverMinimalPass=8"},
         {"Standard", "Quality"}, {"12"}, {"8 (Recommend)"}},
        // A section without the key: no pass at all.
        {"no smallest pass", {"[VM1601001:1OS720V:WF3:0040100101]", "SelectionCount=1"}, {"Standard", "Quality"},
         {}, {}},
        {"no section", {"[VM1601001:1OS720V:WF3:0040100201]", "SilverMinimalPass=1"}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSpecialColorIni(c.ini);
        COutPutCondition1ModelTOVA4Copy model(Store());
        model.SetProfile(Fixed(QStringLiteral("VM1601001"), QStringLiteral("0040100101"), QString()));
        // No source is set here; the restrictions come in with the reader, which the model has
        // before Activate fills the lists.
        model.SetSpecialColorReader(Reader());
        model.Activate();
        EXPECT_EQ(model.m_resolutions.GetTexts(), c.resolutions);
        // With no resolution left, the search for "Quality" would give -1 and there would be no
        // passes to compare.
        if (c.resolutions.isEmpty())
            continue;
        model.ChangeResolution(int(c.resolutions.indexOf(QStringLiteral("Quality"))));
        EXPECT_EQ(model.m_passes.GetTexts(), c.qualityPasses);
        // Index 0 is "Standard" in the lists that remain. It is selected last, so the missing
        // choice below follows standardPasses: with a smallest pass of 10 a choice is missing even
        // though Quality has its 12 passes.
        model.ChangeResolution(0);
        EXPECT_EQ(model.m_passes.GetTexts(), c.standardPasses);
        EXPECT_EQ(model.GetMissingChoice() == 0, !c.standardPasses.isEmpty());
    }
}

TEST_F(OutPutCondition1VariantsTest, MetallicOffersOnlyWhatTheIniAndTheMetallicSetAllow)
{
    // A smallest pass of 4 lets the 6 passes through, whereas the last case raises it to 8 and
    // empties the pass list.
    const QStringList section = {"[VM1601002:1OS720V:WF5:0040200101]", "SelectionCount=1", "SilverMinimalPass=4"};
    // A printer needs both SelectionCount in the section of its model and a metallic ink set in
    // the database. The SelectionCount=1 in the longer section does not replace the model's own,
    // as the second case shows.
    const struct
    {
        const char* name;
        bool metallicSet;
        QStringList ini;
        Texts printers;
        Texts passes;
    } cases[] = {
        {"selections and the metallic set", true, QStringList{"[VM1601002]", "SelectionCount=2"} + section,
         {"Ardent 160-Ardent 160 UV"}, {"6 (Recommend)"}},
        {"no SelectionCount for the model", true, section, {}, {}},
        {"no metallic set", false, QStringList{"[VM1601002]", "SelectionCount=2"} + section, {}, {}},
        {"smallest pass above the passes", true,
         {"[VM1601002]", "SelectionCount=2", "[VM1601002:1OS720V:WF5:0040200101]", "SilverMinimalPass=8"},
         {"Ardent 160-Ardent 160 UV"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The singletons keep what they read from the database, so they are dropped before it
        // changes. Removing the ink set first gives every case the same start; the third would
        // otherwise still find the one added before it.
        platform::ResetSingletonsForTest();
        RemoveMetallicInkSet();
        if (c.metallicSet)
            AddMetallicInkSet();
        WriteSpecialColorIni(c.ini);
        COutputCondition1ModelMetallic model(Store());
        model.SetSpecialColorReader(Reader());
        // No profile is set for this model: the printer is chosen on the page itself, and so its
        // list is filled here.
        model.Activate();
        EXPECT_EQ(model.m_printers.GetTexts(), c.printers);
        EXPECT_EQ(model.m_passes.GetTexts(), c.passes);
        // Without a printer the passes are empty too, so the printer is tested first: the missing
        // choice names the earliest gap, not the last one.
        if (c.printers.isEmpty())
            EXPECT_EQ(model.GetMissingChoice(), unsigned(firstsheet::IDS_NO_PRINTER));
        else if (c.passes.isEmpty())
            EXPECT_EQ(model.GetMissingChoice(), unsigned(firstsheet::IDS_NO_PASS));
        else
            EXPECT_EQ(model.m_inkSets.GetTexts(), Texts{"UV-Flex ink CMYK"});
    }
}

} // namespace
} // namespace conditions::test
