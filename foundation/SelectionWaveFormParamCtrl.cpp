/*
 * Binds CParameterCtrl to the PATH_FILE_WAVEFORM path id at construction.
 */
#include "foundation/SelectionWaveFormParamCtrl.h"
#include "foundation/AppParamSingleton.h"

CSelectionWaveFormParamCtrl::CSelectionWaveFormParamCtrl()
    : CParameterCtrl(CAppParamSingleton::PATH_FILE_WAVEFORM)
{
}
