// Rasterising and streaming a full demo chart page (page 1 of the ICC chart, 146 mm x 152 mm,
// CMYK at 72 dpi) through the RIP bridge and the engine library at 720 x 720 dpi:
//   - into the spool file, beside writing the same number of bytes with write() in band-sized
//     blocks;
//   - from the chart print job (its checks, the progress dialog and its worker; the print
//     settings played as their Output stores them) with a calibrated profile, whose curves and
//     ink limit the engine applies to every plane, to the simulated printer on loopback, beside
//     sending the same number of bytes to that printer over one plain connection.
// Goal: each print within 2x of its plain write.
//
// The bridge's band work alone, with the engine left out: a 1,000 mm x 1,000 mm CMYK page made
// at 72 dpi, resampled at 720 dpi into the colour transfer's planes band by band, the transfer's
// record made and its outputs copied into the band the engine reads, beside a memcpy of the same
// band bytes. The transfer stands in as the identity (it hands back its input planes) and the
// band goes nowhere. Goal: within 3x of the memcpy.
//
// The jobs run in the tests' temporary installation (demo database, model table, a profile
// of the device resolution); the engine's call recording is off.
#include "PlayedSettingsJob.h"
#include "RipJobFixture.h"

#include "printing/rip/RipLayerBuffers.h"
#include "support/SimPrinter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cmath>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <cstring>
#include <memory>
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
    // The simulated printer on loopback; it logs each connection and appends what it receives to
    // a file, which is emptied after every job.
    bool StartPrinter()
    {
        m_received = m_install.Path(QStringLiteral("Job/printer.bin"));
        m_printer = std::make_unique<velmora::test::SimPrinter>(
            QStringList{QStringLiteral("-discovery:127.0.0.1:0"), QStringLiteral("-status:127.0.0.1:0"),
                        QStringLiteral("-print:127.0.0.1:0"), QStringLiteral("-print-file:") + m_received});
        if (!m_printer->Ready() ||
            !NewProfile(m_profile, rip::test::kModelV3, QStringLiteral("0040200101"), 720))
            return false;
        // A calibrated profile: every ink through a linearization curve, black limited, so that
        // the engine adjusts every plane it writes.
        rip::test::ProfileSpec spec;
        spec.scan = 720;
        spec.feed = 720;
        for (int ink = 1; ink <= 4; ++ink) {
            std::vector<int> curve(256);
            for (int i = 0; i < 256; ++i)
                curve[std::size_t(i)] = int(65535.0 * std::pow(i / 255.0, 0.8 + 0.1 * ink));
            spec.linearization[ink] = curve;
        }
        spec.inkLimits = {{4, 230}};
        m_calibratedProfile = WriteProfile(QStringLiteral("calibrated.icc"), spec);
        m_install.SetMachineDword(rip::test::kEngineKey, QString::fromLatin1(ktxrip::kValuePrintPort),
                                  m_printer->PrintPort());
        m_ether.m_nPortKind = CPrinterPortInfo::PORT_ETHER;
        m_ether.SetPlotPath("127.0.0.1");
        m_ether.SetStatusPath("127.0.0.1");
        return true;
    }
    quint16 PrintPort() const { return m_printer->PrintPort(); }
    // The print job of the page to the printer, until the printer has the whole job; the bytes
    // it received, 0 when the job failed.
    qint64 PrintToPrinter()
    {
        const int before = Connections();
        m_messages.clear();
        CPlayedSettingsJob job;
        job.m_port = m_ether;
        if (!job.PrintChartFiles(m_calibratedProfile, &m_profile, nullptr, {m_page}, 3, PRINT_CHART) ||
            !m_messages.isEmpty())
            return 0;
        return WaitForConnection(before);
    }
    // Waits until the printer has logged the connection after the first `before` ones; its bytes.
    qint64 WaitForConnection(int before) const
    {
        QElapsedTimer clock;
        clock.start();
        for (QStringList received = Received(); clock.elapsed() < 30000; received = Received()) {
            if (received.size() > before) {
                QFile(m_received).resize(0);
                return received.at(before).section(u' ', 1, 1).toLongLong();
            }
            QThread::usleep(200);
        }
        return 0;
    }

    // The connections the printer has logged.
    int Connections() const { return int(Received().size()); }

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
    QStringList Received() const
    {
        return m_printer->Log().filter(QRegularExpression(QStringLiteral("^print \\d+ bytes$")));
    }

    QString m_page;
    QString m_calibratedProfile;
    QString m_received;
    std::unique_ptr<velmora::test::SimPrinter> m_printer;
    CProfileCtrl m_profile;
    CPrinterPortInfo m_ether;
};

// The progress dialog of the print job wants widgets: the offscreen platform.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_printing";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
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

qint64 g_printerBytes = 0;

// One printer for both benchmarks.
PageJob* PrinterJob()
{
    PageJob* job = Job();
    static const bool started = job && job->StartPrinter();
    return started ? job : nullptr;
}

void BM_PrintJobChartPageToPrinter(benchmark::State& state)
{
    PageJob* job = PrinterJob();
    if (!job) {
        state.SkipWithError("cannot set up the printer");
        return;
    }
    qint64 bytes = 0;
    for (auto _ : state) {
        const qint64 size = job->PrintToPrinter();
        if (size <= 0) {
            state.SkipWithError("the print failed");
            break;
        }
        g_printerBytes = size;
        bytes += size;
    }
    state.SetBytesProcessed(bytes);
}

// The same bytes to the printer in blocks of one band over one connection, until the printer
// has them all.
void BM_SendSameBytesToPrinter(benchmark::State& state)
{
    PageJob* job = PrinterJob();
    if (!job || g_printerBytes <= 0) {
        state.SkipWithError("run after BM_PrintJobChartPageToPrinter");
        return;
    }
    const std::vector<char> block(std::size_t(4140) * 4 * 64, 1);
    qint64 bytes = 0;
    int connections = job->Connections();
    for (auto _ : state) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(job->PrintPort());
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
            state.SkipWithError("cannot connect");
            if (fd >= 0)
                ::close(fd);
            break;
        }
        bool written = true;
        for (qint64 left = g_printerBytes; left > 0 && written;) {
            const auto n = std::size_t(std::min<qint64>(left, qint64(block.size())));
            written = ::send(fd, block.data(), n, MSG_NOSIGNAL) == ssize_t(n);
            left -= qint64(n);
        }
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
        if (!written) {
            state.SkipWithError("write failed");
            break;
        }
        if (job->WaitForConnection(connections++) != g_printerBytes) {
            state.SkipWithError("the printer did not receive the bytes");
            break;
        }
        bytes += g_printerBytes;
    }
    state.SetBytesProcessed(bytes);
}

constexpr int kPagePlanes = 4;

int PagePixels(int dpi)
{
    return int(1000.0 / 25.4 * dpi + 0.5);
}

// Arguments: bytes per sample of the engine's planes; 16-bit samples through the percent steps
// (1) or as the byte times 257 (0).
void BM_BridgeBandsCmykPage(benchmark::State& state)
{
    const int sample = int(state.range(0));
    const bool steps = state.range(1) != 0;
    imaging::CRasterImage page;
    if (!page.Create(PagePixels(72), PagePixels(72), 32)) {
        state.SkipWithError("cannot create the page");
        return;
    }
    for (int y = 0; y < page.GetHeight(); ++y)
        for (qsizetype x = 0; x < page.GetRowBytes(); ++x)
            page.GetRow(y)[x] = std::uint8_t(x * 7 + y);
    const int side = PagePixels(720);
    CRipHandleTable handles;
    CRipLayerBuffers buffers(handles);
    if (!buffers.Allocate(kPagePlanes, side, sample)) {
        state.SkipWithError("cannot allocate the buffers");
        return;
    }
    for (int i = 0; i < 256; ++i)
        buffers.sixteen[std::size_t(i)] = steps ? CRipRaster::PercentStepTable()[std::size_t(i)] : std::uint16_t(i * 257);
    const int inputKind = CRipRaster::InputKind(32, imaging::COLOR_CMYK);
    qint64 bytes = 0;
    for (auto _ : state) {
        imaging::CRasterImage target;
        if (!page.StartBandResample(side, side, target, 0, kPagePlanes)) {
            state.SkipWithError("cannot start the resampling");
            break;
        }
        for (int rows; (rows = buffers.ResampleBand(page, target, {}, true)) > 0;) {
            buffers.PrepareTransfer(rows, inputKind);
            if (!buffers.TakeTransferOutputs(rows)) {
                state.SkipWithError("the transfer's outputs were refused");
                return;
            }
            benchmark::DoNotOptimize(buffers.band.get());
            benchmark::ClobberMemory();
            bytes += qint64(rows) * side * kPagePlanes * sample;
        }
    }
    state.SetBytesProcessed(bytes);
}

void BM_MemcpyBridgeBands(benchmark::State& state)
{
    const int sample = int(state.range(0));
    const int side = PagePixels(720);
    const std::size_t rowBytes = std::size_t(side) * kPagePlanes * std::size_t(sample);
    std::vector<std::uint8_t> from(rowBytes * CRipRaster::kBandRows, 1), to(from.size());
    qint64 bytes = 0;
    for (auto _ : state) {
        for (int row = 0; row < side; row += CRipRaster::kBandRows) {
            const std::size_t n = std::size_t(std::min(CRipRaster::kBandRows, side - row)) * rowBytes;
            std::memcpy(to.data(), from.data(), n);
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
            bytes += qint64(n);
        }
    }
    state.SetBytesProcessed(bytes);
}

} // namespace

BENCHMARK(BM_BridgeBandsCmykPage)->Args({1, 0})->Args({2, 0})->Args({2, 1})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MemcpyBridgeBands)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PrintChartPageToSpoolFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintJobChartPageToPrinter)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SendSameBytesToPrinter)->Unit(benchmark::kMillisecond)->UseRealTime();
