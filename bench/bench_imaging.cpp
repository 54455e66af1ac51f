// Band resampling of a chart page at device resolution beside a plain memcpy of the same
// bytes: a 1,000 mm x 1,000 mm CMYK page made at 72 dpi, streamed at 720 dpi in bands of
// 64 rows. Goal: within 2x of memcpy, and peak memory under 64 MB for the resampling.
// Run the resampling first (--benchmark_filter=BandResample) to read its own peak.
#include "imaging/RasterImage.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstring>
#include <vector>

namespace {

constexpr double kMillimetres = 1000.0;
constexpr int kSourceDpi = 72;
constexpr int kDeviceDpi = 720;
constexpr int kPlanes = 4;

int Pixels(int dpi)
{
    return int(kMillimetres / 25.4 * dpi + 0.5);
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_BandResampleCmykPage(benchmark::State& state)
{
    imaging::CRasterImage page;
    if (!page.Create(Pixels(kSourceDpi), Pixels(kSourceDpi), 32)) {
        state.SkipWithError("cannot create the page");
        return;
    }
    for (int y = 0; y < page.GetHeight(); ++y)
        std::memset(page.GetRow(y), y & 0xFF, size_t(page.GetRowBytes()));
    const int side = Pixels(kDeviceDpi);
    qint64 bytes = 0;
    for (auto _ : state) {
        imaging::CRasterImage target;
        page.StartBandResample(side, side, target, 0, kPlanes);
        std::vector<uint8_t> band(size_t(page.GetBandBytes(target)));
        for (int rows; (rows = page.ResampleNextBand(target, {}, true, band.data(), qsizetype(band.size()))) > 0;) {
            benchmark::DoNotOptimize(band.data());
            bytes += qint64(rows) * side * kPlanes;
        }
    }
    state.SetBytesProcessed(bytes);
    state.counters["peak_MB"] = double(PeakKilobytes()) / 1024.0;
}

void BM_MemcpySameBytes(benchmark::State& state)
{
    const int side = Pixels(kDeviceDpi);
    const size_t bandBytes = size_t(side) * kPlanes * imaging::BAND_ROWS;
    std::vector<uint8_t> from(bandBytes, 1), to(bandBytes);
    qint64 bytes = 0;
    for (auto _ : state) {
        for (int row = 0; row < side; row += imaging::BAND_ROWS) {
            const size_t n = size_t(std::min(imaging::BAND_ROWS, side - row)) * side * kPlanes;
            std::memcpy(to.data(), from.data(), n);
            benchmark::DoNotOptimize(to.data());
            bytes += qint64(n);
        }
    }
    state.SetBytesProcessed(bytes);
}

} // namespace

BENCHMARK(BM_BandResampleCmykPage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond)->Iterations(5);
