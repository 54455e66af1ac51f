// Rasterising and streaming a full demo chart page (page 1 of the ICC chart, 146 mm x 152 mm,
// CMYK at 72 dpi) into the spool file through the RIP bridge and the engine library at
// 720 x 720 dpi, beside writing the same number of bytes with write() in band-sized blocks.
// Goal: the print within 2x of the plain write.
//
// The job runs in the tests' temporary installation (demo database, model table, a profile
// of the device resolution); the engine's call recording is off.
#include "RipJobFixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace {

class PageJob : public rip::test::RipJobTest
{
public:
    void TestBody() override {}
    bool Open()
    {
        SetUp();
        m_install.DeleteMachineValue(rip::test::kEngineKey, QString::fromLatin1(ktxrip::kValueRecordFile));
        rip::test::ProfileSpec spec;
        spec.scan = 720;
        spec.feed = 720;
        m_profilePath = WriteProfile(QStringLiteral("bench.icc"), spec);
        m_page = rip::test::WriteChartPage(m_install.Path(QStringLiteral("Layout/SpectroTable/Icc4A.lay")), 1, 72,
                                           true, m_install.Path(QStringLiteral("Job/pages")));
        return !m_page.isEmpty();
    }
    QString JobFolder() const { return m_install.Path(QStringLiteral("Job")); }
    // One print of the page; the spool file's size, 0 when the job failed.
    qint64 Print()
    {
        CPrintCondition print;
        FilePrint(print);
        CKTXRipDllCtrl bridge;
        Run(bridge, print, {m_page});
        return m_messages.isEmpty() ? QFileInfo(m_spoolPath).size() : 0;
    }

private:
    QString m_page;
};

QCoreApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_printing";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

qint64 g_spoolBytes = 0;

// One installation for both benchmarks, so that the plain write goes where the spool file went.
PageJob* Job()
{
    App();
    static PageJob job;
    static const bool opened = job.Open();
    return opened ? &job : nullptr;
}

void BM_PrintChartPageToSpoolFile(benchmark::State& state)
{
    PageJob* job = Job();
    if (!job) {
        state.SkipWithError("cannot set up the job");
        return;
    }
    qint64 bytes = 0;
    for (auto _ : state) {
        const qint64 size = job->Print();
        if (size <= 0) {
            state.SkipWithError("the print failed");
            break;
        }
        g_spoolBytes = size;
        bytes += size;
    }
    state.SetBytesProcessed(bytes);
}

// The same bytes in blocks of one band (4,140 pixels x 4 planes x 64 rows).
void BM_WriteSameBytes(benchmark::State& state)
{
    const qint64 total = g_spoolBytes > 0 ? g_spoolBytes : qint64(4140) * 4306 * 4;
    const std::vector<char> block(std::size_t(4140) * 4 * 64, 1);
    PageJob* job = Job();
    if (!job) {
        state.SkipWithError("cannot set up the job");
        return;
    }
    const QByteArray path = (job->JobFolder() + QStringLiteral("/same.bin")).toLocal8Bit();
    qint64 bytes = 0;
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            state.SkipWithError("cannot open the file");
            break;
        }
        for (qint64 left = total; left > 0;) {
            const auto n = std::size_t(std::min<qint64>(left, qint64(block.size())));
            if (::write(fd, block.data(), n) != ssize_t(n)) {
                state.SkipWithError("write failed");
                break;
            }
            left -= qint64(n);
        }
        ::close(fd);
        bytes += total;
    }
    state.SetBytesProcessed(bytes);
}

} // namespace

BENCHMARK(BM_PrintChartPageToSpoolFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
