/*
 * Binds CParameterCtrl to PATH_FILE_ETC_VALUE, the path id that CPrintParamCtrl passes too.
 */
#include "foundation/OptionDispCtrl.h"
#include "foundation/AppParamSingleton.h"

COptionDispCtrl::COptionDispCtrl() : CParameterCtrl(CAppParamSingleton::PATH_FILE_ETC_VALUE) {}
