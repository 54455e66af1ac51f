#pragma once
// A big-endian archive over a fixed block, for the printer status record: numbers are stored
// most significant byte first, and the block never grows. Reading or writing past its end
// moves nothing (a read gives zeros) and marks the archive overrun.

#include <QByteArray>
#include <QtGlobal>

class CStatusArchive
{
public:
    enum Mode
    {
        LOAD,
        STORE
    };

    CStatusArchive(QByteArray& block, Mode mode) : m_block(block), m_mode(mode) {}

    bool IsLoading() const { return m_mode == LOAD; }
    bool IsOverrun() const { return m_bOverrun; }
    qsizetype GetPosition() const { return m_nPosition; }

    quint16 ReadBE16();
    quint32 ReadBE32();
    quint8 ReadByte();
    float ReadFloatBE();
    double ReadDoubleBE();
    // Reads a text field of up to width bytes into field (width + 1 bytes). A CR or LF ends
    // the text where it stands and the rest of the field is left unread, so the next field
    // starts right after it; any other byte, zero included, is stored. The byte behind a
    // full field terminates it.
    void ReadText(char* field, int width);
    // Passes over bytes that no field keeps.
    void Skip(qsizetype bytes);

    void WriteBE16(quint16 value);
    void WriteBE32(quint32 value);
    void WriteByte(quint8 value);
    void WriteFloatBE(float value);
    void WriteDoubleBE(double value);

private:
    quint64 ReadBE(int width);
    void WriteBE(quint64 value, int width);
    bool Fits(int width);

    QByteArray& m_block;
    Mode m_mode;
    qsizetype m_nPosition = 0;
    bool m_bOverrun = false;
};
