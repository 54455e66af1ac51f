// The device-status library against real status channels: a simulated printer on loopback
// for Ethernet, a fake device tree for the device-node kinds.

#include "outrider/Outrider.h"
#include "outrider/StatusProtocol.h"
#include "support/DeviceTree.h"
#include "support/SimPrinter.h"
#include "support/TempInstallation.h"
#include "tools/sim-printer/StatusBlock.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace outrider;
using velmora::test::DeviceTree;
using velmora::test::SimPrinter;

namespace {

const QString kOutriderKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\Outrider");

struct Read
{
    bool initialized = false;
    bool opened = false;
    int result = -1;
    bool closed = false;
    unsigned long count = 0;
    QByteArray block;
    COutputError error;
};

// One whole session in the system's call order; no Close after a failed Open.
template <class Port, class GetStatus> Read Session(const QByteArray& path, GetStatus getStatus)
{
    Read r;
    Port port;
    r.initialized = port.Initialize(false, r.error);
    if (!r.initialized)
        return r;
    r.opened = port.Open(path.constData(), r.error);
    if (!r.opened)
        return r;
    r.block = QByteArray(kMaxStatusBytes, '\0');
    r.count = kMaxStatusBytes;
    r.result = getStatus(port, reinterpret_cast<unsigned char*>(r.block.data()), &r.count, r.error);
    COutputError closeError;
    r.closed = port.Close(closeError);
    return r;
}

Read EtherSession(const QByteArray& address)
{
    return Session<CPortEtherStatus>(address,
                                     [](CPortEtherStatus& p, unsigned char* b, unsigned long* c,
                                        COutputError& e) { return p.GetStatusBuffer(b, c, nullptr, e, 0); });
}

class EtherStatus : public InstallationTest
{
protected:
    // A printer on 127.0.0.2 with the given extra options; the library points at it.
    std::unique_ptr<SimPrinter> Start(QStringList options, quint32 timeoutMs = 3000)
    {
        options << QStringLiteral("-discovery:127.0.0.2:0") << QStringLiteral("-status:127.0.0.2:0")
                << QStringLiteral("-maker:TW-640") << QStringLiteral("-model:VJ-1638");
        auto printer = std::make_unique<SimPrinter>(options);
        if (printer->Ready())
            SimPrinter::UseLoopbackPrinters(m_install, printer->DiscoveryPort(), printer->StatusPort(),
                                            timeoutMs);
        return printer;
    }
};

TEST_F(EtherStatus, ReadsTheWholeBlockInCallOrder)
{
    auto printer = Start({});
    ASSERT_TRUE(printer->Ready());
    const Read r = EtherSession("127.0.0.2");
    ASSERT_TRUE(r.opened) << r.error.GetText().toStdString();
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.count, unsigned(kMaxStatusBytes));
    simprinter::Status expected;
    expected.maker = "TW-640";
    expected.model = "VJ-1638";
    EXPECT_EQ(r.block, simprinter::ComposeStatusBlock(expected));
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(printer->Log(), (QStringList{"open", "status", "close"}));
}

TEST_F(EtherStatus, FailuresOfEachCall)
{
    struct Case
    {
        const char* option;
        bool opened;
        int result;
        bool closed;
        int code;
        QStringList log;
    };
    const Case cases[] = {
        {"-fail:open", false, -1, false, COutputError::ERR_REFUSED, {"open"}},
        {"-fail:status",
         true,
         COutputError::ERR_REFUSED,
         true,
         COutputError::ERR_REFUSED,
         {"open", "status", "close"}},
        {"-fail:close", true, 0, false, COutputError::ERR_NONE, {"open", "status", "close"}},
        {"-short:100", true, 0, true, COutputError::ERR_NONE, {"open", "status", "close"}},
        {"-short:0",
         true,
         COutputError::ERR_PROTOCOL,
         true,
         COutputError::ERR_PROTOCOL,
         {"open", "status", "close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        auto printer = Start({QString::fromLatin1(c.option)});
        ASSERT_TRUE(printer->Ready());
        const Read r = EtherSession("127.0.0.2");
        EXPECT_EQ(r.opened, c.opened);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.closed, c.closed);
        EXPECT_EQ(r.error.GetCode(), c.code) << r.error.GetText().toStdString();
        if (QByteArray(c.option) == "-short:100") {
            EXPECT_EQ(r.count, 100u);
        }
        // The printer logs as it reads; a refused Open ends the session on our side only.
        QElapsedTimer clock;
        clock.start();
        while (printer->Log() != c.log && clock.elapsed() < 3000)
            QThread::msleep(20);
        EXPECT_EQ(printer->Log(), c.log);
    }
}

// One read (open, read, close) ends within the time-out and a little, whatever the printer does:
// the time runs from Open for the whole session, and Close after a wait that ran out closes at once
// without asking the printer. Before, each call started the clock again: a read that stalled
// took twice the time-out, and a slow open added its own time to the read's.
TEST_F(EtherStatus, OneReadEndsWithinTheTimeOut)
{
    constexpr qint64 kTimeoutMs = 1000;
    constexpr qint64 kLittleMs = 700; // Close's grace and the machine's slack
    struct Case
    {
        QStringList options;
        bool opened;
        int result; // GetStatusBuffer's, or Open's error code when it failed
        bool timedOut;
        QStringList log;
    };
    const Case cases[] = {
        {{"-hang:open"}, false, COutputError::ERR_TIMEOUT, true, {"open"}},
        {{"-hang:status"}, true, COutputError::ERR_TIMEOUT, true, {"open", "status"}},
        // Close is not asked after the read ran out, so it cannot wait again.
        {{"-hang:status", "-hang:close"}, true, COutputError::ERR_TIMEOUT, true, {"open", "status"}},
        // Part of the block, then silence.
        {{"-stall:100"}, true, COutputError::ERR_TIMEOUT, true, {"open", "status"}},
        {{"-slow:600", "-hang:status"}, true, COutputError::ERR_TIMEOUT, true, {"open", "status"}},
        // Slow but working: the block is read; Close waits its grace at most.
        {{"-slow:400"}, true, 0, false, {"open", "status", "close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        auto printer = Start(c.options, quint32(kTimeoutMs));
        ASSERT_TRUE(printer->Ready());
        QElapsedTimer clock;
        clock.start();
        const Read r = EtherSession("127.0.0.2");
        const qint64 elapsed = clock.elapsed();
        EXPECT_LT(elapsed, kTimeoutMs + kLittleMs);
        if (c.timedOut) {
            EXPECT_GE(elapsed, kTimeoutMs - 100);
        }
        EXPECT_EQ(r.opened, c.opened);
        EXPECT_EQ(c.opened ? r.result : r.error.GetCode(), c.result) << r.error.GetText().toStdString();
        if (c.timedOut) {
            EXPECT_FALSE(r.closed);
        }
        QElapsedTimer wait;
        wait.start();
        while (printer->Log() != c.log && wait.elapsed() < 3000)
            QThread::msleep(20);
        EXPECT_EQ(printer->Log(), c.log);
    }
}

TEST_F(EtherStatus, UnusableAddressesAndSettings)
{
    // Nobody listens on the status port of 127.0.0.9.
    SimPrinter::UseLoopbackPrinters(m_install, 1, 9, 500);
    for (const char* address : {"127.0.0.9", "printer.example", "", "127.0.0.1:80"}) {
        SCOPED_TRACE(address);
        const Read r = EtherSession(address);
        EXPECT_TRUE(r.initialized);
        EXPECT_FALSE(r.opened);
    }
    m_install.SetMachineDword(kOutriderKey, QStringLiteral("StatusPort"), 70000);
    const Read r = EtherSession("127.0.0.2");
    EXPECT_FALSE(r.initialized);
    EXPECT_EQ(r.error.GetCode(), COutputError::ERR_SETTING);

    CPortEtherStatus port;
    COutputError error;
    EXPECT_FALSE(port.Open("127.0.0.2", error));
    EXPECT_EQ(error.GetCode(), COutputError::ERR_NOT_INITIALIZED);
    EXPECT_FALSE(port.Close(error));
}

Read NodeSession(const QByteArray& path, bool usb)
{
    if (usb)
        return Session<CPortUsb2Status>(
            path, [](CPortUsb2Status& p, unsigned char* b, unsigned long* c, COutputError& e) {
                return p.GetStatusBuffer(b, c, nullptr, e, 0);
            });
    return Session<CPort1394Status>(path,
                                    [](CPort1394Status& p, unsigned char* b, unsigned long* c,
                                       COutputError& e) { return p.GetStatusBuffer(b, c, nullptr, e); });
}

class NodeStatus : public InstallationTest
{
protected:
    DeviceTree m_tree;
};

TEST_F(NodeStatus, ReadsTheNodeOfTheInterfacePath)
{
    const QByteArray block = simprinter::ComposeStatusBlock({});
    const QByteArray usb = m_tree.AddNode(QStringLiteral("usb"), DeviceTree::NodeUsb2(true, "A1"), block);
    const QByteArray fw = m_tree.AddNode(QStringLiteral("fw0"),
                                         DeviceTree::Node1394("Printer_Status", "00A1"), block.left(700));
    const Read u = NodeSession(usb, true);
    ASSERT_TRUE(u.opened) << u.error.GetText().toStdString();
    EXPECT_EQ(u.result, 0);
    EXPECT_EQ(u.block, block);
    EXPECT_TRUE(u.closed);
    // The path the printer list builds: another case than the node's name.
    const Read f =
        NodeSession("\\\\?\\1394#VELMORA&Printer_Status#00A1#{AF8006D1-A63F-11D4-A2C5-0090CC0B07A7}", false);
    ASSERT_TRUE(f.opened);
    EXPECT_EQ(f.count, 700u);
    EXPECT_EQ(f.block.left(700), block.left(700));
    EXPECT_EQ(f.block.mid(700), QByteArray(kMaxStatusBytes - 700, '\0'));
}

TEST_F(NodeStatus, PathsThatNameNoNode)
{
    m_tree.AddNode(QStringLiteral("usb"), DeviceTree::NodeUsb2(true, "A1"), "x");
    QFile outside(m_tree.Root() + QStringLiteral("/secret"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("not a device");
    outside.close();
    for (const char* path : {"\\\\?\\usb#vid_1f3a&pid_0100#B2#{ff03359a-e795-4178-aa41-7fa15805427c}",
                             "\\\\?\\..\\secret", "\\\\?\\../secret", "\\\\?\\secret", "/dev/null", "",
                             "usb#vid_1f3a&pid_0100#A1#{ff03359a-e795-4178-aa41-7fa15805427c}"}) {
        SCOPED_TRACE(path);
        const Read r = NodeSession(path, true);
        EXPECT_FALSE(r.opened);
        EXPECT_EQ(r.error.GetCode(), COutputError::ERR_OPEN);
    }
}

TEST_F(NodeStatus, EmptyAndSilentNodesFail)
{
    const QByteArray empty = m_tree.AddNode(QStringLiteral("usb"), DeviceTree::NodeUsb2(true, "E0"));
    const Read r = NodeSession(empty, true);
    ASSERT_TRUE(r.opened);
    EXPECT_EQ(r.result, int(COutputError::ERR_NO_DATA));

    // A node that never answers: a pipe nobody writes into.
    m_install.SetMachineDword(kOutriderKey, QStringLiteral("TimeoutMs"), 300);
    const QByteArray name = DeviceTree::NodeUsb2(true, "F0");
    ASSERT_EQ(QProcess::execute(QStringLiteral("mkfifo"),
                                {m_tree.Root() + QStringLiteral("/usb/") + QString::fromLatin1(name)}),
              0);
    QProcess writer; // holds the pipe open for writing without writing
    writer.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 3>\"$0\"; sleep 5"),
                                        m_tree.Root() + QStringLiteral("/usb/") + QString::fromLatin1(name)});
    ASSERT_TRUE(writer.waitForStarted(5000));
    QElapsedTimer clock;
    clock.start();
    const Read silent = NodeSession("\\\\?\\" + name, true);
    EXPECT_LT(clock.elapsed(), 3000);
    ASSERT_TRUE(silent.opened);
    EXPECT_NE(silent.result, 0);
    writer.kill();
    writer.waitForFinished(3000);
}

} // namespace
