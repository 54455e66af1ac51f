// Feeds arbitrary bytes as the peer's answer to a print-chart request: the first byte chooses
// the size of the pieces they arrive in, and the peer closes after the last one.
#include "foundation/peer/ScktReqPrintChart.h"
#include "platform/Socket.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

class ReplySockets : public platform::CSocketLayer
{
public:
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t piece = 1;

    int Send(int, const char*, qsizetype length, qsizetype& sent) override
    {
        sent = length;
        return 0;
    }
    int Receive(int, char* buffer, qsizetype length, qsizetype& got) override
    {
        got = qsizetype(std::min({size, piece, std::size_t(length)}));
        std::memcpy(buffer, data, std::size_t(got));
        data += got;
        size -= std::size_t(got);
        return 0;
    }
    void WaitReady(int, bool, int) override {}
    int Shutdown(int, bool) override { return 0; }
    int Close(int) override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    ReplySockets sockets;
    sockets.piece = std::size_t(data[0] % 19) + 1;
    sockets.data = data + 1;
    sockets.size = size - 1;
    platform::SetSockets(&sockets);
    CScktReqPrintChart request(1, 2, 3, QStringLiteral("127.0.0.1"), QStringLiteral("c.tif"), QStringLiteral("d\\"));
    if (request.BuildMessage())
    {
        const bool ok = request.Exchange();
        if (ok != (size - 1 >= std::size_t(CScktReqPrintChart::kReplyLength)))
            __builtin_trap();
    }
    platform::SetSockets(nullptr);
    return 0;
}
