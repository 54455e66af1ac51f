#pragma once
// The status channel of a USB 2 printer.

#include "outrider/AbPortNode.h"

namespace outrider {

class OUTRIDER_EXPORT CPortUsb2Status : public AbPortNode
{
public:
    // 0 on success; *count: in the buffer's size, out the bytes read. overlapped must be null;
    // the last argument is reserved (0).
    int GetStatusBuffer(unsigned char* buffer, unsigned long* count, void* overlapped, COutputError& error,
                        int reserved);
};

} // namespace outrider
