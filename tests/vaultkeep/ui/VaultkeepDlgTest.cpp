/*
 * Drives the backup dialog and the program's start in process, through real clicks and key
 * presses, and checks buttons, progress window, message boxes and exit codes. A folder dialog or
 * the main dialog blocks its caller in a nested event loop, so a test first sets up a watcher
 * whose timer fires inside that loop and acts on the window. Jobs run on after the click, so a
 * test that needs their result spins the event loop until a box is recorded or the dialog is idle.
 * Boxes never block: the fixture's handler records them and returns the queued answers.
 */
#include "VaultkeepFixture.h"

#include "support/Gallery.h"

#include "foundation/controls/IconButton.h"
#include "foundation/controls/MessageDialogTWR.h"
#include "platform/NamedMutex.h"
#include "vaultkeep/TWRBackupThread.h"
#include "vaultkeep/TWRRestoreThread.h"
#include "vaultkeep/ui/VaultkeepApp.h"
#include "vaultkeep/ui/VaultkeepDlg.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace vaultkeep::test {
namespace {

// Runs action on the first modal window of kind T once it is up, while this object lives. A
// window that never comes is given up after a while (and any other modal window closed), so
// no test blocks.
template <class T>
class WhenShown
{
public:
    // The watcher has to exist before the call that opens the window, since that call may not
    // return until the window closes. It must also stay in place while it lives, as the timer's
    // lambda holds its address; destroying it destroys the timer and so ends the watch.
    explicit WhenShown(std::function<void(T*)> action, int giveUpMs = 5000) : m_action(std::move(action))
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this, giveUpMs] {
            // Only the active modal window is looked at. One of another type is left open until
            // the time limit, so a window that comes up before the awaited one has to be dealt
            // with by then.
            QWidget* modal = QApplication::activeModalWidget();
            T* window = dynamic_cast<T*>(modal);
            if (window && window->isVisible()) {
                // Stopped before the action runs: an action that spins the event loop itself would
                // otherwise get further ticks and be run again on the same window.
                m_timer.stop();
                m_shown = true;
                m_action(window);
            } else if (m_clock.elapsed() > giveUpMs) {
                // Closing the stray window lets the blocked caller return; the test then fails on
                // its Shown() check instead of hanging.
                m_timer.stop();
                if (modal)
                    modal->close();
            }
        });
        // A tick comes only while some event loop runs, the nested one of a modal window included.
        // Tests that expect no window therefore wait 30 ms or more, a few ticks of 10 ms.
        m_timer.start(10);
    }
    bool Shown() const { return m_shown; }

private:
    std::function<void(T*)> m_action;
    QTimer m_timer;
    QElapsedTimer m_clock;
    bool m_shown = false;
};

using FolderDialog = WhenShown<QFileDialog>;

// Chooses the folder in the folder dialog that comes next.
FolderDialog* ChooseFolder(const QString& folder, QString* title = nullptr)
{
    // The caller owns the returned watcher and keeps it in a unique_ptr across the click. The
    // folder is captured by copy, but title only as a pointer, so the string it points to must
    // outlive the watcher.
    return new FolderDialog([=](QFileDialog* dialog) {
        if (title)
            *title = dialog->windowTitle();
        // This is the object name of the line edit inside Qt's own file dialog; a native system
        // dialog would have no such child.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(folder);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

FolderDialog* CancelFolder()
{
    // Also owned by the caller. Tests use it both to cancel an expected dialog and, with Shown()
    // false at the end, to prove that none came up.
    return new FolderDialog([](QFileDialog* dialog) { dialog->reject(); });
}

// Finds controls by object name, which the dialog sets to the decimal text of the control's id. A
// button that is not there comes back as null, while Text() needs its label to exist.
class VaultkeepDlgTest : public VaultkeepTest
{
protected:
    static CIconButton* Button(QWidget* dialog, unsigned id)
    {
        return dialog->findChild<CIconButton*>(QString::number(id));
    }
    static QString Text(QWidget* dialog)
    {
        return dialog->findChild<QLabel*>(QString::number(CVaultkeepDlg::IDC_TEXT))->text();
    }
    static QString String(unsigned id) { return platform::LoadString(id); }

    // Clicks a job button with the folder chosen and waits for the job's last message box.
    void ClickJob(CVaultkeepDlg& dialog, unsigned button, const QString& folder)
    {
        // Set up before the click, which comes back only after the folder dialog is closed.
        // Nothing here waits for the job itself: callers that need its result go on with WaitFor.
        std::unique_ptr<FolderDialog> choose(ChooseFolder(folder));
        QTest::mouseClick(Button(&dialog, button), Qt::LeftButton);
        EXPECT_TRUE(choose->Shown());
    }
};

TEST_F(VaultkeepDlgTest, BackupByClicksShowsProgressThenTheFolderName)
{
    CVaultkeepDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.GetRootFolder(), Root());
    EXPECT_EQ(Text(&dialog), "This application backs up and restores VelmoraTintwright.");
    for (unsigned id : {CVaultkeepDlg::IDC_BACKUP, CVaultkeepDlg::IDC_RESTORE, CVaultkeepDlg::IDC_END}) {
        ASSERT_NE(Button(&dialog, id), nullptr);
        EXPECT_TRUE(Button(&dialog, id)->isEnabled());
        EXPECT_FALSE(Button(&dialog, id)->GetIcon().isNull());
    }
    EXPECT_EQ(Button(&dialog, CVaultkeepDlg::IDC_BACKUP)->m_nIconAlign, CIconButton::ICON_TOP);
    EXPECT_EQ(Button(&dialog, CVaultkeepDlg::IDC_END)->m_nIconAlign, CIconButton::ICON_LEFT);
    EXPECT_TRUE(SaveGalleryPicture(&dialog, "CVaultkeepDlg", "Vaultkeep on the demo installation"));

    QString title;
    std::unique_ptr<FolderDialog> choose(ChooseFolder(m_target.path(), &title));
    QTest::mouseClick(Button(&dialog, CVaultkeepDlg::IDC_BACKUP), Qt::LeftButton);
    EXPECT_EQ(title, String(CVaultkeepDlg::IDS_BACKUP_TITLE));
    // Busy until the job's message: the progress window up, every button off, no closing.
    ASSERT_TRUE(dialog.IsBusy());
    // Asserted rather than expected, because the next lines use the pointer.
    ASSERT_NE(dialog.GetProgress(), nullptr);
    EXPECT_TRUE(dialog.GetProgress()->isVisible());
    EXPECT_EQ(dialog.GetProgress()->TextControl()->text(), String(CVaultkeepDlg::IDS_BACKUP_PROGRESS));
    // Pictured with its moving block at a fixed place, so that two galleries compare.
    for (int i = 0; i < 40 && dialog.GetProgress()->GetCurrentCell() != 5; ++i)
        dialog.GetProgress()->StepProgress();
    EXPECT_TRUE(SaveGalleryPicture(dialog.GetProgress(), "CMessageDialogTWR-vaultkeep",
                                   "Vaultkeep's progress window while the backup runs"));
    for (unsigned id : {CVaultkeepDlg::IDC_BACKUP, CVaultkeepDlg::IDC_RESTORE, CVaultkeepDlg::IDC_END})
        EXPECT_FALSE(Button(&dialog, id)->isEnabled());
    // Escape and the window's close request are separate ways to end a dialog, so both are tried
    // while the job runs.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays while its job runs";

    ASSERT_TRUE(WaitFor([&] { return !m_boxes.empty(); }));
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_EQ(dialog.GetProgress(), nullptr);
    ASSERT_EQ(m_boxes.size(), 1u);
    // The name carries the fixture's fixed clock: 31 January 2024, 14:25:01 gives 20240131_142501.
    EXPECT_EQ(m_boxes[0].text, "The backup has been done successfully. \nThe data was backed up in the folder. "
                               "(VIRODBackup20240131_142501)");
    EXPECT_EQ(m_boxes[0].style, platform::MB_ICONINFORMATION);
    EXPECT_TRUE(QFileInfo(BackupFolder() + "/Profile/Profile").isFile());
    for (unsigned id : {CVaultkeepDlg::IDC_BACKUP, CVaultkeepDlg::IDC_RESTORE, CVaultkeepDlg::IDC_END})
        EXPECT_TRUE(Button(&dialog, id)->isEnabled());
}

TEST_F(VaultkeepDlgTest, RestoreByClicksReportsItsEnd)
{
    CVaultkeepDlg dialog;
    dialog.show();
    ClickJob(dialog, CVaultkeepDlg::IDC_BACKUP, m_target.path());
    ASSERT_TRUE(WaitFor([&] { return !m_boxes.empty(); }));
    // Drops the backup's message, so that the texts read below are the restore's alone.
    m_boxes.clear();

    // Changed after the backup was made, so the file can match the backup again only if the
    // restore really put it back.
    Write(Root() + "User/LightInk/8bit/Gloss.curve8", "changed");
    // Only one answer is queued; a further yes/no question gets the fixture's default, No.
    Answer({platform::IDYES}); // replace the curves; the four live media are kept
    QString title;
    std::unique_ptr<FolderDialog> choose(ChooseFolder(BackupFolder(), &title));
    QTest::mouseClick(Button(&dialog, CVaultkeepDlg::IDC_RESTORE), Qt::LeftButton);
    EXPECT_EQ(title, String(CVaultkeepDlg::IDS_RESTORE_TITLE));
    EXPECT_EQ(dialog.GetProgress()->TextControl()->text(), String(CVaultkeepDlg::IDS_RESTORE_PROGRESS));
    ASSERT_TRUE(WaitFor([&] { return !dialog.IsBusy(); }));
    // With no box recorded the index is -1, for which value() gives an empty string, so the check
    // fails instead of reading out of range.
    EXPECT_EQ(BoxTexts().value(BoxTexts().size() - 1), String(CVaultkeepDlg::IDS_RESTORE_DONE));
    EXPECT_EQ(ReadTree(Root() + "User").at("LightInk/8bit/Gloss.curve8"),
              ReadTree(BackupFolder()).at("User/LightInk/8bit/Gloss.curve8"));

    // A failed restore: the folder holds no backup.
    m_boxes.clear();
    // This is the parent of the backup folder: it contains a backup but is not one itself.
    ClickJob(dialog, CVaultkeepDlg::IDC_RESTORE, m_target.path());
    ASSERT_TRUE(WaitFor([&] { return !dialog.IsBusy(); }));
    // The order matters: first the reason, then the dialog's closing message that the restore
    // failed.
    EXPECT_EQ(BoxTexts(), (QStringList{String(CModuleManager::IDS_NO_BACKUP_FILE),
                                       String(CVaultkeepDlg::IDS_RESTORE_FAILED)}));
    EXPECT_EQ(m_boxes.back().style, platform::MB_ICONERROR);
}

TEST_F(VaultkeepDlgTest, CancelledFolderDialogLeavesTheDialogIdle)
{
    CVaultkeepDlg dialog;
    dialog.show();
    for (unsigned id : {CVaultkeepDlg::IDC_BACKUP, CVaultkeepDlg::IDC_RESTORE}) {
        std::unique_ptr<FolderDialog> cancel(CancelFolder());
        QTest::mouseClick(Button(&dialog, id), Qt::LeftButton);
        EXPECT_TRUE(cancel->Shown());
        EXPECT_FALSE(dialog.IsBusy());
        EXPECT_EQ(dialog.GetProgress(), nullptr);
        EXPECT_TRUE(Button(&dialog, id)->isEnabled());
    }
    EXPECT_TRUE(m_boxes.empty());
    // The chosen-folder parent is new for each test, so an entry in it could only come from a job
    // that ran despite the cancel.
    EXPECT_TRUE(QDir(m_target.path()).isEmpty());
}

TEST_F(VaultkeepDlgTest, JobThatCannotStartIsReportedAndLeavesTheDialogIdle)
{
    // A process-wide switch, which the fixture's TearDown turns off again for later tests.
    CModuleManager::SetThreadStartFailureForTest(true);
    CVaultkeepDlg dialog;
    dialog.show();
    const struct
    {
        unsigned button, failure;
    } jobs[] = {{CVaultkeepDlg::IDC_BACKUP, CVaultkeepDlg::IDS_BACKUP_FAILED},
                {CVaultkeepDlg::IDC_RESTORE, CVaultkeepDlg::IDS_RESTORE_FAILED}};
    for (const auto& job : jobs) {
        m_boxes.clear();
        ClickJob(dialog, job.button, m_target.path());
        // Checked with no WaitFor in between: a failed start has to be reported, and the dialog
        // idle again, before the click returns.
        EXPECT_FALSE(dialog.IsBusy());
        EXPECT_EQ(dialog.GetProgress(), nullptr);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text, String(job.failure));
        EXPECT_EQ(m_boxes[0].style, platform::MB_ICONERROR);
        EXPECT_TRUE(Button(&dialog, CVaultkeepDlg::IDC_END)->isEnabled());
        EXPECT_TRUE(Button(&dialog, job.button)->isEnabled());
    }
}

TEST_F(VaultkeepDlgTest, NoJobWithoutAnInstallationFolder)
{
    // Something that exists but is not a folder, for the second case below.
    QFile file(m_install.DemoDir() + "/a file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The cases run in order on one installation, each overwriting the value the one before left;
    // the deleted value is simply set again by the second.
    const struct
    {
        const char* name;
        std::function<void()> spoil;
    } roots[] = {
        {"no registry value",
         [&] { m_install.DeleteMachineValue(TempInstallation::MachineKey(), "FLD_TWR_ROOT"); }},
        {"a file", [&] { m_install.SetMachineString(TempInstallation::MachineKey(), "FLD_TWR_ROOT", file.fileName()); }},
        {"missing", [&] { m_install.SetMachineString(TempInstallation::MachineKey(), "FLD_TWR_ROOT", Root() + "gone/"); }},
    };
    for (const auto& root : roots) {
        SCOPED_TRACE(root.name);
        // Done before the dialog is built, so that the dialog meets the bad value at its start.
        root.spoil();
        CVaultkeepDlg dialog;
        dialog.show();
        EXPECT_FALSE(dialog.IsRootValid());
        EXPECT_EQ(Text(&dialog), String(CVaultkeepDlg::IDS_NO_INSTALL_FOLDER));
        EXPECT_FALSE(Button(&dialog, CVaultkeepDlg::IDC_BACKUP)->isEnabled());
        EXPECT_FALSE(Button(&dialog, CVaultkeepDlg::IDC_RESTORE)->isEnabled());
        EXPECT_TRUE(Button(&dialog, CVaultkeepDlg::IDC_END)->isEnabled());
        std::unique_ptr<FolderDialog> cancel(CancelFolder());
        // Called directly, since a click on a disabled button would do nothing and prove nothing
        // about the handlers' own check.
        dialog.OnBackup();
        dialog.OnRestore();
        QTest::qWait(30);
        EXPECT_FALSE(cancel->Shown()) << "no job is offered";
        if (std::string(root.name) == "missing") {
            EXPECT_TRUE(SaveGalleryPicture(&dialog, "CVaultkeepDlg-noinstall",
                                           "Vaultkeep without an installation folder: no job can start"));
        }
    }
}

TEST_F(VaultkeepDlgTest, RunningMainProgramIsAskedAboutOnTheButtons)
{
    // Holding the main program's mutex in the test is enough to make it count as running. It is
    // taken before the dialog is built and held to the end of the test.
    platform::NamedMutex mainProgram(QStringLiteral("hVelmoraTintwright2Instance"));
    ASSERT_TRUE(mainProgram.IsOwned());
    CVaultkeepDlg dialog;
    dialog.show();
    EXPECT_TRUE(dialog.IsMainProgramRunning());
    for (unsigned id : {CVaultkeepDlg::IDC_BACKUP, CVaultkeepDlg::IDC_RESTORE}) {
        m_boxes.clear();
        std::unique_ptr<FolderDialog> cancel(CancelFolder());
        // Queued before the click, because the question is asked and answered inside it.
        Answer({platform::IDNO});
        QTest::mouseClick(Button(&dialog, id), Qt::LeftButton);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text, String(CVaultkeepDlg::IDS_MAIN_PROGRAM_RUNNING));
        EXPECT_EQ(m_boxes[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
        // Gives the watcher's 10 ms timer time to notice a folder dialog, had one been opened.
        QTest::qWait(30);
        EXPECT_FALSE(cancel->Shown()) << "No cancels the button";
    }
    // Yes goes on to the folder dialog.
    std::unique_ptr<FolderDialog> cancel(CancelFolder());
    Answer({platform::IDYES});
    QTest::mouseClick(Button(&dialog, CVaultkeepDlg::IDC_BACKUP), Qt::LeftButton);
    EXPECT_TRUE(cancel->Shown());
}

TEST_F(VaultkeepDlgTest, EnterNeitherClosesNorPresses)
{
    CVaultkeepDlg dialog;
    dialog.show();
    // Would catch the folder dialog if Enter pressed the backup button; a pressed end button would
    // show as a hidden dialog instead.
    std::unique_ptr<FolderDialog> cancel(CancelFolder());
    for (QWidget* target : {static_cast<QWidget*>(Button(&dialog, CVaultkeepDlg::IDC_BACKUP)),
                            static_cast<QWidget*>(Button(&dialog, CVaultkeepDlg::IDC_END)),
                            static_cast<QWidget*>(&dialog)}) {
        target->setFocus();
        // Qt reports the main key and the keypad key as different codes, so each is sent to each
        // target.
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter);
    }
    QTest::qWait(50);
    EXPECT_FALSE(cancel->Shown());
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(Button(&dialog, CVaultkeepDlg::IDC_END), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The program's start, in process: the arguments choose the jobs; the dialog's end is exit 0.
class VaultkeepAppTest : public VaultkeepDlgTest
{
protected:
    // Starts the application; inspect sees the dialog once it is up and must end it.
    int Start(const QStringList& arguments, std::function<void(CVaultkeepDlg*)> inspect, bool* shown = nullptr)
    {
        // In place before InitInstance, which runs the dialog to its end. With an empty inspect
        // the dialog is rejected at once, so a start that was expected to be refused cannot block.
        WhenShown<CVaultkeepDlg> watch(inspect ? inspect : [](CVaultkeepDlg* d) { d->reject(); });
        CVaultkeepApp app;
        // False both after a finished dialog and after a refused start; the exit code tells them
        // apart, 0 for the first and 1 for the second.
        EXPECT_FALSE(app.InitInstance(arguments));
        if (shown)
            *shown = watch.Shown();
        return app.ExitInstance();
    }
};

TEST_F(VaultkeepAppTest, ArgumentsChooseTheJobs)
{
    // Letters count in either case, "rd" enables restore alone just as "r" does, and an unknown
    // argument such as "x" acts like none.
    const struct
    {
        QStringList arguments;
        bool backup, restore;
    } cases[] = {
        {{"Vaultkeep"}, true, true},      {{"Vaultkeep", "x"}, true, true},   {{"Vaultkeep", "b"}, true, false},
        {{"Vaultkeep", "B"}, true, false}, {{"Vaultkeep", "r"}, false, true},  {{"Vaultkeep", "R"}, false, true},
        {{"Vaultkeep", "rd"}, false, true}, {{"Vaultkeep", "RD"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        bool shown = false;
        const int code = Start(
            c.arguments,
            [&](CVaultkeepDlg* dialog) {
                EXPECT_EQ(Button(dialog, CVaultkeepDlg::IDC_BACKUP)->isEnabled(), c.backup);
                EXPECT_EQ(Button(dialog, CVaultkeepDlg::IDC_RESTORE)->isEnabled(), c.restore);
                // Ends the dialog from inside its own loop; without it InitInstance would not
                // return.
                QTest::mouseClick(Button(dialog, CVaultkeepDlg::IDC_END), Qt::LeftButton);
            },
            &shown);
        EXPECT_TRUE(shown);
        EXPECT_EQ(code, 0);
    }
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(VaultkeepAppTest, RunningProgramsAtStart)
{
    {
        // Lives only in this block, so that the starts further down do not find another instance.
        platform::NamedMutex other(QStringLiteral("hVaultkeep"));
        bool shown = false;
        EXPECT_EQ(Start({"Vaultkeep"}, nullptr, &shown), 1);
        EXPECT_TRUE(m_boxes.empty()) << "a second Vaultkeep ends silently";
        EXPECT_FALSE(shown);
    }
    // Still held during the "rd" start below, so the missing question there is due to the
    // argument, not to the main program being gone.
    platform::NamedMutex mainProgram(QStringLiteral("hVelmoraTintwright2Instance"));
    Answer({platform::IDNO});
    bool shown = false;
    EXPECT_EQ(Start({"Vaultkeep", "b"}, nullptr, &shown), 1);
    EXPECT_FALSE(shown);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, String(CVaultkeepApp::IDS_MAIN_PROGRAM_RUNNING));
    // A plain yes/no box, unlike the dialog's own question, which adds an icon and makes No the
    // default.
    EXPECT_EQ(m_boxes[0].style, platform::MB_YESNO);

    // "rd" asks neither at start nor on its button.
    m_boxes.clear();
    const int code = Start({"Vaultkeep", "rd"}, [&](CVaultkeepDlg* dialog) {
        EXPECT_FALSE(dialog->IsMainProgramRunning());
        std::unique_ptr<FolderDialog> cancel(CancelFolder());
        QTest::mouseClick(Button(dialog, CVaultkeepDlg::IDC_RESTORE), Qt::LeftButton);
        EXPECT_TRUE(cancel->Shown());
        QTest::mouseClick(Button(dialog, CVaultkeepDlg::IDC_END), Qt::LeftButton);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(m_boxes.empty());
}

} // namespace
} // namespace vaultkeep::test
