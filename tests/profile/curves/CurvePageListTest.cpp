/*
 * Checks which wizard pages the curve and ink-limit controllers hand out for creation, editing and
 * ICC work, and which lines they add to the step tree. SetUp fills the page and editor factories
 * with recording classes, so a controller builds its list without a real dialog. Pages() runs one
 * hook on a fresh sheet and turns the result into texts. Steps() reads the tree of that same
 * sheet, so it has to be called before the next Pages() call. The tests vary metallic mode,
 * machine flags, bit depth and ink-set code and compare the texts.
 */
#include "CurveFixture.h"
#include "TestEntryCtrls.h"

#include "foundation/settings/AppParamSingleton.h"
#include "profile/curves/CurveEditorFactory.h"
#include "profile/curves/GrayBalanceCtrl.h"
#include "profile/curves/InkLimitCtrl.h"
#include "profile/curves/LinearizationCtrl.h"
#include "profile/curves/MultiInkLimitCtrl.h"
#include "profile/curves/SeparateLightCtrl.h"
#include "profile/curves/VariableCtrl.h"
#include "profile/curves/VariableInkLimitCtrl.h"
#include "wizard/WizardServices.h"
#include "wizard/ui/WizardSheet.h"
#include "wizard/ui/WizardStatusTree.h"
#include "tintcore/Entries.h"

namespace profile::test {
namespace {

using namespace tintcore;

// A curve editor that remembers how it was made.
class RecordingEditor : public CWizardCurveEditor
{
public:
    // The three values become one text, for example "CCurveEditDialogLinearization 1028 1", which
    // Pages() puts in brackets behind the page. The owner is kept apart because it is compared as
    // a pointer.
    RecordingEditor(const QString& className, unsigned titleId, CProfileEntryCtrl* owner, int mode)
        : m_text(QStringLiteral("%1 %2 %3").arg(className).arg(titleId).arg(mode)), m_owner(owner)
    {
    }
    // Returns at once without a window, so an opened editor cannot block the test run.
    int DoModal() override { return 1; }
    QString m_text;
    CProfileEntryCtrl* m_owner;
};

// Names the page factory must know before a controller asks for them. A name missing there gives
// no page and no error, so a new page class has to be added here before its list can be tested.
const QStringList kPageClasses = {
    "CChartOutPutPageLinearizationKT", "CSaveChartPageLinearization", "CChartOutPutPageLinearizationICCProfile",
    "CChartOutPutPageGrayBalanceKT",   "CCurveSelectPageLightInkKT",  "CCurveSelectPageVariableKT",
    "CChartOutPutPageInkLimit",        "CInkLimitPageNormalKT",       "CInkLimitPageVariableKT",
    "CMultiInkLimitPage",              "CMultiInkLimitPageAll",       "CMultiInkLimitPageTri"};
// A missing editor name costs just the bracketed part of the text; the page itself is still made.
const QStringList kEditorClasses = {"CCurveEditDialogLinearization", "CCurveEditDialogGrayBalance",
                                    "CCurveEditDialogLightInk", "CCurveEditDialogVariable",
                                    "CCurveEditDialogInkLimit"};

// Every page a controller hands out, recorded as "class caption kind [editor title mode]", and
// the lines it adds to the sheet's step tree.
class CurvePageListTest : public CurveTest
{
protected:
    void SetUp() override
    {
        CurveTest::SetUp();
        m_pages.RegisterPages(kPageClasses);
        // The lambda copies the name because the factory calls it after the loop variable is gone.
        for (const QString& name : kEditorClasses)
            CCurveEditorFactory::Register(name, [name](unsigned title, CProfileEntryCtrl* owner, QWidget*, int mode) {
                return new RecordingEditor(name, title, owner, mode);
            });
    }
    void TearDown() override
    {
        // Empty functions take the recording editors out of the factory again, so that later tests
        // in the same process do not get them.
        for (const QString& name : kEditorClasses)
            CCurveEditorFactory::Register(name, {});
        Clear();
        CurveTest::TearDown();
    }
    // The test owns the pages in m_made. They are deleted before the sheet is replaced, since they
    // can still point to it. The fresh sheet keeps the step lines of two calls apart.
    void Clear()
    {
        for (CWizardPage* page : m_made)
            delete page;
        m_made.clear();
        m_sheet = std::make_unique<CWizardSheet>(1, 1);
    }

    // Gives one text per page in the order handed out, for example "CInkLimitPageNormalKT 1018 2
    // [CCurveEditDialogInkLimit 1026 0]". The pages stay in m_made afterwards, so a test can
    // inspect m_made[0] until the next call.
    template <typename Hook> QStringList Pages(CProfileEntryCtrl& ctrl, Hook hook)
    {
        Clear();
        hook(ctrl, m_sheet.get(), m_made);
        QStringList pages;
        for (CWizardPage* page : m_made) {
            QString text = QStringLiteral("%1 %2 %3")
                               .arg(static_cast<CTestPage*>(page)->m_strClassName)
                               .arg(page->GetCaptionId())
                               .arg(page->GetWizardKind());
            // This cast and the one to CTestPage are unchecked: they rely on the factories handing
            // out the recording classes. Registering a real page or editor class here would break
            // them.
            if (auto* editor = static_cast<RecordingEditor*>(page->GetCurveEditDialog())) {
                text += QStringLiteral(" [%1]").arg(editor->m_text);
                EXPECT_EQ(editor->m_owner, &ctrl);
            }
            EXPECT_EQ(page->GetOwner(), &ctrl);
            pages << text;
        }
        return pages;
    }
    QStringList Creation(CProfileEntryCtrl& ctrl)
    {
        return Pages(ctrl, [](CProfileEntryCtrl& c, CWizardSheet* s, CWizardPageArray& p) { c.AddCreationPages(s, p); });
    }
    QStringList Edit(CProfileEntryCtrl& ctrl)
    {
        return Pages(ctrl, [](CProfileEntryCtrl& c, CWizardSheet* s, CWizardPageArray& p) { c.AddEditPages(s, p); });
    }
    QStringList Icc(CProfileEntryCtrl& ctrl, int kind)
    {
        return Pages(ctrl,
                     [kind](CProfileEntryCtrl& c, CWizardSheet* s, CWizardPageArray& p) { c.AddIccPages(s, p, kind); });
    }
    // "title/level" of the step tree's lines (level 1 a step, 0 a sub-step).
    QStringList Steps() const
    {
        QStringList steps;
        // A sheet without a tree gives the same empty list as a tree without lines.
        if (const CWizardStatusTree* tree = m_sheet->GetStatusTree())
            for (const auto& item : tree->GetItems())
                steps << QStringLiteral("%1/%2").arg(item->m_strTitle).arg(item->m_bIsStep ? 1 : 0);
        return steps;
    }
    void SetFlag(const char* name, bool on)
    {
        // The parameter singleton is dropped after the write so that its next user builds it again
        // and sees the new value.
        m_install.SetMachineDword(TempInstallation::MachineKey(), QString::fromLatin1(name), on ? 1 : 0);
        CAppParamSingleton::DeleteInstance();
    }

    CTestControllers m_pages;
    CWizardPageArray m_made;
    std::unique_ptr<CWizardSheet> m_sheet;
};

// The 8-bit and 16-bit controllers must give the same lists. Creation and editing differ in
// caption (1047 and 1020) and kind (1 and 2) but open the same editor; just creation and ICC kind
// 5 add step lines.
TEST_F(CurvePageListTest, Linearization)
{
    auto lin = Make<CLinearizationCtrl>();
    auto lin16 = Make<CLinearizationCtrl16>();
    for (CLinearizationCtrl* ctrl : {lin.get(), static_cast<CLinearizationCtrl*>(lin16.get())}) {
        EXPECT_EQ(Creation(*ctrl), QStringList{"CChartOutPutPageLinearizationKT 1047 1 "
                                               "[CCurveEditDialogLinearization 1028 1]"});
        EXPECT_EQ(Steps(), (QStringList{"Linearization/1", "Step of CChartOutPutPageLinearizationKT/0"}));
        EXPECT_EQ(Edit(*ctrl), QStringList{"CChartOutPutPageLinearizationKT 1020 2 "
                                           "[CCurveEditDialogLinearization 1028 1]"});
        // Pages() replaced the sheet for this call, so m_sheet has to be read here and not kept
        // from the creation call.
        EXPECT_EQ(m_made[0]->GetSheet(), m_sheet.get()) << "edit pages are given the hosting sheet";
        EXPECT_TRUE(Steps().isEmpty());
        EXPECT_EQ(Icc(*ctrl, 5), (QStringList{"CSaveChartPageLinearization 3034 5",
                                             "CChartOutPutPageLinearizationICCProfile 3035 5"}));
        EXPECT_EQ(Steps(), (QStringList{"Linearization/1", "Step of CSaveChartPageLinearization/0",
                                        "Step of CChartOutPutPageLinearizationICCProfile/0"}));
        for (int kind : {6, 7})
            EXPECT_TRUE(Icc(*ctrl, kind).isEmpty()) << kind;
        SetMetallic(true);
        EXPECT_TRUE(Creation(*ctrl).isEmpty());
        EXPECT_TRUE(Edit(*ctrl).isEmpty());
        // Both controllers share one profile, so the second would start out metallic without this
        // reset.
        SetMetallic(false);
    }
}

// Metallic mode takes the 8-bit gray balance out of editing but leaves it in creation. With 16
// bits the ink-set code decides about the creation page.
TEST_F(CurvePageListTest, GrayBalance)
{
    auto gray = Make<CGrayBalanceCtrl>();
    const QString page = "CChartOutPutPageGrayBalanceKT 1049 1 [CCurveEditDialogGrayBalance 1029 1]";
    SetMetallic(true);
    EXPECT_EQ(Creation(*gray), QStringList{page}) << "8 bits: always";
    EXPECT_TRUE(Edit(*gray).isEmpty());
    SetMetallic(false);
    EXPECT_EQ(Steps(), QStringList());
    EXPECT_EQ(Edit(*gray), QStringList{"CChartOutPutPageGrayBalanceKT 1021 2 [CCurveEditDialogGrayBalance 1029 1]"});

    // 16 bits by ink-set code: middle code (characters 4 to 6) and head code (1 to 3).
    auto* entry = CProfileDataEntry::CreateDataEntry(ENTRY_GRAYBALANCE);
    // The entry is put into the profile because gray16 is bound to none; the completion state
    // checked below has to reach it through the profile.
    ASSERT_TRUE(m_ctrl.GetProfileData()->SetProfileDataEntry(entry, ROUTE_4));
    auto gray16 = Make<CGrayBalanceCtrl16>();
    const struct
    {
        const char* code;
        bool page;
    } cases[] = {{"0010030101", true}, {"0040100101", true}, {"0020190101", true}, {"0040010101", true},
                 {"0040020101", true}, {"0190030101", false}, {"0030030101", false}, {"0220010101", false},
                 {"0040200101", false}, {"0040040101", false}};
    // The middle code alone does not decide: 003 passes behind head 001 but not behind 019 or 003,
    // and 001 passes behind 004 but not behind 022. Where no page is offered the controller marks
    // the entry complete, so the flag is cleared in each round to keep the last result from
    // showing through.
    for (const auto& c : cases) {
        UseInks({1, 2, 3, 4}, QString::fromLatin1(c.code));
        entry->SetComplete(false);
        EXPECT_EQ(Creation(*gray16), c.page ? QStringList{page} : QStringList()) << c.code;
        EXPECT_EQ(entry->IsComplete(), !c.page) << c.code;
        EXPECT_EQ(CGrayBalanceCtrl16::IsGrayBalanceInkSet(QString::fromLatin1(c.code)), c.page);
    }
    EXPECT_EQ(Steps(), QStringList()) << "no page, no step";
}

// Outside metallic mode both controllers give their pages without a flag being set here. In
// metallic mode each needs its own flag, and the other one's flag does not help.
TEST_F(CurvePageListTest, LightInkAndVariableDotFollowTheMetallicFlags)
{
    auto light = Make<CSeparateLightCtrl16>();
    auto variable = Make<CVariableCtrl>();
    const QStringList lightCreation{"CCurveSelectPageLightInkKT 1045 1 [CCurveEditDialogLightInk 1027 0]"};
    const QStringList lightEdit{"CCurveSelectPageLightInkKT 1019 2 [CCurveEditDialogLightInk 1027 0]"};
    const QStringList variableCreation{"CCurveSelectPageVariableKT 1042 1 [CCurveEditDialogVariable 1025 0]"};
    const QStringList variableEdit{"CCurveSelectPageVariableKT 1017 2 [CCurveEditDialogVariable 1025 0]"};
    EXPECT_EQ(Creation(*light), lightCreation);
    EXPECT_EQ(Steps(), (QStringList{"Light ink/1", "Step of CCurveSelectPageLightInkKT/0"}));
    EXPECT_EQ(Edit(*light), lightEdit);
    EXPECT_EQ(Creation(*variable), variableCreation);
    EXPECT_EQ(Steps(), (QStringList{"Variable dot/1", "Step of CCurveSelectPageVariableKT/0"}));
    EXPECT_EQ(Edit(*variable), variableEdit);

    SetMetallic(true);
    for (auto* ctrl : {static_cast<CProfileEntryCtrl*>(light.get()), static_cast<CProfileEntryCtrl*>(variable.get())}) {
        EXPECT_TRUE(Creation(*ctrl).isEmpty());
        EXPECT_TRUE(Edit(*ctrl).isEmpty());
    }
    SetFlag("FLG_METAL_LIGHT_SHOW", true);
    EXPECT_EQ(Creation(*light), lightCreation);
    EXPECT_EQ(Edit(*light), lightEdit);
    EXPECT_TRUE(Creation(*variable).isEmpty());
    // Turned off first, so that the checks below show the variable-dot flag working alone.
    SetFlag("FLG_METAL_LIGHT_SHOW", false);
    SetFlag("FLG_METAL_VD_SHOW", true);
    EXPECT_TRUE(Creation(*light).isEmpty());
    EXPECT_EQ(Creation(*variable), variableCreation);
    EXPECT_EQ(Edit(*variable), variableEdit);
}

// A limit is created on two pages, the chart first and then the limit page, but edited on the
// limit page alone.
TEST_F(CurvePageListTest, InkLimits)
{
    auto limit = Make<CInkLimitCtrl>();
    EXPECT_EQ(Creation(*limit), (QStringList{"CChartOutPutPageInkLimit 1043 1",
                                             "CInkLimitPageNormalKT 1044 1 [CCurveEditDialogInkLimit 1026 0]"}));
    EXPECT_EQ(Steps(), (QStringList{"Ink limit/1", "Step of CChartOutPutPageInkLimit/0",
                                    "Step of CInkLimitPageNormalKT/0"}));
    EXPECT_EQ(Edit(*limit), QStringList{"CInkLimitPageNormalKT 1018 2 [CCurveEditDialogInkLimit 1026 0]"});
    EXPECT_EQ(m_made[0]->GetSheet(), m_sheet.get());

    auto variable = Make<CVariableInkLimitCtrl>();
    EXPECT_EQ(Creation(*variable), (QStringList{"CChartOutPutPageInkLimit 1043 1",
                                                "CInkLimitPageVariableKT 1044 1 [CCurveEditDialogInkLimit 1026 0]"}));
    EXPECT_EQ(Edit(*variable), QStringList{"CInkLimitPageVariableKT 1018 2 [CCurveEditDialogInkLimit 1026 0]"});

    // The whole and tertiary controllers bring their own captions, step title and limit page for
    // creation, yet editing leads to CMultiInkLimitPage for all three. The texts have no bracket
    // because these pages come without a curve editor.
    const struct
    {
        std::unique_ptr<CMultiInkLimitCtrl> ctrl;
        QStringList creation;
        const char* name;
    } multi[] = {
        {Make<CMultiInkLimitCtrl>(), {"CChartOutPutPageInkLimit 1043 1", "CMultiInkLimitPage 1044 1"}, "Ink limit"},
        {Make<CMultiInkLimitCtrlAll>(),
         {"CChartOutPutPageInkLimit 1427 1", "CMultiInkLimitPageAll 1428 1"},
         "Whole ink limit"},
        {Make<CMultiInkLimitCtrlTri>(),
         {"CChartOutPutPageInkLimit 1429 1", "CMultiInkLimitPageTri 1430 1"},
         "Tertiary ink limit"},
    };
    for (const auto& c : multi) {
        EXPECT_EQ(Creation(*c.ctrl), c.creation);
        // The sub-step is derived from the second creation text: "CMultiInkLimitPageAll 1428 1" is
        // cut at the first blank and gives "Step of CMultiInkLimitPageAll".
        EXPECT_EQ(Steps(), (QStringList{QStringLiteral("%1/1").arg(c.name), "Step of CChartOutPutPageInkLimit/0",
                                        QStringLiteral("Step of %1/0").arg(c.creation[1].section(u' ', 0, 0))}));
        EXPECT_EQ(Edit(*c.ctrl), QStringList{"CMultiInkLimitPage 1018 2"}) << "the edit wizard's base page";
        EXPECT_EQ(m_made[0]->GetSheet(), m_sheet.get());
        SetMetallic(true);
        EXPECT_EQ(Creation(*c.ctrl).size(), 2) << "metallic profiles too";
        SetMetallic(false);
    }
}

// A class the factories do not know is passed over without an error. The step title "Ink limit"
// disappears together with the chart page, which leaves a sub-step with no step above it. The next
// test's SetUp registers both lists again.
TEST_F(CurvePageListTest, UnregisteredClassesGiveNothing)
{
    for (const QString& name : kEditorClasses)
        CCurveEditorFactory::Register(name, {});
    CProfilePageFactory::Unregister("CChartOutPutPageInkLimit");
    auto limit = Make<CInkLimitCtrl>();
    EXPECT_EQ(Creation(*limit), QStringList{"CInkLimitPageNormalKT 1044 1"}) << "no editor, no chart page";
    EXPECT_EQ(Steps(), QStringList{"Step of CInkLimitPageNormalKT/0"});
    auto lin = Make<CLinearizationCtrl>();
    // The hook is called directly here and not through Pages(), so the array has to be emptied by
    // hand; the limit page from above would be counted otherwise.
    Clear();
    lin->AddCreationPages(nullptr, m_made); // no sheet: no steps, the page all the same
    EXPECT_EQ(m_made.size(), 1u);
}

} // namespace
} // namespace profile::test
