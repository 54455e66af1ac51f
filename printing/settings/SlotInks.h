#pragma once
// The ink code of each ink slot of a print: fixed defaults by printer model, replaced by what
// the printer itself reports for the ink sets whose slots can be exchanged.

#include <QString>
#include <functional>
#include <memory>

class CPrintCondition;
class CPrinterPortInfo;
class CPrinterStatus;

// The ink code of a printer ink kind (the ink-kind byte of the printer status); -1 for a kind
// the table lacks.
int InkCodeOfKind(int kind);

struct tagSlotRow
{
    int nSlotCount;
    int aCodes[16];
};
// The default slots of a model; the last row for a model no row names.
const tagSlotRow& DefaultSlotRow(const QString& modelCode);

// A status object of the record's kind for the slot read: USB 2 and Ethernet only (null for any
// other kind). Tests replace it.
using SlotStatusFactory = std::function<std::unique_ptr<CPrinterStatus>(int portKind)>;
std::unique_ptr<CPrinterStatus> CreateSlotStatus(int portKind);

// For an ink set whose slots can be exchanged: the model's default slots, then, when the
// printer's status reads and is valid, every slot as the printer reports it. Nothing for any
// other ink set.
void FillSlotInks(CPrintCondition& print, const CPrinterPortInfo& record, const QString& modelCode,
                  bool slotExchange, const SlotStatusFactory& statusFactory = CreateSlotStatus);
