/*
 * Turns the demo data into an installation tree whose shape comes partly from its own settings.
 * LayOut copies the files first, because MakeFolders then reads the copied Settings.ini to learn
 * which folders to create. PlaceOutsidePrograms takes its targets from the same INI, so it needs a
 * folder that is already laid out. RegisterProfileDirs changes only the hive object it is given;
 * loading and saving are left to the caller.
 */
#include "tools/lay-out-demo/DemoLayout.h"

#include "platform/Path.h"
#include "platform/PrivateProfile.h"
#include "platform/RegistryHive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace demolayout {

namespace {

const QString kSection = QStringLiteral("APP_PARAM");

// Stops at the first file that fails and leaves those already copied in place. Folders are made
// only as parents of files, so an empty source folder is not carried over.
bool CopyTree(const QString& from, const QString& to, const QByteArray& folderInHive, QString* error)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // The relative part keeps its leading slash: with `from` as /src/demo, the file
        // /src/demo/Tintwright/a gives /Tintwright/a, so `to` needs none at its end.
        const QString dst = to + src.mid(from.size());
        QDir().mkpath(QFileInfo(dst).absolutePath());
        QFile in(src);
        if (!in.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1: %2").arg(src, in.errorString());
            return false;
        }
        QByteArray data = in.readAll();
        // Only hives are changed; other files are copied byte for byte. The folder goes into the
        // text as it is, so the caller must have escaped it.
        if (src.endsWith(QStringLiteral(".reg")))
            data.replace("@DEMO@", folderInHive);
        QFile out(dst);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(data) != data.size()) {
            *error = QStringLiteral("cannot write %1: %2").arg(dst, out.errorString());
            return false;
        }
    }
    return true;
}

// The folders the settings name, created under their parents as the settings service joins
// them.
void MakeFolders(const QString& folder, const QString& root, const QString& iniPath)
{
    // Ends each value with a separator, so that the results can be chained as parent and child
    // below.
    auto named = [&](const char* key) {
        const QString v =
            platform::GetPrivateProfileString(kSection, QString::fromLatin1(key), QString(), iniPath);
        QString path = platform::FromStoredPath(v);
        platform::AddBackslash(path);
        return path;
    };
    const QString layout = named("FLD_LAYOUT"), preset = named("FLD_PRESET"), user = named("FLD_PRESET_USER");
    for (const char* key :
         {"FLD_PROFILE_DB", "FLD_PARAM", "FLD_LAYOUT", "FLD_JOB", "FLD_BIN", "FLD_PRESET",
          "FLD_IN_PROFILR_TWR_RGB", "FLD_IN_PROFILR_TWR_CMYK", "FLD_DIZAMATLIX", "FLD_ENTRY", "FLD_TMP",
          "FLD_DEVICE", "FLD_IMAGE", "FLD_ADJUST", "FLD_INTERRUPT", "FLD_PRESET_USER"})
        QDir().mkpath(root + named(key));
    // These lie under the FLD_LAYOUT folder, not directly under the root.
    for (const char* key :
         {"FLD_GRETAG1", "FLD_XRITE1", "FLD_EYEONE", "FLD_EYEONEIO", "FLD_REFERENCE", "FLD_EYEONEISIS"})
        QDir().mkpath(root + layout + named(key));
    // Each of these is made twice, once under the FLD_PRESET folder and once under
    // FLD_PRESET_USER.
    for (const char* key :
         {"FLD_PRESET_LIGHTINK8", "FLD_PRESET_LIGHTINK16", "FLD_PRESET_VARIABLE8", "FLD_PRESET_VARIABLE16"}) {
        QDir().mkpath(root + preset + named(key));
        QDir().mkpath(root + user + named(key));
    }
    for (const char* product : {"Isolarc/", "Quillon/", "LocalProfile/"})
        QDir().mkpath(folder + u'/' + QString::fromLatin1(product));
    QDir().mkpath(folder + QStringLiteral("/ZEP/") + named("FLD_IN_PROFILE_ZEP"));
}

} // namespace

bool LayOut(const QString& sourceFolder, const QString& folder, QString* error, const QString& namedAs)
{
    // Lets the code below and CopyTree write a reason without testing for null.
    QString ignored;
    if (!error)
        error = &ignored;
    // Checked before anything is created, so a wrong source path leaves the target untouched.
    if (!QFileInfo(sourceFolder + QStringLiteral("/machine.reg")).isFile()) {
        *error = QStringLiteral("%1 holds no demo installation").arg(sourceFolder);
        return false;
    }
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make %1").arg(folder);
        return false;
    }
    // namedAs affects only the text inside the hives; the files still go to `folder`.
    if (!CopyTree(sourceFolder, folder,
                  platform::RegistryHive::EscapeText(namedAs.isEmpty() ? folder : namedAs), error))
        return false;
    const QString root = folder + QStringLiteral("/Tintwright/");
    MakeFolders(folder, root, root + QStringLiteral("Parameter/Settings.ini"));
    return true;
}

bool PlaceOutsidePrograms(const QString& binFolder, const QString& folder, QString* error, bool link)
{
    QString ignored;
    if (!error)
        error = &ignored;
    const QString root = folder + QStringLiteral("/Tintwright/");
    const QString ini = root + QStringLiteral("Parameter/Settings.ini");
    // Unlike the helper in MakeFolders, this adds no separator, so FLD_BIN is joined to the file
    // name just as the settings give it.
    auto named = [&](const char* key) {
        return platform::FromStoredPath(
            platform::GetPrivateProfileString(kSection, QString::fromLatin1(key), QString(), ini));
    };
    // Program built here, and where the settings name it.
    const std::pair<const char*, QString> programs[] = {
        {"velmora-tintkeeper", folder + QStringLiteral("/Isolarc/") + named("FILE_EXE_TINT_KEEPER")},
        {"velmora-device", root + named("FLD_BIN") + named("FILE_PS_EXE_DEVICE")},
        {"velmora-measure", root + named("FLD_BIN") + named("FILE_PS_EXE_MEASURE")},
        {"velmora-profilemaker", root + named("FLD_BIN") + named("FILE_PS_EXE_CREATE")},
    };
    for (const auto& [program, target] : programs) {
        // An empty file name leaves only the folder, such as .../Isolarc/, which cannot be a
        // program's target.
        if (target.endsWith(u'/')) {
            *error = QStringLiteral("%1 names no place for %2").arg(ini, QLatin1String(program));
            return false;
        }
        const QString source = binFolder + u'/' + QLatin1String(program);
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy and QFile::link do not replace an existing file, so the old one goes first
        // and the call can be repeated.
        QFile::remove(target);
        if (!(link ? QFile::link(source, target) : QFile::copy(source, target))) {
            *error = QStringLiteral("cannot %1 %2 to %3")
                         .arg(link ? QStringLiteral("link") : QStringLiteral("copy"), source, target);
            return false;
        }
        // Skipped for links, because setting permissions through one would change the program in
        // binFolder.
        if (!link)
            QFile::setPermissions(target,
                                  QFile::permissions(target) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    return true;
}

void RegisterProfileDirs(platform::RegistryHive& machineHive, const QString& ripFolder,
                         const QString& localFolder)
{
    if (!ripFolder.isEmpty())
        machineHive.Put(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\Isolarc"),
                        QStringLiteral("ProfileDir"), platform::RegValue::String(ripFolder));
    if (!localFolder.isEmpty())
        machineHive.Put(
            QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\VelmoraTintwrightII\\LocalProfile"),
            QStringLiteral("ProfileDir"), platform::RegValue::String(localFolder));
}

} // namespace demolayout
