/*
 * Holds one failure as a code plus text; the exception copies both and keeps its own UTF-8 bytes,
 * so the pointer what() returns lasts as long as the exception.
 */
#include "tintcore/Error.h"

namespace tintcore {

CError::~CError() = default;

void CError::Reset()
{
    m_nCode = TCERR_NONE;
    m_strText.clear();
}

void CError::SetError(int code, const QString& text)
{
    m_nCode = code;
    m_strText = text;
}

CException::CException(const CError& error) : m_error(error), m_what(error.GetErrorText().toUtf8()) {}

CException::~CException() = default;

const char* CException::what() const noexcept
{
    return m_what.constData();
}

} // namespace tintcore
