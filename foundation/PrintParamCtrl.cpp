/*
 * Binds CParameterCtrl to PATH_FILE_ETC_VALUE, the path id that COptionDispCtrl passes too.
 */
#include "foundation/PrintParamCtrl.h"
#include "foundation/AppParamSingleton.h"

CPrintParamCtrl::CPrintParamCtrl() : CParameterCtrl(CAppParamSingleton::PATH_FILE_ETC_VALUE) {}
