#pragma once
// The notice that the program started; no body, no reply.

#include "foundation/peer/AbClientSocket.h"

class CScktNtfyStart : public AbClientSocket
{
public:
    using AbClientSocket::AbClientSocket;

    static constexpr quint16 kCode = 0x4F03;

    bool BuildMessage() override { return BuildNotice(kCode, {}); }
    bool Exchange() override;
};
