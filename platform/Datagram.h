#pragma once
// An IPv4 UDP socket with broadcast switched on, for the printers' discovery.
//
// The destination of a discovery is a setting: in the machine hive, key
// HKEY_LOCAL_MACHINE\SOFTWARE\Velmora\Network, "BroadcastAddress" (text) stands in for the
// limited broadcast address 255.255.255.255 (a subnet's broadcast address, or 127.255.255.255
// to reach printers on loopback only) and "DiscoveryPort" (dword) for the port asked.

#include <QByteArray>

namespace platform {

// The dotted IPv4 address in network order; false for anything else.
bool ParseIPv4(const QByteArray& text, quint32& address);

// Applies the destination setting to the address text and port a discovery sends to.
void ApplyDiscoverySetting(QByteArray& address, quint16& port);

class CDatagramSocket
{
public:
    CDatagramSocket() = default;
    ~CDatagramSocket();
    CDatagramSocket(const CDatagramSocket&) = delete;
    CDatagramSocket& operator=(const CDatagramSocket&) = delete;

    // 0 or the system's error.
    int Open();
    // 0 or the system's error; EINVAL when the address is no dotted IPv4 address.
    int SendTo(const QByteArray& address, quint16 port, const QByteArray& data, qsizetype& sent);
    // Takes one datagram that is already waiting, cut to maxBytes; false when none is.
    bool ReceiveWaiting(QByteArray& datagram, qsizetype maxBytes);
    void Close();

private:
    int m_fd = -1;
};

} // namespace platform
