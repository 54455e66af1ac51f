#pragma once
// The wave-form selection lists (path id 72, FILE_WAVEFORM).
// Its typed accessors, named after the file's keys, are added by the subsystem that reads them.

#include "foundation/params/ParameterCtrl.h"

class CSelectionWaveFormParamCtrl : public CParameterCtrl
{
public:
    CSelectionWaveFormParamCtrl();
};
