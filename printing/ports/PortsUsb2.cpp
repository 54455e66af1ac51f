/*
 * Walks the status interfaces and, for each, walks the plot interfaces until the identity texts
 * match. Name, status path and plot path are appended in step, so one index serves all three
 * lists.
 */
#include "printing/ports/PortsUsb2.h"
#include "platform/DeviceInterfaces.h"

bool CPortsUsb2::QueryDeviceIdentity(const QByteArray& devicePath, QByteArray& identity, qsizetype size) const
{
    return platform::QueryDeviceIdentity(devicePath, identity, size);
}

void CPortsUsb2::FreeBuffers()
{
    AbPorts::FreeBuffers();
    m_deviceNames.clear();
}

bool CPortsUsb2::EnumDevices()
{
    const auto paths = platform::EnumerateDeviceInterfaces(kStatusClass);
    if (!paths)
        return false;
    for (const QByteArray& path : *paths) {
        QByteArray identity;
        if (!QueryDeviceIdentity(path, identity, kIdentityBytes) ||
            !AppendText(m_deviceNames, identity, kIdentityBytes) ||
            !AppendText(m_statusDevices, path, path.size() + 1) || !FindPlotDevice(identity))
            return false;
    }
    return true;
}

bool CPortsUsb2::FindPlotDevice(const QByteArray& identity)
{
    // Enumerated anew for every status device, so a search asks plot devices for their identity
    // repeatedly.
    const auto paths = platform::EnumerateDeviceInterfaces(kPlotClass);
    if (!paths)
        return false;
    for (const QByteArray& path : *paths) {
        QByteArray candidate;
        // Uses the same size limit as the status side, so that long identities are cut alike and
        // can still compare equal.
        if (!QueryDeviceIdentity(path, candidate, kIdentityBytes))
            return false;
        if (candidate == identity)
            return AppendText(m_plotDevices, path, path.size() + 1);
    }
    return false;
}
