#include "icc/DescriptionEntry.h"

#include "icc/IccNumber.h"
#include "platform/Ansi.h"

#include <lcms2.h>

#include <cstring>

bool CDescriptionEntry::Attach(CTagData* data)
{
    if (!AttachBlock(data, 12))
        return false;
    const uint8_t* block = data->GetBytes();
    const uint32_t count = icc::ReadU32(block + 8);
    if (12 + uint64_t(count) > data->GetSize())
        return Refuse();
    m_nCount = static_cast<int>(count);
    // The count includes the terminating zero; the text ends before it.
    const char* text = reinterpret_cast<const char*>(block + 12);
    m_strText = platform::FromAnsi(text, static_cast<qsizetype>(strnlen(text, count)));
    m_strTypeName = QStringLiteral("Text Description");
    return true;
}

bool CDescriptionEntry::WriteToTagData()
{
    if (!m_pTagData)
        return false;
    // 'desc', reserved, ASCII count (with the zero), the ASCII bytes and zero, Unicode language
    // code and count (4 + 4), ScriptCode code and count (2 + 1), the 67-byte ScriptCode field.
    const QByteArray bytes = platform::ToAnsi(m_strText);
    const auto k = static_cast<uint32_t>(bytes.size());
    const uint32_t size = k + 91;
    uint8_t* block = ReplaceBlock(size, 0);
    icc::WriteU32(block, cmsSigTextDescriptionType);
    icc::WriteU32(block + 8, k + 1);
    if (k)
        std::memcpy(block + 12, bytes.constData(), k);
    m_nCount = static_cast<int>(k + 1);
    m_pTagData->SetModified(true);
    return true;
}
