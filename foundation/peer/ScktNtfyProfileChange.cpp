/*
 * Sends one counted text as a notice and expects no answer. The constructor cuts the text to 259
 * UTF-16 units, at most 777 UTF-8 bytes, so it fits the 16-bit count.
 */
#include "foundation/peer/ScktNtfyProfileChange.h"

CScktNtfyProfileChange::CScktNtfyProfileChange(quint32 sequence, quint32 ownPort, quint32 serverPort,
                                               const QString& serverHost, quint16 code, const QString& text)
    : AbClientSocket(sequence, ownPort, serverPort, serverHost), m_code(code), m_text(text.left(kMaxText))
{
}

bool CScktNtfyProfileChange::BuildMessage()
{
    AB_GUARD_BEGIN
    return BuildNotice(m_code, WideToUtf8String(m_text));
    AB_GUARD_END(false)
}

bool CScktNtfyProfileChange::Exchange()
{
    AB_GUARD_BEGIN
    return SendAndHalfClose();
    AB_GUARD_END(false)
}
