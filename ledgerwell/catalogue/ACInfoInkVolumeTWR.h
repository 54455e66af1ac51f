#pragma once
// The ink volumes of the main program's database (id 3).

#include "ledgerwell/catalogue/ACInfoInkVolume.h"

namespace ledgerwell {

class LEDGERWELL_EXPORT CACInfoInkVolumeTWR : public CACInfoInkVolume
{
public:
    CACInfoInkVolumeTWR();
    ~CACInfoInkVolumeTWR() override;
};

} // namespace ledgerwell
