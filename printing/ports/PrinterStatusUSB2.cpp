/*
 * Fills the inherited status block through the shared acquire sequence on the USB 2 port class,
 * whose GetStatusBuffer also takes a trailing 0.
 */
#include "printing/ports/PrinterStatusUSB2.h"
#include "outrider/PortUsb2Status.h"
#include "printing/ports/StatusAcquire.h"

bool CPrinterStatusUSB2::Acquire(const QByteArray& devicePath)
{
    return AcquireStatusBlock<outrider::CPortUsb2Status>(
        m_pBlock, devicePath,
        [](outrider::CPortUsb2Status& port, unsigned char* buffer, unsigned long* count,
           outrider::COutputError& error) { return port.GetStatusBuffer(buffer, count, nullptr, error, 0); });
}
