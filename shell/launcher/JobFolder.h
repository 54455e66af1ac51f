#pragma once
// The job folder of a wizard's main stage: a time-stamped folder under the job root
// (application path 11) in which the entry controllers, the pages and the outside programs
// keep their work files. It is made when the stage starts and removed when it ends, whatever
// the result.

#include <QDateTime>
#include <QString>

namespace launcher {

// The sub-folder name of a local time: "%04d%02d%02d_%02d%02d%02d_%03d/" from year, month,
// day, hour, minute, second and millisecond (the clock's, not a counter).
QString JobFolderName(const QDateTime& localTime);

// Makes the job root when it is missing, then root + the sub-folder of the time. The
// sub-folder name, with its '/', goes to subFolder. False, making no sub-folder, for an empty
// root or when the sub-folder already exists (a second stage in the same millisecond) or
// cannot be made.
bool MakeJobFolder(const QString& jobRoot, const QDateTime& localTime, QString& subFolder);

// Removes root + the work folder with everything in it. Refuses (false) an empty root, and a
// work folder that is not one plain folder name (empty, "." or "..", or with a '/' inside):
// anything else would reach the root itself or beyond it.
bool DeleteJobFolder(const QString& jobRoot, const QString& workFolder);

// Removes a folder tree: one trailing '/' is dropped, every file and sub-folder goes (files
// that cannot be deleted are left), then the folder itself; its result is returned. A folder
// that does not exist, or a path that is itself a symbolic link, gives false and removes
// nothing. A link inside the tree is removed as the link, never followed: outside programs
// write into the job folder, and nothing outside the tree may go with it.
bool RemoveFolderTree(const QString& path);

} // namespace launcher
