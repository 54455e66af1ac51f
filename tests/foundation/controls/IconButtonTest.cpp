/*
 * Tests two controls: a button with an icon beside its text, and a spin button that steps the
 * number in a buddy edit. For the first, the gray conversion and the layout are checked as plain
 * calculations, then the painted result and the theme state on a shown window. For the second, a
 * fixture joins spin and edit, and the tests step by call, by arrow click and by a step chosen
 * from the menu.
 */
#include "foundation/controls/IconButton.h"
#include "foundation/controls/MenuSpinButtonCtrl.h"
#include "support/PaintCounter.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each pixel is one case for the gray conversion: a mixed colour, black, white, half transparent,
// fully transparent, pure green, pure blue and a red too weak to leave any gray.
QImage TestIcon()
{
    QImage icon(4, 2, QImage::Format_ARGB32);
    icon.setPixel(0, 0, qRgba(10, 20, 30, 255));
    icon.setPixel(1, 0, qRgba(0, 0, 0, 255));
    icon.setPixel(2, 0, qRgba(255, 255, 255, 255));
    icon.setPixel(3, 0, qRgba(200, 0, 0, 128));
    icon.setPixel(0, 1, qRgba(0, 0, 0, 0));
    icon.setPixel(1, 1, qRgba(0, 255, 0, 255));
    icon.setPixel(2, 1, qRgba(0, 0, 255, 255));
    icon.setPixel(3, 1, qRgba(1, 0, 0, 255));
    return icon;
}

using velmora::test::PaintCounter;

} // namespace

TEST(IconButton, GrayIconKeepsBlackAndTransparency)
{
    // Gray is 0.299 red + 0.587 green + 0.114 blue, cut off and not rounded: pure green gives
    // 149.685 and so 149, where rounding would give 150. Alpha is carried over unchanged.
    const QImage gray = CIconButton::CreateGrayIcon(TestIcon());
    struct Case
    {
        int x, y;
        QRgb expected;
    } cases[] = {
        {0, 0, qRgba(18, 18, 18, 255)},    // trunc(11.74 + 2.99 + 3.42)
        {1, 0, qRgba(0, 0, 0, 255)},       // black stays black
        {2, 0, qRgba(255, 255, 255, 255)}, // trunc(255 * 1.0)
        {3, 0, qRgba(59, 59, 59, 128)},    // trunc(59.8), transparency kept
        {0, 1, qRgba(0, 0, 0, 0)},         {1, 1, qRgba(149, 149, 149, 255)}, // trunc(149.685)
        {2, 1, qRgba(29, 29, 29, 255)},                                       // trunc(29.07)
        {3, 1, qRgba(0, 0, 0, 255)},                                          // trunc(0.299)
    };
    for (const auto& c : cases)
        EXPECT_EQ(gray.pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(IconButton, SizeAndAlignments)
{
    CIconButton button;
    // A null image is refused, while a size of 0 x 0 with a real image means no scaling.
    EXPECT_FALSE(button.SetIcon(QImage(), 0, 0));
    ASSERT_TRUE(button.SetIcon(TestIcon(), 0, 0));
    EXPECT_EQ(button.GetIcon().size(), QSize(4, 2)) << "the icon's own size";
    ASSERT_TRUE(button.SetIcon(TestIcon(), 48, 48));
    EXPECT_EQ(button.GetIcon().size(), QSize(48, 48));
    EXPECT_EQ(button.GetGrayIcon().size(), QSize(48, 48));

    // The icon keeps 10 pixels from its edge and is centred the other way. On the left that is x =
    // 10 and y = (100 - 48) / 2 = 26; on the right x = 200 - 10 - 48 = 142. The text gets all that
    // lies beyond the icon, so on the left it starts at 10 + 48 = 58.
    const QRect item(0, 0, 200, 100);
    struct Case
    {
        int align;
        QRect icon;
        QRect text;
    } cases[] = {
        {0, QRect(10, 26, 48, 48), QRect(QPoint(58, 0), QPoint(199, 99))},
        {1, QRect(142, 26, 48, 48), QRect(QPoint(0, 0), QPoint(141, 99))},
        {2, QRect(76, 10, 48, 48), QRect(QPoint(0, 58), QPoint(199, 99))},
        {3, QRect(76, 42, 48, 48), QRect(QPoint(0, 0), QPoint(199, 41))},
    };
    for (const auto& c : cases) {
        button.m_nIconAlign = c.align;
        QRect icon, text;
        button.CalcLayout(item, icon, text);
        EXPECT_EQ(icon, c.icon) << c.align;
        EXPECT_EQ(text, c.text) << c.align;
    }
}

TEST(IconButton, DisabledDrawsTheGrayIconAndHoverRedrawsAtOnce)
{
    QWidget window;
    window.resize(300, 200);
    auto* button = new CIconButton(&window);
    button->setGeometry(10, 10, 200, 100);
    button->setText("Backup");
    button->m_nIconAlign = CIconButton::ICON_TOP;
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(qRgb(200, 0, 0));
    ASSERT_TRUE(button->SetIcon(red, 0, 0));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QImage shot = button->grab().toImage();
    // The 16 pixel icon is centred in 200, so it starts at (200 - 16) / 2 = 92; the sample lies 3
    // pixels inside it.
    EXPECT_EQ(shot.pixel(92 + 3, 10 + 3), qRgb(200, 0, 0)) << "icon 10 px below the top";
    EXPECT_EQ(button->GetThemeState(), CIconButton::STATE_FOCUSED) << "the only control takes the focus";
    // The focused state would hide the normal one, so the focus has to go first.
    button->clearFocus();
    EXPECT_EQ(button->GetThemeState(), CIconButton::STATE_NORMAL);
    button->setEnabled(false);
    EXPECT_EQ(button->GetThemeState(), CIconButton::STATE_DISABLED);
    shot = button->grab().toImage();
    // Red 200 turns into 200 * 0.299 = 59.8, cut to 59.
    EXPECT_EQ(shot.pixel(92 + 3, 10 + 3), qRgb(59, 59, 59)) << "the grayed copy";
    button->setEnabled(true);

    // Enabling the button may have queued a paint; it is handled before the counter is installed,
    // so that the count belongs to the hover.
    QApplication::processEvents();
    PaintCounter counter;
    button->installEventFilter(&counter);
    QTest::mouseMove(button, QPoint(50, 50));
    EXPECT_TRUE(button->IsHover());
    EXPECT_EQ(button->GetThemeState(), CIconButton::STATE_HOT);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 2000));
    // The leave event is sent by hand, which ends the hover without moving the pointer.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->IsHover());
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(button->GetThemeState(), CIconButton::STATE_PRESSED);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(50, 50));
}

namespace {

// The window owns the edit and the spin button and must be declared before them, as their
// initialisers pass it as parent.
class MenuSpinTest : public ::testing::Test
{
protected:
    QWidget m_window;
    QLineEdit* m_buddy = new QLineEdit(&m_window);
    CMenuSpinButtonCtrl* m_spin = new CMenuSpinButtonCtrl(&m_window);
    void SetUp() override
    {
        m_spin->setGeometry(100, 0, 20, 40);
        m_spin->SetBuddy(m_buddy);
        m_window.resize(200, 60);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    void ClickArrow(bool upper, Qt::MouseButton button = Qt::LeftButton)
    {
        // Clicks 2 pixels from the top or bottom edge; with the 20 x 40 spin button that is (10,
        // 2) or (10, 38).
        QTest::mouseClick(m_spin, button, {}, QPoint(m_spin->width() / 2, upper ? 2 : m_spin->height() - 2));
    }
};

} // namespace

TEST_F(MenuSpinTest, StepValueFormatsAndClamps)
{
    m_spin->SetDecimals(2);
    EXPECT_EQ(m_spin->GetValueFormat(), "%.2f");
    m_spin->SetStepChoices({"0.5", "1", "5"});
    // Command ids count from 1, so this picks the first choice, 0.5.
    ASSERT_TRUE(m_spin->OnMenuCommand(1));
    m_buddy->setText("1.00");
    // The sign is reversed: a negative delta steps up, so 1.00 becomes 1.50. The two lower clicks
    // then take it to 1.00 and 0.50.
    m_spin->StepValue(-1);
    EXPECT_EQ(m_buddy->text(), "1.50");
    ClickArrow(false);
    ClickArrow(false);
    EXPECT_EQ(m_buddy->text(), "0.50");
    m_spin->m_dLower = 0.25;
    m_spin->m_dUpper = 0.75;
    // 0.50 - 0.5 would be 0.00, so the lower limit 0.25 holds. The first upper click reaches 0.75
    // and the second is stopped there.
    m_spin->StepValue(1);
    EXPECT_EQ(m_buddy->text(), "0.25");
    ClickArrow(true);
    ClickArrow(true);
    EXPECT_EQ(m_buddy->text(), "0.75");

    m_spin->SetDecimals(0);
    EXPECT_EQ(m_spin->GetValueFormat(), "%d");
    // The old upper limit of 0.75 would hold the next value down.
    m_spin->m_dUpper = 100;
    m_buddy->setText("7.9");
    // A delta of 0 also steps up: 7.9 cut off without a step would give 7, not 8.
    m_spin->StepValue(0);
    EXPECT_EQ(m_buddy->text(), "8") << "a whole number, truncated";
}

TEST_F(MenuSpinTest, MenuChoosesTheStepByCommandId)
{
    m_spin->SetStepChoices({"0.1", "1", "2", "3", "4", "10"});
    // Until a choice is made the step is 1, not the first entry 0.1. The refused ids below must
    // leave it at that.
    EXPECT_EQ(m_spin->GetStep(), 1.0);
    EXPECT_FALSE(m_spin->OnMenuCommand(0)) << "no item before the first";
    EXPECT_FALSE(m_spin->OnMenuCommand(6)) << "only the first five";
    EXPECT_FALSE(m_spin->OnMenuCommand(-1));
    EXPECT_EQ(m_spin->GetStep(), 1.0);

    // A right click shows the menu with the current step checked; choose the third item.
    bool checkedRight = false;
    // Queued before the right click, because the menu has to be answered while that click is still
    // being handled; the step is read as soon as ClickArrow returns.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        checkedRight = menu->actions()[1]->isChecked() && !menu->actions()[0]->isChecked();
        // The third item has index 2 here and stands for the step "2".
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[2]).center());
    });
    ClickArrow(true, Qt::RightButton);
    EXPECT_TRUE(checkedRight);
    EXPECT_EQ(m_spin->GetStep(), 2.0);
}
