/*
 * Keeps the last code and text; clearing sets ERR_NONE with no text.
 */
#include "outrider/OutputError.h"

namespace outrider {

void COutputError::Set(int code, const QString& text)
{
    m_nCode = code;
    m_strText = text;
}

void COutputError::Clear()
{
    Set(ERR_NONE, QString());
}

} // namespace outrider
