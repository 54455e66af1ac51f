/*
 * Binds CParameterCtrl to the PATH_FILE_PORT_SETTING path id at construction.
 */
#include "foundation/PortParamCtrl.h"
#include "foundation/AppParamSingleton.h"

CPortParamCtrl::CPortParamCtrl() : CParameterCtrl(CAppParamSingleton::PATH_FILE_PORT_SETTING) {}
