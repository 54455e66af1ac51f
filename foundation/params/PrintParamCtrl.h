#pragma once
// The INI of further values (path id 66, FILE_ETC_VALUE).
// Its typed accessors, named after the file's keys, are added by the subsystem that reads them.

#include "foundation/params/ParameterCtrl.h"

class CPrintParamCtrl : public CParameterCtrl
{
public:
    CPrintParamCtrl();
};
