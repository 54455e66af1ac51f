/*
 * Wraps the system's stream socket calls so that each reports 0 or an error code instead of
 * leaving it in errno. Callers reach the calls through Sockets(), whose layer SetSockets can
 * replace. An outgoing connection goes through Resolve, Create, StartConnect and WaitConnected;
 * after that the socket is non-blocking, so Send and Receive may answer EWOULDBLOCK and WaitReady
 * waits for the next try.
 */
#include "platform/Socket.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

const int kSocketWouldBlock = EWOULDBLOCK;

namespace {
CSocketLayer g_systemLayer;
CSocketLayer* g_layer = &g_systemLayer;
} // namespace

CSocketLayer& Sockets()
{
    return *g_layer;
}

void SetSockets(CSocketLayer* layer)
{
    // Null restores the system layer. Only the pointer is kept, so a replacement must live as long
    // as it is set.
    g_layer = layer ? layer : &g_systemLayer;
}

QString SocketErrorText(int code)
{
    // The sign tells the two code families apart: getaddrinfo's own codes are negative here, errno
    // values positive.
    if (code < 0)
        return QString::fromLocal8Bit(gai_strerror(code));
    return QString::fromLocal8Bit(std::strerror(code));
}

int CSocketLayer::Resolve(const QByteArray& host, const QByteArray& service, QList<SocketAddress>& out)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a fixed socket type the list would repeat each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const int rc = getaddrinfo(host.constData(), service.constData(), &hints, &list);
    if (rc != 0)
        return rc == EAI_SYSTEM ? errno : rc;
    out.clear();
    for (addrinfo* a = list; a; a = a->ai_next)
        out.append({a->ai_family, a->ai_socktype, a->ai_protocol,
                    QByteArray(reinterpret_cast<const char*>(a->ai_addr), int(a->ai_addrlen))});
    freeaddrinfo(list);
    return 0;
}

int CSocketLayer::HostName(QByteArray& name)
{
    char buffer[256] = {};
    // The last byte is held back and stays zero, so even a truncated name is terminated.
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return errno;
    name = buffer;
    return 0;
}

int CSocketLayer::Create(const SocketAddress& address, int& socket)
{
    socket = ::socket(address.family, address.type | SOCK_CLOEXEC, address.protocol);
    return socket < 0 ? errno : 0;
}

int CSocketLayer::SetBuffer(int socket, bool receive, int bytes)
{
    return setsockopt(socket, SOL_SOCKET, receive ? SO_RCVBUF : SO_SNDBUF, &bytes, sizeof bytes) == 0 ? 0 : errno;
}

int CSocketLayer::StartConnect(int socket, const SocketAddress& address)
{
    const int flags = fcntl(socket, F_GETFL);
    if (flags < 0 || fcntl(socket, F_SETFL, flags | O_NONBLOCK) < 0)
        return errno;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(address.address.constData()),
                  socklen_t(address.address.size())) == 0)
        return 0;
    // EINPROGRESS is the normal answer of a non-blocking connect; WaitConnected fetches the
    // outcome.
    return errno == EINPROGRESS ? 0 : errno;
}

int CSocketLayer::WaitConnected(int socket, int timeoutMs, int& connectError)
{
    pollfd p{socket, POLLOUT, 0};
    int rc;
    do
        rc = poll(&p, 1, timeoutMs);
    while (rc < 0 && errno == EINTR);
    if (rc < 0)
        return errno;
    if (rc == 0)
        return ETIMEDOUT;
    // The socket turns writable whether the connection succeeded or failed, so SO_ERROR decides.
    // The return value covers the wait itself; connectError is 0 only when connected.
    socklen_t len = sizeof connectError;
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &connectError, &len) != 0)
        return errno;
    return 0;
}

int CSocketLayer::Send(int socket, const char* data, qsizetype length, qsizetype& sent)
{
    // Without MSG_NOSIGNAL, sending to a closed connection would raise SIGPIPE and could end the
    // process. Fewer bytes than asked may be sent.
    const ssize_t n = ::send(socket, data, size_t(length), MSG_NOSIGNAL);
    sent = n < 0 ? 0 : n;
    return n < 0 ? (errno == EAGAIN ? EWOULDBLOCK : errno) : 0;
}

int CSocketLayer::Receive(int socket, char* buffer, qsizetype length, qsizetype& got)
{
    const ssize_t n = ::recv(socket, buffer, size_t(length), 0);
    // Success with 0 bytes for a non-zero length means the peer has finished sending.
    got = n < 0 ? 0 : n;
    return n < 0 ? (errno == EAGAIN ? EWOULDBLOCK : errno) : 0;
}

void CSocketLayer::WaitReady(int socket, bool forWrite, int timeoutMs)
{
    pollfd p{socket, short(forWrite ? POLLOUT : POLLIN), 0};
    poll(&p, 1, timeoutMs);
}

int CSocketLayer::Shutdown(int socket, bool bothDirections)
{
    return ::shutdown(socket, bothDirections ? SHUT_RDWR : SHUT_WR) == 0 ? 0 : errno;
}

int CSocketLayer::Close(int socket)
{
    return ::close(socket) == 0 ? 0 : errno;
}

int CSocketLayer::Listen(quint16 port, int& socket, quint16& boundPort)
{
    socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return errno;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // Port 0 lets the system choose a free port; getsockname then reads back the real one for
    // boundPort.
    if (::bind(socket, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(socket, 8) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    {
        // Saved first, because close may overwrite errno.
        const int rc = errno;
        ::close(socket);
        socket = -1;
        return rc;
    }
    boundPort = ntohs(a.sin_port);
    return 0;
}

int CSocketLayer::Accept(int listenSocket, int timeoutMs, int& socket)
{
    pollfd p{listenSocket, POLLIN, 0};
    const int rc = poll(&p, 1, timeoutMs);
    if (rc < 0)
        return errno;
    if (rc == 0)
        return ETIMEDOUT;
    socket = accept4(listenSocket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    return socket < 0 ? errno : 0;
}

} // namespace platform
