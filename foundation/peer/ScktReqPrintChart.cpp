/*
 * Sends two counted texts, then reads a fixed-length reply on the same connection and keeps its
 * status. Half-closing after the send ends only the outgoing direction, so the reply can still
 * arrive.
 */
#include "foundation/peer/ScktReqPrintChart.h"

#include <cstring>

CScktReqPrintChart::CScktReqPrintChart(quint32 sequence, quint32 ownPort, quint32 serverPort,
                                       const QString& serverHost, const QString& chartFileName,
                                       const QString& chartFolder)
    : AbClientSocket(sequence, ownPort, serverPort, serverHost),
      m_fileName(chartFileName.left(kMaxFileName)), m_folder(chartFolder.left(kMaxFolder))
{
}

bool CScktReqPrintChart::BuildMessage()
{
    AB_GUARD_BEGIN
    return BuildRequest(kCode, WideToUtf8String(m_fileName) + WideToUtf8String(m_folder));
    AB_GUARD_END(false)
}

bool CScktReqPrintChart::Exchange()
{
    AB_GUARD_BEGIN
    if (!SendAndHalfClose())
        return false;
    QByteArray reply(kReplyLength, '\0');
    if (!ReceiveExact(reply.data(), reply.size()))
        return false;
    // The status value is not judged here: true means a whole reply came, and callers read the
    // value through GetReplyStatus.
    m_replyStatus = ReplyStatus(reply);
    return true;
    AB_GUARD_END(false)
}

quint16 CScktReqPrintChart::ReplyStatus(const QByteArray& reply)
{
    quint16 status = 0;
    // Copied in the machine's own byte order; a reply that is too short gives 0.
    if (reply.size() >= kReplyLength)
        std::memcpy(&status, reply.constData() + 16, sizeof status);
    return status;
}
