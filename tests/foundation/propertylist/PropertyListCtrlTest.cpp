/*
 * Checks the property items alone first, then a whole grid of them in a window. The Grid fixture
 * adds seven items whose ids equal their row numbers; tests click rows by pixel position, find the
 * in-place editors by object name and compare item values with the messages recorded in
 * w.window.seen. Clicks and focus changes leave messages there too, so tests clear it just before
 * the action they check. Pump lets pending events run; where a test leaves it out, the effect must
 * come at once.
 */
#include "ControlsTestUtil.h"

#include "foundation/controls/NumRangeEdit.h"
#include "foundation/controls/NumSpinEdit.h"
#include "foundation/propertylist/PropertyItemCombo.h"
#include "foundation/propertylist/PropertyItemDecimal.h"
#include "foundation/propertylist/PropertyItemEditString.h"
#include "foundation/propertylist/PropertyItemInteger.h"
#include "foundation/propertylist/PropertyItemStaticString.h"
#include "foundation/propertylist/PropertyItemTitle.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "foundation/controls/Spin.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// The messages carry the item's address and a number that in this fixture is both the row and the
// item's id.
constexpr unsigned kSelected = 0x590;
constexpr unsigned kChanged = 0x52C;
constexpr unsigned kDecimalLeft = 0x5F4;

// Turns the item's address into the integer form a message carries, so messages are matched by
// item identity and not by value.
platform::WPARAM W(const CPropertyItem* item)
{
    return reinterpret_cast<platform::WPARAM>(item);
}

TEST(PropertyItem, DecimalAndIntegerTexts)
{
    CPropertyItemDecimal decimal(2);
    decimal.m_nWidth = 6;
    decimal.m_nDecimals = 2;
    decimal.SetUnit("%");
    decimal.SetValue(2.5f);
    // The width counts the digits and the point but not the unit: "2.50" has four characters, so
    // two spaces fill it to 6 and "%" follows.
    EXPECT_EQ(decimal.GetValueText(), "  2.50%");
    decimal.m_nWidth = 3;
    decimal.m_nDecimals = 0;
    decimal.SetValue(100.0f);
    EXPECT_EQ(decimal.GetValueText(), "100%");

    decimal.m_strStepTexts = {"0.1", "0.5", "10"};
    // Index 1 picks "0.5". Index 3 is one past the last text and sets the step to 1 rather than
    // keeping 0.5.
    decimal.SelectStepText(1);
    EXPECT_FLOAT_EQ(decimal.m_fStep, 0.5f);
    decimal.SelectStepText(3);
    EXPECT_FLOAT_EQ(decimal.m_fStep, 1.0f);
    decimal.SelectStepText(-1);
    EXPECT_FLOAT_EQ(decimal.m_fStep, 1.0f);

    CPropertyItemInteger integer(3);
    integer.m_nWidth = 2;
    integer.m_strUnit = " dots";
    integer.SetValue(7);
    EXPECT_EQ(integer.GetValueText(), " 7 dots");
    EXPECT_EQ(integer.m_nKind, CPropertyItem::kInteger);
}

TEST(PropertyItem, ComboSelectsFirstMatchOrFirstEntry)
{
    // Only the addresses of a and b matter; they serve as distinct data pointers for two entries.
    int a = 0;
    int b = 0;
    CPropertyItemCombo combo(1);
    combo.AddItem("Alpha", &a);
    combo.AddKeyItem("Beta", 20);
    combo.AddItem("Gamma", &b);
    // The number serves as both text and key: "35" and 35.
    combo.AddNumberItem(35);
    combo.AddKeyItemByID(100, 40);

    QString text;
    // Starts at a value no entry has, so the 0 read back shows that the call writes its outputs
    // even with nothing selected.
    int key = -1;
    void* data = &a;
    combo.GetSelectedKey(text, key);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(key, 0);

    combo.SelectItemByKey(35);
    combo.GetSelectedKey(text, key);
    EXPECT_EQ(text, "35");
    EXPECT_EQ(key, 35);
    EXPECT_EQ(combo.GetValueText(), "35");

    // The search compares pointers, so it passes over Alpha, which holds &a, and the entries added
    // without data.
    combo.SelectItemByData(&b);
    combo.GetSelectedItem(text, data);
    EXPECT_EQ(text, "Gamma");
    EXPECT_EQ(data, &b);

    combo.SelectItemByText("English"); // the text from the string table
    combo.GetSelectedKey(text, key);
    EXPECT_EQ(key, 40);

    // Three searches that find nothing: "beta" differs from "Beta" in case, no entry has key 99,
    // and no entry holds the address of key.
    for (auto select : {std::function<void()>([&] { combo.SelectItemByText("beta"); }),
                        std::function<void()>([&] { combo.SelectItemByKey(99); }),
                        std::function<void()>([&] { combo.SelectItemByData(&key); })}) {
        // Each round starts from Beta, so ending on Alpha proves a move to the first entry and not
        // a selection left as it was.
        combo.SelectItemByKey(20);
        select();
        EXPECT_EQ(combo.GetValueText(), "Alpha");
    }

    // With no entries there is no first one to fall back on: the selection stays empty, and data,
    // still &b from above, must be set to null.
    combo.RemoveAllItems();
    combo.SelectItemByKey(20);
    combo.GetSelectedItem(text, data);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(data, nullptr);
    EXPECT_TRUE(combo.GetValueText().isEmpty());
}

// The items are created with plain new and never deleted here: AddItem hands them to the list,
// which deletes them.
struct Grid : ::testing::Test
{
    TestWindow w;
    CPropertyListCtrl* list = new CPropertyListCtrl(&w.window);
    CPropertyItemTitle* title = new CPropertyItemTitle(0);
    CPropertyItemCombo* combo = new CPropertyItemCombo(1);
    CPropertyItemDecimal* decimal = new CPropertyItemDecimal(2);
    CPropertyItemInteger* integer = new CPropertyItemInteger(3);
    CPropertyItemEditString* text = new CPropertyItemEditString(4);
    CPropertyItemStaticString* fixed = new CPropertyItemStaticString(5);
    CPropertyItemDecimal* disabled = new CPropertyItemDecimal(6);

    Grid()
    {
        // Seven rows need 7 * 25 + 4 = 179 pixels, so all fit in 200 without scrolling and
        // ClickRow's arithmetic holds.
        list->setGeometry(10, 10, 304, 200);
        title->SetLabel("Section");
        combo->SetLabel("Level", 1);
        combo->AddKeyItem("Low", 0);
        combo->AddKeyItem("Mid", 1);
        combo->AddKeyItem("High", 2);
        // Starts on the middle entry, so that a fallback to the first one, or a step down, shows
        // as a change.
        combo->SelectItemByKey(1);
        decimal->SetLabel("Amount");
        decimal->m_fMin = 0;
        decimal->m_fMax = 100;
        decimal->m_fStep = 0.5f;
        decimal->m_nDecimals = 1;
        decimal->m_nWidth = 5;
        decimal->SetUnit("%");
        // The second text equals the step set above; the last, "5", is the one chosen later from
        // the step menu.
        decimal->m_strStepTexts = {"0.1", "0.5", "1", "5"};
        decimal->SetValue(2.5f);
        integer->SetLabel("Passes");
        integer->m_nMin = 1;
        integer->m_nMax = 50;
        integer->m_nWidth = 2;
        integer->SetValue(7);
        text->SetLabel("Name");
        // This item keeps the text being edited apart from the text shown in the row, so both are
        // set.
        text->SetText("abc");
        text->SetValueText("abc");
        fixed->SetLabel("Model");
        fixed->SetValueText("V-100");
        disabled->SetLabel("Locked");
        disabled->m_bEnabled = false;
        disabled->SetValue(1.0f);
        // The order here gives the row numbers and must follow the ids 0 to 6. The list type is
        // spelled out because the pointers are of different classes.
        for (CPropertyItem* item :
             std::initializer_list<CPropertyItem*>{title, combo, decimal, integer, text, fixed, disabled})
            list->AddItem(item);
        list->show();
        Pump();
    }

    // A click on the label cell of a row.
    void ClickRow(int row)
    {
        // For row 2 the point is (20, 62), the middle of the band from 50 to 75 and well left of
        // the splitter. This is right only while the list is not scrolled.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, row * 25 + 12));
    }
    // An editor's object name is its id written as a number. The result is null if no child has
    // that name and type.
    template <typename T> T* Editor(int id) const { return list->findChild<T*>(QString::number(id)); }
    // An editor that does not exist counts as not visible, so this can be asked before a row was
    // ever clicked.
    bool Visible(int id) const
    {
        auto* editor = Editor<QWidget>(id);
        return editor && editor->isVisible();
    }
};

TEST_F(Grid, RowsAndOwnership)
{
    EXPECT_EQ(list->GetCount(), 7);
    EXPECT_EQ(list->FindItem(3), integer);
    EXPECT_EQ(list->FindItem(42), nullptr);
    EXPECT_EQ(list->GetItemDataPtr(2), decimal);
    // Index 7 is one past the last row and gives null, as an unknown id does in FindItem.
    EXPECT_EQ(list->GetItemDataPtr(7), nullptr);

    // -1 stands for all rows: 4 pixels of frame plus 175. With 2 it is 4 + 50 = 54, and the list's
    // position is kept.
    list->FitHeightToRows(-1);
    EXPECT_EQ(list->height(), 4 + 7 * 25);
    list->FitHeightToRows(2);
    EXPECT_EQ(list->height(), 54);
    EXPECT_EQ(list->pos(), QPoint(10, 10));

    // From here on the fixture's item pointers are dangling; the rest of the test uses new items
    // only.
    list->DeleteAllItems(); // the items go with it (the sanitizer sees leaks and double frees)
    EXPECT_EQ(list->GetCount(), 0);
    // AddItem returns the row index, which starts again at 0 once the list is empty.
    EXPECT_EQ(list->AddItem(new CPropertyItemTitle), 0);
    EXPECT_EQ(list->AddItem(new CPropertyItemTitle), 1);
    EXPECT_EQ(list->AddItem(new CPropertyItemTitle), 2);
    list->FitHeightToRows(-1);
    EXPECT_EQ(list->height(), 79);
    // Asking for more rows than exist stops at the three present, 4 + 75, instead of leaving empty
    // space.
    list->FitHeightToRows(10);
    EXPECT_EQ(list->height(), 79);
}

TEST_F(Grid, DecimalEditorMessagesInOrder)
{
    // Starts as true, so the false expected below can only come from the handler having run at the
    // selection message.
    bool editorOpenAtSelect = true;
    // Looks at the editor while the message is being delivered: the owner hears of the selection
    // before the editor opens.
    w.window.onMessage = [&](const RecordedMessage& m) {
        if (m.message == kSelected)
            editorOpenAtSelect = Visible(CPropertyListCtrl::kDecimalId);
    };
    ClickRow(2);
    Pump();
    ASSERT_FALSE(w.window.seen.empty());
    EXPECT_EQ(w.window.seen[0], (RecordedMessage{kSelected, W(decimal), 2}));
    EXPECT_FALSE(editorOpenAtSelect);
    ASSERT_TRUE(Visible(CPropertyListCtrl::kDecimalId));
    auto* editor = Editor<CNumSpinEdit>(CPropertyListCtrl::kDecimalId);
    EXPECT_EQ(editor->GetEdit()->text(), "2.5");
    EXPECT_TRUE(editor->GetEdit()->hasFocus());

    w.window.seen.clear();
    QTest::keyClick(editor->GetEdit(), Qt::Key_End);
    // The text passes through "2." on its way from "2.5" to "2.8", so several change messages may
    // come and only the last is checked.
    QTest::keyClick(editor->GetEdit(), Qt::Key_Backspace);
    QTest::keyClicks(editor->GetEdit(), "8");
    Pump();
    EXPECT_EQ(decimal->GetValueText(), "  2.8%");
    auto changes = w.window.Take(kChanged);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), (RecordedMessage{kChanged, W(decimal), 2}));

    // Typing past the maximum: the editor keeps the digits, the row holds the maximum; leaving
    // clamps the editor, then says so.
    editor->GetEdit()->selectAll();
    QTest::keyClicks(editor->GetEdit(), "1234");
    Pump();
    EXPECT_EQ(editor->GetEdit()->text(), "1234");
    EXPECT_FLOAT_EQ(decimal->GetValue(), 100.0f);
    // Drops the messages from typing, so that what follows comes from leaving the editor alone.
    w.window.seen.clear();
    w.FocusAway();
    EXPECT_FLOAT_EQ(decimal->GetValue(), 100.0f);
    EXPECT_FALSE(Visible(CPropertyListCtrl::kDecimalId));
    ASSERT_GE(w.window.seen.size(), 2u);
    const auto left = w.window.Take(kDecimalLeft);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], (RecordedMessage{kDecimalLeft, W(decimal), 2}));
    // 0x52C from the focus loss comes right before 0x5F4.
    auto it = std::find(w.window.seen.begin(), w.window.seen.end(), left[0]);
    // Reading the message before this one needs it not to be the first.
    ASSERT_NE(it, w.window.seen.begin());
    EXPECT_EQ(*(it - 1), (RecordedMessage{kChanged, W(decimal), 2}));
}

TEST_F(Grid, DecimalEditorArrowsStepMenuAndClickAway)
{
    ClickRow(2);
    auto* editor = Editor<CNumSpinEdit>(CPropertyListCtrl::kDecimalId);
    // One step of 0.5 takes the value from 2.5 to 3.
    QTest::keyClick(editor->GetEdit(), Qt::Key_Up);
    Pump();
    EXPECT_FLOAT_EQ(decimal->GetValue(), 3.0f);

    // The step menu lists the row's step texts; choosing one sets the row's step.
    CSpin* spin = editor->GetSpin();
    QTest::mouseClick(spin, Qt::RightButton, {}, QPoint(5, 5));
    QMenu* menu = spin->GetStepMenu();
    // The null check comes first, since a menu that was never made must fail the test and not
    // crash it.
    ASSERT_TRUE(menu && menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 4);
    // The menu is clicked at the place of its fourth entry, "5", so the choice takes the same path
    // as a user's.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[3]).center());
    Pump();
    EXPECT_FLOAT_EQ(decimal->m_fStep, 5.0f);
    // The step must reach both the item and the editor already open, or the next arrow key would
    // still move by 0.5. With it, 3 becomes 8.
    EXPECT_FLOAT_EQ(spin->GetStep(), 5.0f);
    QTest::keyClick(editor->GetEdit(), Qt::Key_Up);
    Pump();
    EXPECT_FLOAT_EQ(decimal->GetValue(), 8.0f);
}

// Type, then click another row at once: the typed value stays with its own row, and the decimal
// row is left before the next row is selected.
TEST_F(Grid, DecimalTypedThenAnotherRowClicked)
{
    ClickRow(2);
    auto* editor = Editor<CNumSpinEdit>(CPropertyListCtrl::kDecimalId);
    ASSERT_TRUE(editor->GetEdit()->hasFocus());
    editor->GetEdit()->selectAll();
    QTest::keyClicks(editor->GetEdit(), "7.3");
    w.window.seen.clear();
    // There is no Pump between typing and this click, so anything still queued from the edit is
    // handled after the click on the next row.
    ClickRow(3);
    Pump();
    EXPECT_FLOAT_EQ(decimal->GetValue(), 7.3f);
    // The integer row keeps its 7: the typed 7.3 must not land in the row that is now selected.
    EXPECT_EQ(integer->GetValue(), 7);
    const auto numbers = w.window.Numbers();
    auto left = std::find(numbers.begin(), numbers.end(), kDecimalLeft);
    auto selected = std::find(numbers.begin(), numbers.end(), kSelected);
    ASSERT_NE(left, numbers.end());
    ASSERT_NE(selected, numbers.end());
    // Compares positions in the order of arrival; other messages may lie between the two.
    EXPECT_LT(left - numbers.begin(), selected - numbers.begin());
    EXPECT_TRUE(Visible(CPropertyListCtrl::kIntegerId));
}

TEST_F(Grid, ComboEditorCommitsAndCancels)
{
    ClickRow(1);
    EXPECT_EQ(w.window.seen.at(0), (RecordedMessage{kSelected, W(combo), 1}));
    auto* box = Editor<QComboBox>(CPropertyListCtrl::kComboId);
    ASSERT_TRUE(box && box->isVisible());
    EXPECT_EQ(box->currentText(), "Mid");
    EXPECT_EQ(box->count(), 3);

    // Leaving without a choice changes nothing.
    w.window.seen.clear();
    w.FocusAway();
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(w.window.Take(kChanged).empty());
    EXPECT_EQ(combo->GetValueText(), "Mid");

    ClickRow(1);
    w.window.seen.clear();
    // An arrow key in the closed combo commits at once, without Enter or loss of focus: "Mid"
    // becomes "High", key 2, with exactly one message.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(combo->GetValueText(), "High");
    QString chosen;
    int key = -1;
    combo->GetSelectedKey(chosen, key);
    EXPECT_EQ(key, 2);
    EXPECT_EQ(w.window.Take(kChanged), (std::vector<RecordedMessage>{{kChanged, W(combo), 1}}));

    // A value text that no entry has opens at the first entry.
    w.FocusAway();
    // The editor is closed first, since the value text is matched against the entries when the row
    // is clicked again.
    combo->SetValueText("Unknown");
    ClickRow(1);
    EXPECT_EQ(box->currentText(), "Low");
}

TEST_F(Grid, IntegerEditorCommitsAndClamps)
{
    ClickRow(3);
    auto* box = Editor<QLineEdit>(CPropertyListCtrl::kIntegerId);
    ASSERT_TRUE(box && box->isVisible());
    // The integer editor is two separate widgets, the box and its spin, which must be shown and
    // hidden together.
    EXPECT_TRUE(Visible(CPropertyListCtrl::kIntegerSpinId));
    EXPECT_EQ(box->text(), "7");

    w.window.seen.clear();
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(integer->GetValue(), 8);
    // The text is padded to the width of 2, and no unit follows because the fixture sets none for
    // this row.
    EXPECT_EQ(integer->GetValueText(), " 8");
    EXPECT_EQ(w.window.Take(kChanged).back(), (RecordedMessage{kChanged, W(integer), 3}));
    auto* spin = Editor<CSpinButtonCtrl>(CPropertyListCtrl::kIntegerSpinId);
    // Two pixels above the bottom edge lies the down arrow, which takes 8 back to 7.
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(5, spin->height() - 2));
    EXPECT_EQ(integer->GetValue(), 7);

    // Digits only; a number past the range stands until the box is left, then is clamped.
    EXPECT_TRUE(box->hasFocus());
    box->selectAll();
    // The minus and the x are dropped. The first 9 lies within 1 to 50 and is stored; the second
    // makes 99, which is shown but not stored.
    QTest::keyClicks(box, "-9x9");
    EXPECT_EQ(box->text(), "99");
    EXPECT_EQ(integer->GetValue(), 9); // the last number within the range
    w.FocusAway();
    EXPECT_EQ(box->text(), "50");
    EXPECT_EQ(integer->GetValue(), 50);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(Visible(CPropertyListCtrl::kIntegerSpinId));

    // A row with a step: each arrow moves that many.
    integer->m_nStep = 4;
    integer->SetValue(20);
    ClickRow(3);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(integer->GetValue(), 24);
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(5, spin->height() - 2));
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(5, spin->height() - 2));
    EXPECT_EQ(integer->GetValue(), 16);
}

TEST_F(Grid, TextEditorCommitsOnChangeAndEnterHides)
{
    ClickRow(4);
    auto* box = Editor<QLineEdit>(CPropertyListCtrl::kTextId);
    ASSERT_TRUE(box && box->isVisible());
    EXPECT_EQ(box->text(), "abc");
    w.window.seen.clear();
    QTest::keyClicks(box, "d");
    // Each typed character reaches the item at once, with a message, so Enter has nothing left to
    // store and only closes the box.
    EXPECT_EQ(text->GetText(), "abcd");
    EXPECT_EQ(text->GetValueText(), "abc"); // the owner's to set
    EXPECT_EQ(w.window.Take(kChanged).at(0), (RecordedMessage{kChanged, W(text), 4}));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(text->GetText(), "abcd");
}

TEST_F(Grid, RowsWithoutEditors)
{
    // The title, the fixed text and the disabled row can be selected but not edited.
    for (int row : {0, 5, 6}) {
        w.window.seen.clear();
        ClickRow(row);
        Pump();
        // Exactly one message after Pump: no change or leave message may follow from a row that
        // has no editor.
        ASSERT_EQ(w.window.seen.size(), 1u) << row;
        EXPECT_EQ(w.window.seen[0], (RecordedMessage{kSelected, W(list->GetItemDataPtr(row)), row}));
        EXPECT_FALSE(Visible(CPropertyListCtrl::kDecimalId)) << row;
    }
    // In-place editing off: selected, no editor.
    list->m_bInPlaceEdit = false;
    w.window.seen.clear();
    ClickRow(2);
    EXPECT_EQ(w.window.Take(kSelected).size(), 1u);
    EXPECT_FALSE(Visible(CPropertyListCtrl::kDecimalId));
}

TEST_F(Grid, ValuesNotEditableSelectWithoutNoticeOrEditor)
{
    list->m_bValueEditable = false;
    ClickRow(2);
    Pump();
    // The row is still selected; only the message to the owner and the editor are held back.
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_TRUE(w.window.seen.empty());
    EXPECT_FALSE(Visible(CPropertyListCtrl::kDecimalId));

    // The results match the m_bValueEditable that stood before each call: false, true, false. When
    // the list is disabled, the second argument decides the new flag: true clears it, false sets
    // it.
    EXPECT_FALSE(list->EnableList(true, true));
    EXPECT_TRUE(list->m_bValueEditable);
    EXPECT_TRUE(list->EnableList(false, true));
    EXPECT_FALSE(list->m_bValueEditable);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(list->EnableList(false, false));
    EXPECT_TRUE(list->m_bValueEditable);
}

TEST_F(Grid, KeyboardSelectionAndScrollHideEditors)
{
    ClickRow(2);
    // Takes the focus out of the decimal editor so that the arrow key goes to the list; the
    // messages this causes are cleared below.
    list->setFocus();
    Pump();
    w.window.seen.clear();
    // Moving by key counts as a user selection: it sends the same message as a click and opens the
    // next row's editor.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(w.window.Take(kSelected), (std::vector<RecordedMessage>{{kSelected, W(integer), 3}}));
    EXPECT_TRUE(Visible(CPropertyListCtrl::kIntegerId));

    list->resize(304, 60); // room for two rows: the rest scrolls
    ClickRow(1);
    ASSERT_TRUE(Visible(CPropertyListCtrl::kComboId));
    // An open editor would otherwise stay in place over the cell of another row.
    list->verticalScrollBar()->setValue(2);
    EXPECT_FALSE(Visible(CPropertyListCtrl::kComboId));
}

TEST_F(Grid, SplitterDragsOnlyWhileValuesAreEditable)
{
    QWidget* view = list->viewport();
    // The splitter starts in the middle of the viewport. Three pixels beside it still count as a
    // hit, twenty do not.
    const int splitter = view->width() / 2;
    QTest::mouseMove(view, QPoint(splitter + 3, 40));
    EXPECT_EQ(view->cursor().shape(), Qt::SplitHCursor);
    QTest::mouseMove(view, QPoint(splitter + 20, 40));
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);

    // The press is 2 pixels beside the splitter, yet it ends exactly at the release point 100: the
    // offset of the grip is not carried along.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(splitter + 2, 40));
    QTest::mouseMove(view, QPoint(100, 40));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(100, 40));
    EXPECT_TRUE(w.window.seen.empty()); // no row click
    ClickRow(2);
    auto* editor = Editor<CNumSpinEdit>(CPropertyListCtrl::kDecimalId);
    // The editor's x is relative to the list, while the mouse positions are relative to the
    // viewport, hence the added view->x().
    EXPECT_EQ(editor->x(), view->x() + 100);

    // Pulled far right it stops 10 pixels inside the window.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 40));
    // No move comes between press and release, so the release position alone must set the
    // splitter, and must be limited too.
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(2000, 40));
    ClickRow(2);
    EXPECT_EQ(editor->x(), list->width() - 10);

    list->m_bValueEditable = false;
    // Turns the limit back into viewport coordinates, to press right on the splitter where it now
    // stands.
    const int at = list->width() - 10 - view->x();
    QTest::mouseMove(view, QPoint(at, 40));
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(at, 40));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(50, 40));
    // Editing is allowed again only so that the click opens the editor, whose x shows that the
    // drag to 50 had no effect.
    list->m_bValueEditable = true;
    ClickRow(2);
    EXPECT_EQ(editor->x(), list->width() - 10);
}

TEST_F(Grid, DrawingFramesGreysAndTitles)
{
    list->m_bFrameSelect = true;
    list->SetCurSel(2);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_TRUE(w.window.seen.empty()); // selecting from code is no user selection
    QImage image = list->viewport()->grab().toImage();
    const int splitter = list->viewport()->width() / 2;
    // One pixel below the top of row 2, at y = 51, lies the blue selection frame; the same spot in
    // row 3 must not be blue.
    EXPECT_EQ(image.pixelColor(splitter, 2 * 25 + 1), QColor(0, 0, 255));
    EXPECT_NE(image.pixelColor(splitter, 3 * 25 + 1), QColor(0, 0, 255));

    // The darkest pixel of a row's value cell: its text colour.
    auto darkest = [&](const QImage& img, int row) {
        // Starts at white and keeps the lowest grey value. The margins leave out the splitter and
        // the frame lines, which would pass for dark text.
        int best = 255;
        for (int y = row * 25 + 3; y < row * 25 + 20; ++y)
            for (int x = splitter + 5; x < img.width() - 10; ++x)
                best = std::min(best, qGray(img.pixel(x, y)));
        return best;
    };
    EXPECT_LT(darkest(image, 5), 60);  // enabled: normal text
    EXPECT_GT(darkest(image, 6), 100); // disabled item: grey
    // Row 5 is itself enabled, so grey here comes from the list's flag alone. Grabbing the
    // viewport paints it anew, so no update call is needed.
    list->m_bValueEditable = false;
    image = list->viewport()->grab().toImage();
    EXPECT_GT(darkest(image, 5), 100);
    // A list disabled with normal values: read-only, and drawn as enabled.
    list->EnableList(false, false);
    image = list->viewport()->grab().toImage();
    EXPECT_LT(darkest(image, 5), 60);
    list->EnableList(false, true);
    image = list->viewport()->grab().toImage();
    EXPECT_GT(darkest(image, 5), 100);
    // A title row fills the whole row with its label colour.
    EXPECT_EQ(image.pixelColor(splitter + 20, 5), title->m_crBack);
}

} // namespace

// The editors as the grid draws them: the combo's list drops below the cell, 100 pixels tall and
// without a border; the decimal editor has a sunken client edge with the edit and spin inside it.
TEST_F(Grid, ComboListAndDecimalEdgeAsDrawn)
{
    ClickRow(1);
    auto* box = Editor<QComboBox>(CPropertyListCtrl::kComboId);
    ASSERT_TRUE(box && box->isVisible());
    box->showPopup();
    QWidget* popup = box->view()->window();
    // The drop-down must be a window of its own: only then is its geometry in screen coordinates,
    // as the comparison with mapToGlobal needs.
    ASSERT_NE(popup, box->window());
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->height(), 100);
    EXPECT_EQ(popup->width(), box->width());
    EXPECT_EQ(popup->geometry().topLeft(), box->mapToGlobal(QPoint(0, box->height())));
    // The frame is checked only if the popup window is a QFrame; the view inside it is checked in
    // either case.
    if (auto* frame = qobject_cast<QFrame*>(popup)) {
        EXPECT_EQ(frame->frameWidth(), 0);
    }
    EXPECT_EQ(box->view()->frameWidth(), 0);
    EXPECT_TRUE(box->isVisible()) << "the list taking the focus leaves the editor open";
    // A click on an entry of the list chooses it.
    w.window.seen.clear();
    // Index 2 is "High". The rectangle is relative to the view's viewport, so the click goes to
    // that widget and not to the popup.
    const QRect high = box->view()->visualRect(box->model()->index(2, 0));
    QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, {}, high.center());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(combo->GetValueText(), "High");
    EXPECT_EQ(w.window.Take(kChanged), (std::vector<RecordedMessage>{{kChanged, W(combo), 1}}));
    w.FocusAway();
    EXPECT_FALSE(box->isVisible());

    ClickRow(2);
    // This name hides the fixture's item of the same name: here it is the editor widget, not the
    // row.
    auto* decimal = Editor<CNumSpinEdit>(CPropertyListCtrl::kDecimalId);
    ASSERT_TRUE(decimal && decimal->isVisible());
    EXPECT_EQ(decimal->frameShape(), QFrame::WinPanel);
    EXPECT_EQ(decimal->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(decimal->frameWidth(), 2);
    EXPECT_TRUE(decimal->contentsRect().contains(decimal->GetEdit()->geometry()));
    EXPECT_TRUE(decimal->contentsRect().contains(decimal->GetSpin()->geometry()));
    // The edit starts right where the 2-pixel edge ends, with no gap and without covering it.
    EXPECT_EQ(decimal->GetEdit()->geometry().left(), 2);
}
