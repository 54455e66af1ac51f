// Wireless bitmaps: type 0 only (black and white, one bit per pixel, rows padded to a byte,
// 1 is white), with multi-byte integers for the size.
#include "imaging/Codecs.h"

namespace imaging {

namespace {

// Reads a multi-byte integer: seven bits a byte, most significant first, the high bit set on
// every byte but the last. False when it runs past the data or beyond 31 bits.
bool ReadUintVar(QByteArrayView data, qsizetype& at, qint64& value)
{
    value = 0;
    for (int i = 0; i < 5; ++i) {
        if (at >= data.size())
            return false;
        const uchar b = uchar(data[at++]);
        value = (value << 7) | (b & 0x7F);
        if (!(b & 0x80))
            return value <= 0x7FFFFFFF;
    }
    return false;
}

void WriteUintVar(QByteArray& out, quint32 value)
{
    uchar bytes[5];
    int n = 0;
    do {
        bytes[n++] = uchar(value & 0x7F);
        value >>= 7;
    } while (value);
    while (n-- > 0)
        out.append(char(bytes[n] | (n ? 0x80 : 0)));
}

} // namespace

bool DecodeWbmp(QByteArrayView data, CRasterImage& image, QString& error)
{
    qsizetype at = 0;
    qint64 type = 0, width = 0, height = 0;
    if (!ReadUintVar(data, at, type) || type != 0 || at >= data.size()) {
        error = QStringLiteral("The file is not a black-and-white WBMP image.");
        return false;
    }
    // The fixed header byte; extension headers are not used by type 0.
    if (uchar(data[at++]) & 0x80) {
        error = QStringLiteral("WBMP extension headers are not supported.");
        return false;
    }
    if (!ReadUintVar(data, at, width) || !ReadUintVar(data, at, height)) {
        error = QStringLiteral("The WBMP header is cut short.");
        return false;
    }
    if (!CheckImageSize(width, height, 1, error))
        return false;
    const qsizetype stored = qsizetype((width + 7) / 8);
    if (stored * height > data.size() - at) {
        error = QStringLiteral("The WBMP pixel data is cut short.");
        return false;
    }
    std::vector<uint8_t> bits;
    try {
        bits.resize(size_t(width * height));
    } catch (const std::bad_alloc&) {
        error = QStringLiteral("There is not enough memory to load the image.");
        return false;
    }
    const auto* in = reinterpret_cast<const uchar*>(data.data()) + at;
    for (qint64 y = 0; y < height; ++y)
        for (qint64 x = 0; x < width; ++x)
            bits[size_t(y * width + x)] = (in[y * stored + x / 8] >> (7 - x % 8)) & 1;
    image.SetPalette({PaletteEntry{0, 0, 0, 0}, PaletteEntry{255, 255, 255, 0}});
    if (!image.Adopt(int(width), int(height), 1, std::move(bits))) {
        error = image.GetLastError();
        return false;
    }
    return true;
}

bool EncodeWbmp(const CRasterImage& image, QByteArray& out, QString& error)
{
    if (image.GetBpp() != 1) {
        error = QStringLiteral("Only black-and-white images can be written as WBMP.");
        return false;
    }
    // Index to white or black by the palette's brightness, so an inverted palette survives.
    bool white[2] = {false, true};
    const auto& palette = image.GetPalette();
    for (size_t i = 0; i < 2 && i < palette.size(); ++i)
        white[i] = palette[i].red * 299 + palette[i].green * 587 + palette[i].blue * 114 >= 128 * 1000;
    out.clear();
    out.append('\0');
    out.append('\0');
    WriteUintVar(out, quint32(image.GetWidth()));
    WriteUintVar(out, quint32(image.GetHeight()));
    const qsizetype stored = (image.GetWidth() + 7) / 8;
    const qsizetype start = out.size();
    out.resize(start + stored * image.GetHeight(), '\0');
    auto* p = reinterpret_cast<uchar*>(out.data()) + start;
    for (int y = 0; y < image.GetHeight(); ++y) {
        const uint8_t* row = image.GetRow(y);
        for (int x = 0; x < image.GetWidth(); ++x)
            if (white[row[x] & 1])
                p[y * stored + x / 8] |= uchar(0x80 >> (x % 8));
    }
    return true;
}

} // namespace imaging
