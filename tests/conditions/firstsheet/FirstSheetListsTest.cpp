// The media list, the confirmation texts and the printer select lists over the demo
// catalogue.

#include "FirstSheetFixture.h"

#include "conditions/firstsheet/ConditionConfirmModel.h"
#include "conditions/firstsheet/FirstSheetRules.h"
#include "conditions/firstsheet/OutPutCondition2Model.h"
#include "conditions/firstsheet/PrinterSelectModel.h"
#include "conditions/specialcolor/SpecialColorInfoReader.h"
#include "platform/Singleton.h"

namespace conditions::test {
namespace {

using Texts = QStringList;

// Adds nothing to the base fixture but a suite name of its own. The base SetUp registers the three
// media and writes the model table without creating the store, so a test can still change files or
// rows before its first Store() call.
class FirstSheetListsTest : public FirstSheetTest
{
};

// ---- Media ----

TEST_F(FirstSheetListsTest, MediaOfTheProfilesKind)
{
    // Kinds 0 and 4 share the two ordinary media, while kind 3 gets the Si medium alone. No owner
    // name is passed, so the first medium is taken and no choice is missing.
    const struct
    {
        int kind;
        Texts media;
    } cases[] = {{0, {"Gloss vinyl", "Canvas"}}, {4, {"Gloss vinyl", "Canvas"}}, {3, {"Mirror film Si"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new model per case makes each Refresh a first fill, which is why it must return true.
        COutPutCondition2Model model(Store());
        EXPECT_TRUE(model.Refresh(c.kind, QString(), QString()));
        EXPECT_EQ(model.m_media.GetTexts(), c.media);
        EXPECT_EQ(model.GetMissingChoice(), 0u);
    }
}

TEST_F(FirstSheetListsTest, MediaNamesFollowTheSystemLanguage)
{
    // Set before Store() is called, because the store is built on first use and has to find the
    // language already switched.
    m_install.SetJapanese(true);
    COutPutCondition2Model model(Store());
    model.Refresh(0, QString(), QString());
    EXPECT_EQ(model.m_media.GetTexts(), (Texts{"光沢塩ビ", "キャンバス"}));
    // The English name stays available while the list shows Japanese names; it belongs to the
    // preselected first medium.
    EXPECT_EQ(model.GetNameEN(), QStringLiteral("Gloss vinyl"));
    EXPECT_EQ(model.GetMaterialText(), QStringLiteral("塩ビ")) << "from the Japanese material file";
}

TEST_F(FirstSheetListsTest, MediaPreselectionOrder)
{
    // The candidates are tried in the order owner, other, fallback, and an empty or unlisted name
    // passes on to the next. With "Kid's canvas", "" and "Canvas" the first is not listed and the
    // second is empty, so the fallback decides; without a fallback the first medium, "Gloss
    // vinyl", is taken.
    const struct
    {
        const char* owner;
        const char* other;
        const char* fallback;
        const char* selected;
    } cases[] = {
        {"Canvas", "", "", "Canvas"},
        {"", "Canvas", "", "Canvas"},
        {"Gloss vinyl", "Canvas", "", "Gloss vinyl"}, // the owner's medium first
        {"", "", "Canvas", "Canvas"},
        {"Kid's canvas", "", "Canvas", "Canvas"}, // not listed: the fallback
        {"Kid's canvas", "", "", "Gloss vinyl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + "/" + c.other + "/" + c.fallback);
        COutPutCondition2Model model(Store());
        // Must be set before Refresh, since the preselection is made while the list is being
        // filled.
        model.m_strFallbackMedia = QString::fromUtf8(c.fallback);
        model.Refresh(0, QString::fromUtf8(c.owner), QString::fromUtf8(c.other));
        EXPECT_EQ(model.m_media.GetSelectedText(), QString::fromUtf8(c.selected));
    }
}

TEST_F(FirstSheetListsTest, MediaListIsFilledOncePerKind)
{
    COutPutCondition2Model model(Store());
    model.Refresh(0, QString(), QString());
    // Index 1 is "Canvas", a pick that differs from both the default and the name passed to the
    // next Refresh, so an unwanted refill would show.
    model.ChangeMedia(1);
    EXPECT_FALSE(model.Refresh(0, QStringLiteral("Gloss vinyl"), QString()));
    EXPECT_EQ(model.m_media.GetSelectedText(), QStringLiteral("Canvas")) << "the operator's pick stays";
    // Moving to kind 3 and back refills the list twice. The second fill applies the owner's name
    // again, so the earlier pick of "Canvas" is gone.
    EXPECT_TRUE(model.Refresh(3, QString(), QString()));
    EXPECT_TRUE(model.Refresh(0, QStringLiteral("Gloss vinyl"), QString()));
    EXPECT_EQ(model.m_media.GetSelectedText(), QStringLiteral("Gloss vinyl"));
}

TEST_F(FirstSheetListsTest, NoMediumOfTheKindKeepsNextBack)
{
    // Index 2 is "Mirror film Si", the one medium offered for kind 3. It goes before the model is
    // filled, so the list starts out empty.
    ASSERT_TRUE(Store()->DeleteMediaAt(2));
    COutPutCondition2Model model(Store());
    model.Refresh(3, QString(), QString());
    EXPECT_TRUE(model.m_media.IsEmpty());
    EXPECT_EQ(model.GetSelectedMedia(), nullptr);
    // The message depends on the kind: an empty list for kind 3 reports the Si text, while kind 0
    // below reports the general one.
    EXPECT_EQ(model.GetMissingChoice(), unsigned(firstsheet::IDS_NO_SI_MEDIA));
    // A medium removed from the store after it was listed is no choice either.
    model.Refresh(0, QString(), QString());
    EXPECT_EQ(model.GetMissingChoice(), 0u);
    // Removes "Gloss vinyl", the selected medium, without a refresh. The model must notice that
    // its selection no longer exists in the store; it does not move on to "Canvas", although that
    // medium is still there.
    ASSERT_TRUE(Store()->DeleteMediaAt(0));
    EXPECT_EQ(model.GetSelectedMedia(), nullptr);
    EXPECT_EQ(model.GetMissingChoice(), unsigned(firstsheet::IDS_NO_MEDIA));
}

// ---- Confirmation ----

TEST_F(FirstSheetListsTest, ConfirmationTexts)
{
    // MakeTexts is static and takes no store, so the store is created here before the texts are
    // made.
    ASSERT_NE(Store(), nullptr);
    // One snapshot serves all the cases. The fields set here stay fixed, and the loop overwrites
    // the mode key, direction, process data type and half tone.
    CConditionSnapshot shown;
    shown.bHasCondition = true;
    shown.strModelCode = QStringLiteral("VM1601001");
    shown.strPrinterName = QStringLiteral("Ardent 160");
    shown.strInkSetName = QStringLiteral("SX ink CMYK");
    shown.strMediaDisplayName = QStringLiteral("光沢塩ビ");
    shown.strMediaNameEN = QStringLiteral("Gloss vinyl");
    shown.nPass = 16;
    shown.nOverprint = 1;
    shown.nHighSpeed = 1;
    struct Case
    {
        const char* modeKey;
        int direction, processType, halftone;
        bool japanese;
        const char* overprint;
        const char* pass;
        const char* directionText;
        const char* halftoneText;
        const char* nameEN;
    };
    // The same half-tone value reads differently by process data type: 1 is "Fast-diffusion" for
    // type 1 but "N/A" for type 2, where 40 is "MFD1". Direction 1 is uni-directional, 0
    // bi-directional and -1 "N/A". For 1OS1440V the snapshot's pass 16 and overprint 1 give way to
    // the model's 2 and 3.
    const Case cases[] = {
        {"1OS720V", 1, 1, 1, false, " 1", " 16", " Uni-directional", " Fast-diffusion", ""},
        // The pass-mask resolution: the model's display pass and layer.
        {"1OS1440V", 0, 2, 40, true, " 3", " 2", " Bi-directional", " MFD1", " Gloss vinyl"},
        {"1OS720V", -1, 2, 1, false, " 1", " 16", " N/A", " N/A", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modeKey);
        shown.strModeKey = QString::fromLatin1(c.modeKey);
        shown.nDirection = c.direction;
        shown.nProcessDataType = c.processType;
        shown.nHalftone = c.halftone;
        // The flag controls the extra English name, which is filled for Japanese alone. The media
        // text is the snapshot's display name in both languages, and each filled text starts with
        // a space.
        const CConditionConfirmTexts texts = CConditionConfirmModel::MakeTexts(shown, c.japanese);
        EXPECT_EQ(texts.strPrinter, QStringLiteral(" Ardent 160"));
        EXPECT_EQ(texts.strMedia, QStringLiteral(" 光沢塩ビ"));
        EXPECT_EQ(texts.strHighSpeed, QStringLiteral(" ON"));
        EXPECT_EQ(texts.strOverprint, QString::fromLatin1(c.overprint));
        EXPECT_EQ(texts.strPass, QString::fromLatin1(c.pass));
        EXPECT_EQ(texts.strDirection, QString::fromLatin1(c.directionText));
        EXPECT_EQ(texts.strHalftone, QString::fromLatin1(c.halftoneText));
        EXPECT_EQ(texts.strMediaNameEN, QString::fromLatin1(c.nameEN));
    }
}

TEST_F(FirstSheetListsTest, ConfirmationGuidanceAndBackTarget)
{
    // The guidance depends on the pair of kind and caption: caption 1116 gives 7004 for kind 1 but
    // 1130 for kind 3. A pair without guidance gives 0.
    const struct
    {
        int kind;
        unsigned caption;
        unsigned guide;
    } guides[] = {{1, 1012, 7004}, {1, 1116, 7004}, {3, 1012, 7020}, {3, 1116, 1130}, {3, 1073, 0}, {2, 1012, 0}};
    for (const auto& g : guides)
        EXPECT_EQ(CConditionConfirmModel::GetGuidanceId(g.kind, g.caption), g.guide) << g.kind << "/" << g.caption;
    // Of the three combinations checked, the first flag set with the second clear is the one that
    // names a page; the others give 0.
    EXPECT_EQ(CConditionConfirmModel::GetBackTarget(true, false), 248);
    EXPECT_EQ(CConditionConfirmModel::GetBackTarget(true, true), 0);
    EXPECT_EQ(CConditionConfirmModel::GetBackTarget(false, false), 0);
}

// ---- Printer select ----

CConditionSnapshot Profile(int processType, const char* printer = "", const char* inkSet = "")
{
    // Sets just the fields the printer select tests need. Empty names mean nothing to preselect,
    // so the first items are taken.
    CConditionSnapshot profile;
    profile.nProcessDataType = processType;
    profile.strPrinterName = QString::fromUtf8(printer);
    profile.strInkSetName = QString::fromUtf8(inkSet);
    return profile;
}

TEST_F(FirstSheetListsTest, PrinterSelectFiltersBySubstringOfTheProcessTypesId)
{
    // Type 1 hides records whose filter contains EX003, type 2 those with EX002. The id may stand
    // anywhere in the string: "EX004EX003" hides the UV model from type 1 although it starts with
    // another id. The ink set follows the same rule, so "SX ink CMYKLcLm" appears for type 2
    // alone.
    Printer(QStringLiteral("VM1601002"))->m_strFilter = QStringLiteral("EX004EX003");
    Printer(QStringLiteral("VB6402001"))->m_strFilter = QStringLiteral("EX002");
    InkSet(QStringLiteral("VM1601001"), QStringLiteral("0060100101"))->m_strFilter = QStringLiteral("EX001EX003");
    const struct
    {
        int type;
        Texts printers, inkSets;
    } cases[] = {
        {1, {"Ardent 160", "Brisa 64"}, {"Generic solvent CMYK", "SX ink CMYK"}},
        {2, {"Ardent 160", "Ardent 160-Ardent 160 UV"}, {"Generic solvent CMYK", "SX ink CMYK", "SX ink CMYKLcLm"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CPrinterSelectModel model(Store());
        model.SetProfile(Profile(c.type));
        ASSERT_TRUE(model.Fill());
        EXPECT_EQ(model.m_printers.GetTexts(), c.printers);
        // These are the ink sets of the first printer, "Ardent 160", which both types leave
        // selectable.
        EXPECT_EQ(model.m_inkSets.GetTexts(), c.inkSets);
    }
}

TEST_F(FirstSheetListsTest, PrinterSelectActivation)
{
    CPrinterSelectModel model(Store());
    // Exact text preselected, else the first.
    model.SetProfile(Profile(1, "Brisa 64", "UV-Flex ink CMYK"));
    ASSERT_TRUE(model.Fill());
    EXPECT_EQ(model.m_printers.GetSelectedText(), QStringLiteral("Brisa 64"));
    EXPECT_TRUE(model.m_printers.IsEnabled());
    EXPECT_FALSE(model.m_inkSets.IsEnabled()) << "a single ink set";
    // "Brisa" is a mere prefix of a listed name and must not match, so the first printer is
    // selected. The ink set name is still matched within that printer's own list.
    model.SetProfile(Profile(1, "Brisa", "SX ink CMYK"));
    ASSERT_TRUE(model.Fill());
    EXPECT_EQ(model.m_printers.GetSelectedText(), QStringLiteral("Ardent 160"));
    EXPECT_EQ(model.m_inkSets.GetSelectedText(), QStringLiteral("SX ink CMYK"));
    // A new model: its ink sets, the label's where present.
    model.ChangePrinter(2);
    EXPECT_EQ(model.m_inkSets.GetTexts(), Texts{"UV-Flex ink CMYK"});
    // Compares record pointers, so the selection must be the ink set held by this printer, not one
    // with the same label under another model.
    EXPECT_EQ(model.GetSelectedInkSet(), InkSet(QStringLiteral("VB6402001"), QStringLiteral("0040200101")));

    // One selectable model: disabled; none: the page is skipped.
    Printer(QStringLiteral("VM1601001"))->m_strFilter = QStringLiteral("EX003");
    Printer(QStringLiteral("VM1601002"))->m_strFilter = QStringLiteral("EX003");
    // Fill reads the filters again on the same model, and the type 1 profile set earlier still
    // applies. The filter changes add up from here to the end of the test.
    ASSERT_TRUE(model.Fill());
    EXPECT_EQ(model.m_printers.GetTexts(), Texts{"Brisa 64"});
    EXPECT_FALSE(model.m_printers.IsEnabled());
    // The model stays but its only ink set is hidden: Next waits.
    InkSet(QStringLiteral("VB6402001"), QStringLiteral("0040200101"))->m_strFilter = QStringLiteral("EX003");
    // Fill reports whether a printer can be chosen, so it stays true with no ink set left; the gap
    // shows in GetMissingChoice instead.
    ASSERT_TRUE(model.Fill());
    EXPECT_TRUE(model.m_inkSets.IsEmpty());
    EXPECT_EQ(model.GetMissingChoice(), unsigned(firstsheet::IDS_NO_INK_SET));
    Printer(QStringLiteral("VB6402001"))->m_strFilter = QStringLiteral("EX003");
    // With the last printer hidden as well Fill returns false, and the ink set list must not keep
    // old entries.
    EXPECT_FALSE(model.Fill());
    EXPECT_TRUE(model.m_inkSets.IsEmpty());
}

TEST_F(FirstSheetListsTest, PrinterSelectCopySuitsTheSource)
{
    struct Case
    {
        const char* name;
        const char* sourceInkSet;
        bool variableDot;
        int variableVM16;
        bool metallic;
        Texts printers;
        Texts firstInkSets;
    };
    // A plain source is matched by the leading three digits of its ink set code: 0060200101 finds
    // "SX ink CMYKLcLm", whose code is 0060100101. Printers without such an ink set drop out. A
    // variable-dot source also needs Variable=1 in the model table, which excludes "Brisa 64"
    // here. In the metallic case the offered ink set has a 004 code although the source has 006,
    // so the kind does not decide there.
    const Case cases[] = {
        {"kind 004", "0040100101", false, 1, false, {"Ardent 160", "Ardent 160-Ardent 160 UV", "Brisa 64"},
         {"Generic solvent CMYK", "SX ink CMYK"}},
        {"kind 006", "0060200101", false, 1, false, {"Ardent 160"}, {"SX ink CMYKLcLm"}},
        {"variable dot, VM16 with", "0040100101", true, 1, false, {"Ardent 160", "Ardent 160-Ardent 160 UV"},
         {"Generic solvent CMYK", "SX ink CMYK"}},
        {"variable dot, VM16 without", "0040100101", true, 0, false, {}, {}},
        {"metallic", "0060100101", false, 1, true, {"Ardent 160-Ardent 160 UV"}, {"UV-Flex ink CMYK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the model table and the database, so the store of the previous case
        // is dropped first and built again by the Store() call below.
        platform::ResetSingletonsForTest();
        WriteModelTable(c.variableVM16, 0);
        RemoveMetallicInkSet();
        // Clears every row of colour set 19 before inserting, including the VM1601001 row added by
        // the previous case, so repeated cases do not pile up rows.
        AddMetallicInkSet();
        // VM1601001 has a metallic ink set too but no selections in the INI.
        Sql(QStringLiteral("INSERT INTO ModelUseSpecialColorset VALUES ('VM16','01','001','0040100201',19,2);"));
        WriteSpecialColorIni({"[VM1601002]", "SelectionCount=1", "[VM1601001]", "SelectionCount=0"});
        CPrinterSelectModelCopy model(Store());
        model.SetProfile(Profile(1));
        CConditionSnapshot source;
        source.strInkSetCode = QString::fromLatin1(c.sourceInkSet);
        source.bVariableDot = c.variableDot;
        model.SetSource(source);
        // Metallic rows exist in every case, but the list is narrowed to metallic ink sets just
        // where a reader is handed over. The model takes ownership of it.
        if (c.metallic)
            model.SetSpecialColorReader(
                std::make_unique<SpecialColorInfoReader>(m_install.Path(QStringLiteral("Parameter/SpColorInfo.ini"))));
        EXPECT_EQ(model.Fill(), !c.printers.isEmpty());
        EXPECT_EQ(model.m_printers.GetTexts(), c.printers);
        EXPECT_EQ(model.m_inkSets.GetTexts(), c.firstInkSets);
    }
}

TEST_F(FirstSheetListsTest, PrinterSelectCopyPreselectsTheNewConditionThenTheSource)
{
    CPrinterSelectModelCopy model(Store());
    CConditionSnapshot source;
    // A 004 code keeps all three printers selectable, so the preselection has a real choice to
    // make.
    source.strInkSetCode = QStringLiteral("0040200101");
    source.strPrinterName = QStringLiteral("Brisa 64");
    source.strInkSetName = QStringLiteral("UV-Flex ink CMYK");
    model.SetSource(source);
    // The new condition has no printer name yet, so the source's "Brisa 64" is used rather than
    // the first printer.
    model.SetProfile(Profile(1));
    ASSERT_TRUE(model.Fill());
    EXPECT_EQ(model.m_printers.GetSelectedText(), QStringLiteral("Brisa 64"));
    // A printer name in the new condition outranks the source, which stays set from above. The UV
    // model has one ink set of this kind, and that is selected.
    model.SetProfile(Profile(1, "Ardent 160-Ardent 160 UV"));
    ASSERT_TRUE(model.Fill());
    EXPECT_EQ(model.m_printers.GetSelectedText(), QStringLiteral("Ardent 160-Ardent 160 UV"));
    EXPECT_EQ(model.m_inkSets.GetSelectedText(), QStringLiteral("UV-Flex ink CMYK"));
}

} // namespace
} // namespace conditions::test
