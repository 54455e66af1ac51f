#pragma once
// The image object of the chart pages and the RIP bridge: pixels in memory, top row first,
// with a palette, a colour type, a resolution, and the band resampler that streams a page at
// device resolution without ever holding it whole.
//
// Pixel layout: 1-, 4- and 8-bit images keep one palette index per byte (the bit depth read
// from or written to a file stays what GetBpp says); 24-bit pixels are blue, green, red;
// 32-bit pixels are blue, green, red, fourth byte for colour type 2, and cyan, magenta,
// yellow, black for colour type 5. Rows have no padding.

#include <QByteArrayView>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace imaging {

enum ImageType : int {
    IMAGE_UNKNOWN = 0,
    IMAGE_BMP = 1,
    IMAGE_TIFF = 2,
    IMAGE_WBMP = 3,
};

enum ColorType : int {
    COLOR_RGB = 2,
    COLOR_CMYK = 5,
};

struct PaletteEntry
{
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;
    bool operator==(const PaletteEntry&) const = default;
};

// One channel byte per colour channel of an indexed chart page, beside its palette.
inline constexpr int CHANNEL_ENTRY_SIZE = 20;
using ChannelEntry = std::array<uint8_t, CHANNEL_ENTRY_SIZE>;

// Ceilings that every size read from a file is checked against before anything is allocated.
inline constexpr int MAX_SIDE = 1 << 17;
inline constexpr qint64 MAX_PIXEL_BYTES = qint64(1) << 30;

// Rows per band of the band resampler.
inline constexpr int BAND_ROWS = 64;

class CRasterImage
{
public:
    CRasterImage() = default;
    CRasterImage(const CRasterImage& other);
    CRasterImage& operator=(const CRasterImage& other);

    // A blank image (all bytes 0). bpp 1, 4 or 8 gets a palette of 2^bpp black entries;
    // 32 makes the colour type CMYK, any other depth RGB. False (and an empty image) for a
    // bad size or depth or when the memory cannot be had.
    bool Create(int width, int height, int bpp);
    // Takes pixels already laid out as above (the decoders build them row by row).
    bool Adopt(int width, int height, int bpp, std::vector<uint8_t>&& bits);
    void Destroy();

    // Reads or writes a file of the given type (IMAGE_UNKNOWN on load: by the file's first
    // bytes). On failure the image is empty and GetLastError says why.
    bool Load(const QString& path, int type = IMAGE_UNKNOWN);
    bool Decode(QByteArrayView data, int type = IMAGE_UNKNOWN);
    // Written to a temporary file and renamed, so a failure leaves the old file.
    bool Save(const QString& path, int type) const;
    bool Encode(QByteArray& out, int type) const;
    const QString& GetLastError() const { return m_error; }

    bool IsValid() const { return m_width > 0 && m_height > 0; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBpp() const { return m_bpp; }
    int GetType() const { return m_type; } // the file type it was loaded from
    void SetType(int type) { m_type = type; }
    int GetBytesPerPixel() const { return m_bpp <= 8 ? 1 : m_bpp / 8; }
    qsizetype GetRowBytes() const { return qsizetype(m_width) * GetBytesPerPixel(); }
    uint8_t* GetRow(int y) { return m_bits.data() + qsizetype(y) * GetRowBytes(); }
    const uint8_t* GetRow(int y) const { return m_bits.data() + qsizetype(y) * GetRowBytes(); }
    const std::vector<uint8_t>& GetBits() const { return m_bits; }

    int GetColorType() const { return m_colorType; }
    void SetColorType(int type) { m_colorType = type; }
    // Dots per inch; 0 when the file gave none.
    int GetXDPI() const { return m_xdpi; }
    int GetYDPI() const { return m_ydpi; }
    void SetXDPI(int dpi) { m_xdpi = dpi; }
    void SetYDPI(int dpi) { m_ydpi = dpi; }

    int GetPaletteSize() const { return int(m_palette.size()); }
    const std::vector<PaletteEntry>& GetPalette() const { return m_palette; }
    void SetPalette(std::vector<PaletteEntry> palette);
    bool SetPaletteColor(int index, PaletteEntry entry);

    // The channel palette of combined chart sheets; entries beyond the palette are ignored.
    void SetChannelPaletteEntry(int index, const ChannelEntry& entry);
    const std::vector<ChannelEntry>& GetChannelPalette() const { return m_channelPalette; }
    void SetUseChannelPalette(bool use) { m_useChannelPalette = use; }
    bool GetUseChannelPalette() const { return m_useChannelPalette; }

    // 0 .. 100 while an operation walks the image; read from other threads.
    int GetProgress() const { return m_progress.load(std::memory_order_relaxed); }

    // Left to right.
    bool Mirror();
    // Top to bottom.
    bool Flip();
    // A quarter turn clockwise as the image is displayed, a half turn, a quarter turn
    // counter-clockwise.
    bool RotateRight();
    bool Rotate180();
    bool RotateLeft();
    // Nearest neighbour with the band resampler's arithmetic, so a page resampled whole
    // equals the same page streamed in bands.
    bool Resample(int width, int height);

    // Band resampling into plane buffers. Start sets up the target (width x height, the
    // source's depth but 24 for a 32-bit RGB source, the source's palette and colour type)
    // without allocating its pixels. Each ResampleNextBand fills the next band of at most
    // BAND_ROWS rows into band: row after row, planes one after the other, each plane
    // offset + width samples long; the offset columns take the fill colour before or after
    // the image columns. Returns the rows filled, 0 after the last band or when band is too
    // small. With BAND_BY_PLANE the band is laid out plane after plane instead, each plane
    // BAND_ROWS rows of offset + width samples (the rows filled first), and the planes a pixel
    // does not feed are cleared.
    enum BandLayout { BAND_BY_ROW, BAND_BY_PLANE };
    bool StartBandResample(int width, int height, CRasterImage& target, int offset, int planes);
    int ResampleNextBand(CRasterImage& target, const std::array<uint8_t, 4>& fill, bool offsetFirst,
                         uint8_t* band, qsizetype bandSize, BandLayout layout = BAND_BY_ROW);
    // Bytes ResampleNextBand needs for a full band of the target.
    qsizetype GetBandBytes(const CRasterImage& target) const;

private:
    bool Fail(const QString& reason) const;
    void CopyFrom(const CRasterImage& other);
    // The planes one pixel gives: four bytes for 32-bit targets, the channel entry for a
    // marked palette, red, green, blue and 0 for the others.
    void PixelPlanes(const CRasterImage& target, const uint8_t* pixel, uint8_t* out) const;

    int m_width = 0;
    int m_height = 0;
    int m_bpp = 0;
    int m_type = IMAGE_UNKNOWN;
    int m_colorType = COLOR_RGB;
    int m_xdpi = 0;
    int m_ydpi = 0;
    std::vector<uint8_t> m_bits;
    std::vector<PaletteEntry> m_palette;
    std::vector<ChannelEntry> m_channelPalette;
    bool m_useChannelPalette = false;
    mutable QString m_error;
    std::atomic<int> m_progress{0};

    // Band resampling state, on the source image.
    struct BandState
    {
        float scaleX = 0;
        float scaleY = 0;
        int width = 0;
        int height = 0;
        int offset = 0;
        int planes = 0;
        int band = 0;
        std::vector<int> columns; // source column of every target column
    } m_bandState;
};

// Nearest-neighbour source index of target index i at the given scale: the product formed in
// single precision and truncated toward zero, as the band resampler does it.
inline int SourceIndex(int i, float scale)
{
    return int(float(i) * scale);
}

} // namespace imaging
