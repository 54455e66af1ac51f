#include "shell/view/ScreenCtrlBase.h"

#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "shell/options/ui/SettingsDialogs.h"

CScreenCtrlBase::~CScreenCtrlBase() = default;

bool CScreenCtrlBase::HasMedia()
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    const int mode = settings ? settings->GetFlag(CAppParamSingleton::CODE_RIP) : 0;
    if (mode != CAppParamSingleton::CODE_RIP_STANDALONE && mode != CAppParamSingleton::CODE_RIP_ZEP &&
        mode != CAppParamSingleton::CODE_RIP_STANDALONE_20)
        return false;
    const COutPutConditionDataSingleton* data = COutPutConditionDataSingleton::GetInstance();
    return data && data->GetMediaCount() > 0;
}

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
