#include "foundation/params/SelectionDotSizeParamCtrl.h"
#include "foundation/settings/AppParamSingleton.h"

CSelectionDotSizeParamCtrl::CSelectionDotSizeParamCtrl()
    : CParameterCtrl(CAppParamSingleton::PATH_FILE_DOTSIZE)
{
}
