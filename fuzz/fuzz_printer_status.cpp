// Decodes arbitrary bytes as a printer's status block. The first byte chooses the firmware
// type the maker name stands for (so both layouts are reached without a model table) and
// whether the kind reads the printer's name after the record.
#include "printing/ports/PrinterStatus.h"

#include <cstddef>
#include <cstdint>

namespace {

template <class Base>
class FuzzStatus : public Base
{
public:
    QByteArray next;
    int fwType = 0;

protected:
    bool Acquire(const QByteArray&) override
    {
        this->m_pBlock = next.left(CPrinterStatus::kBlockBytes);
        this->m_pBlock.resize(CPrinterStatus::kBlockBytes, '\0');
        return true;
    }
    int LookUpFWType(const QByteArray&) const override { return fwType; }
};

template <class Status>
void Check(Status& s)
{
    if (!s.ReadStatus("fuzz") || s.GetModelName().size() > 20 || s.GetFirmwareVersion().size() > 4 ||
        s.GetMakerName().size() > 10 || s.GetSlotInkKind(16) != 0xFF)
        __builtin_trap();
    for (int slot = 0; slot < CPrinterStatus::kSlotCount; ++slot)
        (void)s.GetSlotInkKind(slot);
    (void)s.GetDisplayText().size();
    (void)s.IsStateValid();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray block(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (data[0] & 0x80)
    {
        FuzzStatus<CPrinterStatusNamed> s;
        s.next = block;
        s.fwType = data[0] & 0x03;
        Check(s);
        if (s.GetPrinterName().size() > CPrinterStatusNamed::kPrinterNameBytes)
            __builtin_trap();
    }
    else
    {
        FuzzStatus<CPrinterStatus> s;
        s.next = block;
        s.fwType = data[0] & 0x03;
        Check(s);
    }
    return 0;
}
