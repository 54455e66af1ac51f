/*
 * Keeps one image in memory, fills it from a codec or hands it to one, and turns or rescales it.
 * Load maps or reads the file and Decode picks the codec that fills the object; saving runs the
 * other way, through a complete byte buffer. Geometry operations change the pixels in place or
 * build a second vector and swap it in. For output too large to hold, StartBandResample prepares
 * the target and the state kept in the source, then ResampleNextBand is called until it returns 0.
 * Failures that carry a reason go through Fail into m_error.
 */
#include "imaging/RasterImage.h"

#include "imaging/Codecs.h"
#include "platform/AtomicFile.h"

#include <QFile>

#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <new>

namespace imaging {

CRasterImage::CRasterImage(const CRasterImage& other)
{
    CopyFrom(other);
}

CRasterImage& CRasterImage::operator=(const CRasterImage& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

// The copy starts without band state: a run started on other goes on there, and the copy needs its
// own StartBandResample.
void CRasterImage::CopyFrom(const CRasterImage& other)
{
    m_width = other.m_width;
    m_height = other.m_height;
    m_bpp = other.m_bpp;
    m_type = other.m_type;
    m_colorType = other.m_colorType;
    m_xdpi = other.m_xdpi;
    m_ydpi = other.m_ydpi;
    m_bits = other.m_bits;
    m_palette = other.m_palette;
    m_channelPalette = other.m_channelPalette;
    m_useChannelPalette = other.m_useChannelPalette;
    m_error = other.m_error;
    m_progress.store(0, std::memory_order_relaxed);
    m_bandState = {};
}

// Const, with m_error mutable, because Encode and Save report through it too. Success does not
// clear an earlier reason.
bool CRasterImage::Fail(const QString& reason) const
{
    m_error = reason;
    return false;
}

bool CRasterImage::Create(int width, int height, int bpp)
{
    Destroy();
    QString error;
    if (!CheckImageSize(width, height, bpp, error))
        return Fail(error);
    const qsizetype bytes = qsizetype(width) * height * (bpp <= 8 ? 1 : bpp / 8);
    try {
        m_bits.assign(size_t(bytes), 0);
    } catch (const std::bad_alloc&) {
        return Fail(QStringLiteral("There is not enough memory for an image of %1 x %2 pixels.").arg(width).arg(height));
    }
    m_width = width;
    m_height = height;
    m_bpp = bpp;
    // Four bytes a pixel are taken as CMYK; a caller that fills in blue, green, red has to call
    // SetColorType afterwards, as RenderTextLines does.
    m_colorType = bpp == 32 ? COLOR_CMYK : COLOR_RGB;
    if (bpp <= 8)
        m_palette.assign(size_t(1) << bpp, PaletteEntry{});
    return true;
}

// The palette survives the Destroy, so a decoder can set it before it hands over the pixels; type,
// resolution and channel palette have to be set afterwards. On failure bits is not moved from, but
// the old image and its palette are gone.
bool CRasterImage::Adopt(int width, int height, int bpp, std::vector<uint8_t>&& bits)
{
    const std::vector<PaletteEntry> palette = std::move(m_palette);
    Destroy();
    QString error;
    if (!CheckImageSize(width, height, bpp, error))
        return Fail(error);
    if (qsizetype(bits.size()) != qsizetype(width) * height * (bpp <= 8 ? 1 : bpp / 8))
        return Fail(QStringLiteral("The pixel data does not match the image size."));
    m_bits = std::move(bits);
    m_width = width;
    m_height = height;
    m_bpp = bpp;
    m_colorType = bpp == 32 ? COLOR_CMYK : COLOR_RGB;
    if (bpp <= 8) {
        m_palette = palette;
        // Gives each index of the depth an entry: 10 colours at 4 bits are filled up with 6 black
        // ones, and surplus ones are cut.
        m_palette.resize(size_t(1) << bpp);
    }
    return true;
}

void CRasterImage::Destroy()
{
    m_width = m_height = m_bpp = 0;
    m_type = IMAGE_UNKNOWN;
    m_colorType = COLOR_RGB;
    m_xdpi = m_ydpi = 0;
    // clear() would keep the capacity; the swap gives the pixel memory back.
    std::vector<uint8_t>().swap(m_bits);
    m_palette.clear();
    m_channelPalette.clear();
    m_useChannelPalette = false;
    m_bandState = {};
    m_progress.store(0, std::memory_order_relaxed);
}

bool CRasterImage::Load(const QString& path, int type)
{
    Destroy();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    if (file.size() == 0)
        return Fail(QStringLiteral("%1 is empty.").arg(path));
    // Mapped rather than read: a page file can be large and is only looked at once.
    const uchar* mapped = file.map(0, file.size());
    // Declared out here because data only points into it; both it and the mapping, which ends with
    // file, last until Decode is done.
    QByteArray read;
    QByteArrayView data;
    if (mapped) {
        data = QByteArrayView(reinterpret_cast<const char*>(mapped), file.size());
    } else {
        read = file.readAll();
        data = read;
    }
    if (!Decode(data, type)) {
        m_error = QStringLiteral("%1: %2").arg(path, m_error);
        return false;
    }
    return true;
}

bool CRasterImage::Decode(QByteArrayView data, int type)
{
    Destroy();
    if (type == IMAGE_UNKNOWN)
        type = SniffImageType(data);
    QString error;
    bool ok = false;
    switch (type) {
    case IMAGE_BMP:
        ok = DecodeBmp(data, *this, error);
        break;
    case IMAGE_TIFF:
        ok = DecodeTiff(data, *this, error);
        break;
    case IMAGE_WBMP:
        ok = DecodeWbmp(data, *this, error);
        break;
    default:
        error = QStringLiteral("The file is not a BMP, WBMP or TIFF image.");
        break;
    }
    if (!ok) {
        Destroy();
        return Fail(error);
    }
    // Set last, because Create and Adopt reset the type through Destroy.
    m_type = type;
    return true;
}

bool CRasterImage::Encode(QByteArray& out, int type) const
{
    if (!IsValid())
        return Fail(QStringLiteral("There is no image to write."));
    QString error;
    bool ok = false;
    switch (type) {
    case IMAGE_BMP:
        ok = EncodeBmp(*this, out, error);
        break;
    case IMAGE_TIFF:
        ok = EncodeTiff(*this, out, error);
        break;
    case IMAGE_WBMP:
        ok = EncodeWbmp(*this, out, error);
        break;
    // IMAGE_UNKNOWN ends here too, so GetType() of an image made by Create cannot be passed as the
    // type to write until SetType was called.
    default:
        error = QStringLiteral("Unknown image type %1.").arg(type);
        break;
    }
    return ok || Fail(error);
}

bool CRasterImage::Save(const QString& path, int type) const
{
    QByteArray bytes;
    if (!Encode(bytes, type))
        return false;
    QString error;
    if (!platform::WriteFileAtomic(path, bytes, &error))
        return Fail(error);
    return true;
}

void CRasterImage::SetPalette(std::vector<PaletteEntry> palette)
{
    m_palette = std::move(palette);
}

bool CRasterImage::SetPaletteColor(int index, PaletteEntry entry)
{
    if (index < 0 || index >= GetPaletteSize())
        return false;
    m_palette[size_t(index)] = entry;
    return true;
}

void CRasterImage::SetChannelPaletteEntry(int index, const ChannelEntry& entry)
{
    if (index < 0 || index >= GetPaletteSize())
        return;
    if (m_channelPalette.size() < m_palette.size())
        m_channelPalette.resize(m_palette.size(), ChannelEntry{});
    m_channelPalette[size_t(index)] = entry;
}

// --- Geometry -----------------------------------------------------------------------------

bool CRasterImage::Mirror()
{
    if (!IsValid())
        return false;
    const int bpp = GetBytesPerPixel();
    for (int y = 0; y < m_height; ++y) {
        uint8_t* row = GetRow(y);
        // Whole pixels change places, not bytes, to keep the channel order. The middle of an odd
        // width stays: at width 5, 0 swaps with 4 and 1 with 3.
        for (int l = 0, r = m_width - 1; l < r; ++l, --r)
            std::swap_ranges(row + qsizetype(l) * bpp, row + qsizetype(l + 1) * bpp, row + qsizetype(r) * bpp);
        // Reaches 99 at most, here and in the other loops, so the return of the call, not a value
        // of 100, marks the end.
        m_progress.store(int(qint64(y) * 100 / m_height), std::memory_order_relaxed);
    }
    return true;
}

bool CRasterImage::Flip()
{
    if (!IsValid())
        return false;
    const qsizetype rowBytes = GetRowBytes();
    for (int t = 0, b = m_height - 1; t < b; ++t, --b)
        std::swap_ranges(GetRow(t), GetRow(t) + rowBytes, GetRow(b));
    return true;
}

namespace {

// Turns the pixels a quarter: clockwise takes target (x, y) from source (y, h - 1 - x),
// counter-clockwise from source (w - 1 - y, x).
bool Quarter(std::vector<uint8_t>& bits, int& width, int& height, int bytesPerPixel, bool clockwise,
             std::atomic<int>& progress)
{
    // A second buffer of the same size, since in place a write would destroy pixels still to be
    // read. When it cannot be had, the image is unchanged.
    std::vector<uint8_t> turned;
    try {
        turned.resize(bits.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    const int w = width, h = height;
    const int tw = h, th = w;
    const qsizetype bpp = bytesPerPixel;
    for (int ty = 0; ty < th; ++ty) {
        uint8_t* out = turned.data() + qsizetype(ty) * tw * bpp;
        for (int tx = 0; tx < tw; ++tx) {
            // In a 3 x 2 image turned clockwise, target (0, 0) takes source (0, 1), the bottom
            // left, and target (1, 0) takes source (0, 0).
            const int sx = clockwise ? ty : w - 1 - ty;
            const int sy = clockwise ? h - 1 - tx : tx;
            std::memcpy(out + tx * bpp, bits.data() + (qsizetype(sy) * w + sx) * bpp, size_t(bpp));
        }
        progress.store(int(qint64(ty) * 100 / th), std::memory_order_relaxed);
    }
    bits.swap(turned);
    width = tw;
    height = th;
    return true;
}

} // namespace

bool CRasterImage::RotateRight()
{
    if (!IsValid() || !Quarter(m_bits, m_width, m_height, GetBytesPerPixel(), true, m_progress))
        return false;
    std::swap(m_xdpi, m_ydpi);
    return true;
}

bool CRasterImage::RotateLeft()
{
    if (!IsValid() || !Quarter(m_bits, m_width, m_height, GetBytesPerPixel(), false, m_progress))
        return false;
    std::swap(m_xdpi, m_ydpi);
    return true;
}

bool CRasterImage::Rotate180()
{
    if (!IsValid())
        return false;
    Flip();
    return Mirror();
}

bool CRasterImage::Resample(int width, int height)
{
    if (!IsValid())
        return false;
    QString error;
    if (width <= 0 || height <= 0 || !CheckImageSize(width, height, m_bpp, error))
        return Fail(error.isEmpty() ? QStringLiteral("Bad target size.") : error);
    // Source pixels per target pixel: 100 to 250 gives 0.4, and target 249 reads source 99 (99.6
    // truncated).
    const float scaleX = float(m_width) / float(width);
    const float scaleY = float(m_height) / float(height);
    const qsizetype bpp = GetBytesPerPixel();
    std::vector<uint8_t> out;
    try {
        out.resize(size_t(qsizetype(width) * height * bpp));
    } catch (const std::bad_alloc&) {
        return Fail(QStringLiteral("There is not enough memory to resample the image."));
    }
    // Byte offsets, worked out once for all rows, unlike BandState::columns, which holds pixel
    // indices. The min catches a single-precision product that rounds up to the width.
    std::vector<qsizetype> columns(static_cast<size_t>(width));
    for (int j = 0; j < width; ++j)
        columns[size_t(j)] = qsizetype(std::min(SourceIndex(j, scaleX), m_width - 1)) * bpp;
    for (int r = 0; r < height; ++r) {
        const uint8_t* src = GetRow(std::min(SourceIndex(r, scaleY), m_height - 1));
        uint8_t* dst = out.data() + qsizetype(r) * width * bpp;
        for (int j = 0; j < width; ++j)
            std::memcpy(dst + j * bpp, src + columns[size_t(j)], size_t(bpp));
        m_progress.store(int(qint64(r) * 100 / height), std::memory_order_relaxed);
    }
    m_bits.swap(out);
    m_width = width;
    m_height = height;
    return true;
}

// --- Band resampling ------------------------------------------------------------------------

bool CRasterImage::StartBandResample(int width, int height, CRasterImage& target, int offset, int planes)
{
    // MAX_PIXEL_BYTES is not tested, as the target gets no pixels: 40000 x 60000 in CMYK would be
    // 9.6 GB, but a band of four planes is about 10 MB. The limits on sides, offset and planes
    // hold a band to 2^32 bytes at most.
    if (!IsValid() || width <= 0 || height <= 0 || offset < 0 || planes <= 0 || planes > 256 ||
        width > MAX_SIDE || height > MAX_SIDE || offset > MAX_SIDE)
        return false;
    // The bridge may mark the target for the channel palette before it starts.
    const bool channels = target.m_useChannelPalette;
    // Clears the flag as well, hence the copy above. The target must not be this image, whose
    // pixels would go too.
    target.Destroy();
    target.m_useChannelPalette = channels;
    // With a size and no pixels the target counts as valid, but GetRow on it leads to no memory.
    target.m_width = width;
    target.m_height = height;
    // The fourth byte of an RGB pixel is no colour, and 24 sends PixelPlanes down the branch that
    // reorders blue, green, red and gives plane 3 zeros.
    target.m_bpp = (m_bpp == 32 && m_colorType == COLOR_RGB) ? 24 : m_bpp;
    target.m_palette = m_palette;
    target.m_channelPalette = m_channelPalette;
    target.m_colorType = m_colorType;
    target.m_xdpi = m_xdpi;
    target.m_ydpi = m_ydpi;

    // A source has one run at a time, and a new start begins again at band 0. The columns fit the
    // present width, so the source must not be turned or resampled until the last band is out.
    BandState& s = m_bandState;
    s = {};
    s.scaleX = float(m_width) / float(width);
    s.scaleY = float(m_height) / float(height);
    s.width = width;
    s.height = height;
    s.offset = offset;
    s.planes = planes;
    s.columns.resize(size_t(width));
    for (int j = 0; j < width; ++j)
        s.columns[size_t(j)] = std::min(SourceIndex(j, s.scaleX), m_width - 1);
    return true;
}

qsizetype CRasterImage::GetBandBytes(const CRasterImage& target) const
{
    const BandState& s = m_bandState;
    if (s.width != target.m_width || s.height != target.m_height)
        return 0;
    // For offset 100, width 1000 and 4 planes: 1100 * 4 * 64 = 281600, also when the last band is
    // shorter.
    return qsizetype(s.offset + s.width) * s.planes * BAND_ROWS;
}

// The flag is read from the target but both palettes from this image, so palette entries changed
// on the target after the start have no effect.
void CRasterImage::PixelPlanes(const CRasterImage& target, const uint8_t* pixel, uint8_t* out) const
{
    if (m_bpp <= 8) {
        const uint8_t index = *pixel;
        if (target.m_useChannelPalette) {
            const bool known = index < m_channelPalette.size();
            for (int p = 0; p < m_bandState.planes; ++p)
                out[p] = known && p < CHANNEL_ENTRY_SIZE ? m_channelPalette[index][size_t(p)] : 0;
            return;
        }
        const PaletteEntry e = index < m_palette.size() ? m_palette[index] : PaletteEntry{};
        out[0] = e.red, out[1] = e.green, out[2] = e.blue, out[3] = 0;
    } else if (target.m_bpp == 32) {
        std::memcpy(out, pixel, 4);
    } else {
        out[0] = pixel[2], out[1] = pixel[1], out[2] = pixel[0], out[3] = 0;
    }
}

namespace {

// One target row of a 32-bit page into four planes. Everything the loop reads is a local, so
// the compiler need not reload it after each byte store (a byte store may alias anything).
void GatherFourPlanes(const uint8_t* src, const int* columns, int width, uint8_t* p0, uint8_t* p1, uint8_t* p2,
                      uint8_t* p3)
{
    int j = 0;
#if defined(__SSE2__)
    // Sixteen pixels at a time: four registers of four pixels each, transposed by four rounds
    // of byte interleaving into sixteen samples of each plane, stored with one write per plane
    // instead of one per sample.
    const auto pixel = [src, columns](int k) {
        int32_t v;
        std::memcpy(&v, src + qsizetype(columns[k]) * 4, 4);
        return v;
    };
    for (; j + 16 <= width; j += 16) {
        const __m128i a0 = _mm_setr_epi32(pixel(j), pixel(j + 1), pixel(j + 2), pixel(j + 3));
        const __m128i a1 = _mm_setr_epi32(pixel(j + 4), pixel(j + 5), pixel(j + 6), pixel(j + 7));
        const __m128i a2 = _mm_setr_epi32(pixel(j + 8), pixel(j + 9), pixel(j + 10), pixel(j + 11));
        const __m128i a3 = _mm_setr_epi32(pixel(j + 12), pixel(j + 13), pixel(j + 14), pixel(j + 15));
        // Pairing registers two apart is what brings the pixels out in order. After the second
        // round c0 holds pixels 0, 4, 8, 12 and c1 pixels 1, 5, 9, 13; after the third d0 and d1
        // hold the even pixels, d2 and d3 the odd ones, and the last round interleaves them to 0
        // to 15.
        const __m128i b0 = _mm_unpacklo_epi8(a0, a2), b1 = _mm_unpackhi_epi8(a0, a2);
        const __m128i b2 = _mm_unpacklo_epi8(a1, a3), b3 = _mm_unpackhi_epi8(a1, a3);
        const __m128i c0 = _mm_unpacklo_epi8(b0, b2), c1 = _mm_unpackhi_epi8(b0, b2);
        const __m128i c2 = _mm_unpacklo_epi8(b1, b3), c3 = _mm_unpackhi_epi8(b1, b3);
        const __m128i d0 = _mm_unpacklo_epi8(c0, c2), d1 = _mm_unpackhi_epi8(c0, c2);
        const __m128i d2 = _mm_unpacklo_epi8(c1, c3), d3 = _mm_unpackhi_epi8(c1, c3);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p0 + j), _mm_unpacklo_epi8(d0, d2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p1 + j), _mm_unpackhi_epi8(d0, d2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p2 + j), _mm_unpacklo_epi8(d1, d3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p3 + j), _mm_unpackhi_epi8(d1, d3));
    }
#endif
    // The rest of the row, or all of it without SSE2: at width 100 the loop above does 96 and this
    // one 4.
    for (; j < width; ++j) {
        uint32_t v;
        std::memcpy(&v, src + qsizetype(columns[j]) * 4, 4);
        const uint8_t b0 = uint8_t(v), b1 = uint8_t(v >> 8), b2 = uint8_t(v >> 16), b3 = uint8_t(v >> 24);
        if constexpr (std::endian::native == std::endian::little) {
            p0[j] = b0, p1[j] = b1, p2[j] = b2, p3[j] = b3;
        } else {
            p0[j] = b3, p1[j] = b2, p2[j] = b1, p3[j] = b0;
        }
    }
}

} // namespace

int CRasterImage::ResampleNextBand(CRasterImage& target, const std::array<uint8_t, 4>& fill, bool offsetFirst,
                                   uint8_t* band, qsizetype bandSize, BandLayout layout)
{
    BandState& s = m_bandState;
    if (!IsValid() || s.width != target.m_width || s.height != target.m_height || !band)
        return 0;
    const int first = s.band * BAND_ROWS;
    // With height 150 the bands have 64, 64 and 22 rows, and the fourth call starts at 192 and
    // returns 0.
    if (first >= s.height)
        return 0;
    const int rows = std::min(BAND_ROWS, s.height - first);
    const int width = s.width;
    const int planes = s.planes;
    const qsizetype offset = s.offset;
    // Offset 10, width 100 and 4 planes make planeRow 110. Row 2 of plane 1 then starts at 2 * 440
    // + 110 = 990 by row, and at 2 * 110 + 7040 = 7260 by plane.
    const qsizetype planeRow = offset + width;
    const bool byPlane = layout == BAND_BY_PLANE;
    // Where row i of plane p starts: band + i * rowStride + p * planeStride.
    const qsizetype rowStride = byPlane ? planeRow : planeRow * planes;
    const qsizetype planeStride = byPlane ? planeRow * BAND_ROWS : planeRow;
    const qsizetype needed = byPlane ? planeStride * (planes - 1) + planeRow * rows : rowStride * rows;
    // s.band has not moved yet, so the caller can ask for the same band again with a larger
    // buffer.
    if (bandSize < needed)
        return 0;
    // How many planes a pixel feeds: in rows, the rest stay as the caller cleared them; in
    // planes, they are cleared here.
    const int fed = target.m_useChannelPalette && m_bpp <= 8 ? std::min(planes, CHANNEL_ENTRY_SIZE)
                                                              : std::min(planes, 4);
    if (byPlane)
        for (int p = fed; p < planes; ++p)
            std::memset(band + p * planeStride, 0, size_t(planeRow * rows));
    const qsizetype imageStart = offsetFirst ? offset : 0;
    const qsizetype fillStart = offsetFirst ? 0 : width;
    const int bytesPerPixel = GetBytesPerPixel();
    const int* columns = s.columns.data();
    // GatherFourPlanes writes four planes without asking, so it is used only when all four exist.
    const bool fourPlanes = fed == 4 && target.m_bpp == 32;

    // The offset columns: the fill colour split into planes the way a pixel is.
    uint8_t fillPlanes[CHANNEL_ENTRY_SIZE] = {};
    if (m_bpp <= 8 && target.m_useChannelPalette) {
        for (int p = 0; p < fed; ++p)
            fillPlanes[p] = p < 4 ? fill[size_t(p)] : 0;
    } else if (target.m_bpp == 32) {
        std::memcpy(fillPlanes, fill.data(), 4);
    } else {
        // The fill arrives as blue, green, red like a pixel, and goes out as red, green, blue.
        fillPlanes[0] = fill[2], fillPlanes[1] = fill[1], fillPlanes[2] = fill[0], fillPlanes[3] = 0;
    }

    // Kept per call, since a row made for the previous band need not be in this buffer any more.
    // Source rows never go back, so remembering the last one is enough.
    int lastSource = -1;
    int lastRow = -1;
    for (int i = 0; i < rows; ++i) {
        const int r = first + i;
        uint8_t* row = band + qsizetype(i) * rowStride;
        // Counted on the source, so GetProgress has to be asked there and not on the target.
        m_progress.store(int(qint64(r) * 100 / s.height), std::memory_order_relaxed);
        const int sy = std::min(SourceIndex(r, s.scaleY), m_height - 1);
        if (sy == lastSource) {
            // Enlarged pages repeat rows: one copy of the row made for the same source row.
            const uint8_t* made = band + qsizetype(lastRow) * rowStride;
            if (byPlane) {
                for (int p = 0; p < fed; ++p)
                    std::memcpy(row + p * planeStride, made + p * planeStride, size_t(planeRow));
            } else {
                std::memcpy(row, made, size_t(rowStride));
            }
            continue;
        }
        lastSource = sy;
        lastRow = i;
        if (offset > 0)
            for (int p = 0; p < fed; ++p)
                std::memset(row + p * planeStride + fillStart, fillPlanes[p], size_t(offset));
        const uint8_t* src = GetRow(sy);
        uint8_t* image = row + imageStart;
        if (fourPlanes) {
            GatherFourPlanes(src, columns, width, image, image + planeStride, image + 2 * planeStride,
                             image + 3 * planeStride);
        } else {
            uint8_t pixelPlanes[CHANNEL_ENTRY_SIZE] = {};
            for (int j = 0; j < width; ++j) {
                PixelPlanes(target, src + qsizetype(columns[j]) * bytesPerPixel, pixelPlanes);
                for (int p = 0; p < fed; ++p)
                    image[p * planeStride + j] = pixelPlanes[p];
            }
        }
    }
    ++s.band;
    return rows;
}

} // namespace imaging
