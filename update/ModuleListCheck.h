#pragma once
// The look at a whole module list before the update changes anything: every command word
// is known, no count exceeds what the file can hold, and every folder and file name the
// commands would write, rename or delete stays inside the installation (SafePath.h).
// Sections a command would skip by language or version are looked at too: a list that
// names a place outside is refused as a whole. So is a package whose menu shortcuts would be
// written through a link: the staging file in the package, the menu folder or a shortcut in
// it.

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

// Where the menu shortcuts are made: the package folder (their staging files), the
// programs folder of the menu, and the language of their names.
struct SShortcutPlaces
{
    QString package;
    QString programs;
    bool japanese = false;
};

SModuleListCheck CheckModuleList(const CModuleList& list, const QString& root,
                                 const SShortcutPlaces& places = {});

} // namespace update
