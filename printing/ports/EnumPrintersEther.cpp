/*
 * Names a printer from its status, with the machine names as fallback.
 */
#include "printing/ports/EnumPrintersEther.h"

QString CEnumPrintersEther::GetPrinterName(int index, CPrinterStatus* status)
{
    return NameOrFallback(status, m_ports.GetMachineNames(), index);
}
