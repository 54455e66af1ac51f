/*
 * Converts between profile bytes, numbers and signature text. Floating-point values are
 * range-checked before the cast to an integer, because casting one that does not fit is undefined
 * in C++.
 */
#include "icc/IccNumber.h"

#include "platform/Ansi.h"

#include <cmath>

namespace icc {

double ReadS15Fixed16(const uint8_t* p)
{
    // The signed cast restores negative numbers: 0xFFFF0000 gives -1.0.
    return static_cast<int32_t>(ReadU32(p)) / 65536.0;
}

bool WriteS15Fixed16(uint8_t* p, double value)
{
    const double raw = std::ceil(value * 65536.0);
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(raw >= -2147483648.0 && raw < 2147483648.0))
        return false;
    WriteU32(p, static_cast<uint32_t>(static_cast<int32_t>(raw)));
    return true;
}

bool TruncToUnsigned(double value, unsigned maxValue, unsigned* result)
{
    const double t = std::trunc(value);
    // -0.5 truncates to -0.0 and passes as 0, while -1.0 is refused.
    if (!(t >= 0.0 && t <= static_cast<double>(maxValue)))
        return false;
    *result = static_cast<unsigned>(t);
    return true;
}

QString SignatureText(uint32_t signature)
{
    char chars[4];
    bool printable = true;
    for (int i = 0; i < 4; ++i) {
        chars[i] = static_cast<char>(signature >> (24 - 8 * i));
        const auto c = static_cast<unsigned char>(chars[i]);
        printable = printable && c >= 0x20 && c <= 0x7E;
    }
    if (printable)
        return platform::FromAnsi(chars, 4);
    return QStringLiteral("0x") + QString::number(signature, 16);
}

uint32_t SignatureFromText(const QString& text)
{
    if (text.startsWith(QLatin1String("0x"))) {
        bool ok = false;
        const uint32_t v = text.mid(2).toUInt(&ok, 16);
        // Text such as "0xZZ" is no number, so its own characters become the signature.
        if (ok)
            return v;
    }
    return FirstFourBytes(platform::ToAnsi(text));
}

uint32_t FirstFourBytes(const QByteArray& bytes)
{
    uint32_t v = 0;
    // "AB" gives 0x41420000.
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | (i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0u);
    return v;
}

} // namespace icc
