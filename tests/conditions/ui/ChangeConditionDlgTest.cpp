// The change-condition dialog offscreen: which rows it lists with which texts, the second
// question before it gives a row, and Cancel, the close box and an empty list.

#include "conditions/ui/ChangeConditionDlg.h"
#include "wizard/WizardTestSupport.h"
#include "support/Gallery.h"
#include "support/TempInstallation.h"

#include <QListWidget>

namespace conditions::test {
namespace {

using namespace wizardtest;

// Runs the dialog with the script inside its loop; a dialog the script leaves open ends
// rejected, so that a test fails instead of hanging.
int RunDialog(CChangeConditionDlg& dialog, const std::function<void()>& script)
{
    QTimer::singleShot(0, &dialog, [&dialog, script] {
        Pump();
        script();
        Pump();
        if (dialog.isVisible())
            dialog.done(-99);
    });
    return dialog.DoModal();
}

QStringList Lines(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

QPushButton* DialogButton(const CChangeConditionDlg& dialog, int id)
{
    return dialog.findChild<QPushButton*>(QString::number(id));
}

class ChangeConditionDlgTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        m_dialog.SetConditionList(m_rows);
        m_dialog.SetCurrentCondition(6, 0, 0, 100);
    }

    // Two layers and three layers are not offered; the caller's indexes stay.
    const std::vector<tagPrintConditionRow> m_rows = {
        {8, 1, 0, 100}, {6, 0, 1, 200}, {-1, -1, -1, -1}, {4, 1, 1, 300}, {16, 0, 1, 100}};
    CChangeConditionDlg m_dialog;
    BoxRecorder m_boxes;
};

TEST_F(ChangeConditionDlgTest, ListsOneLayerRowsAndGivesTheCallersIndexAfterTheQuestion)
{
    m_boxes.answers = {platform::IDNO, platform::IDYES};
    const int result = RunDialog(m_dialog, [&] {
        QListWidget* list = m_dialog.GetList();
        EXPECT_EQ(list->objectName(), "1341");
        EXPECT_EQ(Lines(list), (QStringList{"Pass: 8  Uni-directional  High speed print:OFF  ",
                                            "Pass: -  Direction: -  High speed print: -  ",
                                            "Pass:16  Bi-directional  High speed print:ON  "}));
        EXPECT_EQ(list->currentRow(), 0) << "the first line is selected";
        SaveGalleryPicture(&m_dialog, QStringLiteral("CChangeConditionDlg"),
                           QStringLiteral("The print conditions a UV illumination preset allows"));

        // The third line is row 4 of the caller's table. No keeps the dialog open.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QTest::mouseClick(DialogButton(m_dialog, platform::IDOK), Qt::LeftButton);
        Pump();
        ASSERT_EQ(m_boxes.boxes.size(), 1u);
        EXPECT_EQ(m_boxes.boxes[0].text, "Print condition in the profile are changed to\n"
                                         "Pass:16  Bi-directional  High speed print:ON  \n"
                                         "Is it ok to proceed?\n"
                                         "(Current setting : Pass: 6  Bi-directional  High speed print:OFF)");
        EXPECT_EQ(m_boxes.boxes[0].style & platform::MB_TYPEMASK, platform::MB_YESNO);
        EXPECT_TRUE(m_dialog.isVisible());
        EXPECT_EQ(m_dialog.GetSelection(), -1);
        QTest::mouseClick(DialogButton(m_dialog, platform::IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(m_dialog.GetSelection(), 4);
    EXPECT_EQ(m_boxes.boxes.size(), 2u);
}

TEST_F(ChangeConditionDlgTest, CancelAndTheCloseBoxChooseNothing)
{
    EXPECT_EQ(RunDialog(m_dialog, [&] { QTest::mouseClick(DialogButton(m_dialog, platform::IDCANCEL), Qt::LeftButton); }),
              platform::IDCANCEL);
    EXPECT_EQ(m_dialog.GetSelection(), -1);
    EXPECT_EQ(RunDialog(m_dialog, [&] { m_dialog.close(); }), platform::IDCANCEL);
    EXPECT_EQ(m_dialog.GetSelection(), -1);
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(ChangeConditionDlgTest, NothingToChooseDisablesOk)
{
    m_dialog.SetConditionList({{6, 0, 0, 200}, {6, 0, 0, 201}});
    EXPECT_EQ(RunDialog(m_dialog, [&] {
                  EXPECT_EQ(m_dialog.GetList()->count(), 0);
                  EXPECT_FALSE(DialogButton(m_dialog, platform::IDOK)->isEnabled());
                  QTest::mouseClick(DialogButton(m_dialog, platform::IDCANCEL), Qt::LeftButton);
              }),
              platform::IDCANCEL);
    EXPECT_EQ(m_dialog.GetSelection(), -1);
}

} // namespace
} // namespace conditions::test
