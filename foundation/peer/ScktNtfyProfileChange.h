#pragma once
// The notice that a profile was saved: one counted text, no reply.

#include "foundation/peer/AbClientSocket.h"

class CScktNtfyProfileChange : public AbClientSocket
{
public:
    CScktNtfyProfileChange(quint32 sequence, quint32 ownPort, quint32 serverPort, const QString& serverHost,
                           quint16 code, const QString& text);

    static constexpr quint16 kSavedAtFinish = 0x4E01;
    static constexpr quint16 kSavedByDialog = 0x4E02;
    static constexpr quint16 kChange3 = 0x4E03;
    static constexpr int kMaxText = 259;

    bool BuildMessage() override;
    bool Exchange() override;

private:
    quint16 m_code;
    QString m_text;
};
