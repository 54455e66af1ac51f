/*
 * Moves numbers and text between a caller's block and host values through one cursor. Numeric
 * calls end in ReadBE or WriteBE, which move either the whole width or nothing. The overrun mark
 * is never cleared here, so one test after a series of calls covers them all.
 */
#include "printing/ports/StatusArchive.h"

#include <bit>

bool CStatusArchive::Fits(int width)
{
    if (m_nPosition + width <= m_block.size())
        return true;
    m_bOverrun = true;
    return false;
}

quint64 CStatusArchive::ReadBE(int width)
{
    // The mode is tested first, so a read on a storing archive gives 0 without marking an overrun.
    if (m_mode != LOAD || !Fits(width))
        return 0;
    quint64 value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 8 | quint8(m_block[m_nPosition + i]);
    m_nPosition += width;
    return value;
}

void CStatusArchive::WriteBE(quint64 value, int width)
{
    if (m_mode != STORE || !Fits(width))
        return;
    // Fills from the last byte back: 0x1234 in two bytes puts 0x34 at offset 1, then 0x12 at
    // offset 0.
    for (int i = width - 1; i >= 0; --i, value >>= 8)
        m_block[m_nPosition + i] = char(value & 0xFF);
    m_nPosition += width;
}

quint16 CStatusArchive::ReadBE16()
{
    return quint16(ReadBE(2));
}

quint32 CStatusArchive::ReadBE32()
{
    return quint32(ReadBE(4));
}

quint8 CStatusArchive::ReadByte()
{
    return quint8(ReadBE(1));
}

float CStatusArchive::ReadFloatBE()
{
    return std::bit_cast<float>(ReadBE32());
}

double CStatusArchive::ReadDoubleBE()
{
    return std::bit_cast<double>(ReadBE(8));
}

// CR and LF each end a field, so with "AB\r\nCD" one field reads "AB" and the next is empty.
void CStatusArchive::ReadText(char* field, int width)
{
    for (int i = 0; i < width; ++i) {
        if (m_mode != LOAD || !Fits(1)) {
            field[i] = 0;
            return;
        }
        const char c = m_block[m_nPosition++];
        if (c == '\r' || c == '\n') {
            field[i] = 0;
            return;
        }
        field[i] = c;
    }
    field[width] = 0;
}

void CStatusArchive::Skip(qsizetype bytes)
{
    // Unlike a number that does not fit, a bad skip moves the cursor to the end, so later reads
    // fail too.
    if (bytes < 0 || m_nPosition + bytes > m_block.size()) {
        m_bOverrun = true;
        m_nPosition = m_block.size();
        return;
    }
    m_nPosition += bytes;
}

void CStatusArchive::WriteBE16(quint16 value)
{
    WriteBE(value, 2);
}

void CStatusArchive::WriteBE32(quint32 value)
{
    WriteBE(value, 4);
}

void CStatusArchive::WriteByte(quint8 value)
{
    WriteBE(value, 1);
}

void CStatusArchive::WriteFloatBE(float value)
{
    WriteBE(std::bit_cast<quint32>(value), 4);
}

void CStatusArchive::WriteDoubleBE(double value)
{
    WriteBE(std::bit_cast<quint64>(value), 8);
}
