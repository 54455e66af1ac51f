#include "DemoDatabases.h"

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

} // namespace velmora::test
