/*
 * Turns integers, doubles, text and byte blocks into little-endian bytes and back. The writer
 * appends to one growing buffer, and its wider writes are built from the narrower ones. In the
 * reader each typed read ends up in Take, which alone checks the bounds and moves the position, so
 * callers can chain reads and test the result once. Counts and lengths are checked against the
 * bytes left before anything is allocated for them.
 */
#include "tintcore/ByteStream.h"

#include "platform/Ansi.h"

#include <cstring>

namespace tintcore::detail {

void CByteWriter::U16(std::uint16_t v)
{
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    m_data.append(b, 2);
}

void CByteWriter::U32(std::uint32_t v)
{
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    m_data.append(b, 4);
}

void CByteWriter::I64(std::int64_t v)
{
    // Going through unsigned keeps the shift free of sign extension: -2 is written as low word
    // FFFFFFFE, then high word FFFFFFFF. I64 in the reader expects the low word first.
    const auto u = static_cast<std::uint64_t>(v);
    U32(static_cast<std::uint32_t>(u));
    U32(static_cast<std::uint32_t>(u >> 32));
}

void CByteWriter::F64(double v)
{
    // The bit pattern is stored, not a rounded value, so negative zero and NaN survive the round
    // trip. 1.0 becomes 00 00 00 00 00 00 F0 3F.
    std::int64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    I64(bits);
}

void CByteWriter::Block(const QByteArray& bytes)
{
    U32(static_cast<std::uint32_t>(bytes.size()));
    Bytes(bytes);
}

void CByteWriter::Ansi(const QByteArray& text, qsizetype maxBytes)
{
    // A text may hold an embedded terminator from a fixed field: only what precedes it counts.
    const qsizetype nul = text.indexOf('\0');
    const QByteArray cut = CutAnsi(nul >= 0 ? text.left(nul) : text, maxBytes);
    U16(static_cast<std::uint16_t>(cut.size()));
    Bytes(cut);
}

void CByteWriter::Wide(const QString& text, qsizetype maxChars)
{
    // The limit counts UTF-16 units. With maxChars 256 and a surrogate pair at indexes 255 and
    // 256, the cut would keep only the first half, so that is dropped too and 255 units are
    // written.
    QString cut = text.left(maxChars);
    if (cut.size() < text.size() && !cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    U16(static_cast<std::uint16_t>(cut.size()));
    for (QChar c : cut)
        U16(c.unicode());
}

// Overwrites four bytes written earlier, low byte first, so at + 4 must not exceed Size(). The
// buffer does not grow here.
void CByteWriter::PatchU32(qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        m_data[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool CByteReader::Take(qsizetype n, const char*& p)
{
    // Subtracting on the right avoids an overflow that m_pos + n could have with a huge n. With
    // size 10 and position 8, n = 3 fails, and both the position and p stay as they were.
    if (!m_ok || n < 0 || n > m_size - m_pos)
        return Fail();
    p = m_p + m_pos;
    m_pos += n;
    return true;
}

bool CByteReader::U8(std::uint8_t& v)
{
    const char* p;
    v = 0;
    if (!Take(1, p))
        return false;
    v = static_cast<std::uint8_t>(*p);
    return true;
}

bool CByteReader::U16(std::uint16_t& v)
{
    const char* p;
    v = 0;
    if (!Take(2, p))
        return false;
    // The casts to uint8 matter where char is signed: a low byte 0x80 would otherwise widen to a
    // negative int and set all the bits above it.
    v = static_cast<std::uint16_t>(static_cast<std::uint8_t>(p[0]) | (static_cast<std::uint8_t>(p[1]) << 8));
    return true;
}

bool CByteReader::U32(std::uint32_t& v)
{
    const char* p;
    v = 0;
    if (!Take(4, p))
        return false;
    // Runs from the last byte to the first, since the last is the most significant: 78 56 34 12
    // gives 0x12345678.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(p[i]);
    return true;
}

bool CByteReader::I32(std::int32_t& v)
{
    std::uint32_t u;
    const bool ok = U32(u);
    v = static_cast<std::int32_t>(u);
    return ok;
}

// Unlike the plain reads, this one leaves v untouched on failure, so a caller's default survives.
// A value outside the range also fails the whole reader.
bool CByteReader::I32(int& v, std::int32_t minValue, std::int32_t maxValue)
{
    std::int32_t x;
    if (!I32(x))
        return false;
    if (x < minValue || x > maxValue)
        return Fail();
    v = x;
    return true;
}

bool CByteReader::I64(std::int64_t& v)
{
    std::uint32_t lo, hi;
    v = 0;
    if (!U32(lo) || !U32(hi))
        return false;
    v = static_cast<std::int64_t>((static_cast<std::uint64_t>(hi) << 32) | lo);
    return true;
}

bool CByteReader::F64(double& v)
{
    std::int64_t bits;
    v = 0;
    if (!I64(bits))
        return false;
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

bool CByteReader::Bytes(qsizetype n, QByteArray& out)
{
    const char* p;
    out.clear();
    if (!Take(n, p))
        return false;
    out = QByteArray(p, n);
    return true;
}

bool CByteReader::Skip(qsizetype n)
{
    const char* p;
    return Take(n, p);
}

bool CByteReader::Block(QByteArray& out, qsizetype maxBytes)
{
    std::uint32_t n;
    if (!U32(n))
        return false;
    // The length is checked against the limit here and against the remaining bytes in Bytes, both
    // before the copy, so a damaged length cannot cause a huge allocation.
    if (n > static_cast<std::uint64_t>(maxBytes))
        return Fail();
    return Bytes(n, out);
}

bool CByteReader::Ansi(QByteArray& out, qsizetype maxBytes)
{
    std::uint16_t n;
    if (!U16(n))
        return false;
    if (n > maxBytes)
        return Fail();
    if (!Bytes(n, out))
        return false;
    // Writers never store a terminator inside a text; one here means a damaged file.
    return out.indexOf('\0') < 0 || Fail();
}

bool CByteReader::Wide(QString& out, qsizetype maxChars)
{
    std::uint16_t n;
    out.clear();
    if (!U16(n))
        return false;
    // The product is computed as int, so 65535 units give 131070 without wrapping. Once this check
    // passes, the U16 calls in the loop cannot run out of data.
    if (n > maxChars || n * 2 > Remaining())
        return Fail();
    out.resize(n);
    for (std::uint16_t i = 0; i < n; ++i) {
        std::uint16_t c;
        U16(c);
        out[i] = QChar(c);
    }
    return m_ok;
}

bool CByteReader::Count(std::uint32_t& n, qsizetype minItemBytes, std::uint32_t maxCount)
{
    if (!U32(n))
        return false;
    // The product needs 64 bits, or a large count could wrap to a small size. With 31 bytes an
    // item and 100 left, 3 items pass (93) and 4 fail (124).
    if (n > maxCount || (minItemBytes > 0 && static_cast<std::uint64_t>(n) * minItemBytes >
                                                 static_cast<std::uint64_t>(Remaining())))
        return Fail();
    return true;
}

std::uint32_t Crc32(const char* data, qsizetype size)
{
    // Eight bytes a step through eight tables (table k: a byte followed by k zero bytes);
    // the same sum as one byte a step through the first table.
    static const auto tables = [] {
        struct T { std::uint32_t v[8][256]; } t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t.v[0][i] = c;
        }
        // Each table takes the previous one a zero byte further, so table k - 1 must be complete
        // before table k is filled.
        for (int k = 1; k < 8; ++k)
            for (int i = 0; i < 256; ++i)
                t.v[k][i] = (t.v[k - 1][i] >> 8) ^ t.v[0][t.v[k - 1][i] & 0xFF];
        return t;
    }();
    const auto& t = tables.v;
    const auto* p = reinterpret_cast<const std::uint8_t*>(data);
    // Starting from all ones makes leading zero bytes change the sum. With the final inversion,
    // empty input gives 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (; size >= 8; size -= 8, p += 8) {
        // The running sum is 32 bits wide, so it mixes into the first four bytes only. p[0] has
        // seven bytes after it in the step and uses table 7; p[7] has none and uses table 0. A
        // size of 20 takes two such steps and four single ones.
        const std::uint32_t lo = crc ^ (p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
        const std::uint32_t hi = p[4] | (p[5] << 8) | (p[6] << 16) | (static_cast<std::uint32_t>(p[7]) << 24);
        crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
              t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
    }
    for (; size > 0; --size, ++p)
        crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray CutAnsi(const QByteArray& text, qsizetype maxBytes)
{
    return platform::CutToBytes(text, maxBytes);
}

} // namespace tintcore::detail
