#pragma once
// The demo installation with its profile databases, as the README's run command gets it: the
// layout of DemoLayout.h, the main program's media database in the local profile folder and
// the RIP's in its install folder, both registered in the machine hive.

#include <QString>

namespace demolayout {

// Lays out the installation in the folder (which may exist) with its databases; the hives name
// `namedAs` as the installation's folder when it is given, else the folder. False with a reason.
bool LayOutWithDatabases(const QString& sourceFolder, const QString& folder, QString* error,
                         const QString& namedAs = QString());

} // namespace demolayout
