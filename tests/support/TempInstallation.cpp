#include "TempInstallation.h"

#include "platform/Locale.h"
#include "platform/Path.h"
#include "platform/PrivateProfile.h"
#include "platform/Program.h"
#include "platform/Singleton.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kDemoSource = QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo");
const QString kSection = QStringLiteral("APP_PARAM");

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

bool CopyTree(const QString& from, const QString& to, const QByteArray& demoDir)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + src.mid(from.size());
        QDir().mkpath(QFileInfo(dst).absolutePath());
        QFile in(src);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        QByteArray data = in.readAll();
        if (src.endsWith(QStringLiteral(".reg")))
            data.replace("@DEMO@", demoDir);
        QFile out(dst);
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
            return false;
    }
    return true;
}

// The folders the settings name, created under their parents as the settings service
// joins them.
void MakeFolders(const QString& demoDir, const QString& root, const QString& iniPath)
{
    auto folder = [&](const char* key) {
        const QString v = platform::GetPrivateProfileString(kSection, QString::fromLatin1(key), QString(), iniPath);
        QString path = platform::FromStoredPath(v);
        platform::AddBackslash(path);
        return path;
    };
    const QString layout = folder("FLD_LAYOUT"), preset = folder("FLD_PRESET"),
                  user = folder("FLD_PRESET_USER");
    for (const char* key :
         {"FLD_PROFILE_DB", "FLD_PARAM", "FLD_LAYOUT", "FLD_JOB", "FLD_BIN", "FLD_PRESET",
          "FLD_IN_PROFILR_TWR_RGB", "FLD_IN_PROFILR_TWR_CMYK", "FLD_DIZAMATLIX", "FLD_ENTRY", "FLD_TMP",
          "FLD_DEVICE", "FLD_IMAGE", "FLD_ADJUST", "FLD_INTERRUPT", "FLD_PRESET_USER"})
        QDir().mkpath(root + folder(key));
    for (const char* key :
         {"FLD_GRETAG1", "FLD_XRITE1", "FLD_EYEONE", "FLD_EYEONEIO", "FLD_REFERENCE", "FLD_EYEONEISIS"})
        QDir().mkpath(root + layout + folder(key));
    for (const char* key :
         {"FLD_PRESET_LIGHTINK8", "FLD_PRESET_LIGHTINK16", "FLD_PRESET_VARIABLE8", "FLD_PRESET_VARIABLE16"}) {
        QDir().mkpath(root + preset + folder(key));
        QDir().mkpath(root + user + folder(key));
    }
    for (const char* product : {"Isolarc/", "Quillon/", "LocalProfile/"})
        QDir().mkpath(demoDir + u'/' + QString::fromLatin1(product));
    QDir().mkpath(demoDir + QStringLiteral("/ZEP/") + folder("FLD_IN_PROFILE_ZEP"));
}

} // namespace

TempInstallation::TempInstallation()
{
    m_oldMachineHive = SaveEnv("VELMORA_MACHINE_HIVE");
    m_oldUserHive = SaveEnv("VELMORA_USER_HIVE");
    platform::ResetSingletonsForTest();
    if (!m_dir.isValid())
        return;
    if (!CopyTree(kDemoSource, DemoDir(), platform::RegistryHive::EscapeText(DemoDir())))
        return;
    MakeFolders(DemoDir(), Root(), SettingsIniPath());
    qputenv("VELMORA_MACHINE_HIVE", QFile::encodeName(MachineHivePath()));
    qputenv("VELMORA_USER_HIVE", QFile::encodeName(UserHivePath()));
    platform::SetRunningProgramPathForTest(Root() + QStringLiteral("Bin/VelmoraTintwrightII"));
    platform::SetSystemDefaultLangIdForTest(platform::LANG_ID_ENGLISH_US);
    m_valid = true;
}

TempInstallation::~TempInstallation()
{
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
    return base + QStringLiteral("/velmora-install-XXXXXX");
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
    return Path(QStringLiteral("Param/Settings.ini"));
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
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TempInstallation::WriteFile(const QString& relative, const QByteArray& data)
{
    const QString path = Path(relative);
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
