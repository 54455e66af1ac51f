// Text helpers shared by the version 1 and version 2 file code (not exported).
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

namespace hueswap::detail {

// UTF-16 to UTF-8 for file-system paths; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// Each byte becomes the character of the same code (ASCII keys, ISO 8859-1 files).
std::u16string Widen(std::string_view bytes);

// Skips leading white space and an optional sign; returns where the digits start.
template <typename Char> std::size_t SkipSign(std::basic_string_view<Char> text, bool& negative)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= 9 && text[i] <= 13)))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    return i;
}

// Decimal integer as the C library reads it: leading white space, an optional sign,
// digits up to the first other character; no digits gives 0, and a value beyond the
// 32-bit range gives the nearest 32-bit limit.
template <typename Char> int ParseInt(std::basic_string_view<Char> text)
{
    bool negative = false;
    std::size_t i = SkipSign(text, negative);
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

} // namespace hueswap::detail
