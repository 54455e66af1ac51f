/*
 * Binds CParameterCtrl to PATH_FILE_DOTSIZE; the SD class passes its own id.
 */
#include "foundation/SelectionDotSizeParamCtrl.h"
#include "foundation/AppParamSingleton.h"

CSelectionDotSizeParamCtrl::CSelectionDotSizeParamCtrl()
    : CParameterCtrl(CAppParamSingleton::PATH_FILE_DOTSIZE)
{
}
