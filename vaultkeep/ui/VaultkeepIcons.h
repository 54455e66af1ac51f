#pragma once
// The backup tool's icons by resource id, drawn rather than loaded, so that they can never be
// mistaken for the main program's icons of the same ids.

#include <QImage>

namespace vaultkeep {

constexpr unsigned IDR_MAINFRAME = 132; // the window
constexpr unsigned IDI_RESTORE = 133;
constexpr unsigned IDI_BACKUP = 134;
constexpr unsigned IDI_END = 135;

// 32 x 32 pixels; a null image for an unknown id.
QImage LoadVaultkeepIcon(unsigned id);

} // namespace vaultkeep
