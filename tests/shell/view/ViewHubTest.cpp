// The view's messages offscreen: the start-up result (1528) with the initial-settings check,
// the end of the device program and of the installation tool (1525), and installing profiles
// through the stand-in tool with the profile database released and opened again.

#include "ShellTestUtil.h"
#include "ViewTestSupport.h"

#include "foundation/settings/AppParamSingleton.h"
#include "ledgerwell/catalogue/ACInfoModelTWR.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/MainTabRules.h"
#include "shell/frame/VelmoraTintwrightView.h"
#include "shell/view/ui/SelectTintkeeperDlg.h"
#include "shell/view/ui/SettingCheck.h"
#include "support/DemoDatabases.h"
#include "support/Gallery.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

using shelltest::MessageBoxRecorder;
using shelltest::Pump;

namespace {

constexpr uint32_t kMainDatabase = 3;

// Runs the real frame and view against a controlled surrounding: m_script decides when and how the
// start-up ends, m_launcher answers for the other screens and notes the calls, and the outside
// programs are real processes started from the temporary installation. A test sets up its state,
// calls MakeFrame, then reports the start-up and waits for the frame to show.
class ViewHubTest : public shelltest::ShellInstallationTest
{
protected:
    ViewHubTest()
    {
        SetOutputConditionQuery([] { return COutputConditionState{true, true}; });
        // The installation tool runs as its own process, so it learns the path of its record
        // through the environment that it inherits.
        qputenv("VELMORA_TINTKEEPER_RECORD", QFile::encodeName(Record()));
    }
    ~ViewHubTest() override
    {
        // Reported here also for tests that have already done so or never did; the script has to
        // accept a second report. The frame goes next, while the databases that it may use still
        // exist, and only then are these closed.
        m_script->Report(true);
        m_frame.reset();
        // The program closes them at its exit.
        ledgerwell::CProfileDataBase::DeleteAllInstance();
        // The environment belongs to the whole test process, and the record path points into this
        // test's own installation, so it must not reach the next test.
        qunsetenv("VELMORA_TINTKEEPER_RECORD");
    }

    // Builds the frame but does not show it: that waits for the report of the script. Whatever the
    // start-up looks at, such as the medium, the mode or the device file, is best set before.
    // m_view is borrowed from the frame and must not be used after m_frame is reset.
    void MakeFrame()
    {
        m_frame = std::make_unique<CMainFrame>(shelltest::GatedStartup(m_script),
                                               viewtest::ScreenCtrlDouble(m_launcher));
        m_view = m_frame->GetView();
    }
    // The frame shown after a successful start-up, with the main profile database open.
    void StartWithDatabaseOpen()
    {
        MakeFrame();
        m_script->Report(true);
        // A failed ASSERT leaves only this function, not the test that called it. The callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(shelltest::WaitUntil([this] { return m_frame->isVisible(); }));
        // The model is gone when this function returns, but the database instance that it opened
        // stays; the tests check for it afterwards.
        ledgerwell::CACInfoModelTWR model;
        ledgerwell::CError dbError;
        ASSERT_NE(model.GetDataBase(&dbError), nullptr);
    }
    QString Record() const { return m_install.DemoDir() + QStringLiteral("/tintkeeper.record"); }
    QString SettingPath(int id) const
    {
        QString path;
        CAppParamSingleton::GetInstance()->GetPath(id, path);
        return path;
    }
    // The device program: a script at path 46 that writes what it is given into the device
    // file (its second argument), the reason (if any) on standard error and ends with the exit
    // code.
    void MakeDeviceProgram(const char* deviceId, int exitCode, const char* reason = "")
    {
        const QString program = SettingPath(CAppParamSingleton::PATH_FILE_PS_EXE_DEVICE);
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script insists on /s as its first argument and ends with 9 otherwise, so a wrong
        // command line shows up as a failed run.
        QByteArray script = "#!/bin/sh\n[ \"$1\" = /s ] || exit 9\n";
        // An empty deviceId leaves the device file unwritten, which plays a program that ends
        // without a choice. The text is put between single quotes and used as the printf format,
        // so it must hold neither a quote nor a percent sign.
        if (*deviceId)
            script += QByteArray("printf '") + deviceId + "' > \"$2\"\n";
        if (*reason)
            script += QByteArray("echo '") + reason + "' >&2\n";
        script += "exit " + QByteArray::number(exitCode) + "\n";
        f.write(script);
        f.close();
        // A newly written file is not executable, so the right is added to those it has. A second
        // call replaces the script, as opening for writing truncates the file.
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    }
    // The tool adds one line for each run, with fields parted by tabs. A missing record gives an
    // empty list, which the tests read as "the tool has not run".
    QStringList RecordLines() const
    {
        QFile f(Record());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Script and launcher state are shared with the objects inside the frame, so a test can still
    // steer them and read the noted calls after the frame has been built.
    std::shared_ptr<shelltest::StartupScript> m_script = std::make_shared<shelltest::StartupScript>();
    std::shared_ptr<viewtest::CScreenCtrlDouble::State> m_launcher =
        std::make_shared<viewtest::CScreenCtrlDouble::State>();
    std::unique_ptr<CMainFrame> m_frame;
    CVelmoraTintwrightView* m_view = nullptr;
};

TEST_F(ViewHubTest, NoMediumMeansTheInitialSettingsCheckFirst)
{
    m_launcher->hasMedia = false;
    MakeFrame();
    QString text;
    // The answer is arranged before the report, because the notice is modal: once it is up, the
    // waiting code goes on only after it has been closed.
    viewtest::AnswerModal(QString::number(CSettingCheck::IDD), [&text](QWidget* check) {
        // The text is copied out while the dialog exists; the checks on it run later, when the
        // dialog is gone.
        text = check->findChild<QLabel*>(QString::number(CSettingCheck::IDC_TEXT))->text();
        EXPECT_TRUE(SaveGalleryPicture(check, QStringLiteral("CSettingCheck"),
                                       QStringLiteral("The notice of missing initial settings: no medium "
                                                      "registered yet")));
        check->findChild<QAbstractButton*>(QString::number(CSettingCheck::IDC_CANCEL))->click();
    });
    m_script->Report(true);
    // Cancel does not end the program: the frame comes up all the same, without a medium.
    ASSERT_TRUE(shelltest::WaitUntil([this] { return m_frame->isVisible(); }));
    EXPECT_TRUE(text.contains(QStringLiteral(">Registration of a media name")));
    // The installation comes with a device file, so only the medium is missing and the text must
    // not name the device.
    EXPECT_FALSE(text.contains(QStringLiteral(">Selection of a Measurement device")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("also possible to set it up on the main window.")));
    EXPECT_FALSE(m_launcher->calls.contains(QStringLiteral("RegisterMedia")));
    EXPECT_TRUE(m_frame->isEnabled());
}

TEST_F(ViewHubTest, SettingRunsTheRegistrationAndTheDeviceProgramBeforeTheFrameShows)
{
    m_launcher->hasMedia = false;
    m_launcher->registerMediaResult = 1;
    // Registration has to change what the launcher answers afterwards, or the view would still
    // find no medium. The state is captured as a plain pointer, because a shared pointer stored
    // inside the state itself would keep it alive for good.
    m_launcher->onRegisterMedia = [state = m_launcher.get()] { state->hasMedia = true; };
    // With the device file removed both items are missing, so the Setting button leads through the
    // registration and the device program.
    ASSERT_TRUE(QFile::remove(SettingPath(CAppParamSingleton::PATH_FILE_DEVICE)));
    MakeDeviceProgram("DeviceDTP41", 0);
    MakeFrame();
    QString text;
    viewtest::AnswerModal(QString::number(CSettingCheck::IDD), [&text](QWidget* check) {
        text = check->findChild<QLabel*>(QString::number(CSettingCheck::IDC_TEXT))->text();
        check->findChild<QAbstractButton*>(QString::number(CSettingCheck::IDC_SETTING))->click();
    });
    // Made before the report, so that it catches any message box from the whole sequence; none is
    // expected, since the program ends with 0 and leaves its file.
    MessageBoxRecorder boxes;
    m_script->Report(true);
    ASSERT_TRUE(
        shelltest::WaitUntil([this] { return m_launcher->calls.contains(QStringLiteral("RegisterMedia")); }));
    EXPECT_TRUE(text.contains(QStringLiteral(">Registration of a media name")));
    EXPECT_TRUE(text.contains(QStringLiteral(">Selection of a Measurement device")));
    ASSERT_TRUE(shelltest::WaitUntil([this] { return m_frame->isVisible(); }));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(m_view->IsMediaRegistered());
    EXPECT_TRUE(m_view->IsDeviceFile());
    QFile device(SettingPath(CAppParamSingleton::PATH_FILE_DEVICE));
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_EQ(device.readAll(), QByteArray("DeviceDTP41"));
}

TEST_F(ViewHubTest, DeviceProgramThatLeavesNoFileIsReported)
{
    MakeFrame();
    m_script->Report(true);
    ASSERT_TRUE(shelltest::WaitUntil([this] { return m_frame->isVisible(); }));
    EXPECT_TRUE(m_view->IsDeviceFile());
    ASSERT_TRUE(QFile::remove(SettingPath(CAppParamSingleton::PATH_FILE_DEVICE)));
    // Exit code 0 but no file: a good exit code alone is not taken as success, the view also looks
    // for the file.
    MakeDeviceProgram("", 0);
    MessageBoxRecorder boxes;
    m_frame->OnCommand(1159);
    EXPECT_FALSE(m_frame->isVisible()) << "hidden while the program runs";
    ASSERT_TRUE(shelltest::WaitUntil([this] { return m_frame->isVisible(); }));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Cannot find the measurement device file."));
    EXPECT_EQ(boxes.boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_FALSE(m_view->IsDeviceFile());

    // An exit code other than 0: what failed and why, no check of the file, the frame back.
    MakeDeviceProgram("", 4, "velmora-device: no instrument answers");
    // The recorder stays in use, so it is emptied to let the count of 1 stand for the second run
    // alone.
    boxes.boxes.clear();
    // 32803 leads to the same device program as 1159 above, so both ways into it are covered.
    m_frame->OnCommand(32803);
    ASSERT_TRUE(shelltest::WaitUntil([this] { return m_frame->isVisible(); }));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The message is put together from what failed, the program with its exit code, and the text
    // that the program wrote to standard error. The file is missing here too, but a second box
    // about it would break the count of 1.
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The measuring device has not been set up.\nThe program "
                                                  "velmora-device ended with exit code 4.\n\n"
                                                  "velmora-device: no instrument answers"));
    EXPECT_EQ(boxes.boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_TRUE(m_frame->isEnabled());
}

TEST_F(ViewHubTest, ModeNinetyNineNeedsNoMedium)
{
    // The mode comes from the machine settings, so it is written before the frame is built.
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), 99);
    m_launcher->hasMedia = false;
    MakeFrame();
    m_script->Report(true);
    // No answer to a modal dialog is arranged: if the notice came up for the missing medium, it
    // would stay open and the frame would not show in time.
    ASSERT_TRUE(shelltest::WaitUntil([this] { return m_frame->isVisible(); }));
    EXPECT_EQ(m_view->GetAppMode(), 99);
}

TEST_F(ViewHubTest, DatabaseInUseEndsTheProgramWithItsOwnMessage)
{
    MakeFrame();
    // Code and text are set before the report, which hands them to the frame as the reason for the
    // failure. This code has a message of its own, and the program then closes without ever
    // showing the frame.
    m_script->errorCode = 1013017;
    m_script->errorText = QStringLiteral("Profile.mdb");
    QSignalSpy closed(m_frame.get(), &CMainFrame::closed);
    MessageBoxRecorder boxes;
    m_script->Report(false);
    ASSERT_TRUE(shelltest::WaitUntil([&] { return closed.count() == 1; }));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              QStringLiteral(
                  "Kestrune or Tintkeeper is working.\nPlease terminate these application and restart TWR."));
    EXPECT_EQ(boxes.boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_FALSE(m_frame->isVisible());
}

TEST_F(ViewHubTest, InstallingReleasesTheDatabaseAndOpensItAgain)
{
    ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install));
    ASSERT_TRUE(m_install.PlaceOutsidePrograms());
    ASSERT_NO_FATAL_FAILURE(StartWithDatabaseOpen());
    ASSERT_TRUE(ledgerwell::CProfileDataBase::IsExistInstance(kMainDatabase));

    MessageBoxRecorder boxes;
    m_frame->OnCommand(1161); // "Start install" on the Install page
    // Checked straight after the command with no wait between, so the release must be done by the
    // time OnCommand returns and not at some later event.
    EXPECT_FALSE(ledgerwell::CProfileDataBase::IsExistInstance(kMainDatabase)) << "released for the tool";
    EXPECT_FALSE(m_frame->isVisible());
    ASSERT_TRUE(shelltest::WaitUntil([this] { return m_frame->isVisible(); }));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(ledgerwell::CProfileDataBase::IsExistInstance(kMainDatabase)) << "opened again";
    const QStringList lines = RecordLines();
    ASSERT_EQ(lines.size(), 1);
    // Only one installation exists so far, so the tool starts without a question; the choice
    // dialog would block here, as no answer to it is arranged.
    EXPECT_EQ(lines[0].section(u'\t', 1, 1), QStringLiteral("stand-alone"));
    EXPECT_EQ(lines[0].section(u'\t', 2, 2) + u'/', m_install.DemoDir() + QStringLiteral("/Isolarc/"))
        << "run in its own folder";

    // Both installations: the operator chooses the suite's tool.
    ASSERT_TRUE(QFile::copy(SettingPath(CAppParamSingleton::PATH_FILE_EXE_TINT_KEEPER),
                            SettingPath(CAppParamSingleton::PATH_FILE_EXE_TINT_KEEPER_SUITE)));
    // Arranged before the command, as the choice is modal and comes up while OnCommand is being
    // handled.
    viewtest::AnswerModal(QString::number(CSelectTintkeeperDlg::IDD), [](QWidget* choice) {
        EXPECT_TRUE(
            SaveGalleryPicture(choice, QStringLiteral("CSelectTintkeeperDlg"),
                               QStringLiteral("The choice of the RIP that receives the profiles, when both "
                                              "are installed")));
        choice->findChild<QAbstractButton*>(QString::number(CSelectTintkeeperDlg::IDC_SUITE))->click();
    });
    m_frame->OnCommand(32791);
    // Waits for the second record line as well as for the frame, so the line read below is sure to
    // be from this run.
    ASSERT_TRUE(shelltest::WaitUntil([this] { return m_frame->isVisible() && RecordLines().size() == 2; }));
    EXPECT_EQ(RecordLines()[1].section(u'\t', 1, 1), QStringLiteral("Quillon_KT01"));
}

TEST_F(ViewHubTest, AFailingInstallationToolSaysWhyAndTheDatabaseComesBack)
{
    ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install));
    ASSERT_TRUE(m_install.PlaceOutsidePrograms());
    ASSERT_NO_FATAL_FAILURE(StartWithDatabaseOpen());
    // The stand-in cannot write its record there, and says so.
    const QString record = m_install.DemoDir() + QStringLiteral("/no such folder/tintkeeper.record");
    // Replaces the path set by the constructor. It works because the tool reads the environment
    // only when it starts, and the destructor removes the variable in any case.
    qputenv("VELMORA_TINTKEEPER_RECORD", QFile::encodeName(record));

    MessageBoxRecorder boxes;
    m_frame->OnCommand(1161);
    ASSERT_TRUE(shelltest::WaitUntil([this] { return m_frame->isVisible(); }));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The profile installation has failed.\nThe program "
                                                  "velmora-tintkeeper ended with exit code 1.\n\n"
                                                  "velmora-tintkeeper: cannot write ") +
                                       record + QStringLiteral(": No such file or directory"));
    EXPECT_EQ(boxes.boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_TRUE(m_frame->isEnabled());
    // The database is opened again after a failed run too; otherwise the shown frame would have to
    // work without its profiles.
    EXPECT_TRUE(ledgerwell::CProfileDataBase::IsExistInstance(kMainDatabase)) << "opened again";
}

TEST_F(ViewHubTest, DatabaseComesBackAlsoWhenNoToolCanStart)
{
    // The outside programs are not placed here, so there is no tool to start. The database must
    // come back on this path as well, although no process ends that could trigger it.
    ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install));
    ASSERT_NO_FATAL_FAILURE(StartWithDatabaseOpen());

    MessageBoxRecorder boxes;
    m_frame->OnCommand(1161);
    ASSERT_TRUE(shelltest::WaitUntil([this] { return m_frame->isVisible(); }));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Cannot find the selected file."));
    EXPECT_TRUE(ledgerwell::CProfileDataBase::IsExistInstance(kMainDatabase));
    // The empty record confirms that the message stands for a tool that did not start, and not for
    // one that ran and failed.
    EXPECT_TRUE(RecordLines().isEmpty());
}

} // namespace
