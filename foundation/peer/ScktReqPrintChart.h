#pragma once
// The request to print a chart: the chart file's name, then the folder of its print data;
// answered by an 18-byte reply.

#include "foundation/peer/AbClientSocket.h"

class CScktReqPrintChart : public AbClientSocket
{
public:
    CScktReqPrintChart(quint32 sequence, quint32 ownPort, quint32 serverPort, const QString& serverHost,
                       const QString& chartFileName, const QString& chartFolder);

    static constexpr quint16 kCode = 0x0E01;
    static constexpr int kReplyLength = 18;
    static constexpr int kMaxFileName = 255;
    static constexpr int kMaxFolder = 259;

    bool BuildMessage() override;
    bool Exchange() override;
    // The status bytes 16 and 17 of a reply, as received.
    static quint16 ReplyStatus(const QByteArray& reply);

private:
    QString m_fileName;
    QString m_folder;
};
