#include "DemoDatabases.h"

#include "TempInstallation.h"
#include "ledgerwell/engine/LibrarySettings.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/RegistryHive.h"
#include "tools/lay-out-demo/DemoLayout.h"

#include <QDir>
#include <gtest/gtest.h>

namespace velmora::test {

QString DemoCatalogueFolder()
{
    return QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo/profile-db");
}

bool MakeDemoDatabase(const QString& path, ledgerwell::DatabaseKind kind)
{
    ledgerwell::CError error;
    const bool ok = ledgerwell::CreateDemoDatabase(path, kind, DemoCatalogueFolder(), &error);
    EXPECT_TRUE(ok) << error.GetErrorCommentW().toStdString();
    return ok;
}

bool MakeDemoProfileDatabases(const QString& ripFolder, const QString& localFolder)
{
    bool ok = true;
    if (!ripFolder.isEmpty())
        ok = QDir().mkpath(ripFolder) &&
             MakeDemoDatabase(QDir(ripFolder).filePath(QStringLiteral("Profile.mdb")),
                              ledgerwell::DatabaseKind::Rip);
    if (ok && !localFolder.isEmpty())
        ok = QDir().mkpath(localFolder) &&
             MakeDemoDatabase(QDir(localFolder).filePath(QStringLiteral("Profile")),
                              ledgerwell::DatabaseKind::Main);
    return ok;
}

void RegisterProfileDirs(platform::RegistryHive& machineHive, const QString& ripFolder,
                         const QString& localFolder)
{
    demolayout::RegisterProfileDirs(machineHive, ripFolder, localFolder);
}

QString LocalProfileFolder(const TempInstallation& install)
{
    return install.DemoDir() + QStringLiteral("/LocalProfile/");
}

bool MakeInstallationDatabase(const TempInstallation& install)
{
    ledgerwell::SetOpenWaitMilliseconds(0);
    ledgerwell::CProfileDataBase::DeleteAllInstance();
    return MakeDemoProfileDatabases(QString(), LocalProfileFolder(install));
}

} // namespace velmora::test
