/*
 * Joins a fixed bus prefix, the interface word, the status instance id and the class GUID, so one
 * id yields both paths.
 */
#include "printing/ports/EnumPrinters1394.h"
#include "platform/Ansi.h"

namespace {

QByteArray InterfacePath(const char* function, const QByteArray& statusId)
{
    return platform::CutToBytes(QByteArray("\\\\?\\1394#VELMORA&") + function + '#' + statusId +
                                    "#{af8006d1-a63f-11d4-a2c5-0090cc0b07a7}",
                                CEnumPrinters::kPathBytes - 1);
}

} // namespace

QByteArray CEnumPrinters1394::GetPlotDevicePath(int index) const
{
    // An index outside the list gives an empty id, not an out-of-range access.
    return InterfacePath("Printer", m_statusDevices.value(index));
}

QByteArray CEnumPrinters1394::GetStatusDevicePath(int index) const
{
    return InterfacePath("Printer_Status", m_statusDevices.value(index));
}
