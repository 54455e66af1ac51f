/*
 * Fixes the database id at construction; everything else comes from the base class.
 */
#include "ledgerwell/catalogue/ACInfoInkVolumeTWR.h"

namespace ledgerwell {

CACInfoInkVolumeTWR::CACInfoInkVolumeTWR()
{
    m_dwDBID = 3;
}

CACInfoInkVolumeTWR::~CACInfoInkVolumeTWR() = default;

} // namespace ledgerwell
