// The ink slots of a print: the ink code of each printer ink kind, the default slots by model,
// and the printer's own slots for an ink set whose slots can be exchanged.

#include "../ports/StatusTestSupport.h"

#include "printing/condition/PrintCondition.h"
#include "printing/ports/PrinterPortInfo.h"
#include "printing/settings/SlotInks.h"

#include <gtest/gtest.h>

using namespace velmora::test;

namespace {

// A status read over USB 2 or Ethernet from a block of the older layout.
class SlotStatus : public NamedStatus
{
protected:
    // Answers 1 whatever model name is passed, so the layout used to read the block does not
    // depend on a firmware look-up.
    int LookUpFWType(const QByteArray&) const override { return 1; }
};

// Copies the whole array, including the entries beyond m_nSlotCount, so that the comparisons also
// cover the unused tail.
std::vector<int> Slots(const CPrintCondition& print)
{
    return std::vector<int>(print.m_aSlotInks, print.m_aSlotInks + CPrintCondition::kMaxSlotInks);
}

TEST(SlotInksTest, InkCodeOfEveryKind)
{
    // The mapping cannot be reversed: kinds 5 and 160 both give 231, and 6 and 161 both give 331.
    const std::pair<int, int> table[] = {
        {1, 230},    {2, 330},    {3, 90},     {4, 10},     {5, 231},    {6, 331},    {7, 40},    {8, 180},
        {9, 360},    {10, 270},   {11, 80},    {12, 11},    {13, 300},   {14, 271},   {15, 1000}, {16, 91},
        {17, 12},    {20, 380},   {21, 160},   {22, 70},    {23, 390},   {52, 370},   {131, 9000}, {132, 9010},
        {133, 9001}, {134, 9002}, {136, 9030}, {137, 9031}, {138, 9003}, {139, 9032}, {140, 9033}, {144, 9021},
        {147, 9022}, {149, 9023}, {151, 9024}, {160, 231},  {161, 331},
    };
    for (const auto& [kind, code] : table)
        EXPECT_EQ(InkCodeOfKind(kind), code) << kind;
    // Covers 0, gaps inside the table, values above it and a negative one; all must give -1 and
    // not a neighbour's code.
    for (int kind : {0, 18, 19, 24, 135, 200, 255, -1})
        EXPECT_EQ(InkCodeOfKind(kind), -1) << kind;
}

TEST(SlotInksTest, DefaultRowsByModel)
{
    const tagSlotRow& third = DefaultSlotRow(QStringLiteral("VM1601001"));
    EXPECT_EQ(third.nSlotCount, 8);
    EXPECT_EQ(std::vector<int>(third.aCodes, third.aCodes + 8), (std::vector<int>{271, 10, 230, 231, 330, 331, 90, 270}));
    // The last digit of the model code matters: the eighth slot is 9001 here and 270 for
    // VM1601001.
    EXPECT_EQ(DefaultSlotRow(QStringLiteral("VM1601002")).aCodes[7], 9001);
    // Any other model: sixteen slots, each code on two neighbours.
    const tagSlotRow& other = DefaultSlotRow(QStringLiteral("XX0000000"));
    EXPECT_EQ(other.nSlotCount, 16);
    for (int i = 0; i < 16; i += 2)
        EXPECT_EQ(other.aCodes[i], other.aCodes[i + 1]) << i;
}

TEST(SlotInksTest, PrinterSlotsReplaceTheDefaultsOnlyWhenValid)
{
    CPrinterPortInfo usb;
    usb.m_nPortKind = CPrinterPortInfo::PORT_USB2;
    usb.SetStatusPath("/dev/usb/lp0");
    struct Case
    {
        const char* what;
        int kind;
        bool readable;
        quint16 state;
        bool fromPrinter;
    };
    // A printer's slots count only if the port is USB 2 or Ethernet, the status can be read and
    // the state is at least 16. 0x0010 is exactly 16, and 0x0005 fails.
    const Case cases[] = {
        {"valid USB 2 status", CPrinterPortInfo::PORT_USB2, true, 0x0010, true},
        {"valid Ethernet status", CPrinterPortInfo::PORT_ETHER, true, 0x0021, true},
        {"a state below 16", CPrinterPortInfo::PORT_USB2, true, 0x0005, false},
        {"an unreadable status", CPrinterPortInfo::PORT_USB2, false, 0x0010, false},
        {"IEEE 1394 gets no status", CPrinterPortInfo::PORT_1394, true, 0x0010, false},
        {"the file port", CPrinterPortInfo::PORT_FILE, true, 0x0010, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int asked = 0;
        // Stands in for the status classes and counts its calls, so the test sees whether a port
        // was asked at all.
        const SlotStatusFactory factory = [&](int kind) -> std::unique_ptr<CPrinterStatus> {
            ++asked;
            EXPECT_EQ(kind, c.kind);
            auto status = std::make_unique<SlotStatus>();
            Block block;
            // The state is a big-endian word at 44. The slot records start at 220, 32 bytes apart,
            // with the ink kind in their second byte, so slot 15 is at 220 + 480 + 1 = 701. Only
            // slots 0, 2 and 15 are filled.
            block.BE16(44, c.state).Byte(220 + 1, 14).Byte(220 + 2 * 32 + 1, 200).Byte(220 + 15 * 32 + 1, 133);
            status->next = block.bytes;
            status->readable = c.readable;
            return status;
        };
        CPrintCondition print;
        usb.m_nPortKind = c.kind;
        FillSlotInks(print, usb, QStringLiteral("VM1601001"), true, factory);
        // USB 2 and Ethernet are asked exactly once, even if the answer turns out to be unusable;
        // the other ports are not asked.
        EXPECT_EQ(asked, c.kind == CPrinterPortInfo::PORT_USB2 || c.kind == CPrinterPortInfo::PORT_ETHER ? 1 : 0);
        // The count comes from the model's default row in all cases, even when the printer's data
        // fills all sixteen entries.
        EXPECT_EQ(print.m_nSlotCount, 8);
        if (c.fromPrinter) {
            // Kind 14 is ink 271, kind 200 none, an empty slot (0) none.
            EXPECT_EQ(Slots(print), (std::vector<int>{271, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 9001}));
        } else {
            // The unused tail of the defaults is 0, whereas a printer slot without a known ink is
            // -1.
            EXPECT_EQ(Slots(print), (std::vector<int>{271, 10, 230, 231, 330, 331, 90, 270, 0, 0, 0, 0, 0, 0, 0, 0}));
        }
    }
    // An ink set whose slots are fixed keeps what the condition holds.
    CPrintCondition print;
    // A value that no default row shown here starts with, so any overwriting of the first slot
    // becomes visible.
    print.m_aSlotInks[0] = 5;
    FillSlotInks(print, usb, QStringLiteral("VM1601001"), false, [](int) -> std::unique_ptr<CPrinterStatus> {
        ADD_FAILURE() << "no status for a fixed ink set";
        return nullptr;
    });
    EXPECT_EQ(print.m_nSlotCount, 0);
    EXPECT_EQ(print.m_aSlotInks[0], 5);
}

} // namespace
