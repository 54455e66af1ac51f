#pragma once
// Big-endian numbers, s15Fixed16 numbers and signature texts of ICC profiles. The rounding of
// the s15Fixed16 writer (up, toward +infinity) is the profile tools' own; a round-to-nearest
// conversion would change values that have been read and are written back unchanged.

#include <QString>
#include <cstdint>

namespace icc {

inline uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

inline uint32_t ReadU32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

inline void WriteU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

inline void WriteU32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// The signed 32-bit number divided by 65536.
double ReadS15Fixed16(const uint8_t* p);
// ceil(value * 65536); false (nothing written) outside the s15Fixed16 range.
bool WriteS15Fixed16(uint8_t* p, double value);

// Truncates toward zero and checks the range [0, maxValue]; false for NaN or out of range.
bool TruncToUnsigned(double value, unsigned maxValue, unsigned* result);

// The four characters when every byte is printable (0x20-0x7E), else "0x" and lower-case hex
// without leading zeros.
QString SignatureText(uint32_t signature);
// The signature a text stands for: the "0x" form as its number, else up to four characters
// most significant first (missing ones as zero bytes).
uint32_t SignatureFromText(const QString& text);
// The first four bytes as a big-endian number, zero bytes where the text is shorter.
uint32_t FirstFourBytes(const QByteArray& bytes);

inline uint64_t Align4(uint64_t v)
{
    return (v + 3) & ~uint64_t(3);
}

} // namespace icc
