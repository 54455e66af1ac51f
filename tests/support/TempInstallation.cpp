/*
 * Lays out the demo installation in a temporary folder and turns the process towards it, through
 * two environment variables and the test overrides for program path and system language. The
 * destructor undoes this for the whole process, so one installation must be gone before the next
 * is made. The paths derive from the temporary folder. The hive and INI setters change only files,
 * so code that has already read a value may go on using the old one.
 */
#include "TempInstallation.h"

#include "platform/Locale.h"
#include "platform/PrivateProfile.h"
#include "platform/Program.h"
#include "platform/Singleton.h"
#include "tools/lay-out-demo/DemoLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kDemoSource = QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo");
const QString kSection = QStringLiteral("APP_PARAM");

// Tells an unset variable (nullopt) from one set to an empty text; qgetenv returns an empty array
// for both.
std::optional<QByteArray> SaveEnv(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
}

void RestoreEnv(const char* name, const std::optional<QByteArray>& value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

} // namespace

TempInstallation::TempInstallation()
{
    // Saved ahead of both early returns: the destructor restores these in any case, and a nullopt
    // left by a failed layout would unset variables the process came with.
    m_oldMachineHive = SaveEnv("VELMORA_MACHINE_HIVE");
    m_oldUserHive = SaveEnv("VELMORA_USER_HIVE");
    platform::ResetSingletonsForTest();
    if (!m_dir.isValid())
        return;
    QString error;
    if (!demolayout::LayOut(kDemoSource, DemoDir(), &error)) {
        // gtest's ASSERT macros cannot be used in a constructor, so the failure is recorded by
        // hand and m_valid stays false for the test to check.
        ADD_FAILURE() << error.toStdString();
        return;
    }
    // Set only after the layout succeeded; after a failure the process still has its former hives.
    qputenv("VELMORA_MACHINE_HIVE", QFile::encodeName(MachineHivePath()));
    qputenv("VELMORA_USER_HIVE", QFile::encodeName(UserHivePath()));
    platform::SetRunningProgramPathForTest(Root() + QStringLiteral("Bin/VelmoraTintwrightII"));
    platform::SetSystemDefaultLangIdForTest(platform::LANG_ID_ENGLISH_US);
    m_valid = true;
}

TempInstallation::~TempInstallation()
{
    // m_dir is destroyed after this body, so the singletons are reset while the installation's
    // files still exist.
    platform::ResetSingletonsForTest();
    platform::SetRunningProgramPathForTest(std::nullopt);
    platform::SetSystemDefaultLangIdForTest(std::nullopt);
    RestoreEnv("VELMORA_MACHINE_HIVE", m_oldMachineHive);
    RestoreEnv("VELMORA_USER_HIVE", m_oldUserHive);
}

// In memory where the machine offers it: creating and removing the installation's folders
// on disk costs a test far more than its own work.
QString TempInstallation::TempBase()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    // QTemporaryDir replaces the six X with random letters, which gives tests running side by side
    // folders of their own.
    return base + QStringLiteral("/velmora-install-XXXXXX");
}

bool TempInstallation::PlaceOutsidePrograms()
{
    QString error;
    const bool placed =
        demolayout::PlaceOutsidePrograms(QStringLiteral(VELMORA_BINARY_DIR "/bin"), DemoDir(), &error, true);
    EXPECT_TRUE(placed) << error.toStdString();
    return placed;
}

QString TempInstallation::DemoDir() const
{
    return m_dir.path();
}

QString TempInstallation::Root() const
{
    return DemoDir() + QStringLiteral("/Tintwright/");
}

QString TempInstallation::Path(const QString& relative) const
{
    return Root() + relative;
}

QString TempInstallation::SettingsIniPath() const
{
    return Path(QStringLiteral("Parameter/Settings.ini"));
}

QString TempInstallation::MachineHivePath() const
{
    return DemoDir() + QStringLiteral("/machine.reg");
}

QString TempInstallation::UserHivePath() const
{
    return DemoDir() + QStringLiteral("/user.reg");
}

QString TempInstallation::MachineKey()
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\VelmoraTintwrightII");
}

QString TempInstallation::UserKey()
{
    return QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Velmora\\VelmoraTintwrightII");
}

void TempInstallation::EditHive(const QString& path, const std::function<void(platform::RegistryHive&)>& edit)
{
    platform::RegistryHive hive;
    QString error;
    // A failed ASSERT leaves only this function: a hive that does not load is neither edited nor
    // saved, but the calling test runs on unless it checks for the failure itself.
    ASSERT_TRUE(hive.Load(path, &error)) << error.toStdString();
    edit(hive);
    ASSERT_TRUE(hive.Save(path, &error)) << error.toStdString();
}

void TempInstallation::EditMachineHive(const std::function<void(platform::RegistryHive&)>& edit)
{
    EditHive(MachineHivePath(), edit);
}

void TempInstallation::EditUserHive(const std::function<void(platform::RegistryHive&)>& edit)
{
    EditHive(UserHivePath(), edit);
}

void TempInstallation::SetMachineString(const QString& key, const QString& name, const QString& value)
{
    // Capturing by reference holds because EditHive calls the function before it returns.
    EditMachineHive([&](platform::RegistryHive& h) { h.Put(key, name, platform::RegValue::String(value)); });
}

void TempInstallation::SetMachineDword(const QString& key, const QString& name, quint32 value)
{
    EditMachineHive([&](platform::RegistryHive& h) { h.Put(key, name, platform::RegValue::Dword(value)); });
}

void TempInstallation::DeleteMachineValue(const QString& key, const QString& name)
{
    EditMachineHive([&](platform::RegistryHive& h) { h.DeleteValue(key, name); });
}

void TempInstallation::DeleteMachineKey(const QString& key)
{
    EditMachineHive([&](platform::RegistryHive& h) { h.DeleteTree(key); });
}

void TempInstallation::SetIniValue(const QString& key, const QString& value)
{
    ASSERT_TRUE(platform::WritePrivateProfileString(kSection, key, value, SettingsIniPath()));
}

void TempInstallation::RemoveIniKey(const QString& key)
{
    ASSERT_TRUE(platform::DeletePrivateProfileKey(kSection, key, SettingsIniPath()));
}

QByteArray TempInstallation::ReadFile(const QString& relative) const
{
    QFile f(Path(relative));
    // A file that cannot be opened gives the same empty result as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TempInstallation::WriteFile(const QString& relative, const QByteArray& data)
{
    const QString path = Path(relative);
    // QFile creates a missing file but not its missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(data), data.size());
}

void TempInstallation::SetJapanese(bool japanese)
{
    platform::SetSystemDefaultLangIdForTest(japanese ? platform::LANG_ID_JAPANESE
                                                     : platform::LANG_ID_ENGLISH_US);
}
