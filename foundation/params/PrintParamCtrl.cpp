#include "foundation/params/PrintParamCtrl.h"
#include "foundation/settings/AppParamSingleton.h"

CPrintParamCtrl::CPrintParamCtrl() : CParameterCtrl(CAppParamSingleton::PATH_FILE_ETC_VALUE) {}
