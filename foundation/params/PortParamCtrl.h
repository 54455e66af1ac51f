#pragma once
// The port settings INI (path id 60, FILE_PORT_SETTING).
// Its typed accessors, named after the file's keys, are added by the subsystem that reads them.

#include "foundation/params/ParameterCtrl.h"

class CPortParamCtrl : public CParameterCtrl
{
public:
    CPortParamCtrl();
};
