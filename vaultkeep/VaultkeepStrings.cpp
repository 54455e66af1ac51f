/*
 * Registers a table embedded in the program, needed before the first text is loaded.
 */
#include "vaultkeep/VaultkeepStrings.h"

#include "platform/StringTable.h"

#include <QString>

namespace vaultkeep {

void UseVaultkeepStrings()
{
    platform::UseProgramStringTable(QStringLiteral(":/vaultkeep/vaultkeep.tsv"));
}

} // namespace vaultkeep
