#include "foundation/params/SelectionDotSize_SDParamCtrl.h"
#include "foundation/settings/AppParamSingleton.h"

CSelectionDotSize_SDParamCtrl::CSelectionDotSize_SDParamCtrl()
    : CParameterCtrl(CAppParamSingleton::PATH_FILE_DOTSIZE_SD)
{
}
