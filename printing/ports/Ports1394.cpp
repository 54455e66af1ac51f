/*
 * Sorts the interface paths of one device class into plot and status instance ids, and asks for
 * the parent bus id of each status device. The first failure ends the run.
 */
#include "printing/ports/Ports1394.h"
#include "platform/DeviceInterfaces.h"

CPorts1394::PathKind CPorts1394::ParseInterfacePath(const QByteArray& path, QByteArray& instanceId)
{
    static constexpr char kStatusWord[] = "Printer_Status";
    static constexpr int kStatusWordLength = sizeof kStatusWord - 1;
    const qsizetype amp = path.indexOf('&');
    // The search starts after the "&" because the bus prefix has a "#" of its own:
    // "\\?\1394#VELMORA&Printer_Status#X#{...}" gives "X". With a single "#" after the "&", first
    // equals last and the path is skipped.
    const qsizetype first = amp < 0 ? -1 : path.indexOf('#', amp + 1);
    const qsizetype last = path.lastIndexOf('#');
    if (first < 0 || last <= first)
        return PATH_SKIPPED;
    instanceId = path.mid(first + 1, last - first - 1);
    const QByteArray word = path.mid(amp + 1, kStatusWordLength);
    return qstricmp(word.constData(), kStatusWord) == 0 ? PATH_STATUS : PATH_PLOT;
}

bool CPorts1394::GetBusDeviceId(const QByteArray& statusId, QByteArray& busId, qsizetype size) const
{
    return platform::GetParentDeviceId("1394\\VELMORA&Printer_Status\\" + statusId, busId, size);
}

void CPorts1394::FreeBuffers()
{
    AbPorts::FreeBuffers();
    m_busDeviceIds.clear();
}

bool CPorts1394::EnumDevices()
{
    const auto paths = platform::EnumerateDeviceInterfaces(kInterfaceClass);
    if (!paths)
        return false;
    for (const QByteArray& path : *paths) {
        QByteArray instanceId;
        const PathKind kind = ParseInterfacePath(path, instanceId);
        if (kind == PATH_SKIPPED)
            continue;
        if (!AppendText(kind == PATH_STATUS ? m_statusDevices : m_plotDevices, instanceId,
                        instanceId.size() + 1))
            return false;
        // Only status devices get a bus id, which keeps that list parallel to the status list.
        if (kind == PATH_PLOT)
            continue;
        QByteArray busId;
        if (!GetBusDeviceId(instanceId, busId, kBusIdBytes) ||
            !AppendText(m_busDeviceIds, busId, kBusIdBytes))
            return false;
    }
    return true;
}
