// The printer select pages and the first sheets they open, offscreen on the demo
// installation: the creation's printer, media, output-condition and confirmation pages chosen
// by clicks, Back and Next keeping the choices; the copy's pages preselecting the source's
// condition; a page skipped when no printer model can be chosen.

#include "conditions/FirstSheetPages.h"

#include "conditions/firstsheet/ConditionConfirmModel.h"
#include "conditions/firstsheet/FirstSheetRules.h"
#include "conditions/ui/ConditionConfirm.h"
#include "conditions/ui/OutPutCondition1PageTOVA4Copy.h"
#include "conditions/ui/OutPutCondition2Page.h"
#include "printing/ui/PrinterSelectPageCopy.h"
#include "support/Gallery.h"

namespace conditions::test {
namespace {

using namespace wizardtest;
using Texts = QStringList;

// Each test builds its pages on the stack, hands them to RunPages in sheet order and drives the
// sheet from a lambda with button and list clicks. A choice is followed from the control that
// takes it, through the condition held by m_profile once Next is clicked, to the texts of the
// confirmation page. The pages share m_owner, so the order of the clicks matters: each step relies
// on what the earlier ones stored. The lambda finishes with Cancel to end the sheet.
class PrinterSelectPageTest : public FirstSheetPagesTest
{
protected:
    void SetUp() override
    {
        // The base class goes first: the lines below write into the installation it provides.
        FirstSheetPagesTest::SetUp();
        m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("FLG_TOVA4_SHOW"), 1);
        // Both models get a default print mode. The creation test finds "Mode 1" already selected
        // for VB6402001 without having clicked a mode.
        WritePrintModes({"[PrintModeSet:VM1601001]", "Default=1", "[PrintModeSet:VB6402001]", "Default=1"});
    }
    // Controls carry their numeric id as Qt object name, so the id is turned into text for the
    // search. An id the page doesn't have gives null, which the callers don't check.
    static QListWidget* List(const QWidget* page, unsigned id)
    {
        return page->findChild<QListWidget*>(QString::number(id));
    }
    // The confirmation page puts a space before each value, which is why the expected texts start
    // with one, as in " Draft".
    static QString Value(const CConditionConfirm& page, unsigned id) { return page.GetValue(id)->text(); }
};

TEST_F(PrinterSelectPageTest, CreationFirstSheetByClicks)
{
    CPrinterSelectPage printers(1039, 1, 0, &m_owner);
    COutPutCondition2Page media(1073, 1, 0, &m_owner);
    COutPutCondition1PageTOVA4 condition(1073, 1, 0, &m_owner);
    CConditionConfirm confirm(CConditionConfirmModel::IDS_CONFIRM_CONDITION, 1, 0, &m_owner);
    RunPages({&printers, &media, &condition, &confirm}, [&](CWizardSheet& sheet) {
        // Both list pointers are fetched once and used again after other pages have been active,
        // so the page has to refill its lists rather than replace the widgets.
        QListWidget* models = List(&printers, CPrinterSelectPage::IDC_PRINTER_LIST);
        QListWidget* inkSets = List(&printers, CPrinterSelectPage::IDC_INKSET_LIST);
        EXPECT_EQ(ListTexts(models), (Texts{"Ardent 160", "Ardent 160-Ardent 160 UV", "Brisa 64"}));
        EXPECT_EQ(models->currentItem()->text(), QStringLiteral("Ardent 160"));
        EXPECT_EQ(ListTexts(inkSets), (Texts{"Generic solvent CMYK", "SX ink CMYK", "SX ink CMYKLcLm"}));
        // This choice belongs to Ardent 160 and must not survive the change of model below: Brisa
        // 64 has a different list, with UV-Flex ink CMYK as its one entry.
        ClickListItem(inkSets, QStringLiteral("SX ink CMYK"));
        SaveGalleryPicture(&sheet, QStringLiteral("CPrinterSelectPage"),
                           QStringLiteral("Creation wizard: the printer model and its ink sets"));
        ClickListItem(models, QStringLiteral("Brisa 64"));
        EXPECT_EQ(ListTexts(inkSets), Texts{"UV-Flex ink CMYK"});
        // With one entry there is nothing to choose, so the list is disabled; Next still has to
        // store that entry, checked below as 0040200101.
        EXPECT_FALSE(inkSets->isEnabled()) << "a single ink set";
        Click(sheet, ID_WIZNEXT);
        // The condition is read only after Next and holds codes, not the names shown in the list:
        // "Brisa 64" is stored as VB6402001.
        EXPECT_EQ(m_profile.GetCondition()->GetModelCode(), QStringLiteral("VB6402001"));
        EXPECT_EQ(m_profile.GetCondition()->GetInkSetCode(), QStringLiteral("0040200101"));

        ClickComboItem(Combo(&media, COutPutCondition2Page::IDC_MEDIA), QStringLiteral("Canvas"));
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(m_profile.GetCondition()->GetMediaCode(), kCanvas);

        EXPECT_EQ(Combo(&condition, COutPutCondition1Page::IDC_MODE)->currentText(), QStringLiteral("Mode 1"));
        ClickComboItem(Combo(&condition, COutPutCondition1Page::IDC_RESOLUTION), QStringLiteral("Draft"));
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 3);
        EXPECT_EQ(Value(confirm, CConditionConfirm::IDC_PRINTER), QStringLiteral(" Brisa 64"));
        EXPECT_EQ(Value(confirm, CConditionConfirm::IDC_RESOLUTION), QStringLiteral(" Draft"));
        // The script never picks a pass count, so the 8 has to reach the confirmation without a
        // click.
        EXPECT_EQ(Value(confirm, CConditionConfirm::IDC_PASS), QStringLiteral(" 8"));
        EXPECT_EQ(Value(confirm, CConditionConfirm::IDC_MEDIA), QStringLiteral(" Canvas"));

        // All the way back and forward again: every page shows what was chosen.
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(Combo(&condition, COutPutCondition1Page::IDC_RESOLUTION)->currentText(), QStringLiteral("Draft"));
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(Combo(&media, COutPutCondition2Page::IDC_MEDIA)->currentText(), QStringLiteral("Canvas"));
        Click(sheet, ID_WIZBACK);
        // Three Backs lead from index 3 to index 0. The model must be the one clicked, not Ardent
        // 160, which was current when the page first opened.
        EXPECT_EQ(models->currentItem()->text(), QStringLiteral("Brisa 64"));
        // Going forward again without touching a control shows that re-entering the pages doesn't
        // replace the stored choices by defaults.
        Click(sheet, ID_WIZNEXT);
        Click(sheet, ID_WIZNEXT);
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(Value(confirm, CConditionConfirm::IDC_RESOLUTION), QStringLiteral(" Draft"));
        EXPECT_EQ(Value(confirm, CConditionConfirm::IDC_MEDIA), QStringLiteral(" Canvas"));
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(PrinterSelectPageTest, NoSelectableModelSkipsThePageAndNoInkSetKeepsNextBack)
{
    // Every model in the store is filtered out before the sheet runs, since the first page to show
    // is decided when it opens.
    for (int i = 0; i < Store()->GetPrintDataCount(); ++i)
        Store()->GetPrintDataAt(i)->m_strFilter = QStringLiteral("EX003");
    CPrinterSelectPage printers(1039, 1, 0, &m_owner);
    COutPutCondition2Page media(1073, 1, 0, &m_owner);
    RunPages({&printers, &media}, [&](CWizardSheet& sheet) {
        // The sheet opens on the media page at index 1, having passed over the printer page at
        // index 0.
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        // A model comes back, without an ink set to choose.
        Printer(QStringLiteral("VB6402001"))->m_strFilter = QStringLiteral("EX000");
        // This is the single ink set the model offers, so hiding it leaves a selectable model with
        // an empty ink list. Both filters change while the media page is active, and the printer
        // page meets them on Back.
        InkSet(QStringLiteral("VB6402001"), QStringLiteral("0040200101"))->m_strFilter = QStringLiteral("EX003");
        Click(sheet, ID_WIZBACK);
        // The page skipped at the start can be reached now, so skipping is decided anew on each
        // move and not once for the sheet.
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_FALSE(List(&printers, CPrinterSelectPage::IDC_PRINTER_LIST)->isEnabled());
        // A model alone is not enough to go on: without an ink set Next stays disabled, and the
        // page gives the reason checked below.
        EXPECT_FALSE(ButtonState(sheet).next);
        EXPECT_EQ(MissingReason(&printers), platform::LoadString(firstsheet::IDS_NO_INK_SET));
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(PrinterSelectPageTest, CopyFirstSheetPreselectsTheSourcesCondition)
{
    // The source is declared before the pages because they keep its address; it must outlive them.
    CProfileCtrl source;
    MakeProfile(source, QStringLiteral("/profiles/source.icc"));
    CProfileCondition* sourceCondition = source.GetCondition();
    // Printer, ink set and output setting are all looked up under VM1601001, so the source
    // describes one consistent condition. Each value comes back later as a preselected entry.
    sourceCondition->SetPrinter(Printer(QStringLiteral("VM1601001")));
    sourceCondition->SetInkSet(InkSet(QStringLiteral("VM1601001"), QStringLiteral("0040100101")));
    sourceCondition->SetOutputSetting(Setting(QStringLiteral("VM1601001"), QStringLiteral("Quality")));
    sourceCondition->SelectMedia(kCanvas);
    // The 12 is followed to the pass list and the confirmation page; the creation test, with other
    // choices, ends with 8.
    source.SetPass(12);
    ProcessKind(source) = 4;
    source.GetProfileData()->AddProfileRoute(tintcore::ROUTE_4);

    CPrinterSelectPageCopy printers(1039, 3, 0, &m_owner);
    // Each copy page takes the source through a member of its own name, so all three have to be
    // set before the sheet runs. The confirmation page gets none and shows what the others stored.
    printers.m_pSource = &source;
    COutPutCondition2Page media(1074, 3, 0, &m_owner);
    media.m_pOtherProfile = &source;
    COutPutCondition1PageTOVA4Copy condition(1074, 3, 0, &m_owner);
    condition.m_pSourceProfile = &source;
    CConditionConfirm confirm(CConditionConfirmModel::IDS_CONFIRM_CONDITION, 3, 0, &m_owner);
    RunPages({&printers, &media, &condition, &confirm}, [&](CWizardSheet& sheet) {
        QListWidget* models = List(&printers, CPrinterSelectPage::IDC_PRINTER_LIST);
        QListWidget* inkSets = List(&printers, CPrinterSelectPage::IDC_INKSET_LIST);
        // The test sets the process kind on the source only. Finding 4 in m_profile before any
        // click shows that opening the first page has already prepared the new profile.
        EXPECT_EQ(ProcessKind(m_profile), 4);
        EXPECT_EQ(m_items.GetRouteFlags(), tintcore::ROUTE_4) << "entry items built for the source";
        // Ink-set kind 004 only: not "SX ink CMYKLcLm".
        EXPECT_EQ(models->currentItem()->text(), QStringLiteral("Ardent 160"));
        // The creation test lists three ink sets for this same model; here the source's kind
        // leaves two.
        EXPECT_EQ(ListTexts(inkSets), (Texts{"Generic solvent CMYK", "SX ink CMYK"}));
        EXPECT_EQ(inkSets->currentItem()->text(), QStringLiteral("SX ink CMYK"));
        SaveGalleryPicture(&sheet, QStringLiteral("CPrinterSelectPageCopy"),
                           QStringLiteral("Copy wizard: models and ink sets that suit the source profile"));
        Click(sheet, ID_WIZNEXT);
        // From here on only Next is clicked, so every value checked comes from the source's
        // condition: kCanvas appears as "Canvas", the setting and the pass count as they were set
        // above.
        EXPECT_EQ(Combo(&media, COutPutCondition2Page::IDC_MEDIA)->currentText(), QStringLiteral("Canvas"));
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(Combo(&condition, COutPutCondition1Page::IDC_RESOLUTION)->currentText(), QStringLiteral("Quality"));
        EXPECT_EQ(Combo(&condition, COutPutCondition1Page::IDC_PASS)->currentText(), QStringLiteral("12"));
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(Value(confirm, CConditionConfirm::IDC_PRINTER), QStringLiteral(" Ardent 160"));
        EXPECT_EQ(Value(confirm, CConditionConfirm::IDC_INKSET), QStringLiteral(" SX ink CMYK"));
        EXPECT_EQ(Value(confirm, CConditionConfirm::IDC_RESOLUTION), QStringLiteral(" Quality"));
        EXPECT_EQ(Value(confirm, CConditionConfirm::IDC_PASS), QStringLiteral(" 12"));
        EXPECT_EQ(Value(confirm, CConditionConfirm::IDC_MEDIA), QStringLiteral(" Canvas"));
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7020));
        // Back to the printers: the same source is not prepared again.
        ProcessKind(m_profile) = 0;
        Click(sheet, ID_WIZBACK);
        Click(sheet, ID_WIZBACK);
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        // The 0 written before the three Backs is a marker: had the page prepared the profile
        // again, the source's 4 would have replaced it.
        EXPECT_EQ(ProcessKind(m_profile), 0);
        Click(sheet, platform::IDCANCEL);
    });
}

} // namespace
} // namespace conditions::test
