/*
 * Fetches one status block: sends the request, reads a two-byte length, checks it, then reads that
 * many bytes into the caller's buffer. The count is zeroed first and set only once the block is
 * complete, so a failed call reports no bytes.
 */
#include "outrider/PortEtherStatus.h"
#include "outrider/StatusProtocol.h"

namespace outrider {

int CPortEtherStatus::GetStatusBuffer(unsigned char* buffer, unsigned long* count, void*, COutputError& error,
                                      int)
{
    error.Clear();
    if (!buffer || !count)
        return error.Set(COutputError::ERR_PROTOCOL, QStringLiteral("No buffer.")),
               COutputError::ERR_PROTOCOL;
    const unsigned long capacity = *count;
    *count = 0;
    unsigned char size[2] = {};
    if (!Request(kRequestStatus, error) || !ReadAnswer(reinterpret_cast<char*>(size), 2, error))
        return error.GetCode();
    // High byte first: 0x01 0x2C gives 256 + 44 = 300.
    const unsigned long length = unsigned(size[0]) << 8 | size[1];
    // The count comes from the printer: checked against the protocol and the buffer first.
    if (length == 0 || length > unsigned(kMaxStatusBytes) || length > capacity) {
        // A zero length leaves nothing unread; otherwise the announced bytes would be taken for
        // the next answer.
        if (length != 0)
            LeaveAnswer();
        return error.Set(COutputError::ERR_PROTOCOL,
                         QStringLiteral("The printer announced %1 status bytes.").arg(length)),
               COutputError::ERR_PROTOCOL;
    }
    if (!ReadAnswer(reinterpret_cast<char*>(buffer), qsizetype(length), error))
        return error.GetCode();
    *count = length;
    return 0;
}

} // namespace outrider
