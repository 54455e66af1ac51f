#pragma once
// The Ethernet search: the discovery request "netconfig:inf:who?:" as one UDP datagram to
// port 8002 (broadcast, or the one target address), then the replies collected in cycles of
// 100 ms: at most 129 for a broadcast, 1 for a target; the first cycle that finds nothing
// waiting (after one more immediate try) ends the collection. A request not sent whole, or
// no reply, is a search that found nothing. Where the datagram goes is a setting of the
// platform's datagram layer (platform/Datagram.h).
//
// Each reply text (from byte 19, at most 131 bytes, up to a zero byte) holds machine name,
// serial number and IP address, separated by runs of spaces or slashes. A reply with fewer
// fields, or an address longer than 15 characters, is skipped.

#include "printing/ports/AbPorts.h"

#include <QString>

class CPortsEther : public AbPorts
{
public:
    static constexpr quint16 kDiscoveryPort = 8002;
    static constexpr char kBroadcastAddress[] = "255.255.255.255";
    static constexpr char kRequestText[] = "netconfig:inf:who?:";
    static constexpr int kRequestBytes = 20; // the text and its zero byte
    static constexpr int kReplyMaxBytes = 150;
    static constexpr int kReplyTextOffset = 19;
    static constexpr int kCycleWaitMs = 100;
    static constexpr int kBroadcastCycles = 129;
    static constexpr int kAddressBlockBytes = 16;
    static constexpr int kMachineNameBytes = 1024;
    static constexpr int kTargetBytes = 20;

    struct Reply
    {
        QByteArray machineName; // "<name> <serial>"
        QByteArray address;
    };

    // The reply text of a datagram as received (cut to the bytes read).
    static QByteArray ReplyText(const QByteArray& datagram);
    // False for a reply to skip.
    static bool ParseReply(const QByteArray& datagram, Reply& reply);

    // Stores the address as the target and searches for that one printer.
    virtual bool SearchAddress(const QString& address);
    // Parallel to the address lists.
    QList<QByteArray> GetMachineNames() const { return m_machineNames; }

protected:
    bool EnumDevices() override;
    void FreeBuffers() override;

private:
    bool TakeReply(const QByteArray& datagram);

    QList<QByteArray> m_machineNames;
    QString m_targetAddress;
};
