#include "tools/instruments/PrintStream.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace instruments {

namespace {

constexpr qint64 kMaxBandBytes = qint64(1) << 30;

class Input
{
public:
    explicit Input(QIODevice& in) : m_in(in), m_offset(in.pos()) {}
    qint64 Offset() const { return m_offset; }
    // Moves to the first rendering that starts after from; false when there is none.
    bool NextRendering(qint64 from)
    {
        static const QByteArray magic("KTXR\1\0\0\0", 8);
        if (m_in.isSequential() || !m_in.seek(from))
            return false;
        QByteArray window;
        qint64 windowStart = from;
        for (;;) {
            const QByteArray chunk = m_in.read(1 << 20);
            if (chunk.isEmpty())
                return false;
            window += chunk;
            const qsizetype at = window.indexOf(magic);
            if (at >= 0) {
                m_offset = windowStart + at;
                return m_in.seek(m_offset);
            }
            // Keep the tail a magic could start in.
            const qsizetype keep = std::min<qsizetype>(window.size(), magic.size() - 1);
            windowStart += window.size() - keep;
            window = window.right(keep);
        }
    }
    // False at the end of the stream (nothing or part of the bytes left).
    bool Read(void* data, qint64 size)
    {
        const qint64 got = m_in.read(static_cast<char*>(data), size);
        if (got > 0)
            m_offset += got;
        return got == size;
    }
    // Bytes left in a file or buffer; -1 when the device cannot tell.
    qint64 Remaining() const { return m_in.isSequential() ? -1 : m_in.size() - m_in.pos(); }
    std::optional<quint32> U32()
    {
        unsigned char b[4];
        if (!Read(b, 4))
            return std::nullopt;
        return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
    }

private:
    QIODevice& m_in;
    qint64 m_offset = 0;
};

} // namespace

bool ReadPrintStream(QIODevice& in, const std::function<void(const CPrintedPage&)>& onPage, QString& error)
{
    Input input(in);
    CPrintedPage page;
    bool open = false;
    int rowsSeen = 0;
    qint64 pageStart = 0;
    QByteArray band;
    QString broken;        // why the record read last cannot be read
    qint64 previousAt = 0; // where the record before it began
    qint64 at = input.Offset();
    for (;;) {
        if (!broken.isEmpty()) {
            // A print cut off part-way (a cancelled job, a dropped connection) with the next print
            // appended after it: go on at the next rendering after the page that went wrong (or
            // the record before, which may have read the next rendering's first bytes).
            if (!input.NextRendering((open ? pageStart : previousAt) + 1)) {
                error = broken;
                return false;
            }
            broken.clear();
            open = false;
            at = input.Offset();
            continue;
        }
        previousAt = at;
        at = input.Offset();
        auto fail = [&](const QString& reason) {
            broken = QStringLiteral("%1 at byte %2").arg(reason).arg(at);
        };
        char tag[4];
        if (!input.Read(tag, 4))
            return true; // the end; an open page was not finished
        if (std::memcmp(tag, "KTXR", 4) == 0) {
            const auto version = input.U32();
            if (!version)
                return true;
            if (*version != 1)
                fail(QStringLiteral("raster stream of version %1").arg(*version));
            open = false;
        } else if (std::memcmp(tag, "PAGE", 4) == 0) {
            quint32 v[5];
            for (quint32& x : v) {
                const auto u = input.U32();
                if (!u)
                    return true;
                x = *u;
            }
            if (v[0] < 1 || v[0] > quint32(CPrintedPage::kMaxPlanes) || (v[1] != 8 && v[1] != 16) ||
                v[2] != 1 || v[3] < 1 || v[3] > quint32(CPrintedPage::kMaxSide) || v[4] < 1 ||
                v[4] > quint32(CPrintedPage::kMaxSide)) {
                fail(QStringLiteral("a page header of %1 planes, %2 bits, %3 x %4 pixels")
                         .arg(v[0])
                         .arg(v[1])
                         .arg(v[4])
                         .arg(v[3]));
                continue;
            }
            page = CPrintedPage();
            page.planes = int(v[0]);
            page.bits = int(v[1]);
            page.height = int(v[3]);
            page.width = int(v[4]);
            const int longest = std::max(page.width, page.height);
            page.step = (longest + CPrintedPage::kMaxReducedSide - 1) / CPrintedPage::kMaxReducedSide;
            page.w = (page.width + page.step - 1) / page.step;
            page.h = (page.height + page.step - 1) / page.step;
            page.samples.assign(size_t(std::min(page.planes, CPrintedPage::kKeptPlanes)),
                                std::vector<quint16>(size_t(page.w) * size_t(page.h)));
            open = true;
            pageStart = at;
            rowsSeen = 0;
        } else if (std::memcmp(tag, "BAND", 4) == 0) {
            quint32 v[3];
            for (quint32& x : v) {
                const auto u = input.U32();
                if (!u)
                    return true;
                x = *u;
            }
            if (!open) {
                fail(QStringLiteral("a band outside a page"));
                continue;
            }
            // The sizes are checked against the page before they are multiplied: the product of
            // two sizes of the stream need not fit in 64 bits, one of the page's always does.
            const int sample = page.bits / 8;
            const bool fits =
                v[0] >= 1 && qint64(rowsSeen) + v[0] <= page.height && v[1] == quint32(page.width);
            const qint64 expected = fits ? qint64(v[0]) * page.planes * page.width * sample : 0;
            if (!fits || qint64(v[2]) != expected || expected > kMaxBandBytes) {
                fail(QStringLiteral(
                         "a band of %1 rows of %2 samples in %3 bytes on a page of %4 x %5 with %6 planes")
                         .arg(v[0])
                         .arg(v[1])
                         .arg(v[2])
                         .arg(page.width)
                         .arg(page.height)
                         .arg(page.planes));
                continue;
            }
            // A band the stream does not hold is not waited for, nor its memory taken.
            if (input.Remaining() >= 0 && input.Remaining() < expected)
                return true;
            band.resize(qsizetype(expected));
            if (!input.Read(band.data(), expected))
                return true;
            const auto* bytes = reinterpret_cast<const unsigned char*>(band.constData());
            for (int r = 0; r < int(v[0]); ++r) {
                const int y = rowsSeen + r;
                if (y % page.step != 0)
                    continue;
                const size_t row = size_t(y / page.step) * size_t(page.w);
                for (int p = 0; p < page.KeptPlanes(); ++p) {
                    const unsigned char* src = bytes + (qint64(r) * page.planes + p) * page.width * sample;
                    quint16* dst = page.samples[size_t(p)].data() + row;
                    for (int x = 0; x < page.w; ++x) {
                        const unsigned char* px = src + qint64(x) * page.step * sample;
                        dst[x] = sample == 1 ? quint16(px[0] * 257) : quint16(px[0] | px[1] << 8);
                    }
                }
            }
            rowsSeen += int(v[0]);
        } else if (std::memcmp(tag, "EOPG", 4) == 0) {
            unsigned char tail[12];
            if (!input.Read(tail, 12))
                return true;
            if (!open)
                fail(QStringLiteral("a page end outside a page"));
            else if (rowsSeen != page.height)
                fail(QStringLiteral("a page end after %1 of %2 rows").arg(rowsSeen).arg(page.height));
            else {
                open = false;
                onPage(page);
            }
        } else {
            fail(QStringLiteral("no raster record"));
        }
    }
}

} // namespace instruments
