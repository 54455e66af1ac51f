/*
 * Fills the inherited status block through the shared acquire sequence on the Ethernet port class;
 * the lambda supplies the extra trailing 0 its GetStatusBuffer takes.
 */
#include "printing/ports/PrinterStatusEther.h"
#include "outrider/PortEtherStatus.h"
#include "printing/ports/StatusAcquire.h"

bool CPrinterStatusEther::Acquire(const QByteArray& devicePath)
{
    return AcquireStatusBlock<outrider::CPortEtherStatus>(
        m_pBlock, devicePath,
        [](outrider::CPortEtherStatus& port, unsigned char* buffer, unsigned long* count,
           outrider::COutputError& error) { return port.GetStatusBuffer(buffer, count, nullptr, error, 0); });
}
