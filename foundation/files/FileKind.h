#pragma once
// Paths of the file kinds (FileKindTable.h). A kind's folder is relative to the data root when
// it starts with '@', else to the service root. Both roots come from the installation's
// "SiroDestRoot" value (the service root adds "service/"), or else are the folder of the named
// module (an empty name: the program itself).

#include <QString>
#include <QStringList>

QString GetKindDataRoot(const QString& module = {});
QString GetKindServiceRoot(const QString& module = {});

// Root + the kind's folder + fileName, plus the kind's extension when fileName has no '.'.
// False, with result untouched, for a kind that has no row.
bool GetKindPath(QString& result, const QString& fileName, int kind, const QString& module = {});
// The same, always followed by the kind's extension.
bool GetKindPathWithExt(QString& result, const QString& fileName, int kind, const QString& module = {});
// The kind's folder under its root; result is the service root when the kind has no row.
bool GetKindFolder(QString& result, int kind);
// Replaces the extension of path (from its last '.') by the kind's, or appends it.
bool AppendKindExtension(QString& path, int kind);
// Deletes every file of the kind's extension in its folder; files that cannot be deleted are
// skipped. Returns the number deleted.
int DeleteKindFiles(int kind);
// Deletes every file in the kind's folder named fileName with any extension.
int DeleteKindFileVariants(const QString& fileName, int kind);
// The full paths of the files of the kind's extension in its folder, by name. With paths
// null it only counts them; otherwise it fills at most slotCount paths and returns how many.
int ListKindFiles(int kind, int slotCount, QString* paths);
