/*
 * Forwards the status read to the node channel and ignores the overlapped pointer.
 */
#include "outrider/Port1394Status.h"

namespace outrider {

int CPort1394Status::GetStatusBuffer(unsigned char* buffer, unsigned long* count, void*, COutputError& error)
{
    return ReadStatus(buffer, count, error);
}

} // namespace outrider
