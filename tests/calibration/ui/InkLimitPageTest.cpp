/*
 * Runs the ink limit adjustment page inside a wizard sheet and checks its rows, totals, buttons
 * and the limits that reach the profile entry. A test makes a controller and entry with Own,
 * changes limits in the curves where it needs to and writes them back with DataToBuffer, then has
 * BuildPages put the controller's pages into a sheet. RunSheet plays a script against the open
 * sheet, and stored limits are read back through Maximum. The page shows percentages while the
 * curves hold 0 to 255, so 80 % is stored as 204.
 */
#include "CurveUiFixture.h"

#include "calibration/ui/InkLimitPage.h"
#include "foundation/controls/SpinButtonCtrl.h"
#include "profile/curves/InkLimitCtrl.h"
#include "profile/curves/VariableInkLimitCtrl.h"
#include "profile/entries/ProfilePageFactory.h"
#include "wizard/ui/WizardSheet.h"

#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

namespace curveui::test {
namespace {

using wizardtest::Click;
using wizardtest::RunSheet;

// Holds the pages and the closing test page as members, so that they outlive the sheet, which is a
// local of each test and only gets pointers to them.
class InkLimitPageTest : public CurveUiTest
{
protected:
    void SetUp() override
    {
        CurveUiTest::SetUp();
        UseInks({1, 2, 3, 4, 5, 6});
        Condition()->SetWorkFolder(QStringLiteral("20240102_030405/"));
        // The ink-limit chart page before the adjustment belongs to the printing library, which
        // stands on this one and is not linked here: a page with its step title holds its place.
        CProfilePageFactory::Register(
            QStringLiteral("CChartOutPutPageInkLimit"),
            [](unsigned caption, int kind, CProfileEntryCtrl* owner) -> CWizardPage* {
                auto* page = new wizardtest::TestPage(nullptr, "chart", 141, kind, owner, caption);
                page->step = QStringLiteral("Chart output");
                return page;
            });
    }
    void TearDown() override
    {
        // The pages go first, while the base fixture they were built on still stands. The factory
        // registration is static, so it has to be taken out or it would carry over into other
        // tests.
        m_pages.clear();
        CProfilePageFactory::Unregister(QStringLiteral("CChartOutPutPageInkLimit"));
        CurveUiTest::TearDown();
    }

    // The controller's pages as the launcher has them made, in a sheet that starts at the
    // adjustment page.
    CInkLimitPage* BuildPages(CWizardSheet& sheet, bool creation = true)
    {
        // The controller fills this array with new pages; m_pages takes ownership of each while
        // the sheet gets the same pointer.
        CWizardPageArray pages;
        if (creation)
            m_owner->AddCreationPages(&sheet, pages);
        else
            m_owner->AddEditPages(&sheet, pages);
        CInkLimitPage* limits = nullptr;
        for (CWizardPage* page : pages) {
            m_pages.emplace_back(page);
            sheet.AddPage(page);
            // Found by type, so the page's position among the controller's pages does not matter.
            if (auto* found = dynamic_cast<CInkLimitPage*>(page))
                limits = found;
        }
        // Gives Next a page to reach after the adjustment. Its kind is 1 in a creation and 2 in an
        // edit, the same numbers the tests pass to their sheets.
        m_after = std::make_unique<wizardtest::TestPage>(nullptr, "after", 502, creation ? 1 : 2);
        sheet.AddPage(m_after.get());
        sheet.SetWizardMode();
        sheet.SetActivePage(sheet.GetPageIndex(limits));
        return limits;
    }
    static float RowValue(const CInkLimitPage& page, int row)
    {
        // The cast is unchecked: the row must exist and hold a decimal item.
        return static_cast<CPropertyItemDecimal*>(page.GetLimitList()->GetItemDataPtr(row))->GetValue();
    }
    static QString Text(const CInkLimitPage& page, unsigned id)
    {
        // Read through the Qt property, so it works for whatever widget class has a "text"
        // property; one without it gives an empty string.
        return page.GetDlgItem(id)->property("text").toString();
    }
    // isHidden looks at the control's own state, so the answer does not depend on whether the page
    // itself is on screen.
    static bool Shown(const CWizardPage& page, unsigned id) { return !page.GetDlgItem(id)->isHidden(); }
    static void ClickButton(CWizardPage& page, unsigned id)
    {
        // Stricter than Shown: the button must really be visible, with its page. A failed ASSERT
        // here leaves only this helper, and the calling test goes on.
        auto* button = qobject_cast<QAbstractButton*>(page.GetDlgItem(id));
        ASSERT_TRUE(button && button->isVisible()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        Pump();
    }
    // The curve of the ink (and dot size) in the owner's entry or a page's working entry.
    static long Maximum(CProfileDataEntry& entry, int ink, int extend = -1)
    {
        // Works on a copy, so that rebuilding the curves from the buffer leaves the entry under
        // test alone. A negative extend looks the curve up by ink only, otherwise by ink and dot
        // size; -1 comes back when there is no such curve.
        std::unique_ptr<CProfileDataEntry> copy(CProfileDataEntry::CreateCopy(entry));
        copy->BufferToData();
        const CCurveData* curves = Curves(copy.get());
        const CCurveDataEntry* curve =
            extend < 0 ? curves->FindInkIDEntry(ink) : curves->FindInkIDEntryonSize(ink, extend);
        return curve ? curve->GetMax() : -1;
    }

    std::vector<std::unique_ptr<CWizardPage>> m_pages;
    std::unique_ptr<wizardtest::TestPage> m_after;
};

TEST_F(InkLimitPageTest, NormalPageLoadsSpreadsAndStoresTheLimits)
{
    Own<CInkLimitCtrl>(ENTRY_INKLIMIT);
    CCurveData* curves = Curves(m_entry.get());
    // 204 of 255 is the 80 % expected in the first row.
    curves->FindInkIDEntry(1)->SetMax(204);
    // An imported curve of an ink the set does not have: no row, and its limit stays.
    CCurveDataEntry* foreign = CCurveDataEntry::CreateCurveDataEntry(1);
    curves->FindInkIDEntry(1)->Copy(foreign);
    foreign->SetInkID(9);
    foreign->SetInkName("Ink 9");
    foreign->SetMax(230);
    curves->AddTail(foreign);
    // Puts the changed curves into the entry's buffer; without this a copy that calls BufferToData
    // would still see the old limits.
    m_entry->DataToBuffer();

    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    CInkLimitPage* page = BuildPages(sheet);
    ASSERT_NE(page, nullptr);
    const int result = RunSheet(sheet, [&] {
        ASSERT_EQ(page->GetLimitList()->GetCount(), 4) << "light inks follow their dark ones";
        EXPECT_EQ(RowValue(*page, 0), 80);
        EXPECT_EQ(RowValue(*page, 1), 100);
        // The first total leaves black out: 80 + 100 + 100 = 280. The second counts all four rows:
        // 380.
        EXPECT_EQ(Text(*page, 1196), QStringLiteral(" 280%"));
        EXPECT_EQ(Text(*page, 1197), QStringLiteral(" 380%"));
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7011));
        EXPECT_EQ(page->GetStepTitle(), QStringLiteral("Adjustment"));
        EXPECT_TRUE(Shown(*page, 1036));
        EXPECT_FALSE(Shown(*page, 1209));
        EXPECT_FALSE(Shown(*page, 1024));
        EXPECT_TRUE(Shown(*page, 1026));
        EXPECT_TRUE(Shown(*page, 1027));

        // A row edited: the totals follow.
        TypeIntoRow(page->GetLimitList(), 1, QStringLiteral("60"));
        EXPECT_EQ(Text(*page, 1196), QStringLiteral(" 240%"));
        EXPECT_EQ(Text(*page, 1197), QStringLiteral(" 340%"));
        SaveGalleryPicture(
            &sheet, QStringLiteral("CInkLimitPageNormalKT"),
            QStringLiteral("Ink limit adjustment in a creation: four rows of a six-colour set, "
                           "magenta lowered"));

        // The total spread over all inks; Enter stays on the page.
        auto* total = qobject_cast<QLineEdit*>(page->GetDlgItem(1186));
        total->setFocus();
        total->selectAll();
        QTest::keyClicks(total, QStringLiteral("2a50")); // digits only
        QTest::keyClick(total, Qt::Key_Return);
        EXPECT_EQ(sheet.GetActivePage(), page);
        // Sent straight to the edit, so its focus-out handling runs without another control having
        // to take the focus.
        QFocusEvent left(QEvent::FocusOut);
        QCoreApplication::sendEvent(total, &left);
        EXPECT_EQ(static_cast<CSpinButtonCtrl*>(page->GetDlgItem(1241))->GetPos(), 250);
        // The row edited earlier may have set the flag already; clearing it makes the later
        // IsChanged check speak for this button alone.
        m_owner->SetChanged(false);
        ClickButton(*page, 1117);
        // The 250 is shared among the three colours and black gets the same share: 250 / 3 = 83.3,
        // shown as 83. The totals are then 3 x 83 = 249 and 4 x 83 = 332, not the 250 typed.
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(RowValue(*page, row), 83) << row;
        EXPECT_EQ(Text(*page, 1196), QStringLiteral(" 249%"));
        EXPECT_EQ(Text(*page, 1197), QStringLiteral(" 332%"));
        EXPECT_TRUE(m_owner->IsChanged());
        // Makes cyan differ from magenta again, so that the checks on the light inks can tell
        // whose limit each one took.
        TypeIntoRow(page->GetLimitList(), 0, QStringLiteral("80"));

        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActivePage(), m_after.get());
        sheet.EndSheet(ID_WIZFINISH);
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    // Read after the sheet has closed, from the owner's entry. 80 % gives 204, and 83 % of 255 is
    // 211.65, stored as 212.
    EXPECT_EQ(Maximum(*m_entry, 1), 204);
    EXPECT_EQ(Maximum(*m_entry, 5), 204) << "light cyan takes cyan's limit";
    EXPECT_EQ(Maximum(*m_entry, 6), 212) << "light magenta takes magenta's";
    EXPECT_EQ(Maximum(*m_entry, 9), 230) << "an ink without a row keeps its limit";
    // The light inks are not listed, but the ink without a row is: 230 of 255 is 90.2 %, written
    // as 90.
    EXPECT_EQ(m_entry->GetLabelString(),
              QByteArray("Ink limit : [Cyan:80%][Magenta:83%][Yellow:83%][Black:83%][Ink 9:90%]"));
    EXPECT_TRUE(m_entry->IsComplete());
}

TEST_F(InkLimitPageTest, VariablePageAndTheCurveEditor)
{
    // Four inks in place of the six from SetUp, which gives the editor 4 x 3 = 12 curves.
    UseInks({1, 2, 3, 4});
    Own<CVariableInkLimitCtrl>(ENTRY_VARIABLEINKLIMIT);
    // Only size 5 is lowered, to 153 of 255 or 60 %, so a row showing 60 must have been read from
    // that size.
    Curves(m_entry.get())->FindInkIDEntryonSize(1, 5)->SetMax(153);
    m_entry->DataToBuffer();
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    CInkLimitPage* page = BuildPages(sheet);
    ASSERT_NE(page, nullptr);
    RunSheet(sheet, [&] {
        EXPECT_EQ(RowValue(*page, 0), 60) << "the large dots' limit";
        SaveGalleryPicture(
            &sheet, QStringLiteral("CInkLimitPageVariableKT"),
            QStringLiteral("Ink limit adjustment of variable dots in a creation: the large dots' "
                           "limits per ink"));

        // OK in the editor: its curves go to the working entry, the limits as stored.
        AnswerNext<CCurveEditDialog>([](CCurveEditDialog* editor) {
            EXPECT_EQ(editor->GetRows().size(), 12u) << "three curves per ink";
            Drag(*editor, 0, 50, 20);
            QTest::mouseClick(Button(*editor, 1035), Qt::LeftButton);
        });
        ClickButton(*page, 1036);
        std::unique_ptr<CProfileDataEntry> edited(CProfileDataEntry::CreateCopy(*page->GetDataEntry()));
        edited->BufferToData();
        // The drag took the first curve at 50 % down to 20 %: input 127 now gives 0.2 x 255 = 51.
        // The limit of the large dots is checked next, to show that the edit left it alone.
        EXPECT_EQ(Point(Curves(edited.get())->FindInkIDEntryonSize(1, 3), 127), 51)
            << "cyan's small dots at 20 %";
        EXPECT_EQ(Maximum(*page->GetDataEntry(), 1, 5), 153);
        EXPECT_EQ(RowValue(*page, 0), 60);

        // Without an editor nothing of that edit comes back: the limits just stored stay.
        TypeIntoRow(page->GetLimitList(), 0, QStringLiteral("50"));
        page->SetCurveEditDialog(nullptr);
        ClickButton(*page, 1036);
        // The row's 50 % reaches all three dot sizes: 127.5, stored as 128. The click stores the
        // limits even though no editor opens.
        for (const int size : {3, 4, 5})
            EXPECT_EQ(Maximum(*page->GetDataEntry(), 1, size), 128) << size;
        EXPECT_EQ(RowValue(*page, 0), 50);
        sheet.EndSheet(ID_WIZFINISH);
    });
}

TEST_F(InkLimitPageTest, ButtonsByWizardAndFlag)
{
    struct Case
    {
        bool creation;
        quint32 flag;
        bool curveEdit, curveEditOther, import, testPrint;
    };
    // Curve editing needs the flag, and the wizard decides which of its two buttons appears: 1036
    // in a creation, 1209 in an edit. Import belongs to the edit and test print to the creation,
    // whatever the flag says.
    const Case cases[] = {
        {true, 1, true, false, false, true},
        {false, 1, false, true, true, false},
        {true, 0, false, false, false, true},
        {false, 0, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.creation).arg(c.flag).toStdString());
        // Set before the pages are built, so that they meet this round's value from the start.
        SetFlag("FLG_INK_LIMIT_CURVE", c.flag);
        // The last round's pages are destroyed before Own makes the next controller; the sheet
        // that pointed to them has already gone out of scope.
        m_pages.clear();
        Own<CInkLimitCtrl>(ENTRY_INKLIMIT);
        CWizardSheet sheet(SHEET_MODE_MAIN, c.creation ? 1 : 2);
        CInkLimitPage* page = BuildPages(sheet, c.creation);
        RunSheet(sheet, [&] {
            EXPECT_EQ(Shown(*page, 1036), c.curveEdit);
            EXPECT_EQ(Shown(*page, 1209), c.curveEditOther);
            EXPECT_EQ(Shown(*page, 1024), c.import);
            EXPECT_EQ(Shown(*page, 1026), c.testPrint);
            EXPECT_EQ(Shown(*page, 1027), c.creation);
        });
    }
}

} // namespace
} // namespace curveui::test
