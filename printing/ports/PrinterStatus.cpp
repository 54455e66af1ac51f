/*
 * Decodes a printer's status block by reading it strictly in sequence, so even unused fields must
 * be read to reach the next one. ReadStatus acquires the block and calls the virtual Parse, which
 * takes the maker name, looks up the firmware type and picks one of two layouts. The named variant
 * then reads a printer name behind the record. State and name become display text on request.
 */
#include "printing/ports/PrinterStatus.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "platform/Ansi.h"
#include "platform/StringTable.h"
#include "printing/ports/StatusArchive.h"

CPrinterStatus::CPrinterStatus() = default;

CPrinterStatus::~CPrinterStatus() = default;

bool CPrinterStatus::ReadStatus(const QByteArray& devicePath)
{
    // On failure Parse is not reached, so the decoded fields keep the values of the last read.
    if (!Acquire(devicePath))
        return false;
    CStatusArchive archive(m_pBlock, CStatusArchive::LOAD);
    return Parse(archive);
}

bool CPrinterStatus::Acquire(const QByteArray&)
{
    return false;
}

int CPrinterStatus::LookUpFWType(const QByteArray& makerName) const
{
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    // Without a model table the type is 0, which selects the older layout.
    return models ? models->GetPrinterFWTypeByMakerName(platform::FromAnsi(makerName)) : 0;
}

bool CPrinterStatus::Parse(CStatusArchive& ar)
{
    char unused[97];
    ar.ReadBE32();
    ar.ReadText(unused, 4);
    ar.ReadText(m_szMakerName, 10);
    // The first 18 bytes (4 + 4 + 10) are common to both layouts, so the type is known before they
    // part.
    m_nFWType = LookUpFWType(GetMakerName());
    if (m_nFWType == kFWTypeNewer)
        ParseNewer(ar);
    else
        ParseOlder(ar);
    return true;
}

void CPrinterStatus::ParseModelAndMedia(CStatusArchive& ar, int modelWidth)
{
    // After the model name come 22 bytes in either layout, so this run takes 42 bytes with a width
    // of 20 and 32 with a width of 10.
    char unused[9];
    ar.ReadText(m_szModelName, modelWidth);
    ar.ReadText(m_szFirmware, 4);
    ar.ReadText(unused, 8);
    ar.ReadText(unused, 4);
    m_nState = ar.ReadBE16();
    m_nMediaWidth = ar.ReadBE16();
    m_nMediaLength = ar.ReadBE16();
}

void CPrinterStatus::SkipBeforeSlots(CStatusArchive& ar)
{
    char unused[11];
    for (int i = 0; i < 16; ++i)
        ar.ReadBE16();
    ar.ReadText(unused, 10);
    ar.ReadText(unused, 10);
}

void CPrinterStatus::ParseNewer(CStatusArchive& ar)
{
    // Byte count: 18 for the head, 42 for model and media, 104 unused, 52 before the slots and 16
    // slots of 4 make 280.
    char unused[97];
    ParseModelAndMedia(ar, 20);
    ar.ReadBE32();
    ar.ReadBE16();
    ar.ReadBE16();
    ar.ReadText(unused, 96);
    SkipBeforeSlots(ar);
    for (Slot& slot : m_slotsNewer) {
        slot.m_nUnused = ar.ReadByte();
        slot.m_nInkKind = ar.ReadByte();
        slot.m_nValue = ar.ReadBE16();
    }
}

void CPrinterStatus::ParseOlder(CStatusArchive& ar)
{
    // Byte count: 18 + 32, then 8 unused, 4 history entries of 18, 38 unused, 52 before the slots
    // and 16 slots of 32 make 732.
    char unused[23];
    ParseModelAndMedia(ar, 10);
    ar.ReadBE16();
    ar.ReadBE32();
    ar.ReadBE16();
    for (CErrorHistory& entry : m_errorHistory) {
        entry.m_nCode = ar.ReadBE16();
        ar.ReadText(entry.m_szText, 16);
    }
    ar.ReadText(unused, 2);
    for (int i = 0; i < 3; ++i)
        ar.ReadBE32();
    ar.ReadText(unused, 22);
    ar.ReadBE16();
    SkipBeforeSlots(ar);
    for (Slot& slot : m_slotsOlder) {
        slot.m_nUnused = ar.ReadByte();
        slot.m_nInkKind = ar.ReadByte();
        for (int i = 0; i < 12; ++i)
            ar.ReadByte();
        slot.m_nValue = ar.ReadBE16();
        for (int i = 0; i < 16; ++i)
            ar.ReadByte();
    }
}

quint8 CPrinterStatus::GetSlotInkKind(int slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return 0xFF;
    // The type of the last parse picks the table, as the other one may hold values from an earlier
    // read.
    return m_nFWType == kFWTypeNewer ? m_slotsNewer[slot].m_nInkKind : m_slotsOlder[slot].m_nInkKind;
}

QString CPrinterStatus::StateText() const
{
    // The preset text serves every state not listed. The full value is compared, so 0x0110 does
    // not count as 16 although its low byte does.
    unsigned id = IDS_IN_PREPARATION;
    switch (m_nState) {
    case 16:
        id = IDS_LOCAL_IDLE;
        break;
    case 17:
        id = IDS_ACTIVE_FUNCTION;
        break;
    case 32:
        id = IDS_REMOTE_IDLE;
        break;
    case 33:
        id = IDS_PRINTING;
        break;
    case 34:
        id = IDS_WAITING;
        break;
    default:
        break;
    }
    return platform::LoadString(id);
}

QString CPrinterStatus::GetDisplayText()
{
    m_strText = StateText();
    return m_strText;
}

bool CPrinterStatusNamed::Parse(CStatusArchive& ar)
{
    CPrinterStatus::Parse(ar);
    // Counts from where the base stopped, so the name starts at byte 938 (280 + 658) or 1390 (732
    // + 658).
    ar.Skip(kTrailerGap);
    ar.ReadText(m_szPrinterName, kPrinterNameBytes);
    return true;
}

QString CPrinterStatusNamed::GetDisplayText()
{
    // With any other firmware type the state text is shown instead of the name.
    if (GetFWType() != 1)
        return CPrinterStatus::GetDisplayText();
    m_strText = platform::FromAnsi(GetPrinterName());
    return m_strText;
}
