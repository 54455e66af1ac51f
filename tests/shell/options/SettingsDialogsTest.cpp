// The option keys, and the settings dialogs of the Setting menu offscreen: the options sheet
// (Enter inside a page, OK and Cancel, a failed save), the output-port sheet opened on the page
// shown last, and the media registration reached from the view.

#include "../view/ViewTestSupport.h"
#include "ShellTestUtil.h"

#include "conditions/ui/RegistMediaDlg.h"
#include "foundation/params/OptionDispCtrl.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "foundation/params/PortParamCtrl.h"
#include "platform/PrivateProfile.h"
#include "printing/ui/PortSetting.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MainTabRules.h"
#include "shell/options/ui/OptionPage.h"
#include "shell/options/ui/OptionSheet.h"
#include "shell/options/ui/SettingsDialogs.h"
#include "support/DemoDatabases.h"
#include "support/Gallery.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using shelltest::MessageBoxRecorder;

namespace {

// The tests work on the INI file behind COptionDispCtrl. They write it raw, drive the real dialogs
// through handlers armed beforehand, and then look at the file again through the control class,
// the profile functions or plain bytes.
class SettingsDialogsTest : public shelltest::ShellInstallationTest
{
protected:
    // The path comes from the same class the tests read the options through, so a raw write and a
    // later getter call meet in one file.
    QString OptionIni() const { return COptionDispCtrl().GetFilePath(); }
    // WriteOnly truncates, so the bytes given become the whole file and nothing of an earlier
    // write is left. The ASSERT ends just this helper on a failed open; the calling test goes on.
    void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened gives a marker text, which keeps it apart from an empty file in
    // a comparison.
    QByteArray ReadFile(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The controls carry their numeric id as object name, so id 5 would be looked up as "5". The
    // result is null if no child has both that name and the type T, and the callers use it without
    // a check.
    template <class T> static T* Find(QWidget* in, int id) { return in->findChild<T*>(QString::number(id)); }
};

TEST_F(SettingsDialogsTest, OptionKeys)
{
    // The object is made before the file is written and is used to the end, so the getters must
    // read the file at each call and not keep values from construction.
    const COptionDispCtrl options;
    EXPECT_EQ(options.GetUnitID(), 0) << "absent";
    EXPECT_FALSE(options.IsInkCalc());
    // InkCalc=2 and ImageFile=-1 are set but are not 1, and the two condition keys of the label
    // section are missing. All four must read as false, while the keys holding 1 read as true.
    WriteFile(OptionIni(), "[DISP_UNIT]\r\nUnitID=1\r\n[JOB_SETTING]\r\nInkCalc=2\r\nFile=1\r\n"
                           "[LABEL_SETTING]\r\nDeviceProfile=1\r\nImageFile=-1\r\nProfileData=1\r\n");
    EXPECT_EQ(options.GetUnitID(), 1);
    EXPECT_FALSE(options.IsInkCalc()) << "only exactly 1 is set";
    EXPECT_TRUE(options.IsFile());
    EXPECT_TRUE(options.IsLabelDeviceProfile());
    EXPECT_FALSE(options.IsLabelImageFile());
    EXPECT_FALSE(options.IsLabelProfileCondition());
    EXPECT_FALSE(options.IsLabelPrintCondition());
    EXPECT_TRUE(options.IsLabelProfileData());

    ASSERT_TRUE(options.SetInkCalc(true));
    ASSERT_TRUE(options.SetLabelDeviceProfile(false));
    ASSERT_TRUE(options.SetLabelPrintCondition(true));
    ASSERT_TRUE(options.SetUnitID(0));
    EXPECT_EQ(platform::GetPrivateProfileString(QStringLiteral("JOB_SETTING"), QStringLiteral("InkCalc"), QString(),
                                                OptionIni()),
              QStringLiteral("1"));
    // The raw key is read here because IsLabelDeviceProfile would be false for a missing key as
    // well. Only the text "0" shows that switching an item off stores a value.
    EXPECT_EQ(platform::GetPrivateProfileString(QStringLiteral("LABEL_SETTING"), QStringLiteral("DeviceProfile"),
                                                QString(), OptionIni()),
              QStringLiteral("0"));
    EXPECT_TRUE(options.IsLabelPrintCondition());
    EXPECT_EQ(options.GetUnitID(), 0);
}

TEST_F(SettingsDialogsTest, EnterInsideAPageKeepsTheSheetAndOkWritesTheShownPages)
{
    // InkCalc starts at 0, so a single press of Space must end at 1. ImageFile=2 is a marker: the
    // getters take it as not set, so a save of the label page would be expected to replace it with
    // 0 or 1.
    WriteFile(OptionIni(), "[JOB_SETTING]\r\nInkCalc=0\r\n[LABEL_SETTING]\r\nImageFile=2\r\n");
    bool stillOpen = false;
    QString unitText;
    // The answer has to be armed before ShowOptions, which does not return until the dialog is
    // closed. The lambda runs in between and leaves its findings in the locals above, which are
    // checked afterwards.
    viewtest::AnswerModal(QString(), [&](QWidget* modal) {
        auto* sheet = qobject_cast<COptionSheet*>(modal);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Option"));
        EXPECT_EQ(sheet->GetTabControl()->width(), COptionSheet::kTabWidth);
        // The text is copied before the index is changed below, as it stands for the unit shown
        // when the file has no UnitID.
        unitText = Find<QComboBox>(sheet, COptionDispPage::IDC_UNIT)->currentText();
        EXPECT_TRUE(SaveGalleryPicture(sheet, QStringLiteral("COptionSheet"),
                                       QStringLiteral("The options sheet: the display unit page")));
        Find<QComboBox>(sheet, COptionDispPage::IDC_UNIT)->setCurrentIndex(1);
        sheet->SetActivePage(1);
        QCheckBox* inkCalc = Find<QCheckBox>(sheet, COptionJobPage::IDC_INK_CALC);
        // Space toggles the focused check box; Return in the same place must not reach the default
        // button and close the sheet. Visibility is noted right after that key and before OK is
        // pressed, or it would tell nothing.
        inkCalc->setFocus();
        QTest::keyClick(inkCalc, Qt::Key_Space);
        QTest::keyClick(inkCalc, Qt::Key_Return);
        stillOpen = sheet->isVisible();
        EXPECT_TRUE(
            SaveGalleryPicture(sheet, QStringLiteral("COptionSheet-operation"),
                               QStringLiteral("The options sheet: the operation page, the ink-consumption "
                                              "estimate switched on")));
        // The same key with the focus on OK has to accept the sheet, so it is the focus that
        // decides what Return does.
        sheet->GetOkButton()->setFocus();
        QTest::keyClick(sheet->GetOkButton(), Qt::Key_Return);
    });
    EXPECT_EQ(settingsdialogs::ShowOptions(nullptr), QDialog::Accepted);
    EXPECT_TRUE(stillOpen) << "Enter in a check box";
    EXPECT_EQ(unitText, QStringLiteral("mm")) << "no unit stored";
    const COptionDispCtrl options;
    EXPECT_EQ(options.GetUnitID(), 1);
    EXPECT_TRUE(options.IsInkCalc());
    // The label page was never shown: its keys are as they were.
    EXPECT_EQ(platform::GetPrivateProfileString(QStringLiteral("LABEL_SETTING"), QStringLiteral("ImageFile"), QString(),
                                                OptionIni()),
              QStringLiteral("2"));
}

TEST_F(SettingsDialogsTest, CancelWritesNothing)
{
    // The comment line and the plain byte comparison at the end make the check strict: a save that
    // kept the values but dropped or reordered lines would fail too.
    const QByteArray before = "; mine\r\n[DISP_UNIT]\r\nUnitID=1\r\n[LABEL_SETTING]\r\nDeviceProfile=1\r\n";
    WriteFile(OptionIni(), before);
    viewtest::AnswerModal(QString(), [](QWidget* modal) {
        auto* sheet = qobject_cast<COptionSheet*>(modal);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(Find<QComboBox>(sheet, COptionDispPage::IDC_UNIT)->currentText(), QStringLiteral("inch"));
        Find<QComboBox>(sheet, COptionDispPage::IDC_UNIT)->setCurrentIndex(0);
        // Showing the label page matters, because OK writes the pages that were shown. With the
        // unit changed from 1 to 0 and two boxes toggled on this page, Cancel has real changes to
        // throw away on both pages.
        sheet->SetActivePage(2);
        EXPECT_TRUE(Find<QCheckBox>(sheet, COptionLabelPage::IDC_DEVICE_PROFILE)->isChecked());
        Find<QCheckBox>(sheet, COptionLabelPage::IDC_DEVICE_PROFILE)->click();
        Find<QCheckBox>(sheet, COptionLabelPage::IDC_PROFILE_DATA)->click();
        EXPECT_TRUE(SaveGalleryPicture(sheet, QStringLiteral("COptionSheet-label"),
                                       QStringLiteral("The options sheet: the items printed on a chart's label")));
        sheet->GetCancelButton()->click();
    });
    EXPECT_EQ(settingsdialogs::ShowOptions(nullptr), QDialog::Rejected);
    EXPECT_EQ(ReadFile(OptionIni()), before);
}

TEST_F(SettingsDialogsTest, FailedSavesAreReported)
{
    // A folder where the INI files should be: nothing can be written there.
    const QString options = OptionIni();
    const QString ports = CPortParamCtrl().GetFilePath();
    // mkpath fails if a plain file already has that name, so these two checks also prove that
    // neither INI file existed before.
    ASSERT_TRUE(QDir().mkpath(options));
    ASSERT_TRUE(QDir().mkpath(ports));
    MessageBoxRecorder boxes;
    // The buttons are found by their id as object name. In the option and port sheets "1" ends the
    // dialog as Accepted and "2" as Rejected.
    viewtest::AnswerModal(QString(), [](QWidget* modal) { modal->findChild<QPushButton*>(QStringLiteral("1"))->click(); });
    // A failed save does not keep the sheet open or change its result: it still ends as Accepted,
    // and the loss is told in one message box that names the file.
    EXPECT_EQ(settingsdialogs::ShowOptions(nullptr), QDialog::Accepted);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The settings could not be saved to the file:\n") + options);
    // The mask cuts the icon out of the style, so the buttons of the box do not matter to this
    // check.
    EXPECT_EQ(boxes.boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);

    viewtest::AnswerModal(QString(), [](QWidget* modal) { modal->findChild<QPushButton*>(QStringLiteral("1"))->click(); });
    EXPECT_EQ(settingsdialogs::ShowPortSettings(nullptr), QDialog::Accepted);
    // The recorder keeps counting from the first half, so the port sheet's message is the second
    // box, at index 1.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, QStringLiteral("The settings could not be saved to the file:\n") + ports);
}

TEST_F(SettingsDialogsTest, PortSheetOpensOnThePageShownLast)
{
    // Both start at -1, which is no page, so a handler that never ran cannot pass for page 0.
    int first = -1, second = -1;
    viewtest::AnswerModal(QString(), [&first](QWidget* modal) {
        auto* tabs = modal->findChild<QTabWidget*>(QStringLiteral("12320"));
        first = tabs->currentIndex();
        // The pages in their tab order: file, IEEE 1394, USB 2, Ethernet.
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        EXPECT_EQ(captions.size(), 4);
        // Page 2 is chosen before OK, and the saved index must then be 2. It is read through a
        // static call, after the first sheet has closed, and the second sheet has to open on it.
        tabs->setCurrentIndex(2);
        modal->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    EXPECT_EQ(settingsdialogs::ShowPortSettings(nullptr), QDialog::Accepted);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(CPortSetting::GetSavedPageIndex(), 2);

    viewtest::AnswerModal(QString(), [&second](QWidget* modal) {
        second = modal->findChild<QTabWidget*>(QStringLiteral("12320"))->currentIndex();
        EXPECT_TRUE(SaveGalleryPicture(modal, QStringLiteral("CPortSettingSheet-setting-menu"),
                                       QStringLiteral("The output-port sheet from the Setting menu, opened again on "
                                                      "the page shown last (USB 2)")));
        modal->findChild<QPushButton*>(QStringLiteral("2"))->click();
    });
    EXPECT_EQ(settingsdialogs::ShowPortSettings(nullptr), QDialog::Rejected);
    EXPECT_EQ(second, 2);
}

TEST_F(SettingsDialogsTest, SettingCommandsOfTheProgramsLauncher)
{
    ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install));
    SetOutputConditionQuery([] { return COutputConditionState{true, true}; });
    auto script = std::make_shared<shelltest::StartupScript>();
    // The program's launcher: no medium in the demo, so the check comes first; cancelled.
    viewtest::ClickInModal(QStringLiteral("230"), QStringLiteral("1191"));
    // The gated start-up holds its result back until Report(true), so the frame becomes visible
    // only after that. The answer to the launcher's dialog is armed before the frame exists, since
    // that dialog can come up while the start-up completes.
    auto frame = std::make_unique<CMainFrame>(shelltest::GatedStartup(script));
    script->Report(true);
    ASSERT_TRUE(shelltest::WaitUntil([&] { return frame->isVisible(); }));

    // Media registration: the dialog of the output conditions; closed with Close.
    bool shown = false;
    viewtest::AnswerModal(QString(), [&shown](QWidget* modal) {
        // The cast gives null for a dialog of another class, so shown stays false if the command
        // opens the wrong one.
        shown = qobject_cast<CRegistMediaDlg*>(modal) != nullptr;
        modal->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    frame->OnCommand(1158);
    EXPECT_TRUE(shown);
    // A modal dialog blocks its parent while it is open; the frame must be usable again once the
    // dialog has gone.
    EXPECT_TRUE(frame->isVisible() && frame->isEnabled());

    // Options from the menu key, cancelled.
    viewtest::AnswerModal(QString(), [](QWidget* modal) {
        EXPECT_NE(qobject_cast<COptionSheet*>(modal), nullptr);
        modal->findChild<QPushButton*>(QStringLiteral("2"))->click();
    });
    frame->OnCommand(32868);
    EXPECT_TRUE(frame->isVisible() && frame->isEnabled());
    // The frame goes first, so that no window is left that could still use a database when the
    // shared instances are deleted.
    frame.reset();
    ledgerwell::CProfileDataBase::DeleteAllInstance();
}

} // namespace
