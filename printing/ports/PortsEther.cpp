/*
 * Sends one request datagram, then turns each reply into a machine name and an address. The
 * address goes into both the plot and the status list, and the name into a third list at the same
 * index. A stored target address narrows the search to one printer.
 */
#include "printing/ports/PortsEther.h"
#include "platform/Ansi.h"
#include "platform/Datagram.h"

#include <QThread>

QByteArray CPortsEther::ReplyText(const QByteArray& datagram)
{
    if (datagram.size() <= kReplyTextOffset)
        return {};
    // Cutting to 150 bytes first and dropping 19 leaves at most 131 bytes of text.
    QByteArray text = datagram.left(kReplyMaxBytes).mid(kReplyTextOffset);
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

bool CPortsEther::ParseReply(const QByteArray& datagram, Reply& reply)
{
    QList<QByteArray> fields;
    const QByteArray text = ReplyText(datagram);
    for (qsizetype at = 0; at < text.size() && fields.size() < 3;) {
        if (text[at] == ' ' || text[at] == '/') {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '/')
            ++end;
        fields.append(text.mid(at, end - at));
        at = end;
    }
    // The address goes into 16-byte blocks: a longer one is no address of ours.
    if (fields.size() < 3 || fields[2].size() > kAddressBlockBytes - 1)
        return false;
    reply.machineName = fields[0] + ' ' + fields[1];
    reply.address = fields[2];
    return true;
}

bool CPortsEther::SearchAddress(const QString& address)
{
    // The target stays set for later refreshes; an empty address brings back the broadcast.
    m_targetAddress = address;
    return Refresh();
}

void CPortsEther::FreeBuffers()
{
    AbPorts::FreeBuffers();
    m_machineNames.clear();
}

bool CPortsEther::TakeReply(const QByteArray& datagram)
{
    Reply reply;
    if (!ParseReply(datagram, reply))
        return false;
    // A block that cannot be had skips the reply; the three lists stay parallel.
    if (!AllocBuffer(kMachineNameBytes) || !AllocBuffer(kAddressBlockBytes) ||
        !AllocBuffer(kAddressBlockBytes))
        return false;
    // Only the name needs cutting, since ParseReply has already held the address to 15 bytes.
    m_machineNames.append(platform::CutToBytes(reply.machineName, kMachineNameBytes - 1));
    m_plotDevices.append(reply.address);
    m_statusDevices.append(reply.address);
    return true;
}

bool CPortsEther::EnumDevices()
{
    platform::CDatagramSocket socket;
    if (socket.Open() != 0)
        return false;
    QByteArray address = kBroadcastAddress;
    quint16 port = kDiscoveryPort;
    if (!m_targetAddress.isEmpty()) {
        const QByteArray target = platform::CutToBytes(platform::ToAnsi(m_targetAddress), kTargetBytes - 1);
        quint32 parsed = 0;
        if (platform::ParseIPv4(target, parsed))
            address = target;
    }
    // Comes after the target is chosen, so the setting applies to broadcast and single-address
    // searches alike.
    platform::ApplyDiscoverySetting(address, port);

    // The explicit length of 20 takes in the zero byte after the 19 characters.
    const QByteArray request(kRequestText, kRequestBytes);
    qsizetype sent = 0;
    socket.SendTo(address, port, request, sent);
    // Since sent starts at 0, a send that reports nothing also ends here, as a search without
    // printers and not as a failure.
    if (sent < kRequestBytes)
        return true;

    const int cycles = m_targetAddress.isEmpty() ? kBroadcastCycles : 1;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        QThread::msleep(kCycleWaitMs);
        QByteArray datagram;
        if (!socket.ReceiveWaiting(datagram, kReplyMaxBytes) &&
            !socket.ReceiveWaiting(datagram, kReplyMaxBytes))
            break;
        // The result is ignored on purpose of the loop: a skipped reply uses up its cycle but does
        // not end the collection.
        TakeReply(datagram);
    }
    return true;
}
