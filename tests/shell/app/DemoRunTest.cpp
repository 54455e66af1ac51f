// What the README's run command does, step by step: lay out the demo installation with the
// tool, then start the program on it.

#include "platform/FileLock.h"
#include "platform/RegistryHive.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr int kDemoWaitMs = 60000;

int LayOut(const QString& folder, QString* errors = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral(VELMORA_BINARY_DIR "/bin/lay-out-demo"),
               {QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo"), folder});
    if (!tool.waitForFinished(kDemoWaitMs))
        return -1;
    if (errors)
        *errors = QString::fromLocal8Bit(tool.readAllStandardError());
    return tool.exitCode();
}

TEST(DemoRunTest, LaysOutTheDemoAndStartsTheProgramOnIt)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString demo = base.filePath(QStringLiteral("my demo"));
    ASSERT_EQ(LayOut(demo), 0);

    // Complete, under its final name, naming itself in its hives, with its databases.
    EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"my demo"}));
    platform::RegistryHive machine;
    ASSERT_TRUE(machine.Load(demo + QStringLiteral("/machine.reg"), nullptr));
    const platform::RegValue* root = machine.Value(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\VelmoraTintwrightII"), QStringLiteral("FLD_TWR_ROOT"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(*root, platform::RegValue::String(demo + QStringLiteral("/Tintwright/")));
    EXPECT_TRUE(QFileInfo(demo + QStringLiteral("/LocalProfile/Profile")).isFile());
    EXPECT_TRUE(QFileInfo(demo + QStringLiteral("/Isolarc/ProfileDB/Profile.mdb")).isFile());
    EXPECT_TRUE(QFileInfo(demo + QStringLiteral("/Tintwright/Job")).isDir());

    // A second lay-out leaves the first alone.
    QString errors;
    EXPECT_EQ(LayOut(demo, &errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("exists already"))) << errors.toStdString();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELMORA_MESSAGE_BOXES"), QStringLiteral("stderr"));
    env.insert(QStringLiteral("VELMORA_MACHINE_HIVE"), demo + QStringLiteral("/machine.reg"));
    env.insert(QStringLiteral("VELMORA_USER_HIVE"), demo + QStringLiteral("/user.reg"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), base.path());
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VELMORA_BINARY_DIR "/bin/VelmoraTintwrightII"), {});
    ASSERT_TRUE(program.waitForStarted(kDemoWaitMs));
    // Running, holding its lock, with nothing to tell the operator.
    const QString lock = base.path() + QStringLiteral("/velmora/hVelmoraTintwright2Instance.lock");
    QElapsedTimer timer;
    timer.start();
    while (!platform::FileLock::IsHeldByOther(lock) && timer.elapsed() < kDemoWaitMs && program.state() == QProcess::Running)
        QThread::msleep(20);
    EXPECT_TRUE(platform::FileLock::IsHeldByOther(lock));
    EXPECT_FALSE(program.waitForFinished(1500)); // still running after the start-up job has reported
    EXPECT_FALSE(program.readAllStandardError().contains("message box:"));
    program.kill();
    program.waitForFinished(kDemoWaitMs);
}

} // namespace
