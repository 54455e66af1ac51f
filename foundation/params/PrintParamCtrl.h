#pragma once
// The INI of further values (path id 66, FILE_ETC_VALUE).
// Its typed accessors, named after the file's keys, are added by the subsystem that reads them.

#include "foundation/params/ParameterCtrl.h"

class CPrintParamCtrl : public CParameterCtrl
{
public:
    CPrintParamCtrl();

    // [CMM_SETTING] CmmID, the colour engine of the RIP settings; 0 when absent.
    int GetCmmID() const;
    // [DELTAE_METHOD] DeltaEID, the colour-difference formula; 0 when absent.
    int GetDeltaEID() const;
};
