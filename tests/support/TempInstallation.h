#pragma once
// A complete installation in a temporary folder, laid out from resources/demo/ for any
// test: the machine and user hives (VELMORA_MACHINE_HIVE / VELMORA_USER_HIVE point at them),
// the installation root with its settings INI and data files, the folders the settings
// name, the sibling products' install folders and the local profile folder. The program
// pretends to be "VelmoraTintwrightII" on an English system, and every process-wide
// singleton is reset on construction and destruction, so a test may change registry
// values, INI keys or files before the first singleton is created.
//
//   <DemoDir>/machine.reg, user.reg
//   <DemoDir>/Tintwright/          the root (FLD_TWR_ROOT), settings in Parameter/Settings.ini
//   <DemoDir>/Isolarc/, ZEP/, Quillon/, LocalProfile/
//
// "@DEMO@" in the demo's .reg files stands for DemoDir.

#include "platform/RegistryHive.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

class TempInstallation
{
public:
    TempInstallation();
    ~TempInstallation();
    TempInstallation(const TempInstallation&) = delete;
    TempInstallation& operator=(const TempInstallation&) = delete;

    bool IsValid() const { return m_valid; }
    QString DemoDir() const;
    // The installation root, with its trailing '/'.
    QString Root() const;
    // A path under the root.
    QString Path(const QString& relative) const;
    QString SettingsIniPath() const;
    QString MachineHivePath() const;
    QString UserHivePath() const;

    // Full key paths of the program's keys.
    static QString MachineKey(); // HKEY_LOCAL_MACHINE\SOFTWARE\Velmora\VelmoraTintwrightII
    static QString UserKey();    // HKEY_CURRENT_USER\SOFTWARE\Velmora\VelmoraTintwrightII

    // Changes a hive file in place (the machine hive too, which the programs cannot write).
    void EditMachineHive(const std::function<void(platform::RegistryHive&)>& edit);
    void EditUserHive(const std::function<void(platform::RegistryHive&)>& edit);
    void SetMachineString(const QString& key, const QString& name, const QString& value);
    void SetMachineDword(const QString& key, const QString& name, quint32 value);
    void DeleteMachineValue(const QString& key, const QString& name);
    void DeleteMachineKey(const QString& key); // with its sub-keys

    // The settings INI, section "APP_PARAM", CR LF kept.
    void SetIniValue(const QString& key, const QString& value);
    void RemoveIniKey(const QString& key);
    QByteArray ReadFile(const QString& relative) const;
    void WriteFile(const QString& relative, const QByteArray& data);

    // The system default language the settings service sees.
    void SetJapanese(bool japanese);

    // Places the stand-ins of the outside programs where the settings name them, as links to
    // the build's programs (tools/lay-out-demo's PlaceOutsidePrograms). A test that runs them
    // depends on their targets.
    bool PlaceOutsidePrograms();

private:
    static QString TempBase();
    void EditHive(const QString& path, const std::function<void(platform::RegistryHive&)>& edit);

    QTemporaryDir m_dir{TempBase()};
    bool m_valid = false;
    std::optional<QByteArray> m_oldMachineHive;
    std::optional<QByteArray> m_oldUserHive;
};

// A test fixture with a fresh installation per test.
class InstallationTest : public ::testing::Test
{
protected:
    TempInstallation m_install;
};
