#pragma once
// The demo profile databases for tests: built from resources/demo/profile-db into real files.
// A test binary that calls these links ledgerwell (or ledgerwell_core).

#include "ledgerwell/catalogue/ProfileSchema.h"

#include <QString>

class TempInstallation;

namespace platform {
class RegistryHive;
}

namespace velmora::test {

// resources/demo/profile-db of the source tree.
QString DemoCatalogueFolder();

// Makes one database of that kind with the demo rows; false (with a gtest failure) when it cannot.
bool MakeDemoDatabase(const QString& path, ledgerwell::DatabaseKind kind);

// The RIP's "Profile.mdb" in ripFolder and the main program's "Profile" in localFolder (either
// may be empty to skip it).
bool MakeDemoProfileDatabases(const QString& ripFolder, const QString& localFolder);

// Registers the folders as the machine hive's "ProfileDir" values of the RIP (option key
// "Isolarc") and of the main program's local profile.
void RegisterProfileDirs(platform::RegistryHive& machineHive, const QString& ripFolder,
                         const QString& localFolder);

// The local profile folder of a temporary installation (its "ProfileDir").
QString LocalProfileFolder(const TempInstallation& install);

enum class DemoMedia
{
    Listed, // the media the demo registers (the installation's codes)
    None,   // none registered yet, as on a new installation
};
// The main program's "Profile" with the demo rows in that folder, no database instance open and
// the library's settle wait after an open set to 0, as the program's start-up finds it.
bool MakeInstallationDatabase(const TempInstallation& install, DemoMedia media = DemoMedia::Listed);

} // namespace velmora::test
