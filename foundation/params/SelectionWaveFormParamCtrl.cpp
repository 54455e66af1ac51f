#include "foundation/params/SelectionWaveFormParamCtrl.h"
#include "foundation/settings/AppParamSingleton.h"

CSelectionWaveFormParamCtrl::CSelectionWaveFormParamCtrl()
    : CParameterCtrl(CAppParamSingleton::PATH_FILE_WAVEFORM)
{
}
