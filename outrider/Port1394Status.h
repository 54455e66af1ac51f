#pragma once
// The status channel of an IEEE 1394 printer.

#include "outrider/AbPortNode.h"

namespace outrider {

class OUTRIDER_EXPORT CPort1394Status : public AbPortNode
{
public:
    // 0 on success; *count: in the buffer's size, out the bytes read. overlapped must be null.
    int GetStatusBuffer(unsigned char* buffer, unsigned long* count, void* overlapped, COutputError& error);
};

} // namespace outrider
