/*
 * Binds CParameterCtrl to PATH_FILE_DOTSIZE_SD, separate from the id CSelectionDotSizeParamCtrl
 * passes.
 */
#include "foundation/SelectionDotSize_SDParamCtrl.h"
#include "foundation/AppParamSingleton.h"

CSelectionDotSize_SDParamCtrl::CSelectionDotSize_SDParamCtrl()
    : CParameterCtrl(CAppParamSingleton::PATH_FILE_DOTSIZE_SD)
{
}
