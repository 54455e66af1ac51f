#pragma once
// One peer message on one TCP connection: connect, exchange, free, close.

#include "foundation/peer/AbRoot.h"
#include "platform/Socket.h"

#include <QList>

class AbClientSocket : public AbRoot
{
public:
    AbClientSocket(quint32 sequence, quint32 ownPort, quint32 serverPort, const QString& serverHost);
    ~AbClientSocket() override;

    virtual bool BuildMessage() = 0;
    virtual bool FreeMessage();
    virtual bool Exchange() = 0;

    bool Connect();
    bool Resolve();
    bool CreateSocket();
    bool SetBufferSizes();
    bool ConnectWithTimeout();
    bool SendAll(const char* data, qsizetype length);
    bool ReceiveExact(char* buffer, qsizetype length);
    bool Close();
    void FreeAddress();
    quint16 GetReplyStatus() const { return m_replyStatus; }

    QByteArray Message() const;
    quint32 Sequence() const { return m_sequence; }
    // A peer that stops taking or giving bytes fails the exchange after this long.
    void SetIoTimeout(int ms) { m_ioTimeoutMs = ms; }

    static constexpr int kConnectTimeoutMs = 3000;
    static constexpr int kDefaultIoTimeoutMs = 30000;

protected:
    // The 22-byte notice header, then the body.
    bool BuildNotice(quint16 code, const QByteArray& body);
    // The 20-byte print-chart header, then the body.
    bool BuildRequest(quint16 code, const QByteArray& body);
    // Sends the message and half-closes the connection.
    bool SendAndHalfClose();

    quint16 m_replyStatus = 0;

private:
    bool Allocate(quint32 length);
    // Sends (const bytes) or receives all length bytes, waiting while the socket would block.
    // A socket failure, a peer that closes before the bytes have come, or no progress for the
    // I/O time-out ends it.
    template <typename Char> bool Transfer(Char* data, qsizetype length);

    quint32 m_sequence;
    quint32 m_ownPort;
    quint32 m_serverPort;
    QString m_serverHost;
    QList<platform::SocketAddress> m_addresses;
    int m_socket = -1;
    bool m_connected = false;
    quint32 m_messageLength = 0;
    char* m_message = nullptr;
    int m_ioTimeoutMs = kDefaultIoTimeoutMs;
};
