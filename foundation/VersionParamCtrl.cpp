/*
 * Binds CParameterCtrl to the PATH_FILE_VERSION path id at construction.
 */
#include "foundation/VersionParamCtrl.h"
#include "foundation/AppParamSingleton.h"

CVersionParamCtrl::CVersionParamCtrl() : CParameterCtrl(CAppParamSingleton::PATH_FILE_VERSION) {}
