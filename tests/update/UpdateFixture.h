#pragma once
// An update package in a temporary folder beside a demo installation: the updater "runs"
// from the package folder (so it finds the package's "Module.list" there), the installed
// version is 2.10, the shortcut folders lie in a home folder of the test's own, and every
// message box is recorded and answered.

#include "support/TempInstallation.h"
#include "support/TreeSnapshot.h"
#include "platform/MessageBox.h"
#include "platform/Program.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "support/Printers.h"

namespace update::test {

using velmora::test::Differences;
using velmora::test::Snapshot;
using velmora::test::TakeSnapshot;

class UpdateFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_install.IsValid());
        ASSERT_TRUE(m_package.isValid() && m_home.isValid());
        SetInstalledVersion("2.10");
        ASSERT_TRUE(QDir().mkpath(m_install.Path(QStringLiteral("Parameter"))));
        m_install.WriteFile(QStringLiteral("Bin/Data.txt"), "old data\r\n");
        m_install.WriteFile(QStringLiteral("Param/Old.ini"), "[Old]\r\n");
        platform::SetRunningProgramPathForTest(PackagePath(QStringLiteral("Update")));
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            m_env.push_back({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
        // A desktop session has its desktop and its menu.
        QDir().mkpath(DesktopFolder());
        QDir().mkpath(m_home.filePath(QStringLiteral("data/applications")));
        m_oldHandler = platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            m_messages.push_back(r);
            return platform::IDOK;
        });
    }

    void TearDown() override
    {
        platform::SetMessageBoxHandler(m_oldHandler);
        for (const auto& [name, value] : m_env) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

    void SetInstalledVersion(const QByteArray& version)
    {
        m_install.WriteFile(QStringLiteral("Bin/Version.dat"), "[VersionInfo]\r\nVersion=" + version + "\r\n");
    }

    QString PackagePath(const QString& relative) const { return m_package.filePath(relative); }
    QString DesktopFolder() const { return m_home.filePath(QStringLiteral("Desktop")); }
    QString MenuFolder() const { return m_home.filePath(QStringLiteral("data/applications/VelmoraTintwrightII")); }

    // "Module.list" from lines joined with CR LF, as the package tools write it.
    void WriteList(const QByteArray& text)
    {
        QByteArray crlf = text;
        crlf.replace("\n", "\r\n");
        WritePackageFile(QStringLiteral("Module.list"), crlf);
    }

    void WritePackageFile(const QString& relative, const QByteArray& data,
                          QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                           QFile::ReadOther)
    {
        const QString path = PackagePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(data), data.size());
        f.close();
        QFile::setPermissions(path, permissions);
    }

    // A module compressed by the Debian tool, under the name the module list gives it.
    void WriteCompressedModule(const QString& relative, const QByteArray& data)
    {
        WritePackageFile(relative, data);
        const QString path = PackagePath(relative);
        ASSERT_EQ(QProcess::execute(QStringLiteral("mscompress"), {path}), 0) << "mscompress must be installed";
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(path + u'_', path));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(f.read(4) == "SZDD");
    }

    // The stand-in Vaultkeep where the updater looks for the real one.
    void InstallFakeVaultkeep(const QString& root)
    {
        QDir().mkpath(root + QStringLiteral("Bin"));
        const QString target = root + QStringLiteral("Bin/Vaultkeep");
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_VAULTKEEP), target));
    }

    // What the stand-in recorded (working folder, then each argument); empty when it did
    // not run within the bounded wait.
    QStringList WaitForVaultkeep(const QString& root, int timeoutMs = 10000)
    {
        const QString file = root + QStringLiteral("Bin/Vaultkeep.args");
        QElapsedTimer timer;
        timer.start();
        while (!QFileInfo::exists(file) && timer.elapsed() < timeoutMs)
            QThread::msleep(20);
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        lines.removeLast();
        return lines;
    }

    // The installation and the shortcut folders.
    Snapshot Everything() const
    {
        Snapshot all = TakeSnapshot(m_install.DemoDir());
        const Snapshot home = TakeSnapshot(m_home.path());
        for (auto it = home.begin(); it != home.end(); ++it)
            all.insert(QStringLiteral("~") + it.key(), it.value());
        return all;
    }

    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const auto& m : m_messages)
            texts << m.text;
        return texts;
    }

    TempInstallation m_install;
    QTemporaryDir m_package;
    QTemporaryDir m_home;
    std::vector<platform::MessageBoxRequest> m_messages;

private:
    platform::MessageBoxHandler m_oldHandler;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_env;
};

} // namespace update::test
