/*
 * Sends the prepared start notice; a raised failure becomes false.
 */
#include "foundation/peer/ScktNtfyStart.h"

bool CScktNtfyStart::Exchange()
{
    AB_GUARD_BEGIN
    return SendAndHalfClose();
    AB_GUARD_END(false)
}
