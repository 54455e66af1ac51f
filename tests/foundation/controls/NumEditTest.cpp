/*
 * Tests three numeric controls: an edit that filters keys and formats numbers, an edit with a
 * range, and a composite of edit and spin button. A table of typing cases covers the key filter;
 * the other tests set values from code, move the focus or work the arrows, and read the text or
 * the messages a recording window has collected. When a bound applies is the main thread: typed
 * text may pass it until Enter or the loss of focus, while SetValue() applies it at once. Where
 * messages are checked, the queue is pumped and the record cleared first, so that notices from the
 * set-up do not count.
 */
#include "ControlsTestUtil.h"

#include "foundation/controls/NumEdit.h"
#include "foundation/controls/NumRangeEdit.h"
#include "foundation/controls/NumSpinEdit.h"
#include "foundation/files/NumberText.h"
#include "foundation/controls/Spin.h"

#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

#include <optional>

namespace {

// One typing case: an edit set up, text and caret (or selection) placed, keys typed.
struct TypingCase
{
    const char* name;
    int decimals;
    std::optional<std::pair<float, float>> range; // a CNumRangeEdit when set
    // Matters for a sign typed over a selection that begins at 0; a minus at caret 0 negates an
    // existing number even when this is false.
    bool signAllowed;
    // 0 means no limit, as the rows that go on typing with it show.
    int maxLength;
    const char* start;
    int selStart; // caret when selEnd < 0
    int selEnd;
    const char* keys;
    const char* expected;
    int expectedCaret; // -1: not checked
};

// Each row reads as start text, caret or selection, keys, then the text and caret expected while
// the edit still has the focus. That is why 150 stays in a range of 0 to 100. The sign rules
// differ by set-up: a minus into empty text is dropped without a range and for 0..100, but
// accepted for -50..50, where it can begin a valid number.
const TypingCase kTyping[] = {
    {"third decimal re-rounds", 2, {}, false, 0, "1.25", 4, -1, "6", "1.26", 4},
    {"no point without decimals", 0, {}, false, 0, "12", 2, -1, ".", "12", 2},
    {"point appended at the end", 2, {}, false, 0, "12", 0, -1, ".", "12.", 3},
    {"point then digit", 2, {}, false, 0, "12", 2, -1, ".5", "12.5", 4},
    {"second point re-formats", 2, {}, false, 0, "1.5", 3, -1, ".", "1.50", 4},
    {"point into empty text", 2, {}, false, 0, "", 0, -1, ".", "", 0},
    {"minus at caret 0 negates", 0, {}, false, 0, "12", 0, -1, "-", "-12", 3},
    {"plus on negative", 0, {}, false, 0, "-12", 0, -1, "+", "12", 2},
    {"plus on positive does nothing", 0, {}, false, 0, "12", 0, -1, "+", "12", 0},
    {"minus away from caret 0", 0, {}, false, 0, "12", 2, -1, "-", "12", 2},
    {"minus into empty text", 0, {}, false, 0, "", 0, -1, "-", "", 0},
    {"no digit before the minus", 0, {}, false, 0, "-12", 0, -1, "5", "-12", 0},
    {"digit after the minus", 0, {}, false, 0, "-12", 1, -1, "5", "-512", 2},
    {"maximum length", 0, {}, false, 3, "123", 3, -1, "4", "123", 3},
    {"letters dropped", 0, {}, false, 0, "12", 2, -1, "a x", "12", 2},
    {"digit replaces selection", 0, {}, false, 0, "123", 0, 3, "9", "9", 1},
    {"sign refused on selection", 0, {}, false, 0, "123", 0, 3, "-", "123", -1},
    {"sign allowed on selection at 0", 0, {}, true, 0, "123", 0, 3, "-", "-", 1},
    {"sign refused on selection past 0", 0, {}, true, 0, "123", 1, 3, "-", "123", -1},
    {"point refused on selection without decimals", 0, {}, false, 0, "123", 0, 3, ".", "123", -1},
    {"range 0..100 drops minus", 0, std::pair(0.f, 100.f), false, 0, "", 0, -1, "-", "", 0},
    {"range 0..100 keeps 150 while typing", 0, std::pair(0.f, 100.f), false, 0, "", 0, -1, "150", "150", 3},
    {"range 0..100 keeps 15", 0, std::pair(0.f, 100.f), false, 0, "", 0, -1, "15", "15", 2},
    {"range -50..50 lone minus", 0, std::pair(-50.f, 50.f), false, 0, "", 0, -1, "-", "-", 1},
    {"range -50..50 keeps -70 while typing", 0, std::pair(-50.f, 50.f), false, 0, "", 0, -1, "-70", "-70", 3},
    {"range -50..50 minus then 7", 0, std::pair(-50.f, 50.f), false, 0, "", 0, -1, "-7", "-7", 2},
    {"range decimals re-round", 2, std::pair(0.f, 10.f), false, 0, "1.25", 4, -1, "6", "1.26", 4},
};

class NumEditTyping : public ::testing::TestWithParam<TypingCase>
{
};

} // namespace

// Runs one row of the table. The options are set before the start text is placed, and the focus is
// not moved before the checks, so the result shows the key filter alone without the clamping that
// follows when a range edit is left.
TEST_P(NumEditTyping, KeysGiveText)
{
    const TypingCase& c = GetParam();
    TestWindow w;
    CNumEdit* edit = nullptr;
    if (c.range) {
        auto* range = new CNumRangeEdit(&w.window);
        range->SetRange(c.range->first, c.range->second);
        edit = range;
    } else {
        edit = new CNumEdit(&w.window);
    }
    edit->SetDecimals(c.decimals);
    edit->SetSignAllowed(c.signAllowed);
    edit->SetMaxLength(c.maxLength);
    edit->setGeometry(0, 0, 120, 25);
    edit->show();
    edit->setFocus();
    edit->setText(QString::fromLatin1(c.start));
    // Has to follow setText(), which leaves the caret at the end of the text.
    edit->SetSel(c.selStart, c.selEnd < 0 ? c.selStart : c.selEnd);

    // Sends one key press per character, so a row such as "a x" tests each of its three keys on
    // its own.
    QTest::keyClicks(edit, QString::fromLatin1(c.keys));

    EXPECT_EQ(edit->text(), QString::fromLatin1(c.expected)) << c.name;
    if (c.expectedCaret >= 0) {
        EXPECT_EQ(edit->cursorPosition(), c.expectedCaret) << c.name;
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so the index is used and
// the row's readable name appears in the failure message instead.
INSTANTIATE_TEST_SUITE_P(Table, NumEditTyping, ::testing::ValuesIn(kTyping),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(NumEdit, NavigationBackspaceAndClipboardKeys)
{
    TestWindow w;
    auto* edit = new CNumEdit(&w.window);
    edit->show();
    edit->setFocus();
    edit->setText("123");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "23");
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "2");

    // Nothing reaches the text past the filter: no paste, no undo.
    QApplication::clipboard()->setText("abc");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    // An undo let through could bring back one of the digits deleted above.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "2");
}

TEST(NumEdit, SetValueAddsHalfOfTheNextDecimal)
{
    CNumEdit edit;
    struct
    {
        int decimals;
        float value;
        const char* text;
    } cases[] = {{2, 1.005f, "1.01"}, {2, 2.5f, "2.50"}, {0, 2.4f, "2"}, {0, 7.0f, "7"}, {1, -1.26f, "-1.3"}, {1, -1.24f, "-1.2"},
                 {3, 0.0f, "0.000"}};
    for (const auto& c : cases) {
        edit.SetDecimals(c.decimals);
        edit.SetValue(c.value);
        EXPECT_EQ(edit.text(), c.text) << c.value;
        EXPECT_EQ(edit.cursorPosition(), edit.text().size());
    }
}

// Reading stops at the first character that cannot continue the number, skips leading blanks and
// gives 0 when no digits are found. A half-typed "-" or "." is therefore a readable value, not an
// error.
TEST(NumEdit, GetValueReadsTheLeadingNumber)
{
    CNumEdit edit;
    const std::pair<const char*, float> cases[] = {{"", 0.f}, {"-", 0.f}, {".", 0.f}, {"12.5", 12.5f},
                                                   {"-3.25x", -3.25f}, {"abc", 0.f}, {"  7", 7.f}};
    for (const auto& [text, value] : cases) {
        edit.setText(text);
        EXPECT_FLOAT_EQ(edit.GetValue(), value) << text;
    }
    EXPECT_EQ(TextToInt("42abc"), 42);
    EXPECT_EQ(TextToInt("x"), 0);
    // Too large a number stops at the limit of int instead of wrapping round.
    EXPECT_EQ(TextToInt("-99999999999"), INT_MIN);
}

TEST(NumEdit, NotifiesParentWithControlId)
{
    TestWindow w;
    auto* edit = new CNumEdit(&w.window);
    // The object name serves as the control id: its number, 1026, comes back as the first
    // parameter of both messages.
    edit->setObjectName("1026");
    edit->show();
    edit->setFocus();
    Pump();
    // Drops whatever showing and focusing the edit has sent, so that the counts below belong to
    // the typed key.
    w.window.seen.clear();
    QTest::keyClicks(edit, "4");
    Pump();
    ASSERT_EQ(w.window.Take(CNumEdit::WM_NUMEDIT_CHANGE).size(), 1u);
    // Take() leaves the messages in the record, which is why the same one can be counted above and
    // read again here.
    EXPECT_EQ(w.window.Take(0x4F4)[0], (RecordedMessage{0x4F4, 1026, 0}));
    w.FocusAway();
    ASSERT_EQ(w.window.Take(0x4E9).size(), 1u);
    EXPECT_EQ(w.window.Take(0x4E9)[0], (RecordedMessage{0x4E9, 1026, 0}));
}

// ClampValue() corrects its argument in place and returns which bound was passed: 1 for the
// maximum, 2 for the minimum, 0 when the value was in range. The bounds themselves are in range,
// as 359 shows.
TEST(NumRangeEdit, ClampAndWrap)
{
    CNumRangeEdit edit;
    edit.SetRange(0, 359);
    float v = 360;
    EXPECT_EQ(edit.ClampValue(v), 1);
    EXPECT_EQ(v, 359);
    v = -1;
    EXPECT_EQ(edit.ClampValue(v), 2);
    EXPECT_EQ(v, 0);
    v = 359;
    EXPECT_EQ(edit.ClampValue(v), 0);

    // With wrapping on, a value past one bound takes the opposite bound: 360 shows 0 and -1 shows
    // 359, each with the caret at the end.
    edit.SetWrap(true);
    edit.SetValue(360);
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.cursorPosition(), 1);
    edit.SetValue(-1);
    EXPECT_EQ(edit.text(), "359");
    EXPECT_EQ(edit.cursorPosition(), 3);
    // In range: the selection before, one character further on.
    edit.setText("12");
    edit.SetSel(1, 1);
    edit.SetValue(150);
    EXPECT_EQ(edit.text(), "150");
    EXPECT_EQ(edit.cursorPosition(), 2);
}

TEST(NumRangeEdit, WhatIsTypedStaysUntilTheFieldIsLeft)
{
    // A field of 4 to 1024, as the port pages have: digits past the maximum are neither
    // replaced nor mixed into it while typing; leaving the field or Enter clamps, the caret at
    // the end so that typing on appends.
    TestWindow w;
    auto* edit = new CNumRangeEdit(&w.window);
    edit->SetRange(4, 1024);
    edit->show();
    edit->setFocus();
    edit->SetValue(512);
    edit->selectAll();
    QTest::keyClicks(edit, "5000");
    EXPECT_EQ(edit->text(), "5000");
    EXPECT_EQ(edit->cursorPosition(), 4);
    QTest::keyClicks(edit, "00");
    EXPECT_EQ(edit->text(), "500000");
    w.FocusAway();
    EXPECT_EQ(edit->text(), "1024");
    EXPECT_EQ(edit->cursorPosition(), 4);

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, "7");
    EXPECT_EQ(edit->text(), "10247");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), "1024");
    EXPECT_EQ(edit->cursorPosition(), 4);

    // A mnemonic acts without moving the focus: its button reads the clamped value.
    auto* button = new QPushButton(QStringLiteral("&Go"), &w.window);
    button->show();
    QString read;
    QObject::connect(button, &QPushButton::clicked, [&] { read = edit->text(); });
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, "9");
    // The text is 10249 at this point, and the focus stays in the edit, so the clamp has to happen
    // on the mnemonic itself for the button to read 1024.
    QTest::keyClick(edit, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !read.isEmpty(); }, 2000)); // the button's animated click
    EXPECT_EQ(read, "1024");

    // Below the minimum and in range alike: kept while typing, clamped on leaving.
    const std::pair<const char*, const char*> cases[] = {
        {"2", "4"}, {"0", "4"}, {"64", "64"}, {"1024", "1024"}};
    for (const auto& [typed, left] : cases) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        EXPECT_EQ(edit->text(), typed);
        w.FocusAway();
        EXPECT_EQ(edit->text(), left) << typed;
        EXPECT_EQ(edit->cursorPosition(), edit->text().size()) << typed;
    }

    // A negative range: the minimum is applied on leaving, not at the digit that passes it.
    edit->SetRange(-50, 50);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // The edit is empty here and the range reaches below zero, so the minus is accepted as the
    // first character.
    QTest::keyClicks(edit, "-70");
    EXPECT_EQ(edit->text(), "-70");
    w.FocusAway();
    EXPECT_EQ(edit->text(), "-50");

    // A value set from code past a bound shows the bound with the caret after it.
    edit->SetRange(4, 1024);
    edit->setFocus();
    edit->SetValue(2000);
    EXPECT_EQ(edit->text(), "1024");
    EXPECT_EQ(edit->cursorPosition(), 4);
}

// Leaving the field applies the bounds, the step and the padding in one go. Snapping goes toward
// zero, not to the nearest step: with a step of 0.5, 7.3 gives 7.0 although 7.5 is closer. Leading
// zeros fill up to the width of the maximum, so 5 in a range to 360 becomes 005.
TEST(NumRangeEdit, FocusLossClampsSnapsAndPads)
{
    struct
    {
        const char* name;
        float min, max, step;
        int decimals;
        bool leadingZeros, allowEmpty;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"snaps toward zero", -10, 10, 0.5f, 1, false, false, "7.3", "7.0"},
        {"snaps negative toward zero", -10, 10, 0.5f, 1, false, false, "-7.3", "-7.0"},
        {"no step keeps value", -10, 10, 0, 1, false, false, "7.3", "7.3"},
        {"clamps above", 0, 100, 0, 0, false, false, "150", "100"},
        {"clamps below", 10, 100, 0, 0, false, false, "5", "10"},
        {"leading zeros", 0, 360, 0, 0, true, false, "5", "005"},
        {"empty allowed stays empty", 0, 100, 0, 0, false, true, "", ""},
        {"empty not allowed gives minimum", 3, 100, 0, 0, false, false, "", "3"},
    };
    for (const auto& c : cases) {
        // A new window and edit for each case, so no option or recorded message carries over.
        TestWindow w;
        auto* edit = new CNumRangeEdit(&w.window);
        edit->SetRange(c.min, c.max);
        edit->SetDecimals(c.decimals);
        // A step of 0 in the table means that SetStep() is not called, leaving the edit without
        // snapping.
        if (c.step != 0)
            edit->SetStep(c.step);
        edit->m_bLeadingZeros = c.leadingZeros;
        edit->m_bAllowEmpty = c.allowEmpty;
        edit->show();
        edit->setFocus();
        edit->setText(c.typed); // placed as it stands, past the key filter
        Pump();
        w.window.seen.clear();
        w.FocusAway();
        EXPECT_EQ(edit->text(), c.expected) << c.name;
        // The focus notice comes first, the text changes after it.
        ASSERT_FALSE(w.window.seen.empty()) << c.name;
        EXPECT_EQ(w.window.seen.front().message, CNumEdit::WM_NUMEDIT_KILLFOCUS) << c.name;
    }
}

namespace {

// Common starting point of the spin tests: value 1.0, one decimal, range -100 to 100, step 0.5,
// focus in the control and an empty message record. The window is declared before the control
// because the control's initializer needs it as parent, and as a Qt parent it also deletes the
// control.
struct SpinEditFixture : ::testing::Test
{
    TestWindow w;
    CNumSpinEdit* spinEdit = new CNumSpinEdit(&w.window);

    SpinEditFixture()
    {
        spinEdit->setObjectName("719");
        spinEdit->setGeometry(10, 10, 100, 24);
        spinEdit->SetDecimals(1);
        spinEdit->SetRange(-100, 100, false);
        spinEdit->SetStep(0.5f, false);
        spinEdit->SetValue(1.0f);
        spinEdit->show();
        spinEdit->setFocus();
        Pump();
        w.window.seen.clear();
    }
    QString Text() const { return spinEdit->GetEdit()->text(); }
    void ClickArrow(bool up)
    {
        CSpin* spin = spinEdit->GetSpin();
        // Aims two pixels inside the top or bottom edge, so the click lands on the wanted arrow
        // whatever the button's height.
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, up ? 2 : spin->height() - 2));
    }
};

} // namespace

TEST_F(SpinEditFixture, ArrowsKeysAndWheelStep)
{
    ClickArrow(true);
    EXPECT_EQ(Text(), "1.5");
    ClickArrow(false);
    ClickArrow(false);
    EXPECT_EQ(Text(), "0.5");
    QTest::keyClick(spinEdit->GetEdit(), Qt::Key_Up);
    EXPECT_EQ(Text(), "1.0");
    QTest::keyClick(spinEdit->GetEdit(), Qt::Key_Down);
    QTest::keyClick(spinEdit->GetEdit(), Qt::Key_Down);
    QTest::keyClick(spinEdit->GetEdit(), Qt::Key_Down);
    EXPECT_EQ(Text(), "-0.5");
    // A page is ten steps: -0.5 + 10 * 0.5 = 4.5, and the two pages down that follow take off 10
    // to give -5.5.
    QTest::keyClick(spinEdit->GetEdit(), Qt::Key_PageUp);
    EXPECT_EQ(Text(), "4.5");
    QTest::keyClick(spinEdit->GetEdit(), Qt::Key_PageDown);
    QTest::keyClick(spinEdit->GetEdit(), Qt::Key_PageDown);
    EXPECT_EQ(Text(), "-5.5");

    // Two wheel notches up over the edit, one down over the button.
    QPoint at(5, 5);
    // A wheel notch is 120 units, so 240 makes two steps: -5.5 + 2 * 0.5 = -4.5.
    QWheelEvent up(at, spinEdit->GetEdit()->mapToGlobal(at), {}, QPoint(0, 240), Qt::NoButton, {},
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(spinEdit->GetEdit(), &up);
    EXPECT_EQ(Text(), "-4.5");
    QWheelEvent down(at, spinEdit->GetSpin()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(spinEdit->GetSpin(), &down);
    EXPECT_EQ(Text(), "-5.0");
}

TEST_F(SpinEditFixture, StepsAreClampedAndPassZeroExactly)
{
    spinEdit->SetValue(99.0f);
    // Ten steps of 0.5 would lead to 104.0, so the maximum is shown instead.
    QTest::keyClick(spinEdit->GetEdit(), Qt::Key_PageUp);
    EXPECT_EQ(Text(), "100.0");
    spinEdit->SetValue(-0.5f);
    ClickArrow(true);
    // Reaching zero from below must show "0.0", with no minus sign left over and no rest from
    // adding floats.
    EXPECT_EQ(Text(), "0.0");
    // The step counts at full precision; the shown step is rounded to the decimals.
    spinEdit->SetStep(0.25f, false);
    EXPECT_FLOAT_EQ(spinEdit->GetSpin()->GetStep(), 0.3f);
    ClickArrow(true);
    EXPECT_EQ(Text(), "0.3"); // 0.25 shown with one decimal
}

// The button's position is a counter apart from the value shown. At the end of its range it is
// first moved to the middle, so 0 becomes 500 and the click makes it 501; without that, a counter
// at its end would have no room to move. At 600 there is room both ways, so the click just gives
// 599.
TEST_F(SpinEditFixture, SpinPositionIsRecentred)
{
    CSpin* spin = spinEdit->GetSpin();
    spinEdit->SetRange(0, 1000, false);
    spin->SetPos(0);
    ClickArrow(true);
    EXPECT_EQ(spin->GetPos(), 501);
    spin->SetPos(600);
    ClickArrow(false);
    EXPECT_EQ(spin->GetPos(), 599);
}

TEST_F(SpinEditFixture, LargeRangeStillStepsUp)
{
    spinEdit->SetDecimals(0);
    spinEdit->SetRange(0, 65535, false);
    spinEdit->SetStep(1, false);
    // 40000 lies above 32767, the largest signed 16-bit number, so the step up fails if the value
    // or position passes through such a type.
    spinEdit->SetValue(40000);
    ClickArrow(true);
    EXPECT_EQ(Text(), "40001");
}

// An edit used alone reports its own id, but inside the composite the parent window receives 0,
// although the control and its edit are both named 719. The messages themselves keep their
// numbers.
TEST_F(SpinEditFixture, RelaysEditNoticesWithZero)
{
    QTest::keyClicks(spinEdit->GetEdit(), "5");
    Pump();
    auto changes = w.window.Take(CNumEdit::WM_NUMEDIT_CHANGE);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes[0], (RecordedMessage{0x4F4, 0, 0}));
    w.FocusAway();
    auto lost = w.window.Take(CNumEdit::WM_NUMEDIT_KILLFOCUS);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0], (RecordedMessage{0x4E9, 0, 0}));
}

TEST_F(SpinEditFixture, StepMenuChoosesPresetSteps)
{
    CSpin* spin = spinEdit->GetSpin();
    spinEdit->SetStepMenu({"0.1", "0.5", "1", "2", "5", "10"});

    // Not enabled yet: a right click shows nothing.
    QTest::mouseClick(spin, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(spin->GetStepMenu()->isVisible());

    spinEdit->EnableStepMenu(true);
    QTest::mouseClick(spin, Qt::RightButton, {}, QPoint(5, 5));
    QMenu* menu = spin->GetStepMenu();
    ASSERT_TRUE(menu->isVisible());
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 6);
    EXPECT_TRUE(items[1]->isChecked()); // 0.5, the current step
    EXPECT_FALSE(items[0]->isChecked());

    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(items[3]).center());
    Pump();
    EXPECT_FLOAT_EQ(spin->GetStep(), 2.0f);
    auto chosen = w.window.Take(CSpin::WM_SPIN_STEPCHOSEN);
    ASSERT_EQ(chosen.size(), 1u);
    // The first parameter is the index of the chosen item, not the step: item 3 is the entry "2".
    // The next click then goes from 1.0 to 3.0.
    EXPECT_EQ(chosen[0], (RecordedMessage{0x4F5, 3, 0}));
    ClickArrow(true);
    EXPECT_EQ(Text(), "3.0");

    // Only the first five items set a step.
    QTest::mouseClick(spin, Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(items[3]->isChecked());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(items[5]).center());
    Pump();
    EXPECT_FLOAT_EQ(spin->GetStep(), 2.0f);
    // The one message is still that of the first choice, because Take() does not remove it;
    // choosing the sixth item has added none and left the step at 2.
    EXPECT_EQ(w.window.Take(CSpin::WM_SPIN_STEPCHOSEN).size(), 1u);
}

// The limit lies between 59 and 60 pixels: below it the edit takes the full width, from it on the
// button takes 15 and leaves 45 for the edit.
TEST_F(SpinEditFixture, NarrowControlHidesTheSpin)
{
    spinEdit->resize(59, 24);
    EXPECT_EQ(spinEdit->GetSpin()->width(), 0);
    EXPECT_EQ(spinEdit->GetEdit()->width(), 59);
    spinEdit->resize(60, 24);
    EXPECT_EQ(spinEdit->GetSpin()->width(), 15);
    EXPECT_EQ(spinEdit->GetEdit()->width(), 45);
}

TEST_F(SpinEditFixture, FocusEnableAndIds)
{
    // The fixture has already focused the control, so the focus must leave first for the next
    // check to prove anything.
    w.FocusAway();
    spinEdit->setFocus();
    EXPECT_TRUE(spinEdit->GetEdit()->hasFocus());
    // The fixture names the control after building it, so both children must follow a later change
    // of name, not just copy it at construction.
    EXPECT_EQ(spinEdit->GetEdit()->objectName(), "719");
    EXPECT_EQ(spinEdit->GetSpin()->objectName(), "719");
    spinEdit->setEnabled(false);
    EXPECT_FALSE(spinEdit->GetEdit()->isEnabled());
    EXPECT_FALSE(spinEdit->GetSpin()->isEnabled());
}
