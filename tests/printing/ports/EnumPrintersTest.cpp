// The printer lists: records filled step by step, lists that survive a failed search, the
// device paths of IEEE 1394 and the name fallbacks, on fakes and on a fake device tree.

#include "StatusTestSupport.h"
#include "printing/ports/AbPorts.h"
#include "printing/ports/EnumPrinters1394.h"
#include "printing/ports/EnumPrintersUsb2.h"
#include "printing/ports/PrinterPortInfo.h"
#include "printing/ports/PrinterSearch.h"
#include "support/DeviceTree.h"
#include "support/TempInstallation.h"
#include "tools/sim-printer/StatusBlock.h"

#include <gtest/gtest.h>
#include <type_traits>

using namespace velmora::test;

namespace {

// Checks how a printer list turns device paths and a status reply into a CPrinterPortInfo record.
// In the first part fakes supply both: Refresh runs EnumDevices and keeps the paths, then
// GetPrinterInfo joins the paths at an index with the port kind and the texts of the status block.
// Records filled beforehand with sentinel values show whether a failing step wrote anything. The
// last part runs the real IEEE 1394 and USB 2 lists over a fake device tree, which must be filled
// before the search.
static_assert(std::has_virtual_destructor_v<CEnumPrinters>, "the lists are deleted through their base");

// Hands over prepared lists in place of a search. Tests change the public members first; the
// change takes effect at the next Refresh.
class FakePorts : public AbPorts
{
public:
    QList<QByteArray> plot, status;
    bool succeeds = true;

protected:
    // The lists are overwritten even when the search is to fail, so a test can tell whether the
    // printer list took over the results of a failed search.
    bool EnumDevices() override
    {
        m_plotDevices = plot;
        m_statusDevices = status;
        return succeeds;
    }
};

// Its status and port objects are members, and the two switches make it answer null instead, as a
// list without such an object would.
class FakeList : public CEnumPrinters
{
public:
    NamedStatus status;
    FakePorts ports;
    bool hasStatus = true;
    bool hasPorts = true;

    // Points to a member, so the caller must not delete it and it ends with the list.
    CPrinterStatus* GetStatusObject() override { return hasStatus ? &status : nullptr; }
    // Gives the caller an object of its own, copied from the prepared status; later changes to the
    // member do not reach it.
    std::unique_ptr<CPrinterStatus> NewStatusObject() const override
    {
        return hasStatus ? std::make_unique<NamedStatus>(status) : nullptr;
    }
    AbPorts* GetPortsObject() override { return hasPorts ? &ports : nullptr; }
    int GetPortKind() const override { return CPrinterPortInfo::PORT_ETHER; }
};

// Built with the simulated printer's own composer, so the tests hold no byte layout. An empty
// model or firmware is passed on as it is, which the failure cases need.
QByteArray StatusBlock(const QByteArray& model, const QByteArray& firmware, const QByteArray& name = "Studio")
{
    simprinter::Status s;
    s.model = model;
    s.firmware = firmware;
    s.name = name;
    return simprinter::ComposeStatusBlock(s);
}

class EnumPrintersTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        // The two lists belong together by index. They have to be set before Refresh, which is
        // when the list takes its paths.
        m_list.ports.plot = {"10.0.0.1", "10.0.0.2"};
        m_list.ports.status = {"10.0.0.1", "10.0.0.2"};
        m_list.status.next = StatusBlock("VJ-1638", "2.10");
        ASSERT_TRUE(m_list.Refresh());
    }
    // The values differ from what the tests' printers report, so a single field written by a
    // failing call is noticed. A field added here needs its check in ExpectSentinel.
    static CPrinterPortInfo Sentinel()
    {
        CPrinterPortInfo r;
        r.m_nPortKind = 99;
        r.SetPlotPath("old plot");
        r.SetStatusPath("old status");
        r.SetModelName("OLD");
        r.SetPrinterName(QStringLiteral("old name"));
        r.SetFirmwareVersion("0.00");
        return r;
    }
    static void ExpectSentinel(const CPrinterPortInfo& r)
    {
        EXPECT_EQ(r.m_nPortKind, 99);
        EXPECT_EQ(r.GetPlotPath(), "old plot");
        EXPECT_EQ(r.GetStatusPath(), "old status");
        EXPECT_EQ(r.GetModelName(), QStringLiteral("OLD"));
        EXPECT_EQ(r.GetPrinterName(), QStringLiteral("old name"));
        EXPECT_EQ(r.GetFirmware(), QStringLiteral("0.00"));
    }

    FakeList m_list;
};

TEST_F(EnumPrintersTest, FillsTheRecord)
{
    EXPECT_EQ(m_list.GetPrinterCount(), 2);
    CPrinterPortInfo r = Sentinel();
    // Index 1 and not 0, so that taking the first path by mistake would show. The record starts
    // from the sentinel, so the values checked below were written by this call.
    ASSERT_TRUE(m_list.GetPrinterInfo(1, &r));
    EXPECT_EQ(r.m_nPortKind, CPrinterPortInfo::PORT_ETHER);
    EXPECT_EQ(r.GetPlotPath(), "10.0.0.2");
    EXPECT_EQ(r.GetStatusPath(), "10.0.0.2");
    EXPECT_EQ(r.GetModelName(), QStringLiteral("VJ-1638"));
    EXPECT_EQ(r.GetPrinterName(), QStringLiteral("Studio"));
    EXPECT_EQ(r.GetFirmware(), QStringLiteral("2.10"));
}

TEST_F(EnumPrintersTest, EachFailingStepLeavesTheRecordUntouched)
{
    struct Case
    {
        const char* name;
        std::function<void(FakeList&)> arrange;
        int index;
        bool record;
    };
    // The list has two printers, so index 2 is the first past the end. The rows fail at different
    // depths: with "no plot path" index 0 still has a status path, and with "empty firmware" the
    // model is already known. Even then nothing may be written, so the record can be filled only
    // after the last check.
    const Case cases[] = {
        {"index -1", [](FakeList&) {}, -1, true},
        {"index = count", [](FakeList&) {}, 2, true},
        {"no record", [](FakeList&) {}, 0, false},
        {"empty status path", [](FakeList& l) { l.ports.status[0] = ""; }, 0, true},
        {"no plot path", [](FakeList& l) { l.ports.plot = {}; }, 0, true},
        {"no status object", [](FakeList& l) { l.hasStatus = false; }, 0, true},
        {"status unreadable", [](FakeList& l) { l.status.readable = false; }, 0, true},
        {"empty model", [](FakeList& l) { l.status.next = StatusBlock("", "2.10"); }, 0, true},
        {"empty firmware", [](FakeList& l) { l.status.next = StatusBlock("VJ-1638", ""); }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A list of its own for each case, so that no arrangement carries over to the next.
        FakeList list;
        list.ports.plot = {"10.0.0.1", "10.0.0.2"};
        list.ports.status = {"10.0.0.1", "10.0.0.2"};
        list.status.next = StatusBlock("VJ-1638", "2.10");
        // Has to come before Refresh, or the changed paths would not reach the list.
        c.arrange(list);
        ASSERT_TRUE(list.Refresh());
        CPrinterPortInfo r = Sentinel();
        // In the "no record" case the list gets null and must return false without writing through
        // it; the sentinel check then has nothing to find.
        EXPECT_FALSE(list.GetPrinterInfo(c.index, c.record ? &r : nullptr));
        ExpectSentinel(r);
    }
}

TEST_F(EnumPrintersTest, AFailedRefreshKeepsTheLists)
{
    m_list.ports.plot = {"10.0.0.9"};
    m_list.ports.status = {"10.0.0.9"};
    m_list.ports.succeeds = false;
    EXPECT_FALSE(m_list.Refresh());
    // The port object dropped its texts; the list still holds its own copies.
    EXPECT_EQ(m_list.GetPrinterCount(), 2);
    EXPECT_EQ(m_list.GetStatusDevicePath(1), "10.0.0.2");
    CPrinterPortInfo r;
    EXPECT_TRUE(m_list.GetPrinterInfo(1, &r));
    EXPECT_EQ(r.GetPlotPath(), "10.0.0.2");
    // A missing port object counts as a failed refresh too and leaves the lists as they were.
    m_list.hasPorts = false;
    EXPECT_FALSE(m_list.Refresh());
    EXPECT_EQ(m_list.GetPrinterCount(), 2);
}

TEST(PrinterPortInfoTest, TextsAreCutToTheirFields)
{
    CPrinterPortInfo r;
    r.SetPrinterName(QString(40, QLatin1Char('N')));
    EXPECT_EQ(r.GetPrinterName(), QString(31, QLatin1Char('N')));
    // The symbol takes two UTF-16 units, at positions 30 and 31. The field ends after 31 units and
    // would keep half of the pair, so the whole pair is dropped and 30 letters remain.
    r.SetPrinterName(QString(30, QLatin1Char('N')) +
                     QString::fromUtf8("\xF0\x9F\x96\xA8")); // a pair at 30–31
    EXPECT_EQ(r.GetPrinterName(), QString(30, QLatin1Char('N')));
    // Each field has its own limit: 20 characters for the model, so the last 6 of 26 letters go, 4
    // for the firmware and 1023 for the status path.
    r.SetModelName("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(r.GetModelName(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    r.SetFirmwareVersion("1.234");
    EXPECT_EQ(r.GetFirmware(), QStringLiteral("1.23"));
    r.SetModelName("D\xC3\xBC"
                   "sen"); // ANSI text is UTF-8 here
    EXPECT_EQ(r.GetModelName(), QString::fromUtf8("D\xC3\xBCsen"));
    r.SetStatusPath(QByteArray(1100, 'p'));
    EXPECT_EQ(r.GetStatusPath().size(), 1023);
}

class DeviceListsTest : public InstallationTest
{
protected:
    DeviceTree m_tree;
};

TEST_F(DeviceListsTest, Ieee1394PathsNameThePrinterByItsStatusId)
{
    m_tree.SetBusId(QStringLiteral("fw0"), "1394\\VLM&HOST\\0001");
    // Only the status node is needed: its instance "00A1" goes into both paths, which differ in
    // the device name alone.
    m_tree.AddNode(QStringLiteral("fw0"), DeviceTree::Node1394("Printer_Status", "00A1"),
                   StatusBlock("VJ-1638", "2.10"));
    // No plot interface of its own: the plot path is built all the same.
    CEnumPrinters1394 list;
    ASSERT_TRUE(list.Refresh());
    ASSERT_EQ(list.GetPrinterCount(), 1);
    EXPECT_EQ(list.GetPlotDevicePath(0),
              "\\\\?\\1394#VELMORA&Printer#00A1#{af8006d1-a63f-11d4-a2c5-0090cc0b07a7}");
    EXPECT_EQ(list.GetStatusDevicePath(0),
              "\\\\?\\1394#VELMORA&Printer_Status#00A1#{af8006d1-a63f-11d4-a2c5-0090cc0b07a7}");
    CPrinterPortInfo r;
    ASSERT_TRUE(list.GetPrinterInfo(0, &r));
    EXPECT_EQ(r.m_nPortKind, CPrinterPortInfo::PORT_1394);
    EXPECT_EQ(r.GetModelName(), QStringLiteral("VJ-1638"));
    // IEEE 1394 reads no name after the record: the state's text.
    EXPECT_EQ(r.GetPrinterName(), QStringLiteral("Local idle"));
}

TEST_F(DeviceListsTest, Usb2NamesFallBackToTheIdentity)
{
    // The identity does two jobs here: it pairs a status node with its plot node, and it becomes
    // the printer name when the status block has an empty one. S1 takes that way; S2 brings its
    // own name and uses the short "B" just for pairing.
    const QByteArray identity = "MFG:Velmora;MDL:VJ-1638;SN:7;";
    m_tree.AddNode(QStringLiteral("usb"), DeviceTree::NodeUsb2(true, "S1"),
                   StatusBlock("VJ-1638", "2.10", ""), identity);
    m_tree.AddNode(QStringLiteral("usb"), DeviceTree::NodeUsb2(false, "P1"), {}, identity);
    m_tree.AddNode(QStringLiteral("usb"), DeviceTree::NodeUsb2(true, "S2"),
                   StatusBlock("VJ-1638", "2.10", "Back room"), "B");
    m_tree.AddNode(QStringLiteral("usb"), DeviceTree::NodeUsb2(false, "P2"), {}, "B");
    const CPrinterSearchResult found = SearchPrinters(*CreateEnumPrinters(CPrinterPortInfo::PORT_USB2));
    ASSERT_TRUE(found.m_bRefreshed);
    ASSERT_EQ(found.m_printers.size(), 2);
    EXPECT_EQ(found.m_printers[0].GetPrinterName(), QString::fromLatin1(identity));
    EXPECT_EQ(found.m_printers[0].GetPlotPath(), "\\\\?\\" + DeviceTree::NodeUsb2(false, "P1"));
    EXPECT_EQ(found.m_printers[1].GetPrinterName(), QStringLiteral("Back room"));
    EXPECT_EQ(found.m_printers[1].m_nPortKind, CPrinterPortInfo::PORT_USB2);
    // There is nothing to search for a file port, so callers have to expect null before they use
    // the list.
    EXPECT_EQ(CreateEnumPrinters(CPrinterPortInfo::PORT_FILE), nullptr);
}

} // namespace
