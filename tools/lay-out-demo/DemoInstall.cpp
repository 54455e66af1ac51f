/*
 * Lays out the demo tree, then creates the two profile databases in it and enters their folders in
 * its machine.reg. The order matters: the databases go into the tree LayOut has made, and the hive
 * loaded and saved at the end is the copy it put there.
 */
#include "tools/lay-out-demo/DemoInstall.h"

#include "ledgerwell/catalogue/ProfileSchema.h"
#include "platform/RegistryHive.h"
#include "tools/lay-out-demo/DemoLayout.h"

#include <QDir>

namespace demolayout {

bool LayOutWithDatabases(const QString& sourceFolder, const QString& folder, QString* error,
                         const QString& namedAs)
{
    if (!LayOut(sourceFolder, folder, error, namedAs))
        return false;
    // Files are created under `folder`, while the hive gets paths under `named`. With folder
    // /t/demo and namedAs /srv/demo, the main database is made in /t/demo/LocalProfile/ but
    // registered as /srv/demo/LocalProfile/, which holds once the tree has been moved.
    const QString named = namedAs.isEmpty() ? folder : namedAs;
    const QString catalogue = sourceFolder + QStringLiteral("/profile-db");
    const QString local = QStringLiteral("/LocalProfile/");
    const QString rip = QStringLiteral("/Isolarc/ProfileDB/");
    QDir().mkpath(folder + rip);
    ledgerwell::CError dbError;
    // The second database is not tried when the first fails, so dbError describes the one that
    // failed.
    if (!ledgerwell::CreateDemoDatabase(folder + local + QStringLiteral("Profile"), ledgerwell::DatabaseKind::Main,
                                        catalogue, &dbError) ||
        !ledgerwell::CreateDemoDatabase(folder + rip + QStringLiteral("Profile.mdb"), ledgerwell::DatabaseKind::Rip,
                                        catalogue, &dbError)) {
        *error = QStringLiteral("cannot make the profile databases: %1").arg(dbError.GetErrorCommentW());
        return false;
    }
    platform::RegistryHive machine;
    const QString hive = folder + QStringLiteral("/machine.reg");
    if (!machine.Load(hive, error))
        return false;
    RegisterProfileDirs(machine, named + rip, named + local);
    return machine.Save(hive, error);
}

} // namespace demolayout
