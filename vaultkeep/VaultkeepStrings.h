#pragma once
// The backup tool's texts: its own table, looked up before the shared ones.

namespace vaultkeep {

void UseVaultkeepStrings();

} // namespace vaultkeep
