/*
 * Converts three consecutive fixed-point numbers at bytes 8, 12 and 16 to doubles and back; bytes
 * past 20 are neither read nor changed.
 */
#include "icc/XYZEntry.h"

#include "icc/IccNumber.h"

bool CXYZEntry::Attach(CTagData* data)
{
    if (!AttachBlock(data, 20))
        return false;
    const uint8_t* block = data->GetBytes();
    m_dX = icc::ReadS15Fixed16(block + 8);
    m_dY = icc::ReadS15Fixed16(block + 12);
    m_dZ = icc::ReadS15Fixed16(block + 16);
    m_strTypeName = QStringLiteral("XYZ (Array?)");
    return true;
}

bool CXYZEntry::WriteToTagData()
{
    if (!m_pTagData || !m_pTagData->GetData())
        return false;
    uint8_t* block = m_pTagData->GetData();
    bool ok = icc::WriteS15Fixed16(block + 8, m_dX);
    // The call stands left of && so that it runs even after an earlier failure; the modified mark
    // needs all three to succeed.
    ok = icc::WriteS15Fixed16(block + 12, m_dY) && ok;
    ok = icc::WriteS15Fixed16(block + 16, m_dZ) && ok;
    if (!ok)
        return false;
    m_pTagData->SetModified(true);
    return true;
}
