// BMP images: 1-, 4-, 8-, 24- and 32-bit pixels, uncompressed (and 32-bit with bit
// fields), bottom-up or top-down; written bottom-up and uncompressed with a 40-byte header.
#include "imaging/Codecs.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace imaging {

namespace {

constexpr qsizetype kFileHeader = 14;
constexpr quint32 kRgb = 0;
constexpr quint32 kBitFields = 3;

// Reads from any address: the info header starts at offset 14, so its 32-bit fields are not
// aligned.
quint16 U16(const uchar* p)
{
    return qFromLittleEndian<quint16>(p);
}
quint32 U32(const uchar* p)
{
    return qFromLittleEndian<quint32>(p);
}

// Rows are padded to a multiple of 4 bytes. 5 pixels of 24 bits are 120 bits: (120 + 31) / 32 = 4
// words, so 16 bytes, of which 15 hold pixels.
qsizetype StoredRowBytes(qint64 width, int bpp)
{
    return qsizetype(((width * bpp + 31) / 32) * 4);
}

// Moves the masked bits of a 32-bit pixel to one byte.
struct MaskChannel
{
    quint32 mask = 0;
    int shift = 0;
    int bits = 0;
    uint8_t Take(quint32 v) const
    {
        // An absent channel reads as 0; the test also keeps the division below from a zero
        // divisor.
        if (!mask)
            return 0;
        const quint32 raw = (v & mask) >> shift;
        // Wide channels keep their top 8 bits: 1023 of 10 bits becomes 255. Narrow ones are
        // stretched to the full range: 31 of 5 bits becomes 255, and 16 becomes 131.
        if (bits >= 8)
            return uint8_t(raw >> (bits - 8));
        return uint8_t(raw * 255 / ((1u << bits) - 1));
    }
    static MaskChannel Of(quint32 mask)
    {
        MaskChannel c;
        c.mask = mask;
        // Mask 0x00FF0000 gives shift 16 and 8 bits. A zero mask keeps shift 0, as countr_zero
        // would return 32, too far for a 32-bit shift.
        if (mask) {
            c.shift = std::countr_zero(mask);
            c.bits = std::popcount(mask);
        }
        return c;
    }
};

} // namespace

// The image is not touched until the headers are checked and the rows copied, so the earlier
// failures leave it as it was.
bool DecodeBmp(QByteArrayView data, CRasterImage& image, QString& error)
{
    const auto* p = reinterpret_cast<const uchar*>(data.data());
    const qsizetype size = data.size();
    if (size < 2 || p[0] != 'B' || p[1] != 'M') {
        error = QStringLiteral("The file is not a BMP image.");
        return false;
    }
    if (size < kFileHeader + 12) {
        error = QStringLiteral("The BMP header is cut short.");
        return false;
    }
    const quint32 pixelOffset = U32(p + 10);
    const quint32 infoSize = U32(p + kFileHeader);
    if (infoSize != 12 && (infoSize < 40 || infoSize > 124)) {
        error = QStringLiteral("Unknown BMP header size %1.").arg(infoSize);
        return false;
    }
    // The first length check covers only the smallest header; this one covers the stated size,
    // before the fields of longer headers are read.
    if (kFileHeader + qsizetype(infoSize) > size) {
        error = QStringLiteral("The BMP header is cut short.");
        return false;
    }
    const uchar* info = p + kFileHeader;
    qint64 width = 0, height = 0;
    int bpp = 0;
    quint32 compression = kRgb, colorsUsed = 0;
    qint32 xppm = 0, yppm = 0;
    const bool core = infoSize == 12;
    // The 12-byte header has no compression, resolution or colour count; these stay 0, which later
    // means uncompressed, unknown resolution and a full palette.
    if (core) {
        width = U16(info + 4);
        height = qint16(U16(info + 6));
        bpp = U16(info + 10);
    } else {
        width = qint32(U32(info + 4));
        height = qint32(U32(info + 8));
        bpp = U16(info + 14);
        compression = U32(info + 16);
        xppm = qint32(U32(info + 24));
        yppm = qint32(U32(info + 28));
        colorsUsed = U32(info + 32);
    }
    // A negative height marks rows stored from the top. In 64 bits even the lowest 32-bit value
    // can be negated.
    const bool topDown = height < 0;
    height = topDown ? -height : height;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
        error = QStringLiteral("BMP images of %1 bits per pixel are not supported.").arg(bpp);
        return false;
    }
    if (compression != kRgb && !(compression == kBitFields && bpp == 32)) {
        error = QStringLiteral("Compressed BMP images are not supported.");
        return false;
    }
    if (!CheckImageSize(width, height, bpp, error))
        return false;

    // Palette: right after the header (and the bit-field masks of a 40-byte header).
    qsizetype paletteAt = kFileHeader + infoSize;
    MaskChannel blue = MaskChannel::Of(0xFFu), green = MaskChannel::Of(0xFF00u), red = MaskChannel::Of(0xFF0000u),
                fourth = MaskChannel::Of(0xFF000000u);
    if (compression == kBitFields) {
        // Headers of 52 bytes or more contain the masks at their offset 40; after a 40-byte header
        // they follow directly.
        const qsizetype maskAt = infoSize >= 52 ? kFileHeader + 40 : paletteAt;
        if (maskAt + 12 > size) {
            error = QStringLiteral("The BMP colour masks are cut short.");
            return false;
        }
        red = MaskChannel::Of(U32(p + maskAt));
        green = MaskChannel::Of(U32(p + maskAt + 4));
        blue = MaskChannel::Of(U32(p + maskAt + 8));
        // Shorter headers have no fourth mask; the zero mask makes that byte 0 in each pixel.
        fourth = MaskChannel::Of(infoSize >= 56 ? U32(p + kFileHeader + 52) : 0);
        if (infoSize == 40)
            paletteAt += 12;
    }
    std::vector<PaletteEntry> palette;
    if (bpp <= 8) {
        const quint32 full = 1u << bpp;
        // A count of 0, or one beyond what the depth can index, means the full table.
        const quint32 count = colorsUsed == 0 || colorsUsed > full ? full : colorsUsed;
        const int entryBytes = core ? 3 : 4;
        if (paletteAt + qsizetype(count) * entryBytes > size) {
            error = QStringLiteral("The BMP palette is cut short.");
            return false;
        }
        // Sized for the depth and not for the count, so each possible index has an entry: a 4-bit
        // image with 10 colours gets 16, the last 6 at their defaults.
        palette.resize(full);
        for (quint32 i = 0; i < count; ++i) {
            const uchar* e = p + paletteAt + qsizetype(i) * entryBytes;
            palette[i] = PaletteEntry{e[0], e[1], e[2], 0};
        }
    }

    const qsizetype stored = StoredRowBytes(width, bpp);
    // The offset is tested first, so the subtraction cannot go below 0. The last row must be
    // present with its padding.
    if (pixelOffset > size || stored * height > size - qsizetype(pixelOffset)) {
        error = QStringLiteral("The BMP pixel data is cut short.");
        return false;
    }
    // Indices of 1 and 4 bits are widened to a byte each: a 4-bit row of 10 pixels takes 8 bytes
    // in the file and 10 in memory.
    const int outBytes = bpp <= 8 ? 1 : bpp / 8;
    std::vector<uint8_t> bits;
    try {
        bits.resize(size_t(width * height * outBytes));
    } catch (const std::bad_alloc&) {
        error = QStringLiteral("There is not enough memory to load the image.");
        return false;
    }
    for (qint64 y = 0; y < height; ++y) {
        // The result has its top row first. In a bottom-up file of 3 rows, y = 0 therefore reads
        // stored row 2.
        const uchar* in = p + pixelOffset + (topDown ? y : height - 1 - y) * stored;
        uint8_t* out = bits.data() + y * width * outBytes;
        switch (bpp) {
        case 1:
        case 4:
            UnpackIndices(in, bpp, width, out);
            break;
        case 8:
        case 24:
            std::memcpy(out, in, size_t(width * outBytes));
            break;
        case 32:
            if (compression == kRgb) {
                std::memcpy(out, in, size_t(width * 4));
            } else {
                for (qint64 x = 0; x < width; ++x) {
                    const quint32 v = U32(in + x * 4);
                    // Same byte order as the uncompressed case, whatever order the masks describe.
                    out[x * 4] = blue.Take(v);
                    out[x * 4 + 1] = green.Take(v);
                    out[x * 4 + 2] = red.Take(v);
                    out[x * 4 + 3] = fourth.Take(v);
                }
            }
            break;
        }
    }
    image.SetPalette(palette);
    if (!image.Adopt(int(width), int(height), bpp, std::move(bits))) {
        error = image.GetLastError();
        return false;
    }
    // A bitmap is always red, green and blue, whatever its depth.
    image.SetColorType(COLOR_RGB);
    // Pixels per metre to rounded dots per inch: 11811 * 0.0254 is just under 300 and gives 300.
    // Zero or negative values give 0.
    image.SetXDPI(xppm > 0 ? int(xppm * 0.0254 + 0.5) : 0);
    image.SetYDPI(yppm > 0 ? int(yppm * 0.0254 + 0.5) : 0);
    return true;
}

bool EncodeBmp(const CRasterImage& image, QByteArray& out, QString& error)
{
    const int bpp = image.GetBpp();
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
        error = QStringLiteral("A BMP image cannot hold %1 bits per pixel.").arg(bpp);
        return false;
    }
    const qint64 width = image.GetWidth(), height = image.GetHeight();
    const qsizetype stored = StoredRowBytes(width, bpp);
    const qsizetype paletteCount = bpp <= 8 ? qsizetype(1) << bpp : 0;
    const qsizetype pixelOffset = kFileHeader + 40 + paletteCount * 4;
    // Computed in 64 bits, so a size beyond the limit is noticed before it is cut to the header's
    // 32-bit fields.
    const qint64 total = pixelOffset + stored * height;
    if (total > 0x7FFFFFFF) {
        error = QStringLiteral("The image is too large for a BMP file.");
        return false;
    }
    // Zero filling supplies the row padding and the header fields that are not written below.
    out = QByteArray(qsizetype(total), '\0');
    auto* p = reinterpret_cast<uchar*>(out.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(quint32(total), p + 2);
    qToLittleEndian<quint32>(quint32(pixelOffset), p + 10);
    uchar* info = p + kFileHeader;
    qToLittleEndian<quint32>(40, info);
    qToLittleEndian<qint32>(qint32(width), info + 4);
    qToLittleEndian<qint32>(qint32(height), info + 8);
    qToLittleEndian<quint16>(1, info + 12);
    qToLittleEndian<quint16>(quint16(bpp), info + 14);
    qToLittleEndian<quint32>(kRgb, info + 16);
    qToLittleEndian<quint32>(quint32(stored * height), info + 20);
    // Rounded to pixels per metre: 300 dpi becomes 11811, which DecodeBmp reads back as 300.
    qToLittleEndian<qint32>(qint32(image.GetXDPI() / 0.0254 + 0.5), info + 24);
    qToLittleEndian<qint32>(qint32(image.GetYDPI() / 0.0254 + 0.5), info + 28);
    qToLittleEndian<quint32>(quint32(paletteCount), info + 32);
    const auto& palette = image.GetPalette();
    for (qsizetype i = 0; i < paletteCount; ++i) {
        // The table is written at full length for the depth; entries the image lacks take the
        // default colour.
        const PaletteEntry e = i < qsizetype(palette.size()) ? palette[size_t(i)] : PaletteEntry{};
        uchar* d = p + kFileHeader + 40 + i * 4;
        d[0] = e.blue, d[1] = e.green, d[2] = e.red, d[3] = 0;
    }
    const int inBytes = image.GetBytesPerPixel();
    for (qint64 y = 0; y < height; ++y) {
        const uint8_t* in = image.GetRow(int(y));
        // The positive height in the header promises bottom-up rows, so the top row goes last in
        // the file.
        uchar* row = p + pixelOffset + (height - 1 - y) * stored;
        // Below 8 bits the image holds one index per byte, which must be packed; other depths are
        // copied as they are.
        if (bpp < 8) {
            PackIndices(in, bpp, width, row);
        } else {
            std::memcpy(row, in, size_t(width * inBytes));
        }
    }
    return true;
}

} // namespace imaging
