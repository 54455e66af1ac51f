/*
 * Fills the inherited status block by running the shared acquire sequence on the 1394 port class;
 * the lambda adapts that port's own GetStatusBuffer signature.
 */
#include "printing/ports/PrinterStatus1394.h"
#include "outrider/Port1394Status.h"
#include "printing/ports/StatusAcquire.h"

bool CPrinterStatus1394::Acquire(const QByteArray& devicePath)
{
    return AcquireStatusBlock<outrider::CPort1394Status>(
        m_pBlock, devicePath,
        [](outrider::CPort1394Status& port, unsigned char* buffer, unsigned long* count,
           outrider::COutputError& error) { return port.GetStatusBuffer(buffer, count, nullptr, error); });
}
