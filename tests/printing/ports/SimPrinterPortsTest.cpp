// The Ethernet printers end to end: simulated printers on loopback answer the discovery and
// serve their status blocks to the printer list.

#include "printing/ports/EnumPrintersEther.h"
#include "printing/ports/PrinterSearch.h"
#include "printing/ports/PrinterStatusEther.h"
#include "support/SimPrinter.h"
#include "support/TempInstallation.h"
#include "tools/sim-printer/StatusBlock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

using velmora::test::SimPrinter;

namespace {

// Runs simulated printers on loopback addresses and checks what the Ethernet code makes of their
// answers. Add starts each printer with the test's options. The first one picks the ports, and the
// test installation's settings are then pointed at them. From there a test refreshes a printer
// list, runs a whole search or reads a status block directly, and compares the records with the
// options. Because the settings are written with the first printer, m_timeoutMs has to be set
// before the first Add. The SimPrinter tests at the end use no fixture and check the simulator's
// print data, logs, written files and exit codes.
class SimPrinterPorts : public InstallationTest
{
protected:
    // Printer n listens on 127.0.0.(n + 2); all share the discovery and status ports.
    SimPrinter& Add(QStringList options)
    {
        const int n = int(m_printers.size());
        const QString address = QStringLiteral("127.0.0.%1").arg(n + 2);
        options << QStringLiteral("-discovery:127.255.255.255:%1").arg(n ? m_printers[0]->DiscoveryPort() : 0)
                << QStringLiteral("-status:%1:%2").arg(address).arg(n ? m_printers[0]->StatusPort() : 0)
                << QStringLiteral("-serial:SN%1").arg(n + 1);
        // Held by pointer, so a reference returned earlier stays valid when the vector grows.
        m_printers.push_back(std::make_unique<SimPrinter>(options));
        // Written once, since later printers share these ports, and only when the first is ready,
        // because before that its ports are not known.
        if (m_printers.back()->Ready() && n == 0)
            SimPrinter::UseLoopbackPrinters(m_install, m_printers[0]->DiscoveryPort(),
                                            m_printers[0]->StatusPort(), m_timeoutMs);
        return *m_printers.back();
    }
    static QList<CPrinterPortInfo> ByAddress(QList<CPrinterPortInfo> printers)
    {
        std::sort(printers.begin(), printers.end(), [](const CPrinterPortInfo& a, const CPrinterPortInfo& b) {
            return a.GetStatusPath() < b.GetStatusPath();
        });
        return printers;
    }

    quint32 m_timeoutMs = 3000;
    std::vector<std::unique_ptr<SimPrinter>> m_printers;
};

TEST_F(SimPrinterPorts, DiscoveryFindsBothPrintersAndReadsEachLayout)
{
    ASSERT_TRUE(Add({"-maker:TW-640", "-fwtype:1", "-model:VJ-1638", "-firmware:2.10", "-name:Studio A",
                     "-machine:VJ-1638", "-width:1625", "-ink:0=0x11"})
                    .Ready());
    ASSERT_TRUE(Add({"-maker:UV-300", "-fwtype:3", "-model:UV-300 FLATBED", "-firmware:3.01", "-state:33",
                     "-machine:UV-300", "-width:2510", "-length:1300", "-ink:15=0x83"})
                    .Ready());
    // Refresh runs the discovery; GetPrinterInfo then yields one record per printer found.
    CEnumPrintersEther list;
    ASSERT_TRUE(list.Refresh());
    ASSERT_EQ(list.GetPrinterCount(), 2);
    QList<CPrinterPortInfo> found;
    for (int i = 0; i < list.GetPrinterCount(); ++i) {
        CPrinterPortInfo r;
        ASSERT_TRUE(list.GetPrinterInfo(i, &r)) << i;
        found << r;
    }
    found = ByAddress(found);
    EXPECT_EQ(found[0].GetStatusPath(), "127.0.0.2");
    EXPECT_EQ(found[0].GetPlotPath(), "127.0.0.2");
    EXPECT_EQ(found[0].GetModelName(), QStringLiteral("VJ-1638"));
    EXPECT_EQ(found[0].GetFirmware(), QStringLiteral("2.10"));
    EXPECT_EQ(found[0].GetPrinterName(), QStringLiteral("Studio A"));
    EXPECT_EQ(found[1].GetStatusPath(), "127.0.0.3");
    EXPECT_EQ(found[1].GetModelName(), QStringLiteral("UV-300 FLATBED"));
    // No name was given here, and firmware type 3 shows its state instead: 33 reads as "Printing".
    EXPECT_EQ(found[1].GetPrinterName(), QStringLiteral("Printing"));

    // Media sizes and ink slots are checked on the status objects themselves, read straight from
    // each address.
    CPrinterStatusEther older, newer;
    ASSERT_TRUE(older.ReadStatus("127.0.0.2"));
    ASSERT_TRUE(newer.ReadStatus("127.0.0.3"));
    EXPECT_EQ(older.GetFWType(), 1);
    EXPECT_EQ(older.GetMediaWidth(), 1625);
    EXPECT_EQ(older.GetSlotInkKind(0), 0x11);
    EXPECT_EQ(newer.GetFWType(), 3);
    EXPECT_EQ(newer.GetMediaWidth(), 2510);
    EXPECT_EQ(newer.GetMediaLength(), 1300);
    EXPECT_EQ(newer.GetSlotInkKind(15), 0x83);
    // One Refresh means one discovery request per printer; neither the records nor the direct
    // status reads may add another.
    for (const auto& p : m_printers)
        EXPECT_EQ(p->Log().count(QStringLiteral("discovery")), 1);
}

TEST_F(SimPrinterPorts, MachineNameWhenThePrinterSendsNoName)
{
    // Firmware type 1 normally shows the printer's own name. With that name empty, the record
    // falls back to the machine name from the discovery.
    ASSERT_TRUE(Add({"-maker:TW-640", "-machine:VJ-1638-WITH-A-VERY-LONG-MACHINE-NAME", "-name:"}).Ready());
    // This printer fails the discovery, so the search must return one record, not two.
    ASSERT_TRUE(Add({"-maker:TW-640", "-fail:discovery"}).Ready());
    const CPrinterSearchResult found = SearchPrinters(*CreateEnumPrinters(CPrinterPortInfo::PORT_ETHER));
    // The cut falls inside "MACHINE", after 31 characters, so nothing of the serial number is
    // left.
    ASSERT_EQ(found.m_printers.size(), 1);
    // "<machine> <serial>", cut to the 31 characters of the record.
    EXPECT_EQ(found.m_printers[0].GetPrinterName(), QStringLiteral("VJ-1638-WITH-A-VERY-LONG-MACHIN"));
}

TEST_F(SimPrinterPorts, ATargetAddressAsksOnePrinter)
{
    // A printer listening on its own address only, not on the broadcast address.
    SimPrinter printer({"-discovery:127.0.0.4:0", "-status:127.0.0.4:0", "-maker:TW-640"});
    ASSERT_TRUE(printer.Ready());
    // Add is not used here because it would bind the discovery to the broadcast address, so the
    // settings are written by hand.
    SimPrinter::UseLoopbackPrinters(m_install, printer.DiscoveryPort(), printer.StatusPort());
    CPortsEther ports;
    // A broadcast nobody answers is still a successful refresh with an empty list.
    EXPECT_TRUE(ports.Refresh());
    EXPECT_TRUE(ports.GetStatusDevices().isEmpty());
    EXPECT_TRUE(ports.SearchAddress(QStringLiteral("127.0.0.4")));
    EXPECT_EQ(ports.GetStatusDevices(), (QList<QByteArray>{"127.0.0.4"}));
    // Neither -machine nor -serial was given, so these are the simulator's defaults.
    EXPECT_EQ(ports.GetMachineNames(), (QList<QByteArray>{"VJ-1600 SN000001"}));
}

// A printer that never answers, or answers part of its block and falls silent (and would not
// answer Close either): the status read ends within its time-out and a little.
TEST_F(SimPrinterPorts, APrinterThatNeverAnswersEndsWithinItsBound)
{
    m_timeoutMs = 500;
    ASSERT_TRUE(Add({"-maker:TW-640", "-hang:status", "-hang:close"}).Ready());
    ASSERT_TRUE(Add({"-maker:TW-640", "-stall:300", "-hang:close"}).Ready());
    CEnumPrintersEther list;
    // Only the status side hangs, so both printers still answer the discovery and are counted.
    ASSERT_TRUE(list.Refresh());
    ASSERT_EQ(list.GetPrinterCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // The clock starts anew for each printer, so each read must fail within 500 + 700 = 1200
        // ms on its own.
        QElapsedTimer clock;
        clock.start();
        CPrinterPortInfo r;
        EXPECT_FALSE(list.GetPrinterInfo(i, &r)) << i;
        EXPECT_LT(clock.elapsed(), m_timeoutMs + 700) << i;
    }
}

TEST_F(SimPrinterPorts, TheSearchOffTheUiThreadGivesTheSameRecords)
{
    m_timeoutMs = 1000;
    ASSERT_TRUE(Add({"-maker:TW-640", "-model:VJ-1638", "-name:Studio A"}).Ready());
    ASSERT_TRUE(Add({"-maker:TW-640", "-hang:open"}).Ready()); // keeps the search waiting
    // The blocking search runs first and serves as the reference for the asynchronous one.
    const CPrinterSearchResult now = SearchPrinters(*CreateEnumPrinters(CPrinterPortInfo::PORT_ETHER));

    // The event loop keeps running while the search waits on the silent printer.
    int ticks = 0;
    // At 20 ms a tick, a wait of about 1000 ms gives some 50 ticks; asking for more than 10 leaves
    // room for a loaded machine.
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    QFutureWatcher<CPrinterSearchResult> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<CPrinterSearchResult>::finished, &loop, &QEventLoop::quit);
    // The future is set after finished is connected, so even a quick end of the search quits the
    // loop.
    watcher.setFuture(SearchPrintersAsync(CPrinterPortInfo::PORT_ETHER));
    // Ends the loop if the search never finishes; the isFinished check then tells the two cases
    // apart.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(watcher.isFinished());
    EXPECT_GT(ticks, 10);
    const CPrinterSearchResult later = watcher.result();
    EXPECT_TRUE(later.m_bRefreshed);
    ASSERT_EQ(later.m_printers.size(), 1);
    ASSERT_EQ(now.m_printers.size(), 1);
    EXPECT_EQ(later.m_printers[0].GetStatusPath(), now.m_printers[0].GetStatusPath());
    EXPECT_EQ(later.m_printers[0].GetPrinterName(), QStringLiteral("Studio A"));
}

// Ten printers that stall in every way a status read can, and one that answers: their status is
// read side by side, so the search ends within one read's bound after the discovery, while the
// event loop runs and the progress counts the printers read. One after another it took a minute.
TEST_F(SimPrinterPorts, TenStallingPrintersAreSearchedWithinTenSeconds)
{
    ASSERT_TRUE(Add({"-maker:TW-640", "-model:VJ-1638", "-name:Studio A"}).Ready());
    const char* stalls[] = {"-hang:open", "-hang:status", "-stall:100", "-stall:0", "-slow:5000"};
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(Add({"-maker:TW-640", QString::fromLatin1(stalls[i % 5]), "-hang:close"}).Ready()) << i;

    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    QList<std::pair<int, int>> progress;
    QFutureWatcher<CPrinterSearchResult> watcher;
    // The maximum is stored with each value, as it is known only once the search is running.
    QObject::connect(&watcher, &QFutureWatcher<CPrinterSearchResult>::progressValueChanged, [&](int value) {
        progress.append({value, watcher.progressMaximum()});
    });
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<CPrinterSearchResult>::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    watcher.setFuture(SearchPrintersAsync(CPrinterPortInfo::PORT_ETHER));
    // Longer than the 10 s allowed below, so a search that is merely slow still finishes and shows
    // its real time.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    const qint64 elapsed = clock.elapsed();

    ASSERT_TRUE(watcher.isFinished());
    // Ten reads that each ran out the fixture's 3000 ms one after another would need 30 s, so the
    // limit holds only if they overlap.
    EXPECT_LT(elapsed, 10000);
    EXPECT_GT(ticks, 50) << "the event loop ran while the search waited";
    const CPrinterSearchResult found = watcher.result();
    EXPECT_TRUE(found.m_bRefreshed);
    ASSERT_EQ(found.m_printers.size(), 1);
    EXPECT_EQ(found.m_printers[0].GetPrinterName(), QStringLiteral("Studio A"));
    ASSERT_FALSE(progress.isEmpty());
    // Stalled printers count as read too: ten that failed and one that answered.
    EXPECT_EQ(progress.last(), std::make_pair(11, 11));
}

// One print job sent over a connection of its own, as the engine library sends one.
void SendPrintJob(quint16 port, const QByteArray& job)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.2"), port);
    // A failed ASSERT leaves only this helper; the calling test goes on and fails at its log
    // check.
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write(job);
    // No event loop runs here, so the blocking waits are what move the data. Whatever is still
    // queued goes out while the socket disconnects.
    ASSERT_TRUE(socket.waitForBytesWritten(5000));
    socket.disconnectFromHost();
    // The disconnect may already be complete, and waiting on an unconnected socket is an error in
    // Qt.
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(5000);
}

// The printer's log once it has that many lines (bounded).
QStringList LogOf(const SimPrinter& printer, int lines)
{
    QElapsedTimer clock;
    clock.start();
    // After 5 s the log is returned as it stands, so the caller's comparison shows which lines are
    // absent.
    while (printer.Log().size() < lines && clock.elapsed() < 5000)
        QThread::msleep(20);
    return printer.Log();
}

// Print data the print file does not take is said at once, and the printer's exit fails.
TEST(SimPrinter, PrintDataItCannotKeepIsReported)
{
    QTemporaryDir dir;
    // Two ways to fail: the first path cannot be opened because its folder does not exist, while
    // /dev/full opens but refuses every write as a full disk would.
    for (const QString& printFile :
         {dir.filePath(QStringLiteral("no/such/folder/received.bin")), QStringLiteral("/dev/full")}) {
        SCOPED_TRACE(printFile.toStdString());
        SimPrinter printer({"-discovery:127.0.0.2:0", "-status:127.0.0.2:0", "-print:127.0.0.2:0",
                            "-print-file:" + printFile});
        ASSERT_TRUE(printer.Ready());
        SendPrintJob(printer.PrintPort(), "a lost job");
        // Waiting for the log line also makes sure the job was handled before End stops the
        // printer.
        EXPECT_EQ(LogOf(printer, 1), QStringList{"print 10 bytes, 10 lost"});
        QByteArray errors;
        EXPECT_EQ(printer.End(&errors), 1);
        EXPECT_TRUE(errors.contains("sim-printer: lost 10 bytes of print data: " + QFile::encodeName(printFile)))
            << errors.toStdString();
    }
}

TEST(SimPrinter, TakesPrintDataAndLaysOutStatusNodes)
{
    QTemporaryDir dir;
    const QString printFile = dir.filePath(QStringLiteral("received.bin"));
    {
        // The inner scope destroys the printer before its print file is read.
        SimPrinter printer({"-discovery:127.0.0.2:0", "-status:127.0.0.2:0", "-print:127.0.0.2:0",
                            "-print-file:" + printFile});
        ASSERT_TRUE(printer.Ready());
        ASSERT_NE(printer.PrintPort(), 0);
        // Each job has its own connection and so its own log line, while both land in the one file
        // in the order sent.
        for (const QByteArray& job : {QByteArray("first job\n"), QByteArray(100000, 'x')})
            SendPrintJob(printer.PrintPort(), job);
        EXPECT_EQ(LogOf(printer, 2), (QStringList{"print 10 bytes", "print 100000 bytes"}));
    }
    QFile received(printFile);
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    EXPECT_EQ(received.readAll(), "first job\n" + QByteArray(100000, 'x'));

    const QString node = dir.filePath(QStringLiteral("node"));
    // With -node the simulator serves nothing: it writes the status block to that file and the
    // identity beside it with the suffix .id, then exits with 0.
    ASSERT_EQ(QProcess::execute(QStringLiteral(VELMORA_BINARY_DIR "/bin/sim-printer"),
                                {"-node:" + node, "-identity:MDL:VJ-1638;", "-maker:UV-300", "-fwtype:3"}),
              0);
    // Fields not set here keep the defaults of Status, as do options left off the command line, so
    // the two blocks must match byte for byte.
    simprinter::Status expected;
    expected.maker = "UV-300";
    expected.fwType = 3;
    QFile block(node), identity(node + QStringLiteral(".id"));
    ASSERT_TRUE(block.open(QIODevice::ReadOnly) && identity.open(QIODevice::ReadOnly));
    EXPECT_EQ(block.readAll(), simprinter::ComposeStatusBlock(expected));
    EXPECT_EQ(identity.readAll(), "MDL:VJ-1638;");
    // Ink slots run from 0 to 15, so slot 16 is refused with exit code 2.
    EXPECT_EQ(QProcess::execute(QStringLiteral(VELMORA_BINARY_DIR "/bin/sim-printer"), {"-ink:16=1"}), 2);
}

} // namespace
