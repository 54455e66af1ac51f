#pragma once
// The dot-size selection lists (path id 71, FILE_DOTSIZE).
// Its typed accessors, named after the file's keys, are added by the subsystem that reads them.

#include "foundation/params/ParameterCtrl.h"

class CSelectionDotSizeParamCtrl : public CParameterCtrl
{
public:
    CSelectionDotSizeParamCtrl();
};
