// The status record: both layouts at their exact offsets, the text reader, the states, and
// what a reused object keeps. The maker names are those of the demo model table: TW-640
// (firmware type 1), TW-640S (2), UV-300 (3).

#include "StatusTestSupport.h"
#include "printing/ports/StatusArchive.h"
#include "support/TempInstallation.h"
#include "tools/sim-printer/StatusBlock.h"

#include <gtest/gtest.h>

using namespace velmora::test;

namespace {

class PrinterStatusTest : public InstallationTest
{
};

Block OlderBlock()
{
    Block b;
    b.Text(8, "TW-640").Text(18, "VJ-1638XRW").Text(28, "2.10");
    b.BE16(44, 0x0021).BE16(46, 1625).BE16(48, 500);
    b.BE16(58, 0x1234).Text(60, "HEAD ERROR 12345"); // a full 16-byte text
    b.BE16(58 + 3 * 18, 0x00FE).Text(60 + 3 * 18, "CUTTER");
    b.Byte(220 + 1, 0x11).Byte(220 + 15 * 32 + 1, 0x8F);
    b.Byte(220 + 0, 0x77).BE16(220 + 14, 0x7777); // bytes beside the ink kind
    b.Text(1390, "Studio A printer");
    return b;
}

Block NewerBlock()
{
    Block b;
    b.Text(8, "UV-300").Text(18, "UV-300 FLATBED XL 20").Text(38, "3.01");
    b.BE16(54, 0x0010).BE16(56, 2510).BE16(58, 1300);
    b.Byte(216 + 1, 0x05).Byte(216 + 15 * 4 + 1, 0x83);
    b.Text(938, "Studio B printer");
    return b;
}

TEST_F(PrinterStatusTest, OlderLayoutAtItsOffsets)
{
    NamedStatus s;
    s.next = OlderBlock().bytes;
    ASSERT_TRUE(s.ReadStatus("anywhere"));
    EXPECT_EQ(s.GetFWType(), 1);
    EXPECT_EQ(s.GetMakerName(), "TW-640");
    EXPECT_EQ(s.GetModelName(), "VJ-1638XRW"); // 10 bytes without a terminator in the block
    EXPECT_EQ(s.GetFirmwareVersion(), "2.10");
    EXPECT_EQ(s.GetState(), 0x0021);
    EXPECT_EQ(s.GetMediaWidth(), 1625);
    EXPECT_EQ(s.GetMediaLength(), 500);
    EXPECT_EQ(s.GetErrorHistory(0).m_nCode, 0x1234);
    EXPECT_STREQ(s.GetErrorHistory(0).m_szText, "HEAD ERROR 12345");
    EXPECT_EQ(s.GetErrorHistory(3).m_nCode, 0x00FE);
    EXPECT_STREQ(s.GetErrorHistory(3).m_szText, "CUTTER");
    EXPECT_EQ(s.GetSlotInkKind(0), 0x11);
    EXPECT_EQ(s.GetSlotInkKind(1), 0x00);
    EXPECT_EQ(s.GetSlotInkKind(15), 0x8F);
    EXPECT_EQ(s.GetPrinterName(), "Studio A printer");
    // Firmware type 1 over USB 2 or Ethernet: the printer's own name.
    EXPECT_EQ(s.GetDisplayText(), QStringLiteral("Studio A printer"));
}

TEST_F(PrinterStatusTest, NewerLayoutAtItsOffsets)
{
    NamedStatus s;
    s.next = NewerBlock().bytes;
    ASSERT_TRUE(s.ReadStatus("anywhere"));
    EXPECT_EQ(s.GetFWType(), 3);
    EXPECT_EQ(s.GetModelName(), "UV-300 FLATBED XL 20");
    EXPECT_EQ(s.GetFirmwareVersion(), "3.01");
    EXPECT_EQ(s.GetState(), 0x0010);
    EXPECT_EQ(s.GetMediaWidth(), 2510);
    EXPECT_EQ(s.GetMediaLength(), 1300);
    EXPECT_EQ(s.GetSlotInkKind(0), 0x05);
    EXPECT_EQ(s.GetSlotInkKind(15), 0x83);
    EXPECT_EQ(s.GetPrinterName(), "Studio B printer");
    EXPECT_EQ(s.GetDisplayText(), QStringLiteral("Local idle"));
}

TEST_F(PrinterStatusTest, MakersChooseTheLayout)
{
    struct Case
    {
        QByteArray maker;
        int fwType;
        QByteArray model; // read at offset 18, 10 or 20 wide
    };
    const Case cases[] = {
        {"TW-640", 1, "ABCDEFGHIJ"}, {"TW-640S", 2, "ABCDEFGHIJ"}, {"UV-300", 3, "ABCDEFGHIJKLMNOPQRST"},
        {"NOBODY", 0, "ABCDEFGHIJ"}, // a maker no model lists: the older layout
        {"tw-640", 0, "ABCDEFGHIJ"}, // the lookup is exact
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maker.constData());
        Block b;
        b.Text(8, c.maker).Text(18, "ABCDEFGHIJKLMNOPQRST");
        NamedStatus s;
        s.next = b.bytes;
        ASSERT_TRUE(s.ReadStatus("x"));
        EXPECT_EQ(s.GetFWType(), c.fwType);
        EXPECT_EQ(s.GetModelName(), c.model);
        // Only type 1 shows the name after the record.
        EXPECT_EQ(s.GetDisplayText(), c.fwType == 1 ? QString() : QStringLiteral("In preparation"));
    }
}

TEST_F(PrinterStatusTest, TheTextReader)
{
    struct Case
    {
        QByteArray data;
        int width;
        QByteArray text;
        qsizetype consumed;
    };
    const Case cases[] = {
        {"AB\rCDEF", 5, "AB", 3}, // CR ends the text; the rest of the field is not consumed
        {"AB\nCDEF", 5, "AB", 3},
        {"ABCDEFG", 5, "ABCDE", 5},             // a full field has no terminator
        {QByteArray("A\0BCDEF", 7), 5, "A", 5}, // zero is stored and ends the text
        {"\rBCDEF", 5, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        QByteArray block = c.data;
        CStatusArchive ar(block, CStatusArchive::LOAD);
        char field[8];
        memset(field, 'x', sizeof field);
        ar.ReadText(field, c.width);
        EXPECT_EQ(QByteArray(field), c.text);
        EXPECT_EQ(ar.GetPosition(), c.consumed);
    }
}

TEST_F(PrinterStatusTest, CarriageReturnInAFieldShiftsTheFieldsBehindIt)
{
    // The model text ends at its CR: firmware then starts at 21 instead of 28, and so on.
    Block b;
    b.Text(8, "TW-640").Text(18, "VJ\r").Text(21, "9.99").BE16(44 - 7, 33).BE16(46 - 7, 777);
    b.Text(28, "2.10").BE16(44, 16).BE16(46, 1625);
    PlainStatus s;
    s.next = b.bytes;
    ASSERT_TRUE(s.ReadStatus("x"));
    EXPECT_EQ(s.GetModelName(), "VJ");
    EXPECT_EQ(s.GetFirmwareVersion(), "9.99");
    EXPECT_EQ(s.GetState(), 33);
    EXPECT_EQ(s.GetMediaWidth(), 777);
    // A zero byte shifts nothing.
    b.Text(18, QByteArray("VJ\0", 3));
    s.next = b.bytes;
    ASSERT_TRUE(s.ReadStatus("x"));
    EXPECT_EQ(s.GetFirmwareVersion(), "2.10");
    EXPECT_EQ(s.GetMediaWidth(), 1625);
}

TEST_F(PrinterStatusTest, StatesTextsAndValidity)
{
    struct Case
    {
        quint16 state;
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {16, "Local idle", true},         {17, "Active printer function", true},
        {32, "Remote idle", true},        {33, "Printing", true},
        {34, "Printer waiting ", true},   {0x0005, "In preparation", false},
        {0x0110, "In preparation", true}, // the text uses all 16 bits, the test the low byte
        {0x00F0, "In preparation", true}, {0x0100, "In preparation", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Block b;
        b.Text(8, "TW-640S").BE16(44, c.state);
        // Type 2 over a named kind still shows the state.
        NamedStatus s;
        s.next = b.bytes;
        ASSERT_TRUE(s.ReadStatus("x"));
        EXPECT_EQ(s.GetDisplayText(), QString::fromLatin1(c.text));
        EXPECT_EQ(s.IsStateValid(), c.valid);
    }
}

TEST_F(PrinterStatusTest, AReusedObjectKeepsWhatOnlyTheOtherLayoutReads)
{
    NamedStatus s;
    EXPECT_EQ(s.GetFWType(), 1);
    EXPECT_EQ(s.GetModelName(), "");
    EXPECT_EQ(s.GetSlotInkKind(16), 0xFF);
    EXPECT_EQ(s.GetSlotInkKind(-1), 0xFF);
    s.next = OlderBlock().bytes;
    ASSERT_TRUE(s.ReadStatus("x"));
    s.next = NewerBlock().bytes;
    ASSERT_TRUE(s.ReadStatus("x"));
    EXPECT_EQ(s.GetSlotInkKind(0), 0x05);
    EXPECT_EQ(s.GetErrorHistory(0).m_nCode, 0x1234); // only the older layout reads it
    // Back to the older layout: its slot table is read again, the model field cut to 10.
    Block older = OlderBlock();
    older.Byte(221, 0x22);
    s.next = older.bytes;
    ASSERT_TRUE(s.ReadStatus("x"));
    EXPECT_EQ(s.GetSlotInkKind(0), 0x22);
    EXPECT_EQ(s.GetModelName(), "VJ-1638XRW");
    // A failed read changes nothing.
    s.readable = false;
    EXPECT_FALSE(s.ReadStatus("x"));
    EXPECT_EQ(s.GetSlotInkKind(0), 0x22);
    CPrinterStatus base;
    EXPECT_FALSE(base.ReadStatus("x")); // no port of its own
}

TEST_F(PrinterStatusTest, TheSimulatedPrinterWritesBothLayouts)
{
    for (int fwType : {1, 3}) {
        SCOPED_TRACE(fwType);
        simprinter::Status status;
        status.maker = fwType == 3 ? "UV-300" : "TW-640";
        status.fwType = fwType;
        status.model = "SIM MODEL";
        status.firmware = "4.56";
        status.state = 34;
        status.mediaWidth = 1200;
        status.mediaLength = 0;
        status.inks[0] = 1;
        status.inks[7] = 0x83;
        status.name = "Simulated";
        NamedStatus s;
        s.next = simprinter::ComposeStatusBlock(status);
        ASSERT_TRUE(s.ReadStatus("x"));
        EXPECT_EQ(s.GetModelName(), "SIM MODEL");
        EXPECT_EQ(s.GetFirmwareVersion(), "4.56");
        EXPECT_EQ(s.GetState(), 34);
        EXPECT_EQ(s.GetMediaWidth(), 1200);
        EXPECT_EQ(s.GetMediaLength(), 0);
        EXPECT_EQ(s.GetSlotInkKind(0), 1);
        EXPECT_EQ(s.GetSlotInkKind(7), 0x83);
        EXPECT_EQ(s.GetPrinterName(), "Simulated");
    }
}

TEST(StatusArchiveTest, WritersAndReadersAreBigEndianWithinTheBlock)
{
    QByteArray block(19, '\0');
    CStatusArchive out(block, CStatusArchive::STORE);
    out.WriteBE16(0x0102);
    out.WriteBE32(0x03040506);
    out.WriteByte(0x07);
    out.WriteFloatBE(1.5f);
    out.WriteDoubleBE(-2.25);
    EXPECT_FALSE(out.IsOverrun());
    EXPECT_EQ(block.left(7), QByteArray::fromHex("01020304050607"));
    EXPECT_EQ(block.mid(7, 4), QByteArray::fromHex("3fc00000"));
    out.WriteBE16(1); // the block does not grow
    EXPECT_TRUE(out.IsOverrun());
    EXPECT_EQ(block.size(), 19);

    CStatusArchive in(block, CStatusArchive::LOAD);
    EXPECT_EQ(in.ReadBE16(), 0x0102);
    EXPECT_EQ(in.ReadBE32(), 0x03040506u);
    EXPECT_EQ(in.ReadByte(), 0x07);
    EXPECT_EQ(in.ReadFloatBE(), 1.5f);
    EXPECT_EQ(in.ReadDoubleBE(), -2.25);
    EXPECT_EQ(in.ReadBE16(), 0);
    EXPECT_TRUE(in.IsOverrun());
    char text[5];
    in.ReadText(text, 4);
    EXPECT_STREQ(text, "");
}

} // namespace
