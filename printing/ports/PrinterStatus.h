#pragma once
// The status of one printer as last read: the status block (2048 bytes, big-endian) read
// through the device-status library and decoded. The maker name at the head of the block
// chooses the layout: firmware type 3 (looked up in the model table) the newer 280-byte
// layout, any other the older 732-byte layout with its error history.
//
// A new read overwrites the fields its layout reads; fields that only the other layout
// reads keep their earlier values. Created empty: all fields zero, firmware type 1.

#include <QByteArray>
#include <QString>

class CStatusArchive;

class CPrinterStatus
{
public:
    static constexpr int kBlockBytes = 2048;
    static constexpr int kSlotCount = 16;
    static constexpr int kErrorHistoryCount = 4;
    static constexpr int kFWTypeNewer = 3;
    // Texts of the states (the string table's).
    static constexpr unsigned IDS_LOCAL_IDLE = 3201;
    static constexpr unsigned IDS_ACTIVE_FUNCTION = 3202;
    static constexpr unsigned IDS_REMOTE_IDLE = 3203;
    static constexpr unsigned IDS_PRINTING = 3204;
    static constexpr unsigned IDS_IN_PREPARATION = 3205;
    static constexpr unsigned IDS_WAITING = 3206;

    class CErrorHistory
    {
    public:
        quint16 m_nCode = 0;
        char m_szText[17] = {};
    };

    CPrinterStatus();
    virtual ~CPrinterStatus();

    // Acquires the block through the port's status path and decodes it; false when it
    // could not be read.
    bool ReadStatus(const QByteArray& devicePath);

    QByteArray GetModelName() const { return QByteArray(m_szModelName); }
    QByteArray GetFirmwareVersion() const { return QByteArray(m_szFirmware); }
    QByteArray GetMakerName() const { return QByteArray(m_szMakerName); }
    quint16 GetMediaWidth() const { return m_nMediaWidth; }
    // 0 means a roll.
    virtual quint16 GetMediaLength() const { return m_nMediaLength; }
    quint16 GetState() const { return m_nState; }
    int GetFWType() const { return m_nFWType; }
    // The low byte of the state has one of the bits 0xF0.
    bool IsStateValid() const { return (m_nState & 0xF0) != 0; }
    // The ink kind of slot 0–15 in the current layout's slot table; 0xFF for any other slot.
    quint8 GetSlotInkKind(int slot) const;
    const CErrorHistory& GetErrorHistory(int i) const
    {
        return m_errorHistory[qBound(0, i, kErrorHistoryCount - 1)];
    }
    // The text of the full 16-bit state.
    virtual QString GetDisplayText();
    const QByteArray& GetBlock() const { return m_pBlock; }

    // Decodes the block; always true.
    virtual bool Parse(CStatusArchive& archive);

protected:
    // Fills m_pBlock from the printer; the base has no port and answers false.
    virtual bool Acquire(const QByteArray& devicePath);
    // The firmware type of a maker name (the model table's; 0 for a maker it does not list).
    virtual int LookUpFWType(const QByteArray& makerName) const;
    // The text of a state from the string table.
    QString StateText() const;

    QString m_strText;
    QByteArray m_pBlock;

private:
    // The kept fields of a slot entry (32 bytes in the older layout, 4 in the newer).
    struct Slot
    {
        quint8 m_nUnused = 0;
        quint8 m_nInkKind = 0;
        quint16 m_nValue = 0;
    };
    void ParseOlder(CStatusArchive& archive);
    void ParseNewer(CStatusArchive& archive);
    // The run of fields both layouts share, from the model name to the media length.
    void ParseModelAndMedia(CStatusArchive& archive, int modelWidth);
    // The unused fields both layouts have right before their slot tables.
    static void SkipBeforeSlots(CStatusArchive& archive);

    char m_szMakerName[11] = {};
    char m_szModelName[21] = {};
    char m_szFirmware[5] = {};
    quint16 m_nState = 0;
    quint16 m_nMediaWidth = 0;
    quint16 m_nMediaLength = 0;
    CErrorHistory m_errorHistory[kErrorHistoryCount];
    Slot m_slotsOlder[kSlotCount];
    Slot m_slotsNewer[kSlotCount];
    int m_nFWType = 1;
};

// The kinds whose printers send their name after the status record (USB 2, Ethernet): 658
// bytes after the record, a 32-byte text; with firmware type 1 it is the display text.
class CPrinterStatusNamed : public CPrinterStatus
{
public:
    static constexpr int kTrailerGap = 658;
    static constexpr int kPrinterNameBytes = 32;

    bool Parse(CStatusArchive& archive) override;
    QString GetDisplayText() override;
    QByteArray GetPrinterName() const { return QByteArray(m_szPrinterName); }

private:
    char m_szPrinterName[kPrinterNameBytes + 1] = {};
};
