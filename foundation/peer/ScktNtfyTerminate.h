#pragma once
// The notice that the program ends; no body, no reply.

#include "foundation/peer/AbClientSocket.h"

class CScktNtfyTerminate : public AbClientSocket
{
public:
    using AbClientSocket::AbClientSocket;

    static constexpr quint16 kCode = 0x4F04;

    bool BuildMessage() override { return BuildNotice(kCode, {}); }
    bool Exchange() override;
};
