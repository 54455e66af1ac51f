/*
 * Presents the four characters at bytes 8-11 of a signature block as text. Attach refuses blocks
 * under 12 bytes, and WriteToTagData overwrites only those four bytes, so the block's size stays
 * unchanged.
 */
#include "icc/SignatureEntry.h"

#include "icc/IccNumber.h"
#include "platform/Ansi.h"

bool CSignatureEntry::Attach(CTagData* data)
{
    if (!AttachBlock(data, 12))
        return false;
    m_nLength = 4;
    m_strText = platform::FromAnsi(reinterpret_cast<const char*>(data->GetBytes() + 8), 4);
    m_strTypeName = QStringLiteral("Signature");
    return true;
}

bool CSignatureEntry::WriteToTagData()
{
    if (!m_pTagData || !m_pTagData->GetData())
        return false;
    icc::WriteU32(m_pTagData->GetData() + 8, icc::FirstFourBytes(platform::ToAnsi(m_strText)));
    m_pTagData->SetModified(true);
    return true;
}
