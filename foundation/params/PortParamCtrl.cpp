/*
 * Binds the inherited INI access to the port settings file.
 */
#include "foundation/params/PortParamCtrl.h"
#include "foundation/settings/AppParamSingleton.h"

CPortParamCtrl::CPortParamCtrl() : CParameterCtrl(CAppParamSingleton::PATH_FILE_PORT_SETTING) {}
