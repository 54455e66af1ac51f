/*
 * Sends the prepared end notice, giving false if a failure is raised.
 */
#include "foundation/peer/ScktNtfyTerminate.h"

bool CScktNtfyTerminate::Exchange()
{
    AB_GUARD_BEGIN
    return SendAndHalfClose();
    AB_GUARD_END(false)
}
