#pragma once
// One status read through the device-status library, the same for every port kind:
// Initialize, Open (no Close when it fails), a fresh zeroed block, GetStatusBuffer, Close.
// The read counts only by GetStatusBuffer's result; the byte count it returns is not looked
// at, so a short read leaves zeros behind the data.

#include "outrider/OutputError.h"
#include "printing/ports/PrinterStatus.h"

#include <QByteArray>

template <class Port, class Read>
bool AcquireStatusBlock(QByteArray& block, const QByteArray& devicePath, Read getStatusBuffer)
{
    Port port;
    outrider::COutputError error;
    if (!port.Initialize(false, error) || !port.Open(devicePath.constData(), error))
        return false;
    block = QByteArray(CPrinterStatus::kBlockBytes, '\0');
    unsigned long count = CPrinterStatus::kBlockBytes;
    const int result = getStatusBuffer(port, reinterpret_cast<unsigned char*>(block.data()), &count, error);
    port.Close(error);
    return result == 0;
}
