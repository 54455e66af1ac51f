/*
 * Keeps a copy of the six 16-bit numbers that follow the 8-byte type header of the block.
 * SetDateTime changes only this copy; WriteToTagData carries it into the block.
 */
#include "icc/DateTimeDescriptionEntry.h"

#include "icc/IccNumber.h"

bool CDateTimeDescriptionEntry::Attach(CTagData* data)
{
    if (!AttachBlock(data, 20))
        return false;
    for (int i = 0; i < 6; ++i)
        m_nValues[i] = static_cast<int16_t>(icc::ReadU16(data->GetBytes() + 8 + 2 * i));
    m_strTypeName = QStringLiteral("DateTime");
    return true;
}

bool CDateTimeDescriptionEntry::WriteToTagData()
{
    if (!m_pTagData || !m_pTagData->GetData())
        return false;
    bool ok = true;
    for (int i = 0; i < 6; ++i) {
        // A negative field keeps its old bytes in the block while the others are still written;
        // the result is then false and the tag is not marked modified. A stored 40000 reads as
        // -25536 and ends up here too.
        if (m_nValues[i] < 0) {
            ok = false;
            continue;
        }
        icc::WriteU16(m_pTagData->GetData() + 8 + 2 * i, static_cast<uint16_t>(m_nValues[i]));
    }
    if (!ok)
        return false;
    m_pTagData->SetModified(true);
    return true;
}

void CDateTimeDescriptionEntry::GetDateTime(int16_t* year, int16_t* month, int16_t* day, int16_t* hours,
                                            int16_t* minutes, int16_t* seconds) const
{
    *year = m_nValues[0];
    *month = m_nValues[1];
    *day = m_nValues[2];
    *hours = m_nValues[3];
    *minutes = m_nValues[4];
    *seconds = m_nValues[5];
}

void CDateTimeDescriptionEntry::SetDateTime(int16_t year, int16_t month, int16_t day, int16_t hours,
                                            int16_t minutes, int16_t seconds)
{
    m_nValues[0] = year;
    m_nValues[1] = month;
    m_nValues[2] = day;
    m_nValues[3] = hours;
    m_nValues[4] = minutes;
    m_nValues[5] = seconds;
}
