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
using Page = COutPutCondition1Page;

// The base page with every combo, as the plain rules show it.
class PlainConditionPage : public COutPutCondition1Page
{
public:
    explicit PlainConditionPage(CConditionPageOwner* owner)
        : COutPutCondition1Page(1073, 1, 0, owner, kTemplateAll,
                                std::make_unique<COutPutCondition1Model>(COutPutConditionDataSingleton::GetInstance()))
    {
    }
};

class OutPutCondition1PageTest : public FirstSheetPagesTest
{
protected:
    // The page, then a confirmation page to go on to.
    void Run(CWizardPage* page, const std::function<void(CWizardSheet&)>& script)
    {
        CWizardSheet sheet(SHEET_MODE_CONDITION, 1);
        sheet.SetWizardMode();
        CConditionConfirm confirm(CConditionConfirmModel::IDS_CONFIRM_CONDITION, 1, 0, &m_owner);
        sheet.AddPage(page);
        sheet.AddPage(&confirm);
        RunSheet(sheet, [&] { script(sheet); });
    }
    // The condition of an earlier page: printer and ink set, and a listed medium.
    void FixCondition(const QString& printer, const QString& inkSet, const QString& media = kGloss)
    {
        m_profile.condition->SetPrinter(Printer(printer));
        m_profile.condition->SetInkSet(InkSet(printer, inkSet));
        m_profile.condition->SelectMedia(media);
        TakeLog();
    }
};

TEST_F(OutPutCondition1PageTest, ClicksChooseAndNextWritesInOrder)
{
    auto owned = std::make_unique<PlainConditionPage>(&m_owner);
    auto* page = owned.get();
    Run(page, [&](CWizardSheet& sheet) {
        EXPECT_EQ(ComboTexts(Combo(page, Page::IDC_PRINTER)),
                  (Texts{"Ardent 160", "Ardent 160-Ardent 160 UV", "Brisa 64"}));
        EXPECT_EQ(sheet.GetPageMessage(), QStringLiteral("Please set conditions to create a profile.\n"));
        ClickComboItem(Combo(page, Page::IDC_PRINTER), QStringLiteral("Brisa 64"));
        EXPECT_EQ(ComboTexts(Combo(page, Page::IDC_INKSET)), Texts{"UV-Flex ink CMYK"});
        EXPECT_FALSE(Combo(page, Page::IDC_INKSET)->isEnabled());
        EXPECT_EQ(ComboTexts(Combo(page, Page::IDC_RESOLUTION)), (Texts{"720x720 Fixed dot", "Draft"}));
        ClickComboItem(Combo(page, Page::IDC_RESOLUTION), QStringLiteral("Draft"));
        EXPECT_EQ(ComboTexts(Combo(page, Page::IDC_PASS)), Texts{"8"});
        ClickComboItem(Combo(page, Page::IDC_HALFTONE), QStringLiteral("Fast-diffusion"));
        EXPECT_EQ(MissingReason(page), QString());
        // Enter on a combo does not leave the page.
        QTest::keyClick(Combo(page, Page::IDC_PASS), Qt::Key_Return);
        Pump();
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_TRUE(m_log.empty());

        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_EQ(TakeLog(), (WriteLog{"SetPrinter", "SetInkSet", "SetOutputSetting", "SetPass 8", "SetOverprint 1",
                                       "SetDirection 0", "SetHighSpeed 0", "SetHalftone 1", "ApplyConditionToItems",
                                       "UpdateModelEntry 1", "SetEntryComplete 1"}));
        EXPECT_EQ(m_profile.condition->GetOutputSettingName(), QStringLiteral("Draft"));
        EXPECT_EQ(m_profile.condition->GetModelCode(), QStringLiteral("VB6402001"));

        // Back: the page shows what was written.
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(Combo(page, Page::IDC_PRINTER)->currentText(), QStringLiteral("Brisa 64"));
        EXPECT_EQ(Combo(page, Page::IDC_RESOLUTION)->currentText(), QStringLiteral("Draft"));
        EXPECT_EQ(Combo(page, Page::IDC_HALFTONE)->currentText(), QStringLiteral("Fast-diffusion"));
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
    Run(page, [&](CWizardSheet& sheet) {
        EXPECT_TRUE(ButtonState(sheet).next);
        ClickComboItem(Combo(page, Page::IDC_INKSET), QStringLiteral("SX ink CMYKLcLm"));
        for (unsigned id : {Page::IDC_RESOLUTION, Page::IDC_PASS, Page::IDC_OVERPRINT, Page::IDC_DIRECTION,
                            Page::IDC_HIGHSPEED})
            EXPECT_EQ(Combo(page, id)->count(), 0) << id;
        EXPECT_FALSE(ButtonState(sheet).next);
        EXPECT_EQ(MissingReason(page), platform::LoadString(firstsheet::IDS_NO_RESOLUTION));
        SaveGalleryPicture(&sheet, QStringLiteral("COutPutCondition1Page-empty"),
                           QStringLiteral("An ink set without a resolution: Next waits and the page says why"));
        // Pressing Next anyway (a queued request) writes nothing and says why.
        sheet.PressButton(PSBTN_NEXT);
        Pump();
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_TRUE(m_log.empty());
        EXPECT_TRUE(m_boxes.Shown(firstsheet::IDS_NO_RESOLUTION));

        ClickComboItem(Combo(page, Page::IDC_INKSET), QStringLiteral("SX ink CMYK"));
        EXPECT_TRUE(ButtonState(sheet).next);
        EXPECT_EQ(MissingReason(page), QString());
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(OutPutCondition1PageTest, AFailedWriteKeepsThePage)
{
    m_profile.failPass = [] { ThrowTWRError(4051); };
    auto owned = std::make_unique<PlainConditionPage>(&m_owner);
    auto* page = owned.get();
    Run(page, [&](CWizardSheet& sheet) {
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        ASSERT_EQ(m_boxes.boxes.size(), 1u);
        EXPECT_EQ(m_boxes.boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
        EXPECT_EQ(TakeLog(), (WriteLog{"SetPrinter", "SetInkSet", "SetOutputSetting", "SetPass 4"}));
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(OutPutCondition1PageTest, PrintModeOfTheDeviceProfileCreation)
{
    WritePrintModes({"[PrintModeSet:VM1601001:0040100101]", "Material.PVC0=1"});
    FixCondition(QStringLiteral("VM1601001"), QStringLiteral("0040100101"));
    for (int shown : {1, 0}) {
        SCOPED_TRACE(shown);
        m_profile.condition->SetOutputSetting(nullptr);
        m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("FLG_TOVA4_SHOW"), quint32(shown));
        CAppParamSingleton::DeleteInstance();
        auto owned = std::make_unique<COutPutCondition1PageTOVA4>(1073, 1, 0, &m_owner);
    auto* page = owned.get();
        EXPECT_EQ(Combo(page, Page::IDC_PRINTER), nullptr);
        EXPECT_EQ(Combo(page, Page::IDC_INKSET), nullptr);
        Run(page, [&](CWizardSheet& sheet) {
            QComboBox* mode = Combo(page, Page::IDC_MODE);
            EXPECT_EQ(mode->isVisible(), shown == 1);
            EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("1353"))->isVisible(), shown == 1);
            EXPECT_EQ(mode->currentText(), QStringLiteral("Mode 1"));
            // Mode 2's "720x720 Variable dot" is not offered, shown or not.
            EXPECT_EQ(ComboTexts(Combo(page, Page::IDC_RESOLUTION)),
                      (Texts{"Standard", "Quality", "Fine 1440 Variable dot"}));
            if (shown) {
                ClickComboItem(Combo(page, Page::IDC_RESOLUTION), QStringLiteral("Fine 1440 Variable dot"));
                EXPECT_EQ(ComboTexts(Combo(page, Page::IDC_PASS)), Texts{"2"});
                EXPECT_FALSE(Combo(page, Page::IDC_OVERPRINT)->isEnabled());
                SaveGalleryPicture(&sheet, QStringLiteral("COutPutCondition1PageTOVA4"),
                                   QStringLiteral("Device-profile creation: the print mode first, here on the "
                                                  "pass-mask resolution"));
            }
            Click(sheet, ID_WIZNEXT);
            EXPECT_EQ(sheet.GetActiveIndex(), 1);
            EXPECT_EQ(m_profile.condition->GetOutputSettingName(),
                      shown ? QStringLiteral("Fine 1440 Variable dot") : QStringLiteral("Standard"));
            Click(sheet, platform::IDCANCEL);
        });
        TakeLog();
    }
}

TEST_F(OutPutCondition1PageTest, PrintModeWithoutADefaultWaitsForTheOperator)
{
    FixCondition(QStringLiteral("VM1601001"), QStringLiteral("0040100101"));
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("FLG_TOVA4_SHOW"), 1);
    auto owned = std::make_unique<COutPutCondition1PageTOVA4>(1073, 1, 0, &m_owner);
    auto* page = owned.get();
    Run(page, [&](CWizardSheet& sheet) {
        EXPECT_EQ(Combo(page, Page::IDC_MODE)->currentIndex(), -1);
        EXPECT_EQ(Combo(page, Page::IDC_RESOLUTION)->count(), 0);
        EXPECT_FALSE(ButtonState(sheet).next);
        EXPECT_EQ(MissingReason(page), platform::LoadString(firstsheet::IDS_NO_PRINT_MODE));
        ClickComboItem(Combo(page, Page::IDC_MODE), QStringLiteral("Mode 1"));
        EXPECT_EQ(Combo(page, Page::IDC_RESOLUTION)->currentText(), QStringLiteral("Standard"));
        EXPECT_TRUE(ButtonState(sheet).next);
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(OutPutCondition1PageTest, CopyPreselectsTheSourceAndRefillsOnlyForAnotherSource)
{
    WritePrintModes({"[PrintModeSet:VM1601001]", "Default=1"});
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("FLG_TOVA4_SHOW"), 1);
    FixCondition(QStringLiteral("VM1601001"), QStringLiteral("0040100101"));
    WriteLog sourceLog;
    FakeConditionProfile source(&sourceLog);
    source.path = QStringLiteral("/profiles/a.icc");
    source.condition->SetPrinter(Printer(QStringLiteral("VM1601001")));
    source.condition->SetInkSet(InkSet(QStringLiteral("VM1601001"), QStringLiteral("0040100101")));
    source.condition->SetOutputSetting(Setting(QStringLiteral("VM1601001"), QStringLiteral("Quality")));
    source.Info().nPass = 12;
    source.Info().nProcessKind = 4;
    auto owned = std::make_unique<COutPutCondition1PageTOVA4Copy>(1074, 3, 0, &m_owner);
    auto* page = owned.get();
    page->m_pSourceProfile = &source;
    Run(page, [&](CWizardSheet& sheet) {
        EXPECT_EQ(Combo(page, Page::IDC_RESOLUTION)->currentText(), QStringLiteral("Quality"));
        EXPECT_EQ(Combo(page, Page::IDC_PASS)->currentText(), QStringLiteral("12"));
        EXPECT_EQ(TakeLog(), (WriteLog{"SetProcessKind 4", "RebuildEntryItems"}));
        ASSERT_EQ(m_owner.rebuiltFor.size(), 1u);
        EXPECT_EQ(m_owner.rebuiltFor[0], &source);
        SaveGalleryPicture(&sheet, QStringLiteral("COutPutCondition1PageTOVA4Copy"),
                           QStringLiteral("Copy wizard: the source profile's resolution and pass preselected"));
        ClickComboItem(Combo(page, Page::IDC_RESOLUTION), QStringLiteral("Standard"));
        Click(sheet, ID_WIZNEXT);
        TakeLog();
        // The same source again: the operator's choice stays and nothing is prepared again.
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(Combo(page, Page::IDC_RESOLUTION)->currentText(), QStringLiteral("Standard"));
        EXPECT_TRUE(TakeLog().empty());
        EXPECT_EQ(sheet.GetPageMessage(), QStringLiteral("Please set conditions to create a profile.\n"));
        // Another source: filled again from it.
        Click(sheet, ID_WIZNEXT);
        source.path = QStringLiteral("/profiles/b.icc");
        TakeLog();
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(Combo(page, Page::IDC_RESOLUTION)->currentText(), QStringLiteral("Quality"));
        EXPECT_EQ(TakeLog(), (WriteLog{"SetProcessKind 4", "RebuildEntryItems"}));
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(OutPutCondition1PageTest, MetallicPageOffersTheMetallicPrinterOnly)
{
    AddMetallicInkSet();
    WriteSpecialColorIni({"[VM1601002]", "SelectionCount=1", "[VM1601002:1OS720V:WF5:0040200101]",
                          "SelectionCount=1", "SilverMinimalPass=4"});
    m_profile.Info().nProcessKind = 3;
    auto owned = std::make_unique<COutputCondition1PageMetallic>(7118, 1, 0, &m_owner);
    auto* page = owned.get();
    Run(page, [&](CWizardSheet& sheet) {
        EXPECT_EQ(ComboTexts(Combo(page, Page::IDC_PRINTER)), Texts{"Ardent 160-Ardent 160 UV"});
        EXPECT_FALSE(Combo(page, Page::IDC_PRINTER)->isEnabled());
        EXPECT_EQ(ComboTexts(Combo(page, Page::IDC_PASS)), Texts{"6 (Recommend)"});
        EXPECT_EQ(ComboTexts(Combo(page, Page::IDC_HIGHSPEED)), Texts{"OFF (Recommend)"});
        EXPECT_TRUE(ButtonState(sheet).next);
        SaveGalleryPicture(&sheet, QStringLiteral("COutputCondition1PageMetallic"),
                           QStringLiteral("Metallic-colour creation: only what the special-colour INI allows"));
        Click(sheet, platform::IDCANCEL);
    });
}

} // namespace
} // namespace conditions::test
