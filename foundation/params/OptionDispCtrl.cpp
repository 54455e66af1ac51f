#include "foundation/params/OptionDispCtrl.h"
#include "foundation/settings/AppParamSingleton.h"

COptionDispCtrl::COptionDispCtrl() : CParameterCtrl(CAppParamSingleton::PATH_FILE_ETC_VALUE) {}
