#pragma once
// Lays out the demo installation from resources/demo/ in a folder: the tests' temporary
// installations and the README's run command both come from here, so they hold the same data.
//
//   <folder>/machine.reg, user.reg   the hives ("@DEMO@" in them becomes the folder)
//   <folder>/Tintwright/             the installation root with its settings INI and data
//   <folder>/Isolarc/, ZEP/, Quillon/, LocalProfile/
// and every folder the settings INI names, created under its parent.

#include <QString>

namespace platform {
class RegistryHive;
}

namespace demolayout {

// Copies the demo data into the folder (which may exist) and makes the folders; false with a
// reason when a file cannot be read or written. The hives name `namedAs` as the installation's
// folder when it is given (the folder the installation will be moved to), else the folder.
bool LayOut(const QString& sourceFolder, const QString& folder, QString* error,
            const QString& namedAs = QString());

// Puts the stand-ins of the outside programs, built in binFolder, where the settings name them:
// the profile-installation tool (FILE_EXE_TINT_KEEPER) in the stand-alone RIP's install folder,
// the device, measuring and profile-creation programs (FILE_PS_EXE_DEVICE, _MEASURE, _CREATE) in
// the installation's program folder. Copies, or symbolic links to binFolder's programs (for the
// tests: quick, and always the build's latest). False with a reason when one cannot be placed.
bool PlaceOutsidePrograms(const QString& binFolder, const QString& folder, QString* error, bool link = false);

// Registers the profile-database folders in a machine hive: the RIP's ("ProfileDir" of
// "Isolarc") and the main program's local one. An empty folder is left out.
void RegisterProfileDirs(platform::RegistryHive& machineHive, const QString& ripFolder,
                         const QString& localFolder);

} // namespace demolayout
