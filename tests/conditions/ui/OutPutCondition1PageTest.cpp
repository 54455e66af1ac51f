// The output-condition page and its variants offscreen, in a sheet of their own, on the demo
// installation: choices by clicks, what Next writes and in which order, Back and Next
// keeping the choices, a list that becomes empty, the print mode, and the copy's source.

#include "FirstSheetPages.h"

#include "conditions/firstsheet/ConditionConfirmModel.h"
#include "conditions/firstsheet/FirstSheetRules.h"
#include "conditions/ui/ConditionConfirm.h"
#include "conditions/ui/OutPutCondition1PageTOVA4Copy.h"
#include "conditions/ui/OutputCondition1PageMetallic.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "support/Gallery.h"

namespace conditions::test {
namespace {

using namespace wizardtest;
using Texts = QStringList;
using Condition1Page = COutPutCondition1Page;

// The base page with every combo, as the plain rules show it.
class PlainConditionPage : public COutPutCondition1Page
{
public:
    // The page is given its own model with the plain rules, built on the shared catalogue, and the
    // template that holds all the combos. The page variants tested further down bring their own.
    explicit PlainConditionPage(CProfileEntryCtrl* owner)
        : COutPutCondition1Page(1073, 1, 0, owner, kTemplateAll,
                                std::make_unique<COutPutCondition1Model>(COutPutConditionDataSingleton::GetInstance()))
    {
    }
};

// Every test makes one page, runs it in a sheet with a confirmation page behind it and works on
// m_profile through the combos. The confirmation page gives Next somewhere to go, so index 1 means
// that the choices were accepted and index 0 that the page was kept.
class OutPutCondition1PageTest : public FirstSheetPagesTest
{
protected:
    // The condition of an earlier page: printer and ink set, and a listed medium.
    void FixCondition(const QString& printer, const QString& inkSet, const QString& media = kGloss)
    {
        // The output setting is left unset on purpose, as that is the choice of the page under
        // test. The ink set is looked up for the same printer, so the two always belong together.
        Condition()->SetPrinter(Printer(printer));
        Condition()->SetInkSet(InkSet(printer, inkSet));
        Condition()->SelectMedia(media);
    }
    CProfileCondition* Condition() const { return m_profile.GetCondition(); }
};

TEST_F(OutPutCondition1PageTest, ClicksChooseAndNextWritesInOrder)
{
    // The test keeps ownership and hands a plain pointer to the sheet; the page therefore still
    // exists when the run ends.
    auto owned = std::make_unique<PlainConditionPage>(&m_owner);
    auto* page = owned.get();
    RunWithConfirm(page, [&](CWizardSheet& sheet) {
        EXPECT_EQ(ComboTexts(Combo(page, Condition1Page::IDC_PRINTER)),
                  (Texts{"Ardent 160", "Ardent 160-Ardent 160 UV", "Brisa 64"}));
        EXPECT_EQ(sheet.GetPageMessage(), QStringLiteral("Please set conditions to create a profile.\n"));
        ClickComboItem(Combo(page, Condition1Page::IDC_PRINTER), QStringLiteral("Brisa 64"));
        EXPECT_EQ(ComboTexts(Combo(page, Condition1Page::IDC_INKSET)), Texts{"UV-Flex ink CMYK"});
        // A list with one entry leaves nothing to choose, so the page selects it and disables the
        // combo.
        EXPECT_FALSE(Combo(page, Condition1Page::IDC_INKSET)->isEnabled());
        EXPECT_EQ(ComboTexts(Combo(page, Condition1Page::IDC_RESOLUTION)), (Texts{"720x720 Fixed dot", "Draft"}));
        ClickComboItem(Combo(page, Condition1Page::IDC_RESOLUTION), QStringLiteral("Draft"));
        EXPECT_EQ(ComboTexts(Combo(page, Condition1Page::IDC_PASS)), Texts{"8"});
        ClickComboItem(Combo(page, Condition1Page::IDC_HALFTONE), QStringLiteral("Fast-diffusion"));
        // An empty reason means that nothing is missing, which is the condition for Next.
        EXPECT_EQ(MissingReason(page), QString());
        // Enter on a combo does not leave the page.
        QTest::keyClick(Combo(page, Condition1Page::IDC_PASS), Qt::Key_Return);
        Pump();
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        // Up to this point the choices exist in the combos alone. The profile must not have a
        // printer before Next is pressed, so that leaving by Cancel changes nothing.
        EXPECT_EQ(Condition()->GetPrinter(), nullptr);

        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        // The condition and the print settings were written before the model controller ran.
        EXPECT_EQ(m_owner.commits, CommitLog{"VB6402001 Draft pass 8"});
        // Overprint, direction and high speed were never clicked: the page writes the values it
        // selected itself when the lists were filled. The halftone is the one chosen above.
        EXPECT_EQ(m_profile.GetOverprint(), 1);
        EXPECT_EQ(m_profile.GetDirection(), 0);
        EXPECT_EQ(m_profile.GetHighSpeed(), 0);
        EXPECT_EQ(m_profile.GetHalftone(), 1);
        EXPECT_EQ(Condition()->GetInkSetCode(), QStringLiteral("0040200101"));
        // The model entry holds the profile mode key and is complete.
        EXPECT_EQ(m_entry.GetText(tintcore::CModelEntry::TEXT_OUTPUTSETTING), Condition()->GetProfileModeKey().toUtf8());
        EXPECT_TRUE(m_entry.GetSetFlag());
        EXPECT_TRUE(m_entry.IsComplete());

        // Back: the page shows what was written.
        Click(sheet, ID_WIZBACK);
        // Back enters the page again, and it must take its selection from the profile instead of
        // starting with the first printer, "Ardent 160".
        EXPECT_EQ(Combo(page, Condition1Page::IDC_PRINTER)->currentText(), QStringLiteral("Brisa 64"));
        EXPECT_EQ(Combo(page, Condition1Page::IDC_RESOLUTION)->currentText(), QStringLiteral("Draft"));
        EXPECT_EQ(Combo(page, Condition1Page::IDC_HALFTONE)->currentText(), QStringLiteral("Fast-diffusion"));
        SaveGalleryPicture(&sheet, QStringLiteral("COutPutCondition1Page"),
                           QStringLiteral("The output-condition page with every combo, on the demo catalogue"));
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(OutPutCondition1PageTest, AListThatBecomesEmptyDisablesNextWithItsReason)
{
    // Printer and ink set with EX001, and no output setting with EX001.
    Printer(QStringLiteral("VM1601001"))->m_strFilter = QStringLiteral("EX001");
    auto owned = std::make_unique<PlainConditionPage>(&m_owner);
    auto* page = owned.get();
    RunWithConfirm(page, [&](CWizardSheet& sheet) {
        // The page opens with a usable combination, so the closed Next below is caused by the
        // change of ink set and not by the start.
        EXPECT_TRUE(ButtonState(sheet).next);
        ClickComboItem(Combo(page, Condition1Page::IDC_INKSET), QStringLiteral("SX ink CMYKLcLm"));
        // The lists depend on each other from top to bottom. Without a resolution there is no
        // basis for pass, overprint, direction or high speed, so they must be emptied too and not
        // keep values of the previous ink set.
        for (unsigned id : {Condition1Page::IDC_RESOLUTION, Condition1Page::IDC_PASS, Condition1Page::IDC_OVERPRINT, Condition1Page::IDC_DIRECTION,
                            Condition1Page::IDC_HIGHSPEED})
            EXPECT_EQ(Combo(page, id)->count(), 0) << id;
        EXPECT_FALSE(ButtonState(sheet).next);
        // Several lists are empty, but the reason names the resolution, the first one missing and
        // the cause of the others.
        EXPECT_EQ(MissingReason(page), platform::LoadString(firstsheet::IDS_NO_RESOLUTION));
        SaveGalleryPicture(&sheet, QStringLiteral("COutPutCondition1Page-empty"),
                           QStringLiteral("An ink set without a resolution: Next waits and the page says why"));
        // Pressing Next anyway (a queued request) writes nothing and says why.
        sheet.PressButton(PSBTN_NEXT);
        // The press is handled as a queued request, so the events have to run before the checks.
        // The page must test its choices again at that moment and not rely on the disabled button.
        Pump();
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(Condition()->GetPrinter(), nullptr);
        EXPECT_TRUE(m_owner.commits.empty());
        EXPECT_TRUE(m_boxes.Shown(firstsheet::IDS_NO_RESOLUTION));

        // Going back to the first ink set fills the dependent lists again, and Next opens with no
        // further click.
        ClickComboItem(Combo(page, Condition1Page::IDC_INKSET), QStringLiteral("SX ink CMYK"));
        EXPECT_TRUE(ButtonState(sheet).next);
        EXPECT_EQ(MissingReason(page), QString());
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(OutPutCondition1PageTest, AFailedWriteKeepsThePage)
{
    // The hook throws while the owner commits the condition. The page has to catch it, show the
    // error's text and refuse to move on.
    m_owner.fail = [] { ThrowTWRError(4051); };
    auto owned = std::make_unique<PlainConditionPage>(&m_owner);
    auto* page = owned.get();
    RunWithConfirm(page, [&](CWizardSheet& sheet) {
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        ASSERT_EQ(m_boxes.boxes.size(), 1u);
        EXPECT_EQ(m_boxes.boxes[0].text, platform::LoadString(4051));
        EXPECT_EQ(m_boxes.boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
        // The model entry is written after the owner's commit, so a failure there leaves it
        // incomplete. Exchanging the two steps would leave a finished entry behind for a condition
        // that was refused.
        EXPECT_FALSE(m_entry.IsComplete()) << "the model entry was not written";
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(OutPutCondition1PageTest, PrintModeOfTheDeviceProfileCreation)
{
    // The section is for this printer and ink set together. It ties the material PVC0 to 1, and
    // the page opens on "Mode 1".
    WritePrintModes({"[PrintModeSet:VM1601001:0040100101]", "Material.PVC0=1"});
    FixCondition(QStringLiteral("VM1601001"), QStringLiteral("0040100101"));
    for (int shown : {1, 0}) {
        SCOPED_TRACE(shown);
        // Next wrote an output setting in the first run. It is cleared so that the second run
        // starts without a choice and does not simply show the earlier one.
        Condition()->SetOutputSetting(nullptr);
        m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("FLG_TOVA4_SHOW"), quint32(shown));
        // The settings object keeps what it has read. It is dropped after the value is written, so
        // that the page made below sees the new one.
        CAppParamSingleton::DeleteInstance();
        auto owned = std::make_unique<COutPutCondition1PageTOVA4>(1073, 1, 0, &m_owner);
    auto* page = owned.get();
        // This variant has no printer and ink set combos, since an earlier page has fixed both;
        // here FixCondition takes that page's part.
        EXPECT_EQ(Combo(page, Condition1Page::IDC_PRINTER), nullptr);
        EXPECT_EQ(Combo(page, Condition1Page::IDC_INKSET), nullptr);
        RunWithConfirm(page, [&](CWizardSheet& sheet) {
            QComboBox* mode = Combo(page, Condition1Page::IDC_MODE);
            // The setting decides whether the combo and its label are seen. The mode itself is
            // still selected when hidden and still limits the resolutions, as the next checks show
            // for both runs.
            EXPECT_EQ(mode->isVisible(), shown == 1);
            EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("1353"))->isVisible(), shown == 1);
            EXPECT_EQ(mode->currentText(), QStringLiteral("Mode 1"));
            // Mode 2's "720x720 Variable dot" is not offered, shown or not.
            EXPECT_EQ(ComboTexts(Combo(page, Condition1Page::IDC_RESOLUTION)),
                      (Texts{"Standard", "Quality", "Fine 1440 Variable dot"}));
            if (shown) {
                ClickComboItem(Combo(page, Condition1Page::IDC_RESOLUTION), QStringLiteral("Fine 1440 Variable dot"));
                EXPECT_EQ(ComboTexts(Combo(page, Condition1Page::IDC_PASS)), Texts{"2"});
                EXPECT_FALSE(Combo(page, Condition1Page::IDC_OVERPRINT)->isEnabled());
                SaveGalleryPicture(&sheet, QStringLiteral("COutPutCondition1PageTOVA4"),
                                   QStringLiteral("Device-profile creation: the print mode first, here on the "
                                                  "pass-mask resolution"));
            }
            Click(sheet, ID_WIZNEXT);
            EXPECT_EQ(sheet.GetActiveIndex(), 1);
            // When the mode is shown, the test picked the pass-mask resolution itself. In the
            // other run nothing was clicked, so the first entry, "Standard", is what Next writes.
            EXPECT_EQ(Condition()->GetOutputSettingName(),
                      shown ? QStringLiteral("Fine 1440 Variable dot") : QStringLiteral("Standard"));
            Click(sheet, platform::IDCANCEL);
        });
    }
}

TEST_F(OutPutCondition1PageTest, PrintModeWithoutADefaultWaitsForTheOperator)
{
    // An INI without a print-mode section.
    WritePrintModes({});
    // Same printer and ink set as before; what differs is that the INI gives no mode for them.
    FixCondition(QStringLiteral("VM1601001"), QStringLiteral("0040100101"));
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("FLG_TOVA4_SHOW"), 1);
    CAppParamSingleton::DeleteInstance(); // the mode combo is shown
    auto owned = std::make_unique<COutPutCondition1PageTOVA4>(1073, 1, 0, &m_owner);
    auto* page = owned.get();
    RunWithConfirm(page, [&](CWizardSheet& sheet) {
        // Index -1 is a combo without a selection. The page does not fall back to the first mode,
        // and with no mode there are no resolutions to list.
        EXPECT_EQ(Combo(page, Condition1Page::IDC_MODE)->currentIndex(), -1);
        EXPECT_EQ(Combo(page, Condition1Page::IDC_RESOLUTION)->count(), 0);
        EXPECT_FALSE(ButtonState(sheet).next);
        // The mode stands above the resolution, so the missing mode is named although the
        // resolution list is empty as well.
        EXPECT_EQ(MissingReason(page), platform::LoadString(firstsheet::IDS_NO_PRINT_MODE));
        ClickComboItem(Combo(page, Condition1Page::IDC_MODE), QStringLiteral("Mode 1"));
        // One click is enough: choosing the mode fills the lists below it and selects their first
        // entries, which opens Next.
        EXPECT_EQ(Combo(page, Condition1Page::IDC_RESOLUTION)->currentText(), QStringLiteral("Standard"));
        EXPECT_TRUE(ButtonState(sheet).next);
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(OutPutCondition1PageTest, CopyPreselectsTheSourceAndRefillsOnlyForAnotherSource)
{
    WritePrintModes({"[PrintModeSet:VM1601001]", "Default=1"});
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("FLG_TOVA4_SHOW"), 1);
    FixCondition(QStringLiteral("VM1601001"), QStringLiteral("0040100101"));
    CProfileCtrl source;
    // The path is what the page later uses to tell one source from another, so the source needs
    // one from the start.
    MakeProfile(source, QStringLiteral("/profiles/a.icc"));
    source.GetCondition()->SetPrinter(Printer(QStringLiteral("VM1601001")));
    source.GetCondition()->SetInkSet(InkSet(QStringLiteral("VM1601001"), QStringLiteral("0040100101")));
    source.GetCondition()->SetOutputSetting(Setting(QStringLiteral("VM1601001"), QStringLiteral("Quality")));
    source.SetPass(12);
    // Process kind, route and data type are set to values the test can recognise in m_profile and
    // m_items after the page has prepared them.
    ProcessKind(source) = 4;
    source.GetProfileData()->AddProfileRoute(tintcore::ROUTE_4);
    source.SetProcessDataType(2);
    auto owned = std::make_unique<COutPutCondition1PageTOVA4Copy>(1074, 3, 0, &m_owner);
    auto* page = owned.get();
    page->m_pSourceProfile = &source;
    RunWithConfirm(page, [&](CWizardSheet& sheet) {
        // "Quality" is second in the list and would not be selected by default, so it shows that
        // the choice came from the source; the same holds for pass 12.
        EXPECT_EQ(Combo(page, Condition1Page::IDC_RESOLUTION)->currentText(), QStringLiteral("Quality"));
        EXPECT_EQ(Combo(page, Condition1Page::IDC_PASS)->currentText(), QStringLiteral("12"));
        // Prepared for the source: its process kind, entry items built from its routes.
        EXPECT_EQ(ProcessKind(m_profile), 4);
        EXPECT_EQ(m_items.GetRouteFlags(), tintcore::ROUTE_4);
        EXPECT_EQ(m_items.GetProcessDataType(), 2);
        SaveGalleryPicture(&sheet, QStringLiteral("COutPutCondition1PageTOVA4Copy"),
                           QStringLiteral("Copy wizard: the source profile's resolution and pass preselected"));
        // A choice other than the source's, written by Next. It would turn back into "Quality" if
        // the page were filled from the source again.
        ClickComboItem(Combo(page, Condition1Page::IDC_RESOLUTION), QStringLiteral("Standard"));
        Click(sheet, ID_WIZNEXT);
        // The same source again: the operator's choice stays and nothing is prepared again.
        ProcessKind(m_profile) = 0;
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(Combo(page, Condition1Page::IDC_RESOLUTION)->currentText(), QStringLiteral("Standard"));
        // The 0 set before Back is a marker: preparing the profile again would have put the
        // source's 4 back.
        EXPECT_EQ(ProcessKind(m_profile), 0);
        EXPECT_EQ(sheet.GetPageMessage(), QStringLiteral("Please set conditions to create a profile.\n"));
        // Another source: filled again from it.
        Click(sheet, ID_WIZNEXT);
        // Nothing but the path changes, and that alone makes it another source. The operator's
        // "Standard" then gives way to "Quality", and the process kind is 4 again.
        source.SetFilePath(QStringLiteral("/profiles/b.icc"));
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(Combo(page, Condition1Page::IDC_RESOLUTION)->currentText(), QStringLiteral("Quality"));
        EXPECT_EQ(ProcessKind(m_profile), 4);
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(OutPutCondition1PageTest, MetallicPageOffersTheMetallicPrinterOnly)
{
    // The ink set and the INI are in place before the page is made, since its lists are built from
    // both.
    AddMetallicInkSet();
    WriteSpecialColorIni({"[VM1601002]", "SelectionCount=1", "[VM1601002:1OS720V:WF5:0040200101]",
                          "SelectionCount=1", "SilverMinimalPass=4"});
    ProcessKind(m_profile) = 3;
    auto owned = std::make_unique<COutputCondition1PageMetallic>(7118, 1, 0, &m_owner);
    auto* page = owned.get();
    RunWithConfirm(page, [&](CWizardSheet& sheet) {
        // Of the three printers on the plain page one is left, because the INI has a section for
        // that one alone. As the single entry it is selected and the combo disabled.
        EXPECT_EQ(ComboTexts(Combo(page, Condition1Page::IDC_PRINTER)), Texts{"Ardent 160-Ardent 160 UV"});
        EXPECT_FALSE(Combo(page, Condition1Page::IDC_PRINTER)->isEnabled());
        // The metallic page marks the recommended values in the item text itself, so the text
        // differs from the plain "6" and "OFF" of the other pages.
        EXPECT_EQ(ComboTexts(Combo(page, Condition1Page::IDC_PASS)), Texts{"6 (Recommend)"});
        EXPECT_EQ(ComboTexts(Combo(page, Condition1Page::IDC_HIGHSPEED)), Texts{"OFF (Recommend)"});
        EXPECT_TRUE(ButtonState(sheet).next);
        SaveGalleryPicture(&sheet, QStringLiteral("COutputCondition1PageMetallic"),
                           QStringLiteral("Metallic-colour creation: only what the special-colour INI allows"));
        Click(sheet, platform::IDCANCEL);
    });
}

} // namespace
} // namespace conditions::test
