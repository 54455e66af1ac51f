/*
 * Stores one error at a time: both setters overwrite the codes, source and line through SetFields
 * and then fill their own comment, leaving the other comment as it was.
 */
#include "ledgerwell/engine/Error.h"

namespace ledgerwell {

CError::CError() = default;
CError::CError(const CError& other) = default;
CError& CError::operator=(const CError& other) = default;
CError::~CError() = default;

void CError::SetFields(uint32_t systemCode, uint32_t reason, const QByteArray& source, int32_t line)
{
    m_dwSystemCode = systemCode;
    m_dwReason = reason;
    m_strSource = source;
    m_nLine = line;
}

void CError::SetErrorA(uint32_t systemCode, uint32_t reason, const QByteArray& source, int32_t line,
                       const QByteArray& comment)
{
    SetFields(systemCode, reason, source, line);
    m_strCommentA = comment;
}

void CError::SetErrorW(uint32_t systemCode, uint32_t reason, const QByteArray& source, int32_t line,
                       const QString& comment)
{
    SetFields(systemCode, reason, source, line);
    m_wsCommentW = comment;
}

// Assigning a fresh object empties both comments as well, which neither setter does.
void CError::Reset()
{
    *this = CError();
}

} // namespace ledgerwell
