// Parses arbitrary bytes as a printer's reply to the Ethernet discovery.
#include "printing/ports/PortsEther.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray datagram(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray text = CPortsEther::ReplyText(datagram);
    // The text must fit in what a reply of the maximum size leaves after the text offset, and must
    // hold no zero byte.
    if (text.size() > CPortsEther::kReplyMaxBytes - CPortsEther::kReplyTextOffset || text.contains('\0'))
        __builtin_trap();
    CPortsEther::Reply reply;
    // A refused datagram is a normal result; only an accepted one is checked. Its address must be
    // non-empty, free of spaces and slashes, and strictly shorter than its block.
    if (CPortsEther::ParseReply(datagram, reply) &&
        (reply.address.isEmpty() || reply.address.size() >= CPortsEther::kAddressBlockBytes ||
         reply.address.contains(' ') || reply.address.contains('/') ||
         reply.machineName.size() >= CPortsEther::kMachineNameBytes))
        __builtin_trap();
    return 0;
}
