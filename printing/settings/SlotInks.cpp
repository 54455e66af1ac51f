/*
 * Fills in the ink codes of a print's slots in two stages. FillSlotInks writes the model's default
 * row into the print condition, then lets the printer's own report replace those codes. Since the
 * defaults go in first, a port that cannot be read or a failed status read still leaves a full row
 * behind. The status object comes from a factory passed by the caller and lives only for the one
 * call.
 */
#include "printing/settings/SlotInks.h"

#include "printing/condition/PrintCondition.h"
#include "printing/ports/PrinterPortInfo.h"
#include "printing/ports/PrinterStatusEther.h"
#include "printing/ports/PrinterStatusUSB2.h"

#include <algorithm>
#include <iterator>

namespace {

struct tagKindCode
{
    int nKind;
    int nCode;
};

// Different kinds may share a code: 5 and 160 both give 231. The table therefore works from kind
// to code only, as a code does not lead back to one kind.
constexpr tagKindCode kKindCodes[] = {
    {1, 230},    {2, 330},    {3, 90},     {4, 10},     {5, 231},    {6, 331},    {7, 40},     {8, 180},
    {9, 360},    {10, 270},   {11, 80},    {12, 11},    {13, 300},   {14, 271},   {15, 1000},  {16, 91},
    {17, 12},    {20, 380},   {21, 160},   {22, 70},    {23, 390},   {52, 370},   {131, 9000}, {132, 9010},
    {133, 9001}, {134, 9002}, {136, 9030}, {137, 9031}, {138, 9003}, {139, 9032}, {140, 9033}, {144, 9021},
    {147, 9022}, {149, 9023}, {151, 9024}, {160, 231},  {161, 331},
};

// Sixteen-slot rows give each of their eight codes to two neighbouring slots.
constexpr tagSlotRow kRows[] = {
    {16, {271, 271, 10, 10, 230, 230, 231, 231, 330, 330, 331, 331, 90, 90, 270, 270}},
    {8, {10, 10, 230, 230, 330, 330, 90, 90}},
    {8, {271, 10, 230, 231, 330, 331, 90, 270}},
    {8, {10, 10, 230, 230, 231, 330, 331, 90}},
    {8, {330, 90, 230, 10, 331, 331, 231, 231}},
    {8, {9000, 10, 230, 231, 330, 331, 90, 9001}},
    {16, {271, 271, 10, 10, 230, 230, 231, 231, 330, 330, 331, 331, 90, 90, 270, 270}},
};
// The fallback must stay the last row, because this index is derived from the table's size. A new
// model row goes before it, and kModelRows refers to rows by position.
constexpr int kDefaultRow = int(std::size(kRows)) - 1;

// The models of rows 0 to 5 (model joint codes).
struct tagModelRow
{
    const char* pszModel;
    int nRow;
};
constexpr tagModelRow kModelRows[] = {
    {"VM3201001", 0}, {"VM0801001", 1}, {"VM0801002", 1}, {"VM0801003", 1}, {"VM1601001", 2},
    {"VM0802001", 3}, {"VB6402001", 4}, {"VM1601002", 5}, {"VM1602001", 5},
};

} // namespace

int InkCodeOfKind(int kind)
{
    for (const tagKindCode& entry : kKindCodes)
        if (entry.nKind == kind)
            return entry.nCode;
    return -1;
}

const tagSlotRow& DefaultSlotRow(const QString& modelCode)
{
    for (const tagModelRow& entry : kModelRows)
        if (modelCode == QLatin1String(entry.pszModel))
            return kRows[entry.nRow];
    return kRows[kDefaultRow];
}

std::unique_ptr<CPrinterStatus> CreateSlotStatus(int portKind)
{
    switch (portKind) {
    case CPrinterPortInfo::PORT_USB2:
        return std::make_unique<CPrinterStatusUSB2>();
    case CPrinterPortInfo::PORT_ETHER:
        return std::make_unique<CPrinterStatusEther>();
    default:
        return nullptr;
    }
}

void FillSlotInks(CPrintCondition& print, const CPrinterPortInfo& record, const QString& modelCode,
                  bool slotExchange, const SlotStatusFactory& statusFactory)
{
    // Without slot exchange the print keeps the slot count and codes it came with.
    if (!slotExchange)
        return;
    const bool readable = record.m_nPortKind == CPrinterPortInfo::PORT_USB2 ||
                          record.m_nPortKind == CPrinterPortInfo::PORT_ETHER;
    // The factory is tested before the call because calling an empty std::function throws.
    std::unique_ptr<CPrinterStatus> status =
        readable && statusFactory ? statusFactory(record.m_nPortKind) : nullptr;
    const tagSlotRow& row = DefaultSlotRow(modelCode);
    print.m_nSlotCount = row.nSlotCount;
    // Clearing first leaves 0 in the slots past the row's count, so no code of an earlier model
    // remains there.
    std::fill(std::begin(print.m_aSlotInks), std::end(print.m_aSlotInks), 0);
    std::copy_n(row.aCodes, row.nSlotCount, print.m_aSlotInks);
    if (!status || !status->ReadStatus(record.GetStatusPath()) || !status->IsStateValid())
        return;
    // This runs over all slots, not just the row's count, so the zeros behind an eight-slot row
    // are replaced too. A reported kind 1 becomes 230, and a kind missing from the table becomes
    // -1.
    for (int slot = 0; slot < CPrintCondition::kMaxSlotInks; ++slot)
        print.m_aSlotInks[slot] = InkCodeOfKind(status->GetSlotInkKind(slot));
    if (print.m_nSlotCount <= 0)
        print.m_nSlotCount = CPrintCondition::kMaxSlotInks;
}
