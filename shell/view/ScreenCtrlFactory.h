#pragma once
// The launcher the main view makes for itself.

#include "shell/view/ScreenCtrlBase.h"

#include <memory>

// Until the wizard launcher is part of the program, the view's launcher runs the settings
// dialogs and the media registration, and gives the frame straight back for the wizard
// commands (no wizard opens). Its end ends the program's process-wide data.
std::unique_ptr<CScreenCtrlBase> CreateScreenCtrl();
