// Reads arbitrary bytes as the records that come back from the RIP engine library: the close
// result with its dot counts (at most its own size; the rest zero) and the recording of the
// engine's calls.
#include "ktxrip/RipRecording.h"
#include "printing/rip/InkConsumption.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ktxrip::tagRipCloseResult result{};
    std::memcpy(result.bytes, data, std::min(size, sizeof result.bytes));
    const auto inks = CInkConsumption::ParseCloseResult(result.bytes, std::min(size, sizeof result.bytes));
    if (inks.size() > std::size_t(ktxrip::rcr::kInkEntryMax))
        __builtin_trap();

    std::vector<ktxrip::tagRecordedCall> calls;
    ktxrip::ParseRecording(data, size, calls);
    std::size_t bytes = 0;
    for (const auto& call : calls)
        for (const auto& argument : call.arguments)
            bytes += argument.size();
    if (bytes > size)
        __builtin_trap();
    return 0;
}
