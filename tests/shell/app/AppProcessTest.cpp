// The real program as a process, on a temporary demo installation, with bounded waits. Its
// message boxes go to standard error (VELMORA_MESSAGE_BOXES=stderr) so that nothing blocks.

#include "ShellTestUtil.h"

#include "foundation/settings/AppParamSingleton.h"
#include "platform/NamedMutex.h"
#include "shell/app/VelmoraTintwrightApp.h"
#include "support/DemoDatabases.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 60000; // generous: the program may run under the sanitizers on a busy machine

class AppProcessTest : public shelltest::ShellInstallationTest
{
protected:
    // A complete installation: its media database too, so that a started program gets past
    // its start-up.
    AppProcessTest() { EXPECT_TRUE(velmora::test::MakeInstallationDatabase(m_install)); }

    void Start(QProcess& process, const QStringList& arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VELMORA_MESSAGE_BOXES"), QStringLiteral("stderr"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VELMORA_BINARY_DIR "/bin/VelmoraTintwrightII"), arguments);
        ASSERT_TRUE(process.waitForStarted(kWaitMs)) << process.errorString().toStdString();
    }
    static bool WaitForLock()
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kWaitMs) {
            if (platform::NamedMutex::Exists(QString::fromLatin1(CVelmoraTintwrightApp::kInstanceMutex)))
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    static void Stop(QProcess& process)
    {
        process.kill();
        process.waitForFinished(kWaitMs);
    }
};

TEST_F(AppProcessTest, SecondInstanceExitsAndLeavesTheFirstRunning)
{
    QProcess first;
    Start(first);
    ASSERT_TRUE(WaitForLock()) << first.readAllStandardError().toStdString();

    QProcess second;
    Start(second);
    ASSERT_TRUE(second.waitForFinished(kWaitMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_FALSE(second.readAllStandardError().contains("message box:"));

    // The first has got past its start-up meanwhile (a failure would be told within a second
    // or so) and runs on, untouched.
    EXPECT_FALSE(first.waitForFinished(2000));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_FALSE(first.readAllStandardError().contains("message box:"));
    Stop(first);
}

// The end of a session (SIGTERM): the program ends as when its window is closed, through its
// whole teardown, within a bound far above what it takes (about 0.1 s, under the sanitizers too).
constexpr int kExitBoundMs = 10000;

TEST_F(AppProcessTest, SessionEndRunsTheTeardownWithinItsBound)
{
    QProcess program;
    Start(program);
    ASSERT_TRUE(WaitForLock()) << program.readAllStandardError().toStdString();
    EXPECT_FALSE(program.waitForFinished(3000)); // past its start-up, its first-start window up
    QElapsedTimer exit;
    exit.start();
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(kWaitMs));
    EXPECT_LT(exit.elapsed(), kExitBoundMs);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(program.readAllStandardError().contains("message box:"));
    // The teardown ran: the list layout is saved and the instance lock is free.
    const QByteArray layout = m_install.ReadFile(QStringLiteral("Parameter/EtcValue.ini"));
    for (const char* section : {"[COLUM_STATUS]", "[COLUM_WIDTH]", "[MAIN_VIEW]", "[EDIT_VIEW]"})
        EXPECT_TRUE(layout.contains(section)) << section;
    EXPECT_FALSE(platform::NamedMutex::Exists(QString::fromLatin1(CVelmoraTintwrightApp::kInstanceMutex)));
}

TEST_F(AppProcessTest, SessionEndInAPeerInstallationTellsThePeerWithinItsBound)
{
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"),
                              CAppParamSingleton::CODE_RIP_ZEP);
    const QString log = m_install.Path(QStringLiteral("zep-peer.log"));
    QProcess peer;
    peer.start(QStringLiteral(VELMORA_BINARY_DIR "/bin/zep-peer"), {QStringLiteral("-log:") + log});
    ASSERT_TRUE(peer.waitForStarted(kWaitMs));
    ASSERT_TRUE(peer.waitForReadyRead(kWaitMs));
    const QByteArray port = peer.readLine().trimmed().mid(5);
    ASSERT_FALSE(port.isEmpty());
    const auto peerLog = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    QProcess program;
    Start(program,
          {QStringLiteral("-svrhost:127.0.0.1"), QStringLiteral("-svrport:") + QString::fromLatin1(port),
           QStringLiteral("-myport:0"), QStringLiteral("-slave")});
    ASSERT_TRUE(WaitForLock()) << program.readAllStandardError().toStdString();
    // Past its start-up: the peer has its start notice (a busy machine may take a while).
    QElapsedTimer started;
    started.start();
    while (!peerLog().contains("code=4f03") && started.elapsed() < kWaitMs && !program.waitForFinished(50)) {
    }
    ASSERT_TRUE(peerLog().contains("code=4f03")) << program.readAllStandardError().toStdString();
    EXPECT_FALSE(program.waitForFinished(1000)); // its first-start window up
    QElapsedTimer exit;
    exit.start();
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(kWaitMs));
    EXPECT_LT(exit.elapsed(), kExitBoundMs);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(program.readAllStandardError().contains("message box:"));
    // The start notice went out when the start-up was over; the terminate notice comes last.
    EXPECT_EQ(peerLog(), "OK code=4f03 seq=1 port=0 texts=[]\nOK code=4f04 seq=2 port=0 texts=[]\n");
    peer.kill();
    peer.waitForFinished(kWaitMs);
}

struct ProcessCase
{
    const char* name;
    std::function<void(TempInstallation&)> prepare;
    const char* message;
};

class AppProcessRefusalTest : public AppProcessTest, public ::testing::WithParamInterface<ProcessCase>
{
};

TEST_P(AppProcessRefusalTest, ShowsWhyAndExits)
{
    GetParam().prepare(m_install);
    QProcess program;
    Start(program);
    const bool finished = program.waitForFinished(kWaitMs);
    if (!finished)
        Stop(program);
    ASSERT_TRUE(finished);
    EXPECT_EQ(program.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(errors.contains(QStringLiteral("message box: ") + QString::fromUtf8(GetParam().message)))
        << errors.toStdString();
    EXPECT_FALSE(platform::NamedMutex::Exists(QString::fromLatin1(CVelmoraTintwrightApp::kInstanceMutex)));
}

INSTANTIATE_TEST_SUITE_P(
    Installations, AppProcessRefusalTest,
    ::testing::Values(
        ProcessCase{"BrokenSettings", [](TempInstallation& i) { i.RemoveIniKey(QStringLiteral("FLD_JOB")); },
                    "Failed to initialize the application.\n[1010013]:(FLD_JOB)"},
        ProcessCase{"PeerInCharge",
                    [](TempInstallation& i) {
                        i.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"),
                                          CAppParamSingleton::CODE_RIP_ZEP);
                    },
                    "Cannot start TWR directly!"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
