/*
 * Keeps one failure report: either setter fills the shared code, reason, file and line plus the
 * comment of its own width, and the getters return what is stored. The caller's reason code tells
 * a reader which comment to take.
 */
#include "Error.h"

namespace hueswap {

CError::CError() = default;
CError::CError(const CError& other) = default;
CError& CError::operator=(const CError& other) = default;
CError::~CError() = default;

void CError::SetErrorA(std::uint32_t systemCode, std::uint32_t reason, const char* fileName, int line,
                       const char* comment)
{
    m_dwSystemCode = systemCode;
    m_dwReason = reason;
    // Null texts become empty strings, since a std::string can't be assigned from a null pointer.
    m_strFileName = fileName ? fileName : "";
    m_nLine = line;
    m_strCommentA = comment ? comment : "";
}

void CError::SetErrorW(std::uint32_t systemCode, std::uint32_t reason, const char* fileName, int line,
                       const char16_t* comment)
{
    m_dwSystemCode = systemCode;
    m_dwReason = reason;
    m_strFileName = fileName ? fileName : "";
    m_nLine = line;
    m_strCommentW = comment ? comment : u"";
}

void CError::Reset()
{
    *this = CError();
}

std::uint32_t CError::GetSystemErrorCode() const
{
    return m_dwSystemCode;
}

std::uint32_t CError::GetErrorReason() const
{
    return m_dwReason;
}

const char* CError::GetErrorFileName() const
{
    return m_strFileName.c_str();
}

int CError::GetErrorLine() const
{
    return m_nLine;
}

const char* CError::GetErrorCommentA() const
{
    return m_strCommentA.c_str();
}

const char16_t* CError::GetErrorCommentW() const
{
    return m_strCommentW.c_str();
}

bool CError::IsCommentUnicode() const
{
    // The setters leave this bit to the caller's reason: 0x08008004 & 0x8000 is 0x8000, so the
    // wide comment applies.
    return (m_dwReason & HUESWAP_REASON_UNICODE_BIT) != 0;
}

} // namespace hueswap
