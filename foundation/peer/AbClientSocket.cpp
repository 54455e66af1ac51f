/*
 * Builds framed binary messages and carries them over a connection opened through the platform
 * socket layer. A build call fills the one message buffer, Connect opens the socket,
 * SendAndHalfClose sends the buffer, and ReceiveExact can then read a reply piece by piece. Close
 * or the destructor ends the connection. Failed socket calls are logged where they occur and reach
 * the caller as false.
 */
#include "foundation/peer/AbClientSocket.h"

#include <QElapsedTimer>
#include <cerrno>
#include <cstring>
#include <type_traits>

namespace {

// 0x80000 is 524288 bytes, or 512 KiB, requested for each direction.
constexpr int kBufferSize = 0x80000;
constexpr int kPollMs = 100;

// Shifting puts the high byte first whatever the host byte order: 0x1234 becomes 12 34. Returning
// the position after the value lets calls be nested.
char* PutBE16(char* p, quint16 v)
{
    p[0] = char(v >> 8);
    p[1] = char(v);
    return p + 2;
}

char* PutBE32(char* p, quint32 v)
{
    return PutBE16(PutBE16(p, quint16(v >> 16)), quint16(v));
}

// Writes 16 bytes: six of marker text without a terminator, two of code, four of sequence and four
// of length. The length counts the whole message, head included.
char* PutHead(char* p, quint16 code, quint32 sequence, quint32 length)
{
    std::memcpy(p, "ZEPP2P", 6);
    return PutBE32(PutBE32(PutBE16(p + 6, code), sequence), length);
}

} // namespace

AbClientSocket::AbClientSocket(quint32 sequence, quint32 ownPort, quint32 serverPort, const QString& serverHost)
    : m_sequence(sequence), m_ownPort(ownPort), m_serverPort(serverPort), m_serverHost(serverHost.left(255))
{
}

AbClientSocket::~AbClientSocket()
{
    FreeMessage();
    if (m_socket != -1)
        Close();
}

bool AbClientSocket::FreeMessage()
{
    FreeMemory(m_message);
    // Pointer and length are cleared together, so Message then returns an empty array and
    // SendAndHalfClose refuses to send.
    m_message = nullptr;
    m_messageLength = 0;
    return true;
}

QByteArray AbClientSocket::Message() const
{
    // This constructor copies the bytes, so the result outlives the next build or FreeMessage.
    return m_message ? QByteArray(m_message, qsizetype(m_messageLength)) : QByteArray();
}

bool AbClientSocket::Allocate(quint32 length)
{
    // The old message goes first, so a failed allocation leaves none and an outdated one cannot be
    // sent.
    FreeMessage();
    m_message = static_cast<char*>(AllocMessage(length));
    if (!m_message)
        return false;
    m_messageLength = length;
    return true;
}

bool AbClientSocket::BuildNotice(quint16 code, const QByteArray& body)
{
    AB_GUARD_BEGIN
    const quint32 length = quint32(22 + body.size());
    if (!Allocate(length))
        return false;
    // The 16-byte head, two zero bytes and four port bytes make the 22 in the length, so a 10-byte
    // body gives 32. Layout and constant must change together, or the copy below misses the end of
    // the buffer.
    char* p = PutBE32(PutBE16(PutHead(m_message, code, m_sequence, length), 0), m_ownPort);
    std::memcpy(p, body.constData(), size_t(body.size()));
    return true;
    AB_GUARD_END(false)
}

bool AbClientSocket::BuildRequest(quint16 code, const QByteArray& body)
{
    AB_GUARD_BEGIN
    const quint32 length = quint32(20 + body.size());
    if (!Allocate(length))
        return false;
    // Without the two zero bytes of a notice, the body starts at offset 20.
    char* p = PutBE32(PutHead(m_message, code, m_sequence, length), m_ownPort);
    std::memcpy(p, body.constData(), size_t(body.size()));
    return true;
    AB_GUARD_END(false)
}

bool AbClientSocket::SendAndHalfClose()
{
    if (!m_message || !SendAll(m_message, qsizetype(m_messageLength)))
        return false;
    // Passing false, where Close passes true, ends only the sending side, so the reply can still
    // be received.
    if (m_connected)
        if (const int rc = platform::Sockets().Shutdown(m_socket, false))
        {
            LogError(rc, "shutdown", __FILE__, __LINE__);
            return false;
        }
    return true;
}

bool AbClientSocket::Connect()
{
    m_socket = -1;
    m_connected = false;
    // The first failure stops the chain, and a socket created by then stays in m_socket for Close.
    // Buffer sizes come before connecting because TCP settles window scaling in the handshake.
    return Resolve() && CreateSocket() && SetBufferSizes() && ConnectWithTimeout();
}

bool AbClientSocket::Resolve()
{
    AB_GUARD_BEGIN
    QList<platform::SocketAddress> list;
    if (const int rc = platform::Sockets().Resolve(ToOem(m_serverHost), QByteArray::number(m_serverPort), list))
    {
        LogError(rc, "GetAddrInfoW", __FILE__, __LINE__);
        return false;
    }
    m_addresses = list;
    // An empty list must fail here, since the next steps call first() on it.
    return !m_addresses.isEmpty();
    AB_GUARD_END(false)
}

bool AbClientSocket::CreateSocket()
{
    AB_GUARD_BEGIN
    if (const int rc = platform::Sockets().Create(m_addresses.first(), m_socket))
    {
        // Keeps Close from taking a leftover value for an open descriptor.
        m_socket = -1;
        LogError(rc, "socket", __FILE__, __LINE__);
        return false;
    }
    return true;
    AB_GUARD_END(false)
}

bool AbClientSocket::SetBufferSizes()
{
    AB_GUARD_BEGIN
    for (const bool receive : {true, false})
        if (const int rc = platform::Sockets().SetBuffer(m_socket, receive, kBufferSize))
        {
            LogError(rc, "setsockopt", __FILE__, __LINE__);
            return false;
        }
    return true;
    AB_GUARD_END(false)
}

bool AbClientSocket::ConnectWithTimeout()
{
    AB_GUARD_BEGIN
    platform::CSocketLayer& sockets = platform::Sockets();
    if (const int rc = sockets.StartConnect(m_socket, m_addresses.first()))
    {
        LogError(rc, "connect", __FILE__, __LINE__);
        return false;
    }
    int connectError = 0;
    // The return code covers the waiting, connectError the outcome of the attempt itself; both
    // must be 0.
    if (const int rc = sockets.WaitConnected(m_socket, kConnectTimeoutMs, connectError))
    {
        LogError(rc, rc == ETIMEDOUT ? "WSAWaitForMultipleEvents" : "WSAEnumNetworkEvents", __FILE__, __LINE__);
        return false;
    }
    if (connectError != 0)
    {
        LogError(connectError, "iErrorCode", __FILE__, __LINE__);
        return false;
    }
    m_connected = true;
    return true;
    AB_GUARD_END(false)
}

// The constness of the pointer picks the direction: SendAll passes const char and sends,
// ReceiveExact passes char and receives.
template <typename Char> bool AbClientSocket::Transfer(Char* data, qsizetype length)
{
    constexpr bool sending = std::is_const_v<Char>;
    const char* what = sending ? "send" : "recv";
    platform::CSocketLayer& sockets = platform::Sockets();
    // Measures the time since bytes last moved, not the whole transfer, so a long transfer may
    // exceed m_ioTimeoutMs while data keeps flowing.
    QElapsedTimer idle;
    idle.start();
    while (length > 0)
    {
        qsizetype moved = 0;
        int rc = 0;
        if constexpr (sending)
            rc = sockets.Send(m_socket, data, length, moved);
        else
            rc = sockets.Receive(m_socket, data, length, moved);
        if (rc != 0 && rc != platform::kSocketWouldBlock)
        {
            LogError(rc, what, __FILE__, __LINE__);
            return false;
        }
        // Would-block has a nonzero code, so it does not count as a close and goes on to the idle
        // check.
        if (!sending && rc == 0 && moved == 0)
        {
            // The peer closed before the whole reply arrived.
            LogError(ECONNRESET, what, __FILE__, __LINE__);
            return false;
        }
        data += moved;
        length -= moved;
        if (moved > 0)
            idle.restart();
        else if (idle.elapsed() >= m_ioTimeoutMs)
        {
            LogError(ETIMEDOUT, what, __FILE__, __LINE__);
            return false;
        }
        // Waiting in slices of 100 ms brings the loop back to the idle check; the next send or
        // receive shows whether the socket was ready.
        if (length > 0)
            sockets.WaitReady(m_socket, sending, kPollMs);
    }
    return true;
}

bool AbClientSocket::SendAll(const char* data, qsizetype length)
{
    AB_GUARD_BEGIN
    return Transfer(data, length);
    AB_GUARD_END(false)
}

bool AbClientSocket::ReceiveExact(char* buffer, qsizetype length)
{
    AB_GUARD_BEGIN
    return Transfer(buffer, length);
    AB_GUARD_END(false)
}

bool AbClientSocket::Close()
{
    bool ok = true;
    AB_GUARD_BEGIN
    platform::CSocketLayer& sockets = platform::Sockets();
    // ENOTCONN is accepted because the connection may already be gone by now.
    if (m_socket != -1 && m_connected)
        if (const int rc = sockets.Shutdown(m_socket, true); rc != 0 && rc != ENOTCONN)
        {
            LogError(rc, "shutdown", __FILE__, __LINE__);
            ok = false;
        }
    // The socket is closed even when the shutdown failed, so no descriptor leaks.
    if (m_socket != -1)
        if (const int rc = sockets.Close(m_socket))
        {
            LogError(rc, "closesocket", __FILE__, __LINE__);
            ok = false;
        }
    // With the descriptor reset, a second Close skips both socket calls and returns true.
    m_socket = -1;
    FreeAddress();
    m_connected = false;
    return ok;
    // The comma expression resets both fields before yielding false.
    AB_GUARD_END((m_connected = false, m_socket = -1, false))
}

void AbClientSocket::FreeAddress()
{
    m_addresses.clear();
}
