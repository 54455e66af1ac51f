/*
 * Hands out built messages and runs each through its own connection. A message from a Create
 * method is null when it could not be built; otherwise it goes to Transact, and the caller goes on
 * owning it.
 */
#pragma once
// The per-process peer client: numbers the messages, builds them and runs one connection each.

#include "foundation/peer/AbClientSocket.h"

#include <memory>

class CTcpClient : public AbRoot
{
public:
    CTcpClient(quint32 ownPort, quint32 serverPort, const QString& serverHost);

    bool Start();
    bool Stop();
    quint32 NextSequence();
    // True only when connecting, exchanging, freeing and closing all succeed; a null message gives
    // false.
    bool Transact(AbClientSocket* message);

    std::unique_ptr<AbClientSocket> CreateNtfyStart();
    std::unique_ptr<AbClientSocket> CreateNtfyTerminate();
    std::unique_ptr<AbClientSocket> CreateNtfyProfileSavedAtFinish(const QString& path);
    std::unique_ptr<AbClientSocket> CreateNtfyProfileSavedByDialog(const QString& path);
    std::unique_ptr<AbClientSocket> CreateNtfyProfileChange3(const QString& text);
    // The file name goes first on the wire.
    std::unique_ptr<AbClientSocket> CreateReqPrintChart(const QString& chartFolder, const QString& chartFileName);

    // Read at each Transact, so it also applies to messages created earlier.
    void SetIoTimeout(int ms) { m_ioTimeoutMs = ms; }

private:
    friend struct TcpClientTestAccess;
    std::unique_ptr<AbClientSocket> Built(std::unique_ptr<AbClientSocket> message);

    quint32 m_ownPort;
    quint32 m_serverPort;
    QString m_serverHost;
    QList<platform::SocketAddress> m_localAddresses;
    // The last number given out; the first message gets 1.
    quint32 m_sequence = 0;
    int m_ioTimeoutMs = AbClientSocket::kDefaultIoTimeoutMs;
};
