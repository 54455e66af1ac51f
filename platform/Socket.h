#pragma once
// The stream-socket calls of the peer client, behind a seam: tests swap in a layer that fails
// on purpose. Every call returns 0 or an error code (errno, or a negative resolver code).

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

struct SocketAddress
{
    int family = 0;
    int type = 0;
    int protocol = 0;
    QByteArray address; // the raw socket address
};

class CSocketLayer
{
public:
    virtual ~CSocketLayer() = default;

    virtual int Resolve(const QByteArray& host, const QByteArray& service, QList<SocketAddress>& out);
    virtual int HostName(QByteArray& name);
    virtual int Create(const SocketAddress& address, int& socket);
    virtual int SetBuffer(int socket, bool receive, int bytes);
    // Switches the socket to non-blocking and starts the connect; 0 also while in progress.
    virtual int StartConnect(int socket, const SocketAddress& address);
    // 0 when the connect finished (its own result in connectError), ETIMEDOUT after timeoutMs.
    virtual int WaitConnected(int socket, int timeoutMs, int& connectError);
    virtual int Send(int socket, const char* data, qsizetype length, qsizetype& sent);
    // got == 0 with result 0: the peer closed its side.
    virtual int Receive(int socket, char* buffer, qsizetype length, qsizetype& got);
    // Waits at most timeoutMs for the socket to become readable or writable.
    virtual void WaitReady(int socket, bool forWrite, int timeoutMs);
    virtual int Shutdown(int socket, bool bothDirections);
    virtual int Close(int socket);

    // The listening side, for the stand-in peer: loopback only, non-blocking accepted sockets.
    virtual int Listen(quint16 port, int& socket, quint16& boundPort);
    // ETIMEDOUT when nobody connected within timeoutMs.
    virtual int Accept(int listenSocket, int timeoutMs, int& socket);
};

extern const int kSocketWouldBlock;

CSocketLayer& Sockets();
// Tests install their own layer; nullptr restores the system's.
void SetSockets(CSocketLayer* layer);
QString SocketErrorText(int code);

} // namespace platform
