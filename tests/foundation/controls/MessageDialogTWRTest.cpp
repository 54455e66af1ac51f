/*
 * Checks the progress dialog by its geometry, by stepping it directly, and by letting its timer
 * run and reading the painted pixels. Tests that look at cells, labels or visibility call Create()
 * first, while StepProgress() also works on a dialog that was not created. The last test settles
 * which events close it.
 */
#include "foundation/controls/MessageDialogTWR.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

TEST(MessageDialogTWR, CellLayout)
{
    CMessageDialogTWR dlg(0, nullptr);
    ASSERT_TRUE(dlg.Create());
    ASSERT_EQ(dlg.width(), 230);
    const auto& cells = dlg.GetCells();
    ASSERT_EQ(cells.size(), 10u);
    // u = 230 - 20 - 2 = 208, c = 20, d = 6.
    const int h = dlg.height();
    // Cells are 20 wide with a gap of 2, which gives the pitch of 22: the tenth starts at 6 + 9 *
    // 22 = 204 and ends 6 short of the width of 230.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(cells[i].left(), 6 + i * 22);
        EXPECT_EQ(cells[i].width(), 20);
        EXPECT_EQ(cells[i].top(), h - 15);
        EXPECT_EQ(cells[i].height(), 10);
    }
    // QRect includes its bottom-right point, so 223 is the last cell's right column; the region
    // begins one row below the cells' top.
    EXPECT_EQ(dlg.GetCellRegion(), QRect(QPoint(6, h - 14), QPoint(6 + 9 * 22 + 19, h - 6)));
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dlg.isModal());
    ASSERT_NE(dlg.findChild<QLabel*>("1133"), nullptr);
    EXPECT_EQ(dlg.findChild<QLabel*>("1133")->text(), "Now creating a wizard...");
}

TEST(MessageDialogTWR, BlockGoesToAndFro)
{
    CMessageDialogTWR dlg(0, nullptr, 157, 100000, 3);
    std::vector<int> seen;
    for (int i = 0; i < 9; ++i) {
        dlg.StepProgress();
        seen.push_back(dlg.GetCurrentCell());
    }
    // Cells count from 1, and an end cell is not repeated when the direction turns, so three cells
    // repeat every four steps.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 2, 1, 2, 3, 2, 1}));
    CMessageDialogTWR one(0, nullptr, 157, 100000, 1);
    one.StepProgress();
    one.StepProgress();
    EXPECT_EQ(one.GetCurrentCell(), 1) << "a single cell stays lit";
}

TEST(MessageDialogTWR, TimerStepsAndPaintsTheBlock)
{
    CMessageDialogTWR dlg(61472, nullptr, 138, 10, 10);
    ASSERT_TRUE(dlg.Create());
    ASSERT_NE(dlg.findChild<QLabel*>("1003"), nullptr) << "the backup tool's template";
    EXPECT_EQ(dlg.findChild<QLabel*>("1003")->text(), "No error message is available.")
        << "the message replaces the template's text";
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.GetCurrentCell() >= 2; }, 5000));
    // Stopped before the cell is read, since another step before the grab would light a different
    // one.
    platform::KillTimer(&dlg, CMessageDialogTWR::TIMER_STEP);
    const int current = dlg.GetCurrentCell();
    const QImage shot = dlg.grab().toImage();
    for (int i = 0; i < 10; ++i) {
        const QRect cell = dlg.GetCells()[i];
        EXPECT_EQ(shot.pixelColor(cell.topLeft()), QColor(77, 77, 77)) << "outline " << i;
        const QColor inside = shot.pixelColor(cell.left() + 3, cell.top() + 3);
        EXPECT_EQ(inside, i == current - 1 ? QColor(104, 255, 104) : QColor(245, 255, 245)) << i;
    }
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::white));
}

TEST(MessageDialogTWR, OnlyTheOwnerClosesIt)
{
    CMessageDialogTWR dlg(0, nullptr);
    ASSERT_TRUE(dlg.Create());
    // Escape would reject a plain QDialog; here neither it, Return nor Alt+F4 hides the window.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QTest::keyClick(&dlg, Qt::Key_Return);
    QTest::keyClick(&dlg, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(dlg.isVisible());
    platform::SendMessage(&dlg, CMessageDialogTWR::WM_CLOSE);
    EXPECT_FALSE(dlg.isVisible());

    CMessageDialogTWR other(0, nullptr);
    ASSERT_TRUE(other.Create());
    EXPECT_TRUE(other.close());
    EXPECT_FALSE(other.isVisible());
}
