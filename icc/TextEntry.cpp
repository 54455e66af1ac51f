/*
 * Reads the text after the 8-byte head of a text block and, on writing, builds a new block sized
 * to the edited text.
 */
#include "icc/TextEntry.h"

#include "icc/IccNumber.h"
#include "platform/Ansi.h"

#include <lcms2.h>

#include <cstring>

bool CTextEntry::Attach(CTagData* data)
{
    if (!AttachBlock(data, 8))
        return false;
    const char* text = reinterpret_cast<const char*>(data->GetBytes() + 8);
    // Stops at the first zero or the block's end, so unterminated text stays in bounds; a 20-byte
    // block gives at most 12.
    m_nCount = static_cast<int>(strnlen(text, data->GetSize() - 8));
    m_strText = platform::FromAnsi(text, m_nCount);
    m_strTypeName = QStringLiteral("Text");
    return true;
}

bool CTextEntry::WriteToTagData()
{
    if (!m_pTagData)
        return false;
    // 'text', reserved, the bytes and their terminating zero.
    const QByteArray bytes = platform::ToAnsi(m_strText);
    const auto k = static_cast<uint32_t>(bytes.size());
    // Three characters need 12 bytes: 8 for the head, 3 for text and the zero already in place.
    uint8_t* block = ReplaceBlock(k + 9, 0);
    icc::WriteU32(block, cmsSigTextType);
    if (k)
        std::memcpy(block + 8, bytes.constData(), k);
    m_nCount = static_cast<int>(k);
    m_pTagData->SetModified(true);
    return true;
}
