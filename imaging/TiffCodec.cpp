// TIFF through libtiff, in memory: 8-bit CMYK (colour type 5), 8-bit RGB with or without a
// fourth sample, and 1-, 4- and 8-bit palette or grey images, in strips or tiles, either
// planar layout, with any codec libtiff has. Written with LZW.
#include "imaging/Codecs.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <mutex>

namespace imaging {

namespace {

// libtiff reports through process-wide handlers: keep the last message of this thread so a
// failure can say why, and nothing reaches the console.
thread_local QString t_tiffMessage;

// Keeps libtiff's formatted text in the thread's message slot, where Reason picks it up. A later
// error on the same thread replaces it, so the last one is what the user sees.
void TiffError(const char* module, const char* fmt, va_list ap)
{
    char text[512];
    // The size limit cuts a long message to 511 characters and still ends it with a zero, which
    // the conversion on the next line relies on.
    std::vsnprintf(text, sizeof text, fmt, ap);
    t_tiffMessage = QString::fromLocal8Bit(text);
    Q_UNUSED(module);
}

void TiffWarning(const char*, const char*, va_list) {}

void InstallHandlers()
{
    // The handlers are set for the whole process, so they are installed once, even when several
    // threads open their first image together.
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(TiffError);
        TIFFSetWarningHandler(TiffWarning);
    });
}

struct MemoryFile
{
    const char* readData = nullptr;
    QByteArray* writeData = nullptr;
    // The logical end of the file, which may lie before or after pos.
    toff_t size = 0;
    toff_t pos = 0;
};

tsize_t ReadProc(thandle_t h, tdata_t buffer, tsize_t count)
{
    auto* f = static_cast<MemoryFile*>(h);
    // A position at or past the end gives 0 bytes. This test also keeps the unsigned subtraction
    // below from wrapping.
    if (!f->readData || count < 0 || f->pos >= f->size)
        return 0;
    // A request that crosses the end is cut short: with size 100 and pos 90, asking for 20 gives
    // 10.
    const toff_t n = std::min<toff_t>(toff_t(count), f->size - f->pos);
    std::memcpy(buffer, f->readData + f->pos, size_t(n));
    f->pos += n;
    return tsize_t(n);
}

tsize_t WriteProc(thandle_t h, tdata_t buffer, tsize_t count)
{
    auto* f = static_cast<MemoryFile*>(h);
    if (!f->writeData || count < 0)
        return 0;
    const toff_t end = f->pos + toff_t(count);
    // Output is capped at twice MAX_PIXEL_BYTES. Writing 0 bytes instead of count is how libtiff
    // learns of the failure.
    if (end > toff_t(MAX_PIXEL_BYTES) * 2)
        return 0;
    // Grows only for writes beyond the current end. libtiff also goes back to patch offsets it
    // wrote earlier, and such a write must leave the length alone.
    if (end > toff_t(f->writeData->size()))
        f->writeData->resize(qsizetype(end));
    std::memcpy(f->writeData->data() + f->pos, buffer, size_t(count));
    f->pos = end;
    f->size = std::max(f->size, end);
    return count;
}

// Moves the position without checking it against the size; ReadProc and WriteProc deal with a
// position past the end. The offset is unsigned, so a step back works by wraparound: base 100 plus
// the 64-bit form of -10 gives 90.
toff_t SeekProc(thandle_t h, toff_t offset, int whence)
{
    auto* f = static_cast<MemoryFile*>(h);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = f->pos;
    else if (whence == SEEK_END)
        base = f->size;
    f->pos = base + offset;
    return f->pos;
}

// Nothing to close, since the caller owns the MemoryFile and its buffers.
int CloseProc(thandle_t)
{
    return 0;
}

toff_t SizeProc(thandle_t h)
{
    return static_cast<MemoryFile*>(h)->size;
}

// Returning 0 says that mapping is not available, so libtiff goes through ReadProc.
int MapProc(thandle_t, tdata_t*, toff_t*)
{
    return 0;
}

void UnmapProc(thandle_t, tdata_t, toff_t) {}

struct TiffCloser
{
    // Closing a handle opened for writing can still flush data through WriteProc. The MemoryFile
    // must therefore be declared before the TiffPtr, as both codecs do, so that it is destroyed
    // after it.
    void operator()(TIFF* t) const { TIFFClose(t); }
};
using TiffPtr = std::unique_ptr<TIFF, TiffCloser>;

// Opens a TIFF over the given MemoryFile, whose address becomes the client handle; it must not
// move while the result lives. Null when libtiff refuses the data.
TiffPtr Open(MemoryFile& file, const char* mode)
{
    InstallHandlers();
    // Drops the message of an earlier image, so that Reason cannot blame this one for it.
    t_tiffMessage.clear();
    return TiffPtr(TIFFClientOpen("image", mode, &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                  MapProc, UnmapProc));
}

QString Reason(const QString& what)
{
    return t_tiffMessage.isEmpty() ? what : what + QStringLiteral(" (") + t_tiffMessage + u')';
}

// Resolution in whole dots per inch, or 0 when the tag is absent, the unit is none or the value is
// out of range. The negated comparison also turns away NaN. Example: 118.11 dots per centimetre
// times 2.54 is 299.9994, and adding 0.5 before the cut gives 300.
int Dpi(TIFF* tif, ttag_t tag, uint16_t unit)
{
    float value = 0;
    if (!TIFFGetField(tif, tag, &value) || !(value > 0) || value > 1e6f || unit == RESUNIT_NONE)
        return 0;
    return int((unit == RESUNIT_CENTIMETER ? value * 2.54f : value) + 0.5f);
}

// Reads every row of the image as libtiff stores it (one sample plane at a time when the
// planes are separate) and hands each to take(row, plane, bytes).
template <typename Take>
bool ReadRows(TIFF* tif, uint32_t width, uint32_t height, uint16_t planes, Take take)
{
    if (!TIFFIsTiled(tif)) {
        // With separate planes this is the size of one plane's row, otherwise of the row with its
        // samples interleaved.
        const tmsize_t lineSize = TIFFScanlineSize(tif);
        if (lineSize <= 0)
            return false;
        std::vector<uint8_t> line(static_cast<size_t>(lineSize));
        // Planes outside, rows inside: within a strip, compressed rows have to be read in rising
        // order, so a plane is finished before the next begins.
        for (uint16_t plane = 0; plane < planes; ++plane)
            for (uint32_t y = 0; y < height; ++y) {
                if (TIFFReadScanline(tif, line.data(), y, plane) < 0)
                    return false;
                take(y, plane, line.data());
            }
        return true;
    }
    uint32_t tileWidth = 0, tileHeight = 0;
    TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileHeight);
    const tmsize_t tileSize = TIFFTileSize(tif);
    // Bytes of one row inside a tile, against lineSize, which is a row across the whole image. The
    // copy below moves between these two layouts.
    const tmsize_t tileRow = TIFFTileRowSize(tif);
    const tmsize_t lineSize = TIFFScanlineSize(tif);
    // A tile is read whole: its claimed size must stay within what an image may hold.
    constexpr tmsize_t kMaxTile = tmsize_t(256) << 20;
    // These limits cover the copies below: tileRow times tileHeight within tileSize keeps reads
    // inside the tile, and lineSize times tileHeight bounds the assembly buffer before it is
    // allocated.
    if (tileWidth == 0 || tileHeight == 0 || tileSize <= 0 || tileSize > kMaxTile || tileRow <= 0 ||
        lineSize <= 0 || tileRow * tmsize_t(tileHeight) > tileSize || lineSize * tmsize_t(tileHeight) > kMaxTile)
        return false;
    std::vector<uint8_t> tile(static_cast<size_t>(tileSize));
    // One strip of tiles is put together into whole rows before they are handed on.
    std::vector<uint8_t> rows(size_t(lineSize) * tileHeight);
    // Columns are addressed by whole bytes. A 256-wide tile of interleaved 8-bit RGB has rows of
    // 768 bytes, so 3 a column; a division that gives 0 or leaves a remainder ends the read.
    const tmsize_t bytesPerColumn = tileRow / tileWidth;
    if (bytesPerColumn <= 0 || bytesPerColumn * tmsize_t(tileWidth) != tileRow ||
        bytesPerColumn * tmsize_t(width) > lineSize)
        return false;
    for (uint16_t plane = 0; plane < planes; ++plane)
        for (uint32_t ty = 0; ty < height; ty += tileHeight) {
            for (uint32_t tx = 0; tx < width; tx += tileWidth) {
                if (TIFFReadTile(tif, tile.data(), tx, ty, 0, plane) < 0)
                    return false;
                // The right-most tile usually reaches past the image. For width 300 and tiles of
                // 256, the second tile gives 44 columns and its padding is dropped.
                const uint32_t columns = std::min(tileWidth, width - tx);
                // Bottom padding rows are copied too, since the buffer has room for tileHeight
                // rows; the loop after this one leaves them out.
                for (uint32_t r = 0; r < tileHeight; ++r)
                    std::memcpy(rows.data() + r * lineSize + tx * bytesPerColumn, tile.data() + r * tileRow,
                                size_t(columns * bytesPerColumn));
            }
            for (uint32_t r = 0; r < tileHeight && ty + r < height; ++r)
                take(ty + r, plane, rows.data() + r * lineSize);
        }
    return true;
}

} // namespace

// Reads the tags, settles the pixel format, builds the palette, then decodes into a local buffer.
// The image is not touched until the rows have been read, so a failure up to that point leaves it
// as it was.
bool DecodeTiff(QByteArrayView data, CRasterImage& image, QString& error)
{
    MemoryFile file;
    file.readData = data.data();
    file.size = toff_t(data.size());
    // The "m" turns off memory mapping, in step with MapProc.
    TiffPtr tif = Open(file, "rm");
    if (!tif) {
        error = Reason(QStringLiteral("The file is not a TIFF image."));
        return false;
    }
    uint32_t width = 0, height = 0;
    uint16_t bits = 1, samples = 1, photometric = 0, planar = PLANARCONFIG_CONTIG, unit = RESUNIT_INCH,
             inkSet = INKSET_CMYK;
    // These three tags have no usable default, so the file must carry them.
    if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height) ||
        !TIFFGetField(tif.get(), TIFFTAG_PHOTOMETRIC, &photometric)) {
        error = Reason(QStringLiteral("The TIFF image lacks its size or colour model."));
        return false;
    }
    // Absent tags take their TIFF defaults: a file that names neither bits nor samples is read as
    // one sample of one bit.
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_INKSET, &inkSet);

    // What the image becomes: bpp and colour type, and how many file samples feed a pixel.
    int bpp = 0;
    int colorType = COLOR_RGB;
    const bool indexed = photometric == PHOTOMETRIC_PALETTE || photometric == PHOTOMETRIC_MINISBLACK ||
                         photometric == PHOTOMETRIC_MINISWHITE;
    // Grey images share the palette path: their sample is used as an index into a ramp built
    // below.
    if (indexed && samples == 1 && (bits == 1 || bits == 4 || bits == 8)) {
        bpp = bits;
    } else if (photometric == PHOTOMETRIC_RGB && bits == 8 && (samples == 3 || samples == 4)) {
        bpp = samples * 8;
    } else if (photometric == PHOTOMETRIC_SEPARATED && bits == 8 && samples == 4 && inkSet == INKSET_CMYK) {
        bpp = 32;
        colorType = COLOR_CMYK;
    } else {
        error = QStringLiteral("TIFF images with colour model %1, %2 samples of %3 bits are not supported.")
                    .arg(photometric)
                    .arg(samples)
                    .arg(bits);
        return false;
    }
    // Comes before the first buffer sized from the header's width and height.
    if (!CheckImageSize(width, height, bpp, error))
        return false;

    std::vector<PaletteEntry> palette;
    if (bpp <= 8) {
        const int count = 1 << bpp;
        palette.resize(size_t(count));
        uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
        if (photometric == PHOTOMETRIC_PALETTE) {
            // libtiff hands out pointers into its own memory here; they are copied into the
            // palette while the handle is open and must not be freed.
            if (!TIFFGetField(tif.get(), TIFFTAG_COLORMAP, &red, &green, &blue)) {
                error = QStringLiteral("The TIFF palette image has no colour map.");
                return false;
            }
            // Colour map entries are 16 bits wide and the high byte is kept: 0xFFFF becomes 255,
            // 0x8080 becomes 128.
            for (int i = 0; i < count; ++i)
                palette[size_t(i)] = PaletteEntry{uint8_t(blue[i] >> 8), uint8_t(green[i] >> 8), uint8_t(red[i] >> 8), 0};
        } else {
            for (int i = 0; i < count; ++i) {
                // Spreads the indices evenly over 0 to 255. With 4 bits, index 5 gives 5 * 255 /
                // 15 = 85, or 170 when the file counts from white.
                int v = i * 255 / (count - 1);
                if (photometric == PHOTOMETRIC_MINISWHITE)
                    v = 255 - v;
                palette[size_t(i)] = PaletteEntry{uint8_t(v), uint8_t(v), uint8_t(v), 0};
            }
        }
    }

    // Indices below 8 bits are held one to a byte in memory, so a 1-bit image still takes width
    // bytes a row.
    const int outBytes = bpp <= 8 ? 1 : bpp / 8;
    const qsizetype outRow = qsizetype(width) * outBytes;
    const uint16_t planes = planar == PLANARCONFIG_SEPARATE ? samples : 1;
    const tmsize_t lineSize = TIFFScanlineSize(tif.get());
    // The bytes that the row callback will read from a line, rounded up: 5 pixels of 4 bits need
    // (20 + 7) / 8 = 3. A longer line is accepted, a shorter one would be read past its end.
    const qint64 expectedLine = planes == 1 ? (qint64(width) * samples * bits + 7) / 8 : (qint64(width) * bits + 7) / 8;
    if (lineSize <= 0 || lineSize < expectedLine) {
        error = Reason(QStringLiteral("The TIFF rows do not match the image size."));
        return false;
    }

    // The pixels grow as rows are decoded, so a header that claims more than the file holds
    // fails at its first missing row instead of claiming the memory up front.
    std::vector<uint8_t> pixels;
    uint32_t filled = 0;
    // Gives the start of row y, growing the buffer when the row is new. With separate planes the
    // later planes return to rows that exist already and fill in their own sample. The pointer
    // holds only until the next growth.
    auto ensureRow = [&](uint32_t y) {
        if (y >= filled) {
            filled = y + 1;
            pixels.resize(size_t(outRow) * filled);
        }
        return pixels.data() + qsizetype(y) * outRow;
    };
    bool ok = false;
    try {
        // Reserves at most 64 MiB in advance, which spares smaller images the copying while they
        // grow.
        pixels.reserve(size_t(std::min<qint64>(qint64(outRow) * height, qint64(64) << 20)));
        ok = ReadRows(tif.get(), width, height, planes, [&](uint32_t y, uint16_t plane, const uint8_t* line) {
            uint8_t* out = ensureRow(y);
            if (bpp < 8) {
                UnpackIndices(line, bits, width, out);
            } else if (bpp == 8 || colorType == COLOR_CMYK) {
                // An 8-bit index image has one sample and therefore one plane, so the branch for
                // separate planes is reached by CMYK alone; hence the fixed step of 4.
                if (planes == 1)
                    std::memcpy(out, line, size_t(outRow));
                else
                    for (uint32_t x = 0; x < width; ++x)
                        out[x * 4 + plane] = line[x];
            } else {
                // Red, green, blue (and the fourth sample) into blue, green, red order.
                static constexpr int kTarget[4] = {2, 1, 0, 3};
                // Here outBytes equals samples, 3 or 4, so input and output pixels have the same
                // width and only the order inside a pixel changes.
                if (planes == 1) {
                    for (uint32_t x = 0; x < width; ++x)
                        for (int s = 0; s < outBytes; ++s)
                            out[x * outBytes + kTarget[s]] = line[x * samples + s];
                } else {
                    // A plane carries one byte a pixel. Its number selects the target, so plane 0,
                    // red, lands in byte 2 and the pixel is complete after the last plane.
                    for (uint32_t x = 0; x < width; ++x)
                        out[x * outBytes + kTarget[plane]] = line[x];
                }
            }
        });
    } catch (const std::bad_alloc&) {
        // Reached from the reservation, from a growing row or from the line and tile buffers of
        // ReadRows.
        error = QStringLiteral("There is not enough memory to load the image.");
        return false;
    }
    if (!ok || filled != height) {
        error = Reason(QStringLiteral("The TIFF pixel data cannot be read."));
        return false;
    }
    // Empty for 24 and 32 bits, which replaces whatever palette the image had before.
    image.SetPalette(palette);
    if (!image.Adopt(int(width), int(height), bpp, std::move(pixels))) {
        error = image.GetLastError();
        return false;
    }
    image.SetColorType(colorType);
    image.SetXDPI(Dpi(tif.get(), TIFFTAG_XRESOLUTION, unit));
    image.SetYDPI(Dpi(tif.get(), TIFFTAG_YRESOLUTION, unit));
    return true;
}

// Writes into out directly, so after a failure it may hold part of a file; the return value
// decides whether it can be used.
bool EncodeTiff(const CRasterImage& image, QByteArray& out, QString& error)
{
    out.clear();
    MemoryFile file;
    file.writeData = &out;
    TiffPtr tif = Open(file, "wm");
    if (!tif) {
        error = Reason(QStringLiteral("Cannot start a TIFF image."));
        return false;
    }
    const int bpp = image.GetBpp();
    const uint32_t width = uint32_t(image.GetWidth()), height = uint32_t(image.GetHeight());
    const bool cmyk = bpp == 32 && image.GetColorType() == COLOR_CMYK;
    TIFF* t = tif.get();
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    std::vector<uint16_t> red, green, blue;
    if (bpp <= 8) {
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(bpp));
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        // libtiff reads 2^bpp entries from each of the three arrays, however short the image's
        // palette is. Entries the palette lacks stay 0, which is black.
        const size_t count = size_t(1) << bpp;
        red.resize(count), green.resize(count), blue.resize(count);
        const auto& palette = image.GetPalette();
        for (size_t i = 0; i < count && i < palette.size(); ++i) {
            // Multiplying by 257 repeats the byte in both halves: 255 becomes 65535 and 128
            // becomes 0x8080. DecodeTiff keeps the high byte and so gets the same value back.
            red[i] = uint16_t(palette[i].red * 257);
            green[i] = uint16_t(palette[i].green * 257);
            blue[i] = uint16_t(palette[i].blue * 257);
        }
        TIFFSetField(t, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    } else {
        const uint16_t samples = uint16_t(bpp / 8);
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
        if (cmyk) {
            TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
            TIFFSetField(t, TIFFTAG_INKSET, INKSET_CMYK);
        } else {
            TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
            if (samples == 4) {
                // RGB has three colour samples, so a fourth must be declared; it is marked as
                // alpha that is not multiplied into the colours.
                const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
                TIFFSetField(t, TIFFTAG_EXTRASAMPLES, uint16_t(1), &extra);
            }
        }
    }
    // DecodeTiff stores 0 for an unknown resolution, and such an image is written without the
    // tags.
    if (image.GetXDPI() > 0 && image.GetYDPI() > 0) {
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(t, TIFFTAG_XRESOLUTION, float(image.GetXDPI()));
        TIFFSetField(t, TIFFTAG_YRESOLUTION, float(image.GetYDPI()));
    }
    // The default depends on the row size, so width, bits, samples and compression have to be set
    // before it is asked for.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));

    const tmsize_t lineSize = TIFFScanlineSize(t);
    if (lineSize <= 0) {
        error = Reason(QStringLiteral("Cannot lay out the TIFF rows."));
        return false;
    }
    std::vector<uint8_t> line(static_cast<size_t>(lineSize));
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* in = image.GetRow(int(y));
        // Clears what the previous row left, so unused bits at the end of a packed row are 0.
        std::fill(line.begin(), line.end(), 0);
        if (bpp < 8) {
            PackIndices(in, bpp, width, line.data());
        } else if (bpp == 8 || cmyk) {
            std::memcpy(line.data(), in, size_t(image.GetRowBytes()));
        } else {
            const int n = bpp / 8;
            for (uint32_t x = 0; x < width; ++x) {
                // Memory holds blue, green, red and the file wants red, green, blue, so the outer
                // two bytes change places.
                line[x * n] = in[x * n + 2];
                line[x * n + 1] = in[x * n + 1];
                line[x * n + 2] = in[x * n];
                if (n == 4)
                    line[x * n + 3] = in[x * n + 3];
            }
        }
        if (TIFFWriteScanline(t, line.data(), y, 0) < 0) {
            error = Reason(QStringLiteral("Cannot write the TIFF rows."));
            return false;
        }
    }
    // Called explicitly because TIFFClose returns nothing; a failure to write the directory would
    // otherwise go unnoticed.
    if (!TIFFWriteDirectory(t)) {
        error = Reason(QStringLiteral("Cannot finish the TIFF image."));
        return false;
    }
    // Closes first, since that may still write through WriteProc; file.size is final only
    // afterwards.
    tif.reset();
    out.resize(qsizetype(file.size));
    return true;
}

} // namespace imaging
