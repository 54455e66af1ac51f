#pragma once
// The display and job options in the INI of further values (path id 66, FILE_ETC_VALUE).
// Its typed accessors, named after the file's keys, are added by the subsystem that reads them.

#include "foundation/params/ParameterCtrl.h"

class COptionDispCtrl : public CParameterCtrl
{
public:
    COptionDispCtrl();
};
