/*
 * Forwards the status read to the node channel, ignoring the overlapped pointer and the reserved
 * argument.
 */
#include "outrider/PortUsb2Status.h"

namespace outrider {

int CPortUsb2Status::GetStatusBuffer(unsigned char* buffer, unsigned long* count, void*, COutputError& error,
                                     int)
{
    return ReadStatus(buffer, count, error);
}

} // namespace outrider
