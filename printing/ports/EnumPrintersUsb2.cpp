/*
 * Names a printer from its status, with the device identities as fallback.
 */
#include "printing/ports/EnumPrintersUsb2.h"

QString CEnumPrintersUsb2::GetPrinterName(int index, CPrinterStatus* status)
{
    return NameOrFallback(status, m_ports.GetDeviceNames(), index);
}
