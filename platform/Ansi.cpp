#include "platform/Ansi.h"

namespace platform {

QByteArray ToAnsi(const QString& text)
{
    return text.toUtf8();
}

QString FromAnsi(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}

QString FromAnsi(const char* bytes, qsizetype size)
{
    return QString::fromUtf8(bytes, size);
}

QByteArray CutToBytes(const QByteArray& utf8, qsizetype maxBytes)
{
    if (maxBytes <= 0)
        return {};
    if (utf8.size() <= maxBytes)
        return utf8;
    qsizetype end = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the cut character.
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        --end;
    return utf8.left(end);
}

QByteArray ToAnsiField(const QString& text, qsizetype fieldSize)
{
    return CutToBytes(ToAnsi(text), fieldSize - 1);
}

} // namespace platform
