#pragma once
// The recording the engine library keeps of every call when a record file is set (the format is
// in RipExports.h), read back into calls. Plain C++, like the other records of the library.
// Sizes and counts are checked against the bytes there are before anything is taken.

#include "ktxrip/RipJobSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ktxrip {

struct tagRecordedCall
{
    std::string name;
    std::vector<std::vector<unsigned char>> arguments;
};

// False (with the calls read so far) when the bytes end inside a call or a size is beyond them.
inline bool ParseRecording(const unsigned char* data, std::size_t size, std::vector<tagRecordedCall>& calls)
{
    constexpr std::size_t kMaxNameBytes = 256;
    constexpr std::uint32_t kMaxArguments = 16;
    std::size_t at = 0;
    auto take32 = [&](std::uint32_t& value) {
        if (size - at < 4)
            return false;
        value = GetU32(data, at);
        at += 4;
        return true;
    };
    while (at < size) {
        tagRecordedCall call;
        std::uint32_t length = 0, count = 0;
        if (!take32(length) || length > kMaxNameBytes || size - at < length)
            return false;
        call.name.assign(reinterpret_cast<const char*>(data + at), length);
        at += length;
        if (!take32(count) || count > kMaxArguments)
            return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t bytes = 0;
            if (!take32(bytes) || size - at < bytes)
                return false;
            call.arguments.emplace_back(data + at, data + at + bytes);
            at += bytes;
        }
        calls.push_back(std::move(call));
    }
    return true;
}

} // namespace ktxrip
