#include "platform/Ansi.h"

#include <QStringDecoder>

namespace platform {

QByteArray ToAnsi(const QString& text)
{
    return text.toUtf8();
}

QString FromAnsi(const QByteArray& bytes)
{
    return FromAnsi(bytes.constData(), bytes.size());
}

QString FromAnsi(const char* bytes, qsizetype size)
{
    // Every byte is text: a leading EF BB BF is the character U+FEFF, not a marker to drop
    // (dropping it would make FromAnsi(ToAnsi(text)) differ from text).
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes, size));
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
