#include "foundation/params/VersionParamCtrl.h"
#include "foundation/settings/AppParamSingleton.h"

CVersionParamCtrl::CVersionParamCtrl() : CParameterCtrl(CAppParamSingleton::PATH_FILE_VERSION) {}
