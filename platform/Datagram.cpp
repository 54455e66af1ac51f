/*
 * Sends and takes IPv4 datagrams through a non-blocking socket, and replaces a discovery's
 * destination with the configured one. Open comes before sending or receiving, and a descriptor of
 * -1 means closed. Receiving never waits, so the caller has to do its own waiting between tries.
 */
#include "platform/Datagram.h"
#include "platform/MachineSetting.h"

#include <QString>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kLimitedBroadcast[] = "255.255.255.255";
const QString kNetworkKey = QStringLiteral("SOFTWARE\\Velmora\\Network");

} // namespace

bool ParseIPv4(const QByteArray& text, quint32& address)
{
    in_addr a{};
    // inet_pton stops at the first zero byte, so text with one inside would otherwise pass on its
    // first part alone.
    if (text.contains('\0') || inet_pton(AF_INET, text.constData(), &a) != 1)
        return false;
    address = a.s_addr;
    return true;
}

void ApplyDiscoverySetting(QByteArray& address, quint16& port)
{
    // Only the limited broadcast address is replaced; a particular printer's address stays. A
    // setting that does not parse is ignored.
    if (address == kLimitedBroadcast)
        if (const auto text = MachineSettingText(kNetworkKey, QStringLiteral("BroadcastAddress"))) {
            quint32 parsed = 0;
            if (ParseIPv4(text->toLatin1(), parsed))
                address = text->toLatin1();
        }
    // Applied whatever the address is; 0 or a value above 65535 leaves the caller's port.
    if (const auto value = MachineSettingDword(kNetworkKey, QStringLiteral("DiscoveryPort"));
        value && *value > 0 && *value <= 0xFFFF)
        port = quint16(*value);
}

CDatagramSocket::~CDatagramSocket()
{
    Close();
}

int CDatagramSocket::Open()
{
    Close();
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return errno;
    const int on = 1;
    // Without this option the system refuses sends to a broadcast address.
    if (setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        // Saved first, since closing the socket may change errno.
        const int rc = errno;
        Close();
        return rc;
    }
    return 0;
}

int CDatagramSocket::SendTo(const QByteArray& address, quint16 port, const QByteArray& data, qsizetype& sent)
{
    sent = 0;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    quint32 ip = 0;
    if (!ParseIPv4(address, ip))
        return EINVAL;
    to.sin_addr.s_addr = ip;
    const ssize_t n = ::sendto(m_fd, data.constData(), size_t(data.size()), MSG_NOSIGNAL,
                               reinterpret_cast<sockaddr*>(&to), sizeof to);
    if (n < 0)
        return errno;
    sent = n;
    return 0;
}

bool CDatagramSocket::ReceiveWaiting(QByteArray& datagram, qsizetype maxBytes)
{
    if (m_fd < 0 || maxBytes <= 0)
        return false;
    // Made full size to give recv room, then cut to the bytes received. The tail of a longer
    // datagram is lost.
    datagram.resize(maxBytes);
    ssize_t n;
    do
        n = ::recv(m_fd, datagram.data(), size_t(maxBytes), MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    // An empty queue and a real socket error look the same to the caller.
    if (n < 0) {
        datagram.clear();
        return false;
    }
    // An empty datagram has n = 0 and still counts as received.
    datagram.truncate(n);
    return true;
}

void CDatagramSocket::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

} // namespace platform
