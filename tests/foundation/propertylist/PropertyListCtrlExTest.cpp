/*
 * Builds a five-row check list in a real window and drives it with mouse, key, wheel and scroll
 * events. The tests then read the result from the row objects, whose control pointers and m_nCheck
 * are public. The fixture keeps the rows in its own vector and hands the list plain pointers, so a
 * row must outlive its stay in the list. The row values cover a number, a matching choice, a text
 * that is no number and a choice value that matches nothing.
 */
#include "ControlsTestUtil.h"

#include "foundation/controls/NumRangeEdit.h"
#include "foundation/propertylist/PropertyItemEx.h"
#include "foundation/propertylist/PropertyListCtrlEx.h"
#include "foundation/controls/SpinButtonCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The members are destroyed in reverse order: the rows go first, while the window and the list in
// it still exist.
struct CheckList : ::testing::Test
{
    TestWindow w;
    CPropertyListCtrlEx* list = new CPropertyListCtrlEx(&w.window);
    std::vector<std::unique_ptr<CPropertyItemEx>> rows; // the owner's, as a page keeps them

    CheckList()
    {
        // A height of 79 is 3 * 25 + 4, too little for five rows of 25, so the list can scroll.
        list->setGeometry(10, 10, 300, 79);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        list->show();
        // The returned pointer stays good as the vector grows, because only the unique_ptr moves,
        // not the item it holds.
        auto add = [&](const char* name, const char* value, float min, float max) {
            rows.push_back(std::make_unique<CPropertyItemEx>(name, value));
            rows.back()->m_fMin = min;
            rows.back()->m_fMax = max;
            return rows.back().get();
        };
        add("Pre heater", "40", 20, 60);
        // The value "2" is looked up among the choice values, not used as an index; here it finds
        // "High".
        CPropertyItemEx* choice = add("Print heater", "2", 0, 0);
        choice->m_nChoices = 3;
        choice->m_strChoiceTexts = {"Off", "Low", "High"};
        choice->m_nChoiceValues = {0, 1, 2};
        add("After heater", "warm", 0, 90);
        CPropertyItemEx* unmatched = add("Dryer", "7", 0, 0);
        unmatched->m_nChoices = 2;
        unmatched->m_strChoiceTexts = {"Off", "On"};
        unmatched->m_nChoiceValues = {0, 1};
        add("Fan", "5", 0, 10);
        // Rows join the list only after their ranges and choices are filled in, so the list sees
        // complete items.
        for (auto& row : rows)
            list->AddItem(row.get());
        Pump();
    }
    QWidget* ValueControl(int i) const
    {
        // A non-zero m_nChoices means a combo row with no edit; zero means an edit row with no
        // combo.
        return rows[i]->m_nChoices ? static_cast<QWidget*>(rows[i]->m_pCombo) : rows[i]->m_pEdit;
    }
};

TEST_F(CheckList, RowsStartUncheckedAndDisabled)
{
    EXPECT_EQ(list->GetCount(), 5);
    EXPECT_EQ(list->GetItemDataPtr(1), rows[1].get());
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_TRUE(rows[i]->m_pCheck) << i;
        EXPECT_EQ(rows[i]->m_pCheck->objectName(), "723");
        EXPECT_FALSE(rows[i]->m_pCheck->isChecked());
        EXPECT_FALSE(ValueControl(int(i))->isEnabled()) << i;
    }
    EXPECT_EQ(rows[0]->m_pEdit->text(), "40");
    EXPECT_EQ(rows[0]->m_pEdit->objectName(), "722");
    EXPECT_EQ(rows[0]->m_pSpin->objectName(), "721");
    EXPECT_EQ(rows[0]->m_pSpin->GetPos(), 40);
    EXPECT_EQ(rows[2]->m_pEdit->text(), "0"); // "warm" is no number
    EXPECT_EQ(rows[1]->m_pCombo->objectName(), "724");
    EXPECT_EQ(rows[1]->m_pCombo->currentText(), "High");
    EXPECT_EQ(rows[1]->m_pCombo->currentData().toInt(), 2);
    EXPECT_EQ(rows[3]->m_pCombo->currentText(), "Off"); // 7 is no choice: the first
    EXPECT_FALSE(rows[1]->m_pEdit);
    EXPECT_FALSE(rows[0]->m_pCombo);
}

TEST_F(CheckList, CheckingARowEnablesItAtOnce)
{
    // The point (7, 12) is the middle of the 15 by 25 check box. No Pump follows the clicks in
    // this test, so the control must be enabled within the click itself.
    QTest::mouseClick(rows[1]->m_pCheck, Qt::LeftButton, {}, QPoint(7, 12));
    EXPECT_EQ(rows[1]->m_nCheck, 1);
    EXPECT_TRUE(rows[1]->m_pCombo->isEnabled());
    EXPECT_FALSE(rows[0]->m_pEdit->isEnabled());

    QTest::mouseClick(rows[0]->m_pCheck, Qt::LeftButton, {}, QPoint(7, 12));
    EXPECT_TRUE(rows[0]->m_pEdit->isEnabled());
    EXPECT_TRUE(rows[0]->m_pSpin->isEnabled());
    QTest::mouseClick(rows[0]->m_pCheck, Qt::LeftButton, {}, QPoint(7, 12));
    EXPECT_EQ(rows[0]->m_nCheck, 0);
    EXPECT_FALSE(rows[0]->m_pEdit->isEnabled());
    EXPECT_FALSE(rows[0]->m_pSpin->isEnabled());

    // Setting all checks from code must have the same effect as clicks: m_nCheck and the value
    // control change together.
    list->SetAllChecks(1);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->m_nCheck, 1);
        EXPECT_TRUE(ValueControl(int(i))->isEnabled()) << i;
    }
    list->SetAllChecks(0);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->m_nCheck, 0);
        EXPECT_FALSE(rows[i]->m_pCheck->isChecked());
        EXPECT_FALSE(ValueControl(int(i))->isEnabled()) << i;
    }
}

TEST_F(CheckList, NumericValueTypedSteppedAndClamped)
{
    // A disabled edit cannot take the focus, so the rows are checked before anything is typed.
    list->SetAllChecks(1);
    CNumRangeEdit* edit = rows[0]->m_pEdit;
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "41");
    edit->selectAll();
    QTest::keyClicks(edit, "75");
    EXPECT_EQ(edit->text(), "75"); // past the maximum: kept while typing
    rows[4]->m_pCheck->setFocus();
    Pump();
    EXPECT_EQ(edit->text(), "60"); // and clamped on leaving
    // The up-down wraps round at the ends.
    edit->setFocus();
    // From 60, the maximum, one step up lands on 20, the minimum.
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "20");
    QCheckBox* check = rows[4]->m_pCheck;
    check->setFocus();
    Pump();
    EXPECT_EQ(edit->GetValue(), 20.0f);
}

TEST_F(CheckList, ControlsFollowTheRowsOnScroll)
{
    ASSERT_GT(list->verticalScrollBar()->maximum(), 0);
    const QRect before = rows[3]->m_pCheck->geometry();
    const int editTop = rows[4]->m_pEdit->geometry().top();
    // Rows scroll by whole steps of 25 pixels, and a row's check box and edit must shift by the
    // same amount.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    Pump();
    const int moved = before.top() - rows[3]->m_pCheck->geometry().top();
    EXPECT_GT(moved, 0);
    EXPECT_EQ(moved % 25, 0);
    EXPECT_EQ(editTop - rows[4]->m_pEdit->geometry().top(), moved);
    // The tops are compared without mapping, so the check boxes must use the same coordinates as
    // the item rectangles, also for rows out of view.
    for (int i = 0; i < list->GetCount(); ++i)
        EXPECT_EQ(rows[i]->m_pCheck->geometry().top(), list->visualItemRect(list->item(i)).top()) << i;

    // The wheel scrolls back, and the controls come along.
    QPoint at(100, 30);
    // An angle delta of 600 is five wheel notches upwards, enough to reach the top from the far
    // end.
    QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), {}, QPoint(0, 600), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    Pump();
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    EXPECT_EQ(rows[3]->m_pCheck->geometry(), before);
}

TEST_F(CheckList, LayoutGeometry)
{
    const QRect row0 = list->visualItemRect(list->item(0));
    // For a row 280 wide, the value starts at 156, the edit is 105 wide and ends at 261, and the
    // spin takes 261 to 276, leaving 4 pixels free.
    const int valueX = row0.width() / 2 + 16;
    EXPECT_EQ(rows[0]->m_pCheck->geometry(), QRect(0, 0, 15, 25));
    EXPECT_EQ(rows[0]->m_pEdit->geometry(), QRect(valueX, 0, row0.width() - 19 - valueX, 22));
    EXPECT_EQ(rows[0]->m_pSpin->geometry(), QRect(row0.width() - 19, 0, 15, 22));
    // A combo keeps the edit's width, although no spin stands beside it.
    EXPECT_EQ(rows[1]->m_pCombo->geometry(), QRect(valueX, 25, row0.width() - 19 - valueX, 22));
}

TEST_F(CheckList, RowsOwnTheirControls)
{
    // Emptying the list hides the controls but deletes neither them nor the rows, so the pointers
    // can still be read afterwards.
    list->ResetContent();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_FALSE(rows[0]->m_pCheck->isVisible());
    // QPointer turns null when its object is destroyed, which shows that erasing the row deletes
    // the check box while the list lives on.
    QPointer<QCheckBox> check = rows[0]->m_pCheck;
    rows.erase(rows.begin());
    EXPECT_TRUE(check.isNull());
}

} // namespace
