#pragma once
// The status channel of an Ethernet printer.

#include "outrider/AbPortEther.h"

namespace outrider {

class OUTRIDER_EXPORT CPortEtherStatus : public AbPortEther
{
public:
    // 0 on success; *count: in the buffer's size, out the bytes of the block received.
    // overlapped must be null; the last argument is reserved (0).
    int GetStatusBuffer(unsigned char* buffer, unsigned long* count, void* overlapped, COutputError& error,
                        int reserved);
};

} // namespace outrider
