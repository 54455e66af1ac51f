#pragma once
// The dot-size selection lists of the SD variant (path id 73, FILE_DOTSIZE_SD).
// Its typed accessors, named after the file's keys, are added by the subsystem that reads them.

#include "foundation/params/ParameterCtrl.h"

class CSelectionDotSize_SDParamCtrl : public CParameterCtrl
{
public:
    CSelectionDotSize_SDParamCtrl();
};
