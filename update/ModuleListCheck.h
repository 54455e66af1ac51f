#pragma once
// The look at a whole module list before the update changes anything: every command word
// is known, no count exceeds what the file can hold, and every folder and file name the
// commands would write, rename or delete stays inside the installation (SafePath.h).
// Sections a command would skip by language or version are looked at too: a list that
// names a place outside is refused as a whole.

#include "update/ModuleList.h"

namespace update {

enum class ECheckResult
{
    Ok,
    UnknownCommand, // the job stops there without a message, so it does not start
    Damaged,        // oversized file or a count beyond the file's lines
    Outside,        // a name that leads out of the installation (or out of its folder)
};

struct SModuleListCheck
{
    ECheckResult result = ECheckResult::Ok;
    QString name; // the offending name as the list gives it
};

SModuleListCheck CheckModuleList(const CModuleList& list, const QString& root);

} // namespace update
