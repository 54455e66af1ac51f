// The main view's two small dialogs on their own: the initial-settings notice (its state and
// text by what is missing, its results) and the choice of the RIP that receives a profile.

#include "shell/view/ui/SelectTintkeeperDlg.h"
#include "shell/view/ui/SettingCheck.h"

#include "platform/StringTable.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the dialog with the action once it is up; its result.
int RunDialog(QDialog& dialog, const std::function<void()>& action)
{
    // The timer has to be started before exec, which blocks. It fires once the dialog's event loop
    // runs, so the action finds the dialog up. The action must end the dialog, or exec does not
    // return.
    QTimer::singleShot(0, &dialog, action);
    return dialog.exec();
}

TEST(SettingCheckTest, StateAndTextFollowWhatIsMissing)
{
    const QString header = platform::LoadString(61300), media = platform::LoadString(61301),
                  device = platform::LoadString(61302), closing = platform::LoadString(61303);
    struct Case
    {
        bool mediaReady, deviceReady;
        int state;
        QString items;
    };
    // The state is 0 with both missing, 1 without a medium, 2 without a device and -1 with nothing
    // missing. The item texts follow each other directly, the medium first, so any line break must
    // be part of the strings.
    const Case cases[] = {{false, false, 0, media + device},
                          {false, true, 1, media},
                          {true, false, 2, device},
                          {true, true, -1, QString()}};
    for (const Case& c : cases) {
        CSettingCheck check;
        // The arguments say what is ready, not what is missing: true leaves the item out of the
        // text.
        check.SetMissingItems(c.mediaReady, c.deviceReady);
        EXPECT_EQ(check.GetState(), c.state);
        // The widgets carry their control number in decimal as object name, which is how the tests
        // reach them.
        const auto* text = check.findChild<QLabel*>(QString::number(CSettingCheck::IDC_TEXT));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), header + c.items + closing) << c.state;
    }
}

TEST(SettingCheckTest, SettingGivesOneCancelAndClosingTwo)
{
    // The button is looked up when the action runs. The dialog is held by reference, which is
    // enough because it outlives the call of exec that runs the action.
    const auto click = [](QDialog& dialog, int id) {
        return [&dialog, id] { dialog.findChild<QAbstractButton*>(QString::number(id))->click(); };
    };
    CSettingCheck setting, cancel, closed;
    EXPECT_EQ(RunDialog(setting, click(setting, CSettingCheck::IDC_SETTING)), CSettingCheck::kSetting);
    EXPECT_EQ(RunDialog(cancel, click(cancel, CSettingCheck::IDC_CANCEL)), CSettingCheck::kCancel);
    // Closing the window without a button counts as Cancel, so callers have just two results to
    // tell apart.
    EXPECT_EQ(RunDialog(closed, [&closed] { closed.close(); }), CSettingCheck::kCancel);
}

TEST(SelectTintkeeperDlgTest, EachInstallationHasItsResult)
{
    for (const auto& [id, result] :
         {std::pair{CSelectTintkeeperDlg::IDC_STAND_ALONE, CSelectTintkeeperDlg::kStandAlone},
          std::pair{CSelectTintkeeperDlg::IDC_SUITE, CSelectTintkeeperDlg::kSuite}}) {
        // A new dialog for each button, so that the result of the first run cannot be taken for
        // that of the second.
        CSelectTintkeeperDlg dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select install destination"));
        auto* button = dialog.findChild<QToolButton*>(QString::number(id));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->iconSize(), QSize(48, 48));
        // A missing icon resource would not stop the program from building; it shows only as a
        // null icon here.
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(RunDialog(dialog, [button] { button->click(); }), result);
    }
}

} // namespace
