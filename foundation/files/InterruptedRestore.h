#pragma once
// The backup tool's restore changes the installation through an undo journal (UndoJournal.h)
// kept in a folder of the installation root. A restore that was killed is finished by the next
// start of the backup tool or of the main program, whichever comes first: undone, or, when it
// was complete, only cleared away.

#include "foundation/files/UndoJournal.h"

#include <QString>

// The journal's folder in the installation root, and in the profile folder of the databases.
extern const QString kRestoreJournalFolder;

// Where the installation keeps a database of Ledgerwell's id: the library's own path, so that
// the main program and the backup tool use the same file; the root's "Profile" folder when the
// library has no profile folder.
QString InstallationDatabasePath(const QString& root, unsigned id);

// Finishes a restore that was killed in the installation at root, with its message; the result
// (Busy: a restore is running now).
CUndoJournal::ERecovery RecoverInterruptedRestore(const QString& root);
