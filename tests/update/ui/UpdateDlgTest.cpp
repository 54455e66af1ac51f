/*
 * Drives the updater's windows with synthetic clicks and keys, from the confirmation and progress
 * dialogs to the about box and the whole application start. The package's module list has to be
 * written before a window is created, since titles, texts and the length of the progress bar come
 * from it. Controls are found by object names that are numbers: "1" is the OK button and "2" is
 * Cancel. Modal windows block the test, so a timer queued beforehand does the looking and clicking
 * from inside their event loop. Message boxes are collected in m_messages, and snapshots show
 * whether files changed.
 */
#include "UpdateFixture.h"
#include "support/Gallery.h"
#include "support/KillTest.h"
#include "update/UpdateTexts.h"
#include "update/ui/AboutDlg.h"
#include "update/ui/ProgressDlg.h"
#include "update/ui/UpdateApp.h"
#include "update/ui/UpdateDlg.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace update;
using update::test::Differences;
using update::test::Snapshot;
using update::test::UpdateFixture;

namespace {

// A single copy of Data.txt, with the title and text the dialog shows. Tests that press OK or
// start a real update must also put Data.txt into the package; the list alone only names it.
const QByteArray kPackage = "[Setting]\nCaption=Velmora TintwrightII Update 2.20\n"
                            "Message=This updates Velmora TintwrightII 2.00 to 2.99 to version 2.20. "
                            "Close the program before you go on.\nProcessCount=1\n"
                            "OldVersion.min=2.00\nOldVersion.max=2.99\nCount=1\n"
                            "[Exe.0]\nExeParam=cp\nDirCount=1\n[Dir.0]\nDirName=Bin\nMCount=1\nModule.0=Data.txt\n";

class UpdateDlgTest : public UpdateFixture
{
protected:
    // The click is handled before this returns, so a caller can check the result of the whole
    // update right away. If the button is missing, the ASSERT leaves only this helper and the test
    // carries on.
    void Click(QWidget& dlg, const char* id)
    {
        auto* button = dlg.findChild<QPushButton*>(QString::fromLatin1(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

} // namespace

TEST_F(UpdateDlgTest, ShowsThePackagesTitleAndMessage)
{
    WriteList(kPackage);
    CUpdateDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Velmora TintwrightII Update 2.20"));
    ASSERT_NE(dlg.findChild<QLabel*>(QStringLiteral("1006")), nullptr);
    EXPECT_EQ(dlg.MessageControl()->text(),
              QStringLiteral("This updates Velmora TintwrightII 2.00 to 2.99 to version 2.20. Close the program before "
                             "you go on."));
    SaveGalleryPicture(&dlg, QStringLiteral("CUpdateDlg"), QStringLiteral("the updater's confirmation, texts from Module.list"));
}

// A missing list is no error for the dialog: OK closes it as accepted, without a message and
// without a change.
TEST_F(UpdateDlgTest, WithoutAModuleListTheTextsAreEmptyAndOkEndsSilently)
{
    const Snapshot before = Everything();
    CUpdateDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QString());
    EXPECT_EQ(dlg.MessageControl()->text(), QString());
    Click(dlg, "1");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(m_messages.empty()) << MessageTexts().join(u'|').toStdString();
    EXPECT_EQ(Everything(), before);
}

TEST_F(UpdateDlgTest, CancelChangesNothing)
{
    WriteList(kPackage);
    // The package is complete on purpose, so that OK would have replaced the file and the
    // unchanged snapshot is owed to Cancel.
    WritePackageFile(QStringLiteral("Module/Bin/Data.txt"), "new data");
    const Snapshot before = Everything();
    CUpdateDlg dlg;
    dlg.show();
    Click(dlg, "2");
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(Everything(), before);
}

TEST_F(UpdateDlgTest, OkRunsTheUpdateAndReportsSuccessInTheSystemLanguage)
{
    for (const bool japanese : {false, true}) {
        m_messages.clear();
        m_install.SetJapanese(japanese);
        // Written again in each round. Otherwise the second language would start with the "new
        // data" of the first, and the check below would pass without any copy.
        m_install.WriteFile(QStringLiteral("Bin/Data.txt"), "old data");
        WriteList(kPackage);
        WritePackageFile(QStringLiteral("Module/Bin/Data.txt"), "new data");
        CUpdateDlg dlg;
        dlg.show();
        Click(dlg, "1");
        EXPECT_EQ(m_install.ReadFile(QStringLiteral("Bin/Data.txt")), "new data");
        // Has to stop the test when it fails, because the next lines read element 0.
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].text, japanese ? QStringLiteral("インストールが完了しました。")
                                               : QStringLiteral("Installation has been completed successfully."));
        EXPECT_EQ(m_messages[0].style, platform::MB_OK | platform::MB_ICONINFORMATION);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor is gone";
        // The progress window belongs to the job and cannot be reached from here, so it is
        // searched for by name among all top-level windows. It may still exist but must not be
        // visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<QDialog*>(w) && w->objectName() == QStringLiteral("CProgressDlg") && w->isVisible());
    }
}

TEST_F(UpdateDlgTest, ProgressRunsToTheProcessCount)
{
    struct Case
    {
        QByteArray list;
        int maximum;
    };
    // Without ProcessCount the bar runs to 65535. A larger value keeps its low 16 bits only: 70000
    // - 65536 = 4464.
    for (const Case& c : {Case{"[Setting]\nProcessCount=12\n", 12}, Case{"[Setting]\n", 65535},
                          Case{"[Setting]\nProcessCount=70000\n", 70000 & 0xFFFF}}) {
        WriteList(c.list);
        // The braces are needed: with round brackets the line would declare a function instead of
        // creating a dialog.
        CProgressDlg progress{CModuleList()};
        EXPECT_TRUE(progress.isVisible());
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(progress.Bar()->minimum(), 0);
        EXPECT_EQ(progress.Bar()->maximum(), c.maximum);
        EXPECT_EQ(progress.Bar()->objectName(), QStringLiteral("1003"));
        progress.StepIt();
        EXPECT_EQ(progress.GetPos(), 1);
        EXPECT_EQ(progress.Bar()->value(), 1);
        progress.Close();
        EXPECT_FALSE(progress.isVisible());
        // Override cursors form a stack in Qt, so nullptr proves that Close() took back what the
        // dialog had set. A cursor left over would also spoil the next round.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    WriteList("[Setting]\nProcessCount=3\n");
    CProgressDlg progress{CModuleList()};
    progress.SetPos(7);
    EXPECT_EQ(progress.GetPos(), 7) << "the job's count goes on past the bar";
    // QProgressBar ignores a value above its maximum and would have stayed where it was. The 3
    // shows that the dialog limits the position itself, while GetPos() keeps the full 7.
    EXPECT_EQ(progress.Bar()->value(), 3);
    // Escape closes an ordinary QDialog, so the dialog has to hold it back while the job is
    // running.
    QTest::keyClick(&progress, Qt::Key_Escape);
    EXPECT_TRUE(progress.isVisible()) << "only the job closes it";
    progress.SetPos(2);
    SaveGalleryPicture(&progress, QStringLiteral("CProgressDlg"), QStringLiteral("the update job's progress, two of three steps"));
}

TEST_F(UpdateDlgTest, WindowMenuOpensTheAboutBox)
{
    WriteList(kPackage);
    CUpdateDlg dlg;
    dlg.show();
    QAction* about = dlg.findChild<QAction*>(QStringLiteral("IDM_ABOUTBOX"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), QStringLiteral("Infometion UpdateExe(&A)..."));
    QStringList seen;
    // Queued before the action is triggered, because trigger() returns only when the about box is
    // closed. If the box is not the active window, nothing is noted and the comparison at the end
    // fails.
    QTimer::singleShot(0, [&] {
        auto* box = dynamic_cast<CAboutDlg*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen << box->windowTitle();
        for (QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                seen << label->text();
        SaveGalleryPicture(box, QStringLiteral("CAboutDlg-update"),
                           QStringLiteral("The updater's about box"));
        // Ends the modal loop and lets trigger() return, so it has to come after the texts and the
        // picture have been taken.
        QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    about->trigger();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Update"), QStringLiteral("Update.exe Version 1.0"),
                                 QStringLiteral("Applies an update package to the installation.")}));
    dlg.OnSysCommand(0x20); // any other command does nothing
    EXPECT_TRUE(m_messages.empty());
}

// An update killed half-way (in a process of its own): the updater's next start undoes it
// before its dialog shows, and says so.
TEST_F(UpdateDlgTest, StartUndoesAKilledUpdateBeforeTheDialog)
{
    WriteList(kPackage);
    WritePackageFile(QStringLiteral("Module/Bin/Data.txt"), "new data");
    const Snapshot before = Everything();
    // Killed once the new file is in place, before the update is complete.
    ASSERT_TRUE(velmora::test::RunKilled(QStringLiteral(UPDATE_KILL_RUNNER), {m_package.path()}, 4).killed);
    // Makes sure the kill really left a changed installation. Otherwise the last comparison would
    // hold even if nothing had been undone.
    ASSERT_NE(Differences(before, Everything()), "");

    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* dlg = dynamic_cast<CUpdateDlg*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        // Copies the messages at the moment the dialog is up. Read after InitInstance(), they
        // could not tell whether the notice came before the dialog or after it.
        shown = MessageTexts();
        Click(*dlg, "2");
    });
    CUpdateApp app;
    // Blocks until the timer has pressed Cancel. As no update runs after that, the final snapshot
    // shows the work of the undo alone.
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(shown, QStringList{Text(EText::InterruptedUndone, false)}) << "before the dialog";
    EXPECT_EQ(Differences(before, Everything()), "");
}
