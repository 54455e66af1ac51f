// The port searches: interface paths of IEEE 1394, the pairing of USB 2 interfaces, and the
// Ethernet discovery's request, replies and cycles.

#include "printing/ports/Ports1394.h"
#include "printing/ports/PortsEther.h"
#include "printing/ports/PortsUsb2.h"
#include "support/DeviceTree.h"
#include "support/SimPrinter.h"
#include "support/TempInstallation.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <gtest/gtest.h>

using velmora::test::DeviceTree;
using velmora::test::SimPrinter;

namespace {

// Checks the port searches from raw interface text or datagrams up to the finished device lists.
// The parsing functions for IEEE 1394 paths and Ethernet replies are run alone over tables, while
// Refresh runs over a fake device tree or over loopback sockets. The Ethernet fixture stores the
// broadcast address and port under this key before a search starts, and its two sockets show where
// a request went. Results stay in the port object until the next search, so tests read them after
// failed searches too.
const QString kNetworkKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\Network");

TEST(Ports1394Test, InterfacePaths)
{
    struct Case
    {
        QByteArray path;
        CPorts1394::PathKind kind;
        QByteArray instance;
    };
    // This tail brings the closing "#". The instance is what stands between the "#" after the
    // device name and the last "#" of the path.
    const QByteArray g = "#{af8006d1-a63f-11d4-a2c5-0090cc0b07a7}";
    // A status path is known by the first 14 characters after the "&", in either case of letters.
    // "Printer_Stat" has only 12 of them and so counts as a plot path. An empty instance between
    // two "#" is still accepted.
    const Case cases[] = {
        {"\\\\?\\1394#VELMORA&Printer_Status#00A1" + g, CPorts1394::PATH_STATUS, "00A1"},
        {"\\\\?\\1394#VELMORA&printer_status#00A1" + g, CPorts1394::PATH_STATUS, "00A1"},
        {"\\\\?\\1394#VELMORA&PRINTER_STATUSX#00A1" + g, CPorts1394::PATH_STATUS,
         "00A1"}, // 14 characters count
        {"\\\\?\\1394#VELMORA&Printer#00A1" + g, CPorts1394::PATH_PLOT, "00A1"},
        {"\\\\?\\1394#VELMORA&Printer_Stat#00A1" + g, CPorts1394::PATH_PLOT, "00A1"},
        {"\\\\?\\1394#VELMORA&Printer#00A1#B2" + g, CPorts1394::PATH_PLOT, "00A1#B2"}, // up to the last "#"
        {"\\\\?\\1394#VELMORA&Printer##" + g.mid(1), CPorts1394::PATH_PLOT, ""},
        {"\\\\?\\1394#VELMORA-Printer#00A1" + g, CPorts1394::PATH_SKIPPED, ""}, // no "&"
        {"\\\\?\\1394#VELMORA&Printer", CPorts1394::PATH_SKIPPED, ""},          // no "#" after it
        {"\\\\?\\1394#VELMORA&Printer#00A1", CPorts1394::PATH_SKIPPED, ""},     // one "#" only
        {"", CPorts1394::PATH_SKIPPED, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QByteArray instance;
        EXPECT_EQ(CPorts1394::ParseInterfacePath(c.path, instance), c.kind);
        // The instance means something only for an accepted path, so nothing is required of it for
        // a skipped one.
        if (c.kind != CPorts1394::PATH_SKIPPED) {
            EXPECT_EQ(instance, c.instance);
        }
    }
}

TEST(Ports1394Test, SearchesTheBusNodes)
{
    DeviceTree tree;
    tree.SetBusId(QStringLiteral("fw0"), "1394\\VLM&HOST\\0001");
    tree.AddNode(QStringLiteral("fw0"), DeviceTree::Node1394("Printer", "00A1"));
    tree.AddNode(QStringLiteral("fw0"), DeviceTree::Node1394("Printer_Status", "00A1"));
    tree.SetBusId(QStringLiteral("fw1"), "1394\\VLM&HOST\\0002");
    // A status device without a plot device is no failure here, unlike in the USB 2 search, where
    // each status device needs a partner.
    tree.AddNode(QStringLiteral("fw1"), DeviceTree::Node1394("Printer_Status", "00B2")); // status only
    // Has the same shape as the printers' paths but must turn up in neither list.
    tree.AddNode(QStringLiteral("fw1"), "1394#OTHER&Scanner#77#{00000000-0000-0000-0000-000000000000}");
    CPorts1394 ports;
    ASSERT_TRUE(ports.Refresh());
    EXPECT_EQ(ports.GetStatusDevices(), (QList<QByteArray>{"00A1", "00B2"}));
    EXPECT_EQ(ports.GetPlotDevices(), (QList<QByteArray>{"00A1"}));
    // One id for each bus, not for each node: fw0 has two nodes and gives one.
    EXPECT_EQ(ports.GetBusDeviceIds(), (QList<QByteArray>{"1394\\VLM&HOST\\0001", "1394\\VLM&HOST\\0002"}));

    // A status device whose bus id cannot be read ends the search; what came before stays.
    QFile::remove(tree.Root() + QStringLiteral("/fw1/device_id"));
    EXPECT_FALSE(ports.Refresh());
    // "00B2" is listed although its bus id is missing, so after a failed search the two lists can
    // differ in length and must not be read by a common index.
    EXPECT_EQ(ports.GetStatusDevices(), (QList<QByteArray>{"00A1", "00B2"}));
    EXPECT_EQ(ports.GetBusDeviceIds(), (QList<QByteArray>{"1394\\VLM&HOST\\0001"}));

    tree.Remove();
    EXPECT_FALSE(ports.Refresh());
    // With the whole tree gone the old results are cleared and not kept.
    EXPECT_TRUE(ports.GetStatusDevices().isEmpty());
}

TEST(PortsUsb2Test, PairsByIdentity)
{
    struct Node
    {
        bool status;
        QByteArray serial;
        // No value stands for a node that has no identity at all, which differs from one with an
        // empty text.
        std::optional<QByteArray> identity;
    };
    struct Case
    {
        const char* name;
        QList<Node> nodes;
        bool result;
        QList<QByteArray> status; // serials, in order
        QList<QByteArray> plot;
    };
    const QByteArray a = "MFG:Velmora;MDL:VJ-1638;SN:1;", b = "MFG:Velmora;MDL:UV-300;SN:2;";
    // Plot devices are listed in the order of their status partners: S1 shares its identity with
    // P2, so P2 comes first. A status device without partner stays listed but makes the search
    // fail. A plot device without identity stops the pairing, so P1 is not found behind P0, and a
    // status device without identity is not even listed.
    const Case cases[] = {
        {"two printers, plots in the other order",
         {{true, "S1", a}, {true, "S2", b}, {false, "P1", b}, {false, "P2", a}},
         true,
         {"S1", "S2"},
         {"P2", "P1"}},
        {"the first of two plot twins",
         {{true, "S1", a}, {false, "P1", a}, {false, "P2", a}},
         true,
         {"S1"},
         {"P1"}},
        {"a status device without partner",
         {{true, "S1", a}, {true, "S2", b}, {false, "P1", a}},
         false,
         {"S1", "S2"},
         {"P1"}},
        {"identities compare with case", {{true, "S1", a}, {false, "P1", a.toLower()}}, false, {"S1"}, {}},
        {"a plot device without identity",
         {{true, "S1", a}, {false, "P0", std::nullopt}, {false, "P1", a}},
         false,
         {"S1"},
         {}},
        {"a status device without identity", {{true, "S1", std::nullopt}, {false, "P1", a}}, false, {}, {}},
        {"no printers", {}, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceTree tree;
        // Created even for a case without nodes, so that "no printers" means an empty bus and not
        // a missing one.
        QDir(tree.Root()).mkdir(QStringLiteral("usb"));
        for (const Node& n : c.nodes)
            tree.AddNode(QStringLiteral("usb"), DeviceTree::NodeUsb2(n.status, n.serial), {}, n.identity);
        CPortsUsb2 ports;
        EXPECT_EQ(ports.Refresh(), c.result);
        QList<QByteArray> status, plot;
        // The status serials are gathered in the order of the nodes, so this shows which devices
        // were found. The plot loop below walks the returned list instead and so checks its order
        // too.
        for (const Node& n : c.nodes) {
            const QByteArray path = "\\\\?\\" + DeviceTree::NodeUsb2(n.status, n.serial);
            if (ports.GetStatusDevices().contains(path))
                status << n.serial;
        }
        for (const QByteArray& path : ports.GetPlotDevices())
            for (const Node& n : c.nodes)
                if (path == "\\\\?\\" + DeviceTree::NodeUsb2(n.status, n.serial))
                    plot << n.serial;
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(plot, c.plot);
        // Names and status devices go by the same index, so their counts have to agree after a
        // failed search as well.
        EXPECT_EQ(ports.GetDeviceNames().size(), ports.GetStatusDevices().size());
    }
}

// Puts the 19 bytes of the reply header before the text.
QByteArray Reply(const QByteArray& text)
{
    return "netconfig:inf:this:" + text;
}

TEST(PortsEtherTest, ReplyTexts)
{
    struct Case
    {
        QByteArray datagram;
        bool taken;
        QByteArray machine;
        QByteArray address;
    };
    // Sized for the cut at byte 150: header 19, "A " 2, pad 125 and a blank make 147, which leaves
    // 3 bytes of the address, "10.".
    const QByteArray pad(125, 'n');
    // Blanks and slashes separate alike, and several in a row count as one. Model, serial number
    // and address are needed; what follows is ignored, and fewer than three texts are not taken. A
    // zero byte ends the text, and the explicit lengths keep that byte in the datagram. The
    // address is limited in length but not checked for its form, as "10." shows.
    const Case cases[] = {
        {Reply(QByteArray("VJ-1638 SN0042 192.168.10.20\0", 29)), true, "VJ-1638 SN0042", "192.168.10.20"},
        {Reply("VJ-1638/SN0042/192.168.10.20"), true, "VJ-1638 SN0042", "192.168.10.20"},
        {Reply("  VJ-1638 //SN0042 / 192.168.10.20  more"), true, "VJ-1638 SN0042", "192.168.10.20"},
        {Reply(QByteArray("A B 10.0.0.1\0tail 9.9.9.9", 25)), true, "A B", "10.0.0.1"},
        {Reply("A B 192.168.100.100"), true, "A B", "192.168.100.100"}, // 15 characters fit
        {Reply("A B 192.168.100.1000"), false, "", ""},                 // 16 do not
        {Reply("A " + pad + " 10.0.0.1"), true, "A " + pad, "10."},     // cut at byte 150
        {Reply("VJ-1638 SN0042"), false, "", ""},
        {Reply(""), false, "", ""},
        {"netconfig:inf:this", false, "", ""}, // shorter than the header
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.datagram.toStdString());
        CPortsEther::Reply r;
        EXPECT_EQ(CPortsEther::ParseReply(c.datagram, r), c.taken);
        if (c.taken) {
            EXPECT_EQ(r.machineName, c.machine);
            EXPECT_EQ(r.address, c.address);
        }
    }
    // ReplyText skips the header by its length and does not compare it, so 19 bytes of "x" do as
    // well. Of 219 bytes the first 150 count, and less the header 131 remain.
    EXPECT_EQ(CPortsEther::ReplyText(QByteArray(19, 'x')), "");
    EXPECT_EQ(CPortsEther::ReplyText(QByteArray(19, 'x') + "z"), "z");
    EXPECT_EQ(CPortsEther::ReplyText(QByteArray(19, 'x') + QByteArray(200, 'y')).size(), 131);
}

class PortsEtherSearch : public InstallationTest
{
protected:
    // A listener on the loopback broadcast address and one on 127.0.0.1, sharing a port that
    // every discovery is sent to.
    void SetUp() override
    {
        // Port 0 lets the system choose a free port. This socket has to be bound first, because
        // the second one takes over its number; ShareAddress lets both use it.
        ASSERT_TRUE(
            m_broadcast.bind(QHostAddress(QStringLiteral("127.255.255.255")), 0, QUdpSocket::ShareAddress));
        ASSERT_TRUE(m_unicast.bind(QHostAddress(QStringLiteral("127.0.0.1")), m_broadcast.localPort(),
                                   QUdpSocket::ShareAddress));
        // Keeps the discovery on the loopback network and leads it to the port chosen above.
        m_install.SetMachineString(kNetworkKey, QStringLiteral("BroadcastAddress"),
                                   QStringLiteral("127.255.255.255"));
        m_install.SetMachineDword(kNetworkKey, QStringLiteral("DiscoveryPort"), m_broadcast.localPort());
    }
    // Waits up to 200 ms for the first datagram and then takes all that are pending. An empty list
    // means that nothing came in that time, and taking them leaves the socket empty for the next
    // check.
    static QList<QByteArray> Take(QUdpSocket& s)
    {
        QList<QByteArray> got;
        s.waitForReadyRead(200);
        while (s.hasPendingDatagrams())
            got << s.receiveDatagram().data();
        return got;
    }

    QUdpSocket m_broadcast;
    QUdpSocket m_unicast;
};

TEST_F(PortsEtherSearch, SendsOneRequestToTheBroadcastOrTheTarget)
{
    // The length of 20 includes the closing zero byte, which is part of the request; without it
    // the array would end at the colon.
    const QByteArray request("netconfig:inf:who?:\0", 20);
    CPortsEther ports;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(ports.Refresh());
    EXPECT_LT(clock.elapsed(), 5000); // a quiet network ends the collection at once
    EXPECT_TRUE(ports.GetStatusDevices().isEmpty());
    // The list with a single entry also shows that a search sends its request once and does not
    // repeat it.
    EXPECT_EQ(Take(m_broadcast), (QList<QByteArray>{request}));
    EXPECT_TRUE(Take(m_unicast).isEmpty());

    // With a valid target the request goes there instead of to the broadcast address, not in
    // addition to it.
    EXPECT_TRUE(ports.SearchAddress(QStringLiteral("127.0.0.1")));
    EXPECT_EQ(Take(m_unicast), (QList<QByteArray>{request}));
    EXPECT_TRUE(Take(m_broadcast).isEmpty());

    // A target that is no address (or only after its 19th byte) leaves the broadcast.
    EXPECT_TRUE(ports.SearchAddress(QStringLiteral("127.0.0.1          x")));
    EXPECT_EQ(Take(m_broadcast), (QList<QByteArray>{request}));
}

} // namespace
