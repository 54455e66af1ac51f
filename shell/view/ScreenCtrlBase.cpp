/*
 * Forwards the settings commands to their dialogs and returns each result unchanged; the media
 * registration alone passes on its caller.
 */
#include "shell/view/ScreenCtrlBase.h"

#include "shell/options/ui/SettingsDialogs.h"

CScreenCtrlBase::~CScreenCtrlBase() = default;

int CScreenCtrlBase::ShowPortSettings()
{
    return settingsdialogs::ShowPortSettings(nullptr);
}

int CScreenCtrlBase::ShowOptions()
{
    return settingsdialogs::ShowOptions(nullptr);
}

int CScreenCtrlBase::RegisterMedia(QWidget* caller)
{
    return settingsdialogs::RegisterMedia(caller);
}
